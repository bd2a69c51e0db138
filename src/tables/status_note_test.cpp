/*
 * Checks the note's place, look and text, and what it leaves behind when destroyed. Both tests
 * compare the window's cells or children with what reached the display.
 */
#include "tables/status_note.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tui/headless_test.h"
#include "tui/screen.h"

namespace quillon {
namespace {

// screen_ is declared before owner_, whose initializer needs it.
class StatusNoteTest : public HeadlessTest {
 protected:
  Screen screen_;
  Window& owner_ = *new Window(&screen_, 23, 78, 1, 1);  // owned by screen_
};

TEST_F(StatusNoteTest, CentredFramedAndShownAtOnce) {
  auto note = std::make_unique<StatusNote>(&owner_);
  EXPECT_EQ(note->rows(), 3);
  EXPECT_EQ(note->columns(), 30);
  // The owner has 23 rows and 78 columns, so its last indices are 22 and 77 and the note lands at
  // row 10, column 24.
  EXPECT_EQ(note->top(), (22 - 2) / 2);
  EXPECT_EQ(note->left(), (77 - 29) / 2);
  EXPECT_EQ(cellCharacter(note->cellAt(0, 5)), 0xCD);
  EXPECT_EQ(cellCharacter(note->cellAt(1, 0)), 0xBA);
  EXPECT_EQ(cellAttribute(note->cellAt(0, 5)), 0x08);

  struct Case {
    const char* text;
    std::string field;
  };
  const Case cases[] = {
      {"Compressing & Reindexing", "  Compressing & Reindexing  "},
      {"abc", std::string(12, ' ') + "abc" + std::string(13, ' ')},
      {"A text much longer than the note can hold", "A text much longer than the "},
      {"", std::string(28, ' ')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // No paint call follows, since show itself must bring the text to the display.
    note->show(c.text);
    EXPECT_EQ(rowOf(*note, 1).substr(1, 28), c.field);
    EXPECT_EQ(cellAttribute(note->cellAt(1, 1)), 0x0E);
    // Already on the display, at the note's place on the screen.
    EXPECT_EQ(display_.rowText(1 + 10 + 1).substr(1 + 24 + 1, 28), c.field);
  }
}

TEST_F(StatusNoteTest, GoingAwayGivesBackTheFocusAndTheArea) {
  Window* first = new Window(&owner_, 3, 10, 2, 2);
  Window* second = new Window(&owner_, 20, 70, 1, 3);  // under the note
  // This lands on the owner's row 11 from column 33, inside the note's rows 10 to 12 and columns
  // 24 to 53.
  second->writeAt(10, 30, "underneath", 7);
  // Moves the focus off the child made last, so that getting first back proves the note remembered
  // it.
  owner_.cycleFocus(+1);
  ASSERT_EQ(owner_.currentChild(), first);
  {
    StatusNote note(&owner_);
    EXPECT_EQ(owner_.currentChild(), &note);
    note.show("Working");
    EXPECT_TRUE(display_.contains("Working"));
  }
  EXPECT_EQ(owner_.currentChild(), first);
  EXPECT_EQ(owner_.childCount(), 2);
  // The destructor only marks windows dirty, so a paint is needed before the display is checked.
  screen_.paint();
  EXPECT_FALSE(display_.contains("Working"));
  EXPECT_TRUE(display_.contains("underneath"));
}

}  // namespace
}  // namespace quillon
