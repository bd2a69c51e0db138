/*
 * Checks the traffic between entry fields, their data fields and the dialog, with TextEntryField
 * as the concrete control. Data messages go in through the dialog and are judged by the edit copy,
 * the data field's value and the modified flag. Change notices go out from an edit and are caught
 * by probe windows placed at different levels. Settings on a TestField that the control copies,
 * such as its id and read-only state, are made before the control is created.
 */
#include "tui/entry_field.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tui/data_msg.h"
#include "tui/modal_dialog.h"
#include "tui/test_dialogs.h"
#include "tui/test_windows.h"
#include "tui/text_entry_field.h"

namespace quillon {
namespace {

using EntryFieldTest = DialogTest;

TEST_F(EntryFieldTest, DataMessages) {
  struct Case {
    const char* name;
    // Just the field number has -1 as a wildcard; a group of -1 matches no field of group 2.
    int16_t group, field;
    uint8_t operation;
    bool editFirst;  // type into the field before the message
    bool readOnly;
    bool taken;
    std::string text;  // the edit copy afterwards
    std::string value;  // the data field's afterwards
    bool modified;
  };
  // The field: group 2, field 5, data value "old"; an edit makes the copy "xld".
  const Case cases[] = {
      {"load", 2, 5, dataop::Load, true, false, true, "old", "old", false},
      {"load for every field of the group", 2, -1, dataop::Load, true, false, true, "old", "old", false},
      {"another group", 3, 5, dataop::Load, true, false, false, "xld", "old", true},
      {"another field", 2, 6, dataop::Load, true, false, false, "xld", "old", true},
      {"group -1 is just another group", -1, 5, dataop::Load, true, false, false, "xld", "old", true},
      {"store a modified value", 2, 5, dataop::Store, true, false, true, "xld", "xld", false},
      {"store an unmodified value: nothing to do", 2, 5, dataop::Store, false, false, true, "old", "old", false},
      {"store and reset", 2, -1, dataop::StoreAndReset, true, false, true, "", "xld", true},
      {"store in a read-only field is taken, nothing stored", 2, 5, dataop::Store, false, true, true, "old", "old", false},
      {"store and reset in a read-only field", 2, 5, dataop::StoreAndReset, false, true, true, "old", "old", false},
      {"a change notice is left to others", 2, 5, dataop::Changed, true, false, false, "xld", "old", true},
      {"an unknown operation", 2, 5, 9, true, false, false, "xld", "old", true},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    ModalDialog dialog(nullptr, 10, 40, 0, 0);
    TestField data(5, "old");
    data.setNumbers(2, 5);
    // Must precede the constructor below, which copies the flag; a later change would not reach
    // the field.
    data.setReadOnly(t.readOnly);
    auto* f = new TextEntryField(&dialog, 1, 6, 1, 1, &data);
    if (t.editFirst) {
      // Typing replaces the first character, so "old" becomes "xld".
      f->putChar('x');
      data.value = "old";  // the field has not stored anything yet
    }
    ASSERT_EQ(f->modified(), t.editFirst && !t.readOnly);
    // Moves the cursor off column 0, so that finding it there after a store and reset proves it
    // was moved back.
    f->moveTo(0, 2);
    DataBMsg m(t.operation, t.group, t.field);
    // Sent to the dialog rather than the field, so the result also shows that the dialog hands on
    // its child's answer.
    EXPECT_EQ(dialog.handleMessage(m), t.taken);
    EXPECT_EQ(std::string(f->text()), t.text);
    EXPECT_EQ(data.value, t.value);
    // After a store and reset the flag is true again: the copy is empty while the data field holds
    // "xld".
    EXPECT_EQ(f->modified(), t.modified);
    if (t.operation == dataop::StoreAndReset && !t.readOnly) {
      EXPECT_EQ(f->cursorColumn(), 0);
    }
  }
}

TEST_F(EntryFieldTest, ABroadcastReachesEveryFieldOfTheGroup) {
  ModalDialog dialog(nullptr, 10, 40, 0, 0);
  auto* page = new Window(&dialog, 8, 38, 1, 1);
  TestField a(5, "a1"), b(5, "b1"), other(5, "o1");
  a.setNumbers(1, 4);
  b.setNumbers(1, 5);
  // The field number equals that of a, so the group alone must keep this field out.
  other.setNumbers(2, 4);
  auto* fa = new TextEntryField(page, 1, 6, 0, 0, &a);
  auto* fb = new TextEntryField(page, 1, 6, 1, 0, &b);
  auto* fo = new TextEntryField(&dialog, 1, 6, 9, 0, &other);
  // The controls loaded their copies when they were created, so these new values stay unseen until
  // a Load message.
  a.value = "a2";
  b.value = "b2";
  other.value = "o2";
  DataBMsg reload(dataop::Load, 1, -1);
  // Both matching fields lie inside page, one level down, so the broadcast has to descend to reach
  // them.
  EXPECT_GE(dialog.broadcast(reload), 2);
  EXPECT_EQ(std::string(fa->text()), "a2");
  EXPECT_EQ(std::string(fb->text()), "b2");
  EXPECT_EQ(std::string(fo->text()), "o1");
}

TEST_F(EntryFieldTest, ChangeNotices) {
  struct Case {
    const char* name;
    bool wanted, toDialog;
    int parentNotices, dialogNotices;  // seen by a sibling, by a window elsewhere
  };
  const Case cases[] = {
      {"not wanted", false, false, 0, 0},
      {"to the parent", true, false, 1, 0},
      {"to the whole dialog", true, true, 1, 1},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    ModalDialog dialog(nullptr, 10, 40, 0, 0);
    std::vector<std::string> seen;
    // Records who saw which notice as name:operation/group/field and returns false, leaving the
    // message untaken.
    auto recorder = [&seen](ProbeWindow& w, Msg& m) {
      if (m.isA("DataBMsg")) {
        const auto& d = static_cast<const DataBMsg&>(m);
        seen.push_back(w.name() + ":" + std::to_string(d.operation()) + "/" +
                       std::to_string(d.groupNumber()) + "/" + std::to_string(d.fieldNumber()));
      }
      return false;
    };
    // A child of the dialog beside page, so a broadcast that starts at page does not reach it.
    auto* elsewhere = new ProbeWindow("elsewhere", nullptr, &dialog, 2, 10, 7, 0);
    elsewhere->setHandler(recorder);
    auto* page = new Window(&dialog, 5, 30, 1, 1);
    // Shares its parent with the field, so it sees the notice in both scopes.
    auto* sibling = new ProbeWindow("sibling", nullptr, page, 1, 5, 3, 0);
    sibling->setHandler(recorder);
    TestField data(5);
    data.setNumbers(3, 7);
    data.queries[fieldquery::NotifyChanges] = t.wanted;
    data.queries[fieldquery::NotifyDialog] = t.toDialog;
    auto* f = new TextEntryField(page, 1, 6, 0, 0, &data);
    ASSERT_EQ(f->putChar('z'), 0);
    EXPECT_TRUE(f->modified());
    int parentNotices = 0, dialogNotices = 0;
    for (const std::string& s : seen) {
      // Operation Changed is 3, and the data field has group 3 and field 7, hence "3/3/7".
      EXPECT_TRUE(s.ends_with(":3/3/7")) << s;
      if (s.starts_with("sibling")) ++parentNotices;
      if (s.starts_with("elsewhere")) ++dialogNotices;
    }
    EXPECT_EQ(parentNotices, t.parentNotices);
    EXPECT_EQ(dialogNotices, t.dialogNotices);
  }
}

TEST_F(EntryFieldTest, IdentityComesFromTheDataField) {
  ModalDialog dialog(nullptr, 10, 40, 0, 0);
  TestField data(5);
  // The element id is read once, in the constructor, so it is set first.
  data.id = 283;
  auto* f = new TextEntryField(&dialog, 1, 6, 1, 1, &data);
  // A second element, added later, takes the focus, so selecting 283 has to bring it back to f.
  new DialogElement(1, &dialog, 1, 5, 3, 1);
  EXPECT_EQ(f->id(), 283);
  EXPECT_EQ(f->dataField(), &data);
  EXPECT_TRUE(f->isA("EntryField"));
  EXPECT_TRUE(f->isA("TextEntryField"));
  EXPECT_TRUE(f->isA("DialogElement"));
  EXPECT_TRUE(dialog.selectById(283));
  EXPECT_EQ(dialog.currentChild(), f);
}

}  // namespace
}  // namespace quillon
