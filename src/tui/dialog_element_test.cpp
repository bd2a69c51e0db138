#include "tui/dialog_element.h"

#include <gtest/gtest.h>

#include "tui/headless_test.h"
#include "tui/modal_dialog.h"

namespace quillon {
namespace {

using DialogElementTest = HeadlessTest;

// Every cell of w has attribute a.
::testing::AssertionResult allCellsIn(const WIN0& w, uint8_t a) {
  for (int16_t r = 0; r < w.rows(); ++r) {
    for (int16_t c = 0; c < w.columns(); ++c) {
      if (cellAttribute(w.cellAt(r, c)) != a) {
        return ::testing::AssertionFailure() << "cell " << r << "," << c << " has attribute "
                                             << int(cellAttribute(w.cellAt(r, c)));
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST_F(DialogElementTest, ColoursFollowTheFocus) {
  ModalDialog dialog(nullptr, 10, 40, 0, 0);
  auto* a = new DialogElement(1, &dialog, 1, 8, 1, 1);
  // A new element in an active dialog has the focus: light blue.
  EXPECT_TRUE(a->isActive());
  EXPECT_EQ(a->attribute(), attr::LightBlue);
  EXPECT_EQ(a->focusAttribute(), attr::LightGrey);
  EXPECT_TRUE(allCellsIn(*a, attr::LightBlue));

  auto* b = new DialogElement(2, &dialog, 1, 8, 2, 1);
  // The newer element took the focus; the older one is light grey again.
  EXPECT_FALSE(a->isActive());
  EXPECT_EQ(a->attribute(), attr::LightGrey);
  EXPECT_TRUE(allCellsIn(*a, attr::LightGrey));
  EXPECT_TRUE(allCellsIn(*b, attr::LightBlue));

  // setAttribute(a): a is the normal colour, a with intensity the focused one.
  a->setAttribute(attr::Cyan);
  EXPECT_EQ(a->attribute(), attr::Cyan);
  EXPECT_EQ(a->focusAttribute(), attr::LightCyan);
  EXPECT_TRUE(allCellsIn(*a, attr::Cyan));
  b->setAttribute(attr::Cyan);
  EXPECT_EQ(b->attribute(), attr::LightCyan);
  EXPECT_EQ(b->focusAttribute(), attr::Cyan);
  EXPECT_TRUE(allCellsIn(*b, attr::LightCyan));
  EXPECT_EQ(b->normalColor(), attr::Cyan);
  EXPECT_EQ(b->focusedColor(), attr::LightCyan);

  dialog.cycleFocus(+1);  // back to a
  EXPECT_TRUE(allCellsIn(*a, attr::LightCyan));
  EXPECT_TRUE(allCellsIn(*b, attr::Cyan));
}

TEST_F(DialogElementTest, IdentityAndValidation) {
  ModalDialog dialog(nullptr, 10, 40, 0, 0);
  auto* e = new DialogElement(42, &dialog, 1, 8, 1, 1);
  EXPECT_EQ(e->id(), 42);
  EXPECT_EQ(e->validate(), 0);
  EXPECT_TRUE(e->isA("DialogElement"));
  EXPECT_TRUE(e->isA("Window"));
  EXPECT_FALSE(e->isA("Button"));
  EXPECT_TRUE(dialog.isA("ModalDialog"));
  EXPECT_TRUE(dialog.isA("WinContainer"));
  EXPECT_FALSE(dialog.isA("Window"));
}

}  // namespace
}  // namespace quillon
