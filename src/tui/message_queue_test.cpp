/*
 * Checks the queue's limit, its order and its refusals, using the command number of each message
 * to tell which one came out.
 */
#include "tui/message_queue.h"

#include <gtest/gtest.h>

#include <memory>

namespace quillon {
namespace {

TEST(MessageQueueTest, FortyEightSlotsHoldFortySevenMessages) {
  MessageQueue q(48);
  for (int i = 0; i < 47; ++i) ASSERT_TRUE(q.put(std::make_unique<CommandMsg>(i))) << i;
  EXPECT_EQ(q.count(), 47);
  EXPECT_FALSE(q.put(std::make_unique<CommandMsg>(99)));  // refused, and deleted
  EXPECT_EQ(q.count(), 47);
  for (int i = 0; i < 47; ++i) {
    std::unique_ptr<Msg> m = q.take();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(static_cast<CommandMsg&>(*m).command(), i);  // oldest first
  }
  EXPECT_TRUE(q.empty());
  EXPECT_EQ(q.take(), nullptr);
}

TEST(MessageQueueTest, KeepsOrderAcrossTheWrap) {
  MessageQueue q(4);
  int next = 0;
  int expected = 0;
  // The first round puts 3 and takes 2; later rounds find 1 left and add 2, so both indexes pass
  // the end of the 4 slots several times. A refused put does not raise next, so that number is
  // offered again in the following round.
  for (int round = 0; round < 10; ++round) {
    while (q.put(std::make_unique<CommandMsg>(next))) ++next;
    EXPECT_EQ(q.count(), 3);
    for (int i = 0; i < 2; ++i) {
      std::unique_ptr<Msg> m = q.take();
      ASSERT_NE(m, nullptr);
      EXPECT_EQ(static_cast<CommandMsg&>(*m).command(), expected++);
    }
  }
}

TEST(MessageQueueTest, RefusesNullAndDeletesWhatIsLeft) {
  MessageQueue q(3);
  EXPECT_FALSE(q.put(nullptr));
  EXPECT_TRUE(q.put(std::make_unique<CommandMsg>(1)));
  EXPECT_TRUE(q.put(std::make_unique<CommandMsg>(2)));
  // Destroyed with two messages queued: the sanitizer build checks they go.
}

}  // namespace
}  // namespace quillon
