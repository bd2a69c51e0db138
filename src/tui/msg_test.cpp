/*
 * Checks serial numbers, kinds, class names and the values a new message starts with, building
 * messages on the stack and calling their accessors without a queue or a window.
 */
#include "tui/msg.h"

#include <gtest/gtest.h>

#include "platform/keys.h"

namespace quillon {
namespace {

TEST(MsgTest, SerialNumbersCountEveryMessage) {
  KeyBMsg a(key::Enter, nullptr, true);
  CommandMsg b(cmd::Exit);
  KeyBMsg c('x', nullptr, false);
  // Compared with a rather than with 0, since the counter runs on through the whole process and
  // earlier tests move it.
  EXPECT_EQ(b.serial(), a.serial() + 1);
  EXPECT_EQ(c.serial(), a.serial() + 2);
}

TEST(MsgTest, KindsAndClassNames) {
  KeyBMsg key('a', nullptr, true);
  CommandMsg command(17);
  EXPECT_EQ(key.kind(), msgkind::Key);
  EXPECT_EQ(command.kind(), msgkind::Command);
  EXPECT_TRUE(key.isA("KeyBMsg"));
  EXPECT_TRUE(key.isA("Msg"));
  EXPECT_TRUE(key.isA("RttiObject"));
  EXPECT_FALSE(key.isA("CommandMsg"));
  EXPECT_TRUE(command.isA("CommandMsg"));
  EXPECT_TRUE(command.isA("Msg"));
  EXPECT_FALSE(command.isA("KeyBMsg"));
}

TEST(MsgTest, CommandParametersStartAtZero) {
  CommandMsg m(26);
  EXPECT_EQ(m.command(), 26);
  EXPECT_EQ(m.target(), nullptr);
  EXPECT_EQ(m.object(), nullptr);
  for (int i = 0; i < CommandMsg::kParams; ++i) EXPECT_EQ(m.param(i), 0) << i;
  // 4 is the last valid index, kParams - 1.
  m.setParam(4, -7);
  EXPECT_EQ(m.param(4), -7);
  RttiObject attached;
  m.setObject(&attached);
  EXPECT_EQ(m.object(), &attached);
}

TEST(MsgTest, KeyMessageCarriesKeyAndInsertMode) {
  KeyBMsg m(key::Insert, nullptr, false);
  EXPECT_EQ(m.key(), key::Insert);
  EXPECT_FALSE(m.insertMode());
  EXPECT_GT(m.time(), 0);
}

}  // namespace
}  // namespace quillon
