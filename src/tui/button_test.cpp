#include "tui/button.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/keys.h"
#include "tui/headless_test.h"
#include "tui/modal_dialog.h"
#include "tui/screen.h"

namespace quillon {
namespace {

using ButtonTest = HeadlessTest;

TEST_F(ButtonTest, LabelLayout) {
  struct Case {
    const char* label;
    int16_t width;
    std::string shown;
    char hotkey;  // 0: none
    int16_t hotkeyColumn;
  };
  const Case cases[] = {
      {"~O~k", 8, "[  Ok  ]", 'O', 3},
      {"~C~ancel", 8, "[Cancel]", 'C', 1},
      {"~Y~es", 8, "[ Yes  ]", 'Y', 2},
      {"E~X~IT", 10, "[  EXIT  ]", 'X', 4},
      {"Pac~k~", 8, "[ Pack ]", 'k', 5},
      {"Ok", 8, "[  Ok  ]", 0, 0},
      {"", 6, "[    ]", 0, 0},
      // Too long: from column 1, cut, and the last column is the bracket.
      {"~V~ery long label", 8, "[Very l]", 'V', 1},
      {"Too long", 6, "[Too ]", 0, 0},
      // A hot-key letter that would fall on the bracket is cut with the rest.
      {"abcde~F~g", 7, "[abcde]", 0, 0},
      // Later marks only lose their tildes (the centring counts only the
      // first mark); a lone tilde stays.
      {"~A~b~C~", 8, "[AbC   ]", 'A', 1},
      {"a~b", 8, "[ a~b  ]", 0, 0},
      {"a~bc~d", 9, "[a~bc~d ]", 0, 0},
      // The first tilde starts no mark: the visible length keeps all
      // characters, but the later mark still loses its tildes.
      {"~ab~C~", 10, "[ ~abC   ]", 'C', 5},
      {"~X~", 1, "]", 0, 0},
  };
  ModalDialog dialog(nullptr, 5, 40, 0, 0);
  for (const Case& t : cases) {
    SCOPED_TRACE(t.label);
    Button b(7, &dialog, t.width, 1, 1, t.label);
    EXPECT_EQ(rowOf(b, 0), t.shown);
    EXPECT_EQ(b.hotkeyLetter(), static_cast<uint8_t>(t.hotkey));
    if (t.hotkey != 0) {
      EXPECT_EQ(b.hotkeyColumn(), t.hotkeyColumn);
      EXPECT_EQ(b.hotkeyCode(), key::alt(t.hotkey));
      ASSERT_NE(dialog.hotkeys().find(key::alt(t.hotkey)), nullptr);
      EXPECT_EQ(dialog.hotkeys().find(key::alt(t.hotkey))->id, 7);
      EXPECT_EQ(dialog.hotkeys().find(key::alt(t.hotkey))->press, 1);
    }
    EXPECT_EQ(dialog.hotkeys().size(), t.hotkey != 0 ? 1 : 0);
  }
  // Each button unregistered its key when it went.
  EXPECT_EQ(dialog.hotkeys().size(), 0);
}

TEST_F(ButtonTest, ColoursAndTheWhiteHotkeyLetter) {
  ModalDialog dialog(nullptr, 5, 40, 0, 0);
  auto* ok = new Button(0, &dialog, 8, 1, 1, "~O~k");
  auto* cancel = new Button(3, &dialog, 8, 1, 11, "~C~ancel");
  struct Expect {
    Button* b;
    uint8_t color;
    int16_t hotColumn;
  };
  auto check = [](const Expect& e) {
    for (int16_t c = 0; c < e.b->columns(); ++c) {
      EXPECT_EQ(cellAttribute(e.b->cellAt(0, c)), c == e.hotColumn ? attr::White : e.color)
          << "column " << c;
    }
  };
  check({cancel, attr::LightCyan, 1});  // focused
  check({ok, attr::Cyan, 3});
  dialog.cycleFocus(+1);
  check({cancel, attr::Cyan, 1});
  check({ok, attr::LightCyan, 3});
}

TEST_F(ButtonTest, EnterPostsTheCommandToTheParentOtherKeysAreDeclined) {
  ModalDialog dialog(nullptr, 5, 40, 0, 0);
  auto* b = new Button(17, &dialog, 8, 1, 1, "~N~ew");
  for (int16_t k : {key::Tab, key::Right, int16_t('x'), key::alt('n'), key::Esc}) {
    KeyBMsg m(k, nullptr, false);
    EXPECT_FALSE(b->handleKey(m)) << k;
  }
  EXPECT_EQ(dialog.queue().count(), 0);
  KeyBMsg enter(key::Enter, nullptr, false);
  EXPECT_TRUE(b->handleKey(enter));
  ASSERT_EQ(dialog.queue().count(), 1);
  EXPECT_EQ(rowOf(*b, 0), "[ New  ]");
}

TEST_F(ButtonTest, CommandMessageContents) {
  Screen screen;
  auto* b = new Button(26, &screen, 9, 0, 0, "~P~rint");
  KeyBMsg enter(key::Enter, nullptr, true);
  ASSERT_TRUE(screen.handleMessage(enter));
  std::unique_ptr<Msg> m = screen.nextMessage();
  ASSERT_TRUE(m && m->isA("CommandMsg"));
  const auto& c = static_cast<const CommandMsg&>(*m);
  EXPECT_EQ(c.command(), 26);
  EXPECT_EQ(c.target(), &screen);
  delete b;
}

TEST_F(ButtonTest, SameHotkeyTwiceTheLastWinsAndGoingRemovesTheKey) {
  Screen screen;
  auto* first = new Button(1, &screen, 8, 0, 0, "~S~ave");
  auto* second = new Button(2, &screen, 8, 0, 10, "~S~ort");
  ASSERT_EQ(screen.hotkeys().size(), 2);
  screen.cycleFocus(+1);  // the focus on the first button
  ASSERT_EQ(screen.currentChild(), first);
  KeyBMsg alt(key::alt('s'), nullptr, true);
  EXPECT_TRUE(screen.handleMessage(alt));
  EXPECT_EQ(screen.currentChild(), second);
  // The press: an Enter is queued, which presses the second button.
  std::unique_ptr<Msg> enter = screen.nextMessage();
  ASSERT_TRUE(enter && enter->isA("KeyBMsg"));
  EXPECT_EQ(static_cast<KeyBMsg&>(*enter).key(), key::Enter);
  ASSERT_TRUE(screen.handleMessage(*enter));
  std::unique_ptr<Msg> command = screen.nextMessage();
  ASSERT_TRUE(command && command->isA("CommandMsg"));
  EXPECT_EQ(static_cast<CommandMsg&>(*command).command(), 2);
  // A button takes every entry of its key with it.
  delete second;
  EXPECT_EQ(screen.hotkeys().size(), 0);
  delete first;
}

TEST_F(ButtonTest, HotkeyReachesTheTopLevelContainerThroughWindows) {
  ModalDialog dialog(nullptr, 10, 40, 0, 0);
  auto* holder = new Window(&dialog, 5, 30, 1, 1);
  new Button(5, holder, 8, 0, 0, "~Q~uit");
  EXPECT_NE(dialog.hotkeys().find(key::alt('q')), nullptr);
  delete holder;
  EXPECT_EQ(dialog.hotkeys().size(), 0);
}

}  // namespace
}  // namespace quillon
