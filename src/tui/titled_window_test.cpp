/*
 * Checks where the title lands on the frame, how it is cut and coloured, and that the window keeps
 * its own copy of the text.
 */
#include "tui/titled_window.h"

#include <gtest/gtest.h>

#include <string>

#include "tui/headless_test.h"

namespace quillon {
namespace {

using TitledWindowTest = HeadlessTest;

TEST_F(TitledWindowTest, TitleOnTheTopFrameLine) {
  struct Case {
    const char* name;
    int16_t columns;
    const char* title;
    std::string top;  // row 0 afterwards
  };
  // The literals are split after the hex escapes because an escape takes in every hex digit that
  // follows, and A and b are such digits. With 9 columns "Ab" starts at (9 - 2) / 2 = 3, leaving 3
  // cells on its left and 4 on its right.
  const Case cases[] = {
      {"centred", 9, "Abc", "\xC9\xCD\xCD" "Abc\xCD\xCD\xBB"},
      {"odd space puts the extra column on the right", 9, "Ab", "\xC9\xCD\xCD" "Ab\xCD\xCD\xCD\xBB"},
      {"exactly the width", 5, "12345", "12345"},
      {"longer than the window is cut over both corners", 6, "Long title", "Long t"},
      {"no title", 5, nullptr, "\xC9\xCD\xCD\xCD\xBB"},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    TitledWindow w(3, t.columns, 0, 0);
    w.setAttribute(0x0E);
    w.setTitle(t.title);
    w.drawFrame(box::DoubleH, box::DoubleV);
    EXPECT_EQ(rowOf(w, 0), t.top);
    if (t.title != nullptr) {
      const int length = static_cast<int>(std::string(t.title).size());
      const int16_t at = static_cast<int16_t>(length <= t.columns ? (t.columns - length) / 2 : 0);
      EXPECT_EQ(cellAttribute(w.cellAt(0, at)), 9);  // whatever the window's attribute
    }
    // The bottom corner keeps the window's own attribute: the title's colour applies to its
    // characters alone.
    EXPECT_EQ(cellAttribute(w.cellAt(2, 0)), 0x0E);
  }
}

TEST_F(TitledWindowTest, KeepsItsOwnCopyAndCanDropIt) {
  TitledWindow w(3, 12, 0, 0);
  std::string text = "First";
  w.setTitle(text.c_str());
  // Changes the caller's string after the call, so a window that had kept only the pointer would
  // not be sure to answer "First".
  text = "Changed";
  EXPECT_STREQ(w.title(), "First");
  w.setTitle("Second");
  EXPECT_STREQ(w.title(), "Second");
  w.setTitle(nullptr);
  EXPECT_EQ(w.title(), nullptr);
  EXPECT_TRUE(w.isA("TitledWindow"));
  EXPECT_TRUE(w.isA("WIN0"));
  EXPECT_FALSE(w.isA("WinContainer"));
}

}  // namespace
}  // namespace quillon
