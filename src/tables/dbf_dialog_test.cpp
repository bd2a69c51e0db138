/*
 * Drives a record dialog with scripted keys and checks what reaches the record, the table and the
 * display. The keys are queued first and run then consumes them, so each script has to end the
 * modal loop itself, with a confirm or Esc. Values typed by a test can be read in two places: the
 * record object, which holds what the entry fields stored, and the table, which changes only after
 * a successful write. Snapshots of the display show which messages appeared, and the record's save
 * counter and last result tell a skipped write from a real one.
 */
#include "tables/dbf_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data_result.h"
#include "tables/browse_test_support.h"
#include "tui/button.h"
#include "tui/button_group.h"

namespace quillon::testing {
namespace {

class DbfDialogTest : public BrowseTest {
 protected:
  // Attach gets no record number, so the table is moved to record 1 first. The tests rely on this
  // start: Abel in Berlin is edited, and two records exist.
  DbfDialogTest() {
    table_ = createContacts({{"Abel", "Berlin"}, {"Bert", "Madrid"}});
    EXPECT_EQ(table_->go(1), 0);
    EXPECT_EQ(record_.Attach(table_), 0);
  }
  // Reads the record object's field, not the table, so it also sees values stored by a confirm
  // that was then refused.
  std::string value(const TextDataField& f) const {
    char text[16] = {};
    f.GetString(text, sizeof text);
    return text;
  }

  Table* table_;
  Contact record_;
};

TEST_F(DbfDialogTest, CentredWithItsButtonRowAndBars) {
  ContactDialog dialog(&screen_, &record_, true);
  // On the 25 by 80 screen the 7 by 32 form starts at row 9, column 24. Its last row index is 6,
  // so the button row is 6 - 2 = 4.
  EXPECT_EQ(dialog.top(), (25 - 7) / 2);
  EXPECT_EQ(dialog.left(), (80 - 32) / 2);
  EXPECT_EQ(dialog.buttonRow(), 4);
  EXPECT_STREQ(dialog.title(), "Update Contact");
  EXPECT_TRUE(dialog.isA("DbfDialog"));

  struct Expected {
    int16_t command;
    int16_t column;
    uint8_t hotkey;
  };
  struct Case {
    const char* name;
    ButtonGroup* (*add)(WinContainer*, int16_t, int16_t);
    int16_t width;
    std::vector<Expected> buttons;
  };
  const Case cases[] = {
      {"update bar", addUpdateBar, 28, {{0, 0, 'U'}, {3, 10, 'C'}, {6, 20, 'n'}}},
      {"append bar", addAppendBar, 18, {{0, 0, 'A'}, {3, 10, 'C'}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Eight rows make 7 the last row index, so the bar belongs on row 7 - 2 = 5, one lower than in
    // the contact form.
    DbfDialog bare(&screen_, 8, 40, "Bare", 0, &record_);
    ButtonGroup* bar = c.add(&bare, bare.buttonRow(), 3);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->area().top, 5);
    EXPECT_EQ(bar->area().left, 3);
    // A bar ends with its last button: 20 + 8 = 28 columns with three buttons, 10 + 8 = 18 with
    // two.
    EXPECT_EQ(bar->columns(), c.width);
    EXPECT_EQ(bar->rows(), 1);
    ASSERT_EQ(bar->childCount(), static_cast<int16_t>(c.buttons.size()));
    // The first button is selected; the others follow in creation order.
    Window* w = bar->currentChild();
    for (const Expected& e : c.buttons) {
      ASSERT_TRUE(w->isA("Button"));
      auto* b = static_cast<Button*>(w);
      EXPECT_EQ(b->id(), e.command);
      EXPECT_EQ(b->area().left, e.column);
      EXPECT_EQ(b->columns(), 8);
      EXPECT_EQ(b->hotkeyLetter(), e.hotkey);
      w = w->previous();
    }
  }
}

TEST_F(DbfDialogTest, ConfirmingUnchangedWritesNothing) {
  ContactDialog dialog(&screen_, &record_, true);
  press(key::alt('u'));
  EXPECT_EQ(dialog.run(), cmd::Ok);
  // Save is called even when nothing changed. It answers kNothingToSave, which run turns into Ok
  // instead of an error message.
  EXPECT_EQ(record_.saves, 1);
  EXPECT_EQ(record_.lastSave, kNothingToSave);
  EXPECT_FALSE(everShown("saving object"));
  // The fields showed the record's values.
  EXPECT_TRUE(everShown("Abel"));
  EXPECT_TRUE(everShown("Berlin"));
}

TEST_F(DbfDialogTest, AValidationFailureFocusesItsFieldAndKeepsTheTypedValues) {
  ContactDialog dialog(&screen_, &record_, true);
  type("Bobo");
  press(key::Enter);  // to CITY
  press(key::Home);
  type("NOWHERE");
  press(key::alt('u'));
  press(key::Enter);  // closes the message; the focus is on CITY
  press(key::Home);
  // Seven characters, as many as NOWHERE, so the two blanks cover the old value's last letters and
  // the table ends up with plain Paris.
  type("Paris  ");
  press(key::alt('u'));
  EXPECT_EQ(dialog.run(), cmd::Ok);
  // One message for two confirms: the second passes validation. Bobo was typed before the refusal
  // and not again, so finding it in the table shows that the loop restarted without reloading the
  // fields.
  EXPECT_EQ(timesShown("No such city"), 1);
  EXPECT_EQ(column(table_, 1, 1), "Bobo");
  EXPECT_EQ(column(table_, 1, 2), "Paris");
}

TEST_F(DbfDialogTest, AFailedWriteShowsItsCodeAndCanBeRetried) {
  ContactDialog dialog(&screen_, &record_, true);
  // The first two saves fail and the third succeeds, so the script needs two rounds of confirm and
  // Enter, then a last confirm with no message to close.
  record_.failSaves = 2;
  type("Cleo");
  for (int attempt = 0; attempt < 2; ++attempt) {
    press(key::alt('u'));
    press(key::Enter);  // the error message
  }
  press(key::alt('u'));
  EXPECT_EQ(dialog.run(), cmd::Ok);
  EXPECT_EQ(timesShown("Error -90 saving object"), 2);
  // Two failed saves and one good one. Cleo is typed once, so it has to survive both failures.
  EXPECT_EQ(record_.saves, 3);
  EXPECT_EQ(column(table_, 1, 1), "Cleo");
}

TEST_F(DbfDialogTest, ItsMessagesShowOverTheDialogStillOnTheDisplay) {
  struct Case {
    const char* name;
    const char* city;
    int failSaves;
    const char* message;
  };
  const Case cases[] = {
      {"a refused value", "NOWHERE", 0, "No such city"},
      {"a failed write", "Paris", 1, "Error -90 saving object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Snapshots add up across cases, so they are dropped here to let the count below cover one
    // message only.
    snapshots_.snapshots.clear();
    ContactDialog dialog(&screen_, &record_, true);
    record_.failSaves = c.failSaves;
    type("Bobo");
    press(key::Enter);
    press(key::Home);
    type(c.city);
    press(key::alt('u'));
    press(key::Enter);  // the message
    press(key::Esc);
    EXPECT_EQ(dialog.run(), cmd::Cancel);
    // Both cases share record_. The cancelled values are still stored in it, so it is re-read to
    // let the next case start from Abel and Berlin.
    record_.Reload();
    // The message stands over the form: the form's frame still shows
    // around it.
    int shownOverTheForm = 0;
    for (const DisplaySnapshot& s : snapshots_.snapshots) {
      if (!s.contains(c.message)) continue;
      // These two checks guard the indexing below: the snapshot must reach the form's top row, and
      // that row its left column.
      ASSERT_GT(s.rows.size(), static_cast<size_t>(dialog.top()));
      const std::string& top = s.rows[static_cast<size_t>(dialog.top())];
      ASSERT_GT(top.size(), static_cast<size_t>(dialog.left()));
      // This byte is the top left corner of a double frame. At the form's own position it shows
      // that the form was put back before the message was drawn.
      if (top[static_cast<size_t>(dialog.left())] == '\xC9') ++shownOverTheForm;
    }
    EXPECT_EQ(shownOverTheForm, 1);
  }
}

TEST_F(DbfDialogTest, UndoRestoresWhatTheTableHolds) {
  ContactDialog dialog(&screen_, &record_, true);
  // A refused value reached the record; Undo drops it and the typing.
  type("Zoe");
  press(key::Enter);
  press(key::Home);
  type("NOWHERE");
  press(key::alt('u'));
  press(key::Enter);
  press(key::alt('n'));  // Undo
  press(key::alt('u'));
  EXPECT_EQ(dialog.run(), cmd::Ok);
  // The confirm after Undo finds nothing to write, so both the refused city and the typed name are
  // gone from the record and the entry fields alike.
  EXPECT_EQ(record_.lastSave, kNothingToSave);
  EXPECT_EQ(value(record_.city), "Berlin");
  EXPECT_EQ(column(table_, 1, 1), "Abel");
  EXPECT_EQ(column(table_, 1, 2), "Berlin");
}

TEST_F(DbfDialogTest, CancelKeepsWhatWasStoredUntilTheOwnerRereads) {
  ContactDialog dialog(&screen_, &record_, true);
  press(key::Enter);
  press(key::Home);
  type("NOWHERE");
  press(key::alt('u'));
  press(key::Enter);
  press(key::Esc);
  // The refused confirm has already stored NOWHERE in the record; Cancel neither takes it back nor
  // writes it, so record and table differ here.
  EXPECT_EQ(dialog.run(), cmd::Cancel);
  EXPECT_EQ(value(record_.city), "NOWHERE");
  EXPECT_EQ(column(table_, 1, 2), "Berlin");
}

TEST_F(DbfDialogTest, UndoInANewRecordKeepsItNew) {
  Contact fresh;
  ASSERT_EQ(fresh.SetAppend(table_), 0);
  ContactDialog dialog(&screen_, &fresh, false);
  // Re-reading would discard the new record: Undo only reloads the fields.
  CommandMsg undo(cmd::Undo, &dialog);
  // The command is handed over directly, before the modal loop runs, so the record can be checked
  // straight after the Undo. Number 0 together with IsValid means it is still waiting to be
  // appended.
  EXPECT_TRUE(dialog.handleCommand(undo));
  EXPECT_EQ(fresh.RecordNumber(), 0);
  EXPECT_TRUE(fresh.IsValid());
  type("Dana");
  press(key::Enter);
  type("Rome");
  press(key::alt('a'));
  EXPECT_EQ(dialog.run(), cmd::Ok);
  // The table started with two records, so the append makes this one number 3.
  EXPECT_EQ(table_->recordCount(), 3);
  EXPECT_EQ(column(table_, 3, 1), "Dana");
  EXPECT_EQ(column(table_, 3, 2), "Rome");
}

}  // namespace
}  // namespace quillon::testing
