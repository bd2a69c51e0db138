/*
 * Drives TextEntryField by keys and by direct calls, and compares what it shows, its edit copy,
 * the cursor, the focus and what reaches the data field. The fixture puts the field in a
 * ModalDialog beside a second element, and scripts written as plain strings become key messages
 * handed to the dialog. The tables hold one scenario per row, each with its own data field and
 * dialog. Tests that depend on a running loop queue their keys in keys_ first and then call run. A
 * data field's template, read-only flag and query answers are set before the field is built on it.
 */
#include "tui/text_entry_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "tui/dialog_element.h"
#include "tui/modal_dialog.h"
#include "tui/screen.h"
#include "tui/test_dialogs.h"
#include "tui/test_windows.h"

namespace quillon {
namespace {

// Keys: characters of the text, and named keys between braces.
std::vector<int16_t> keysOf(const std::string& script) {
  // The closing brace keeps any name from being the start of another, so the order of the entries
  // does not matter.
  static const struct {
    const char* name;
    int16_t key;
  } named[] = {{"{left}", key::Left},   {"{right}", key::Right}, {"{home}", key::Home},
               {"{end}", key::End},     {"{bs}", key::Backspace}, {"{del}", key::Delete},
               {"{enter}", key::Enter}, {"{up}", key::Up},       {"{down}", key::Down}};
  std::vector<int16_t> keys;
  // There is no step in the loop header: a named key moves i past its whole name, a plain
  // character by one. "1996{left}" is 10 characters long but gives 5 keys.
  for (size_t i = 0; i < script.size();) {
    bool found = false;
    for (const auto& n : named) {
      // compare stops at the end of script, so a name tried near the end simply fails to match.
      if (script.compare(i, std::strlen(n.name), n.name) == 0) {
        keys.push_back(n.key);
        i += std::strlen(n.name);
        found = true;
        break;
      }
    }
    // A brace that starts no known name is sent as an ordinary character. The cast keeps bytes
    // above 0x7F positive when they are widened to int16_t.
    if (!found) keys.push_back(static_cast<uint8_t>(script[i++]));
  }
  return keys;
}

// Holds one dialog at a time. The field itself is not kept here: makeField returns it, and send
// reaches it through the dialog because it has the focus.
class TextEntryFieldTest : public DialogTest {
 protected:
  // A dialog holding an element and, created last (so focused), the field.
  TextEntryField* makeField(TestField& data, int16_t width) {
    // A second call in the same test replaces the dialog, so a field from an earlier call must not
    // be used after it.
    dialog_ = std::make_unique<ModalDialog>(nullptr, 10, 60, 0, 0);
    // Gives the focus somewhere to go. Tests that expect the field to be left compare
    // currentChild() with the field and need another element for that.
    next_ = new DialogElement(1, dialog_.get(), 1, 5, 5, 1);
    return new TextEntryField(dialog_.get(), 1, width, 2, 2, &data);
  }
  // Sends the keys through the dialog, as its loop would; the answers of
  // the field's editing operations.
  std::vector<bool> send(const std::string& script, bool insertMode = false) {
    std::vector<bool> answers;
    for (int16_t k : keysOf(script)) {
      // The insert state travels in each message and is the same for the whole script, so these
      // tests need no Insert key and do not depend on a loop's own toggle.
      KeyBMsg m(k, nullptr, insertMode);
      // One answer per key, in script order; a key the field refuses gives false.
      answers.push_back(dialog_->handleMessage(m));
    }
    return answers;
  }

  std::unique_ptr<ModalDialog> dialog_;
  DialogElement* next_ = nullptr;
};

// Runs each script on a fresh field and checks the row, the edit copy, the cursor and the focus
// together, since one key can change all four. A refused key shows up as an unchanged state, so
// "12" under the date template ends like "1" alone: cursor in column 1, value "1".
TEST_F(TextEntryFieldTest, Editing) {
  struct Case {
    const char* name;
    const char* tmpl;  // null: none
    // length limits the value, width is the number of columns on screen. With length 5 and width 6
    // a full text leaves the cursor in column 5 and further characters are refused. With length 10
    // and width 4 the fourth character fills the last column and the focus moves on.
    int16_t length, width;
    std::string initial;
    bool insertMode;
    std::string keys;
    std::string shown;  // the field's row
    std::string value;  // the edit copy
    // A column of the field, not an index into the value. After "1996" under the date template the
    // cursor is in column 5, past the slash in column 4, while the next character goes to index 4
    // of the value.
    int16_t cursor;
    // The rows that move the focus also expect the cursor back in column 0, the first input
    // position of their fields.
    bool focusMoved;
  };
  // Shown text and value differ by the literals. Deleting the first digit of 19960304 leaves
  // 9960304, which is laid out again over the input positions as "9960/30/4 ": the digits move
  // across the slashes, the slashes stay. In the telephone row 13 digits fill columns 1-3, 5-7,
  // 9-12 and 15-17, so the cursor ends in column 18.
  const Case cases[] = {
      // The date template in a 10-column field.
      {"date: a full date", kDateTemplate, 8, 10, "", false, "19960304", "1996/03/04", "19960304", 0, true},
      {"date: 3 is refused in column 0", kDateTemplate, 8, 10, "", false, "3", "    /  /  ", "", 0, false},
      {"date: 2 is refused in column 1", kDateTemplate, 8, 10, "", false, "12", "1   /  /  ", "1", 1, false},
      {"date: 0, 1 and 9 are taken in column 1", kDateTemplate, 8, 10, "", false, "19", "19  /  /  ", "19", 2, false},
      {"date: the slash is skipped", kDateTemplate, 8, 10, "", false, "1996", "1996/  /  ", "1996", 5, false},
      {"date: month tens refuse 2", kDateTemplate, 8, 10, "", false, "19962", "1996/  /  ", "1996", 5, false},
      {"date: left jumps back over the slash", kDateTemplate, 8, 10, "", false, "1996{left}", "1996/  /  ", "1996", 3, false},
      {"date: right from the last digit before a slash", kDateTemplate, 8, 10, "19960304", false, "{right}{right}{right}{right}", "1996/03/04", "19960304", 5, false},
      {"date: home goes to the first input position", kDateTemplate, 8, 10, "", false, "199603{home}", "1996/03/  ", "199603", 0, false},
      {"date: end goes to the last input position", kDateTemplate, 8, 10, "", false, "{end}", "    /  /  ", "", 9, false},
      {"date: typing after moving right past the value", kDateTemplate, 8, 10, "", false, "{right}{right}9", "  9 /  /  ", "  9", 3, false},
      {"date: backspace over the slash deletes the year's last digit", kDateTemplate, 8, 10, "", false, "1996{bs}", "199 /  /  ", "199", 3, false},
      {"date: delete shifts the rest left", kDateTemplate, 8, 10, "19960304", false, "{del}", "9960/30/4 ", "9960304", 0, false},
      {"date: overwrite", kDateTemplate, 8, 10, "19960304", false, "2", "2996/03/04", "29960304", 1, false},
      {"date: insert mode overwrites too", kDateTemplate, 8, 10, "19960304", true, "2", "2996/03/04", "29960304", 1, false},
      {"date: up and down stay", kDateTemplate, 8, 10, "", false, "1{up}{down}", "1   /  /  ", "1", 1, false},
      // The postal code template.
      {"zip: the dash is skipped", kZipTemplate, 9, 10, "", false, "12345", "12345-    ", "12345", 6, false},
      {"zip: letters are refused", kZipTemplate, 9, 10, "", false, "1a", "1    -    ", "1", 1, false},
      {"zip: all nine digits", kZipTemplate, 9, 10, "", false, "123456789", "12345-6789", "123456789", 0, true},
      // The telephone template: the cursor starts after the bracket.
      {"phone: the bracket is skipped", kPhoneTemplate, 15, 20, "", false, "", "(   )   -     x     ", "", 1, false},
      {"phone: home lands on column 1", kPhoneTemplate, 15, 20, "", false, "212{home}", "(212)   -     x     ", "212", 1, false},
      {"phone: area code refuses 1 first", kPhoneTemplate, 15, 20, "", false, "1", "(   )   -     x     ", "", 1, false},
      {"phone: number and extension", kPhoneTemplate, 15, 20, "", false, "2125551234567", "(212)555-1234 x567  ", "2125551234567", 18, false},
      // Without a template.
      {"plain: typing", nullptr, 10, 11, "", false, "abc", "abc        ", "abc", 3, false},
      {"plain: no moving right of the text", nullptr, 10, 11, "", false, "abc{right}{right}", "abc        ", "abc", 3, false},
      {"plain: end stops at the text's end", nullptr, 10, 11, "abc", false, "{end}", "abc        ", "abc", 3, false},
      {"plain: overwrite", nullptr, 10, 11, "abc", false, "x", "xbc        ", "xbc", 1, false},
      {"plain: insert shifts the tail", nullptr, 10, 11, "abc", true, "{right}x", "axbc       ", "axbc", 2, false},
      {"plain: insert refused at the maximum", nullptr, 10, 11, "abcdefghij", true, "{home}x", "abcdefghij ", "abcdefghij", 0, false},
      {"plain: a trailing blank gives way", nullptr, 10, 11, "abcdefghi ", true, "x", "xabcdefghi ", "xabcdefghi", 1, false},
      {"plain: typing beyond the maximum", nullptr, 5, 6, "", false, "abcdefg", "abcde ", "abcde", 5, false},
      {"plain: delete", nullptr, 10, 11, "abc", false, "{del}", "bc         ", "bc", 0, false},
      {"plain: delete at the end does nothing", nullptr, 10, 11, "abc", false, "{end}{del}", "abc        ", "abc", 3, false},
      {"plain: backspace", nullptr, 10, 11, "abc", false, "{end}{bs}", "ab         ", "ab", 2, false},
      {"plain: backspace at the start", nullptr, 10, 11, "abc", false, "{bs}", "abc        ", "abc", 0, false},
      {"plain: enter moves on", nullptr, 10, 11, "abc", false, "{end}{enter}", "abc        ", "abc", 0, true},
      {"plain: a narrow field moves on when full", nullptr, 10, 4, "", false, "abcd", "abcd", "abcd", 0, true},
      {"plain: insert in a narrow field moves on too", nullptr, 10, 3, "", true, "abc", "abc", "abc", 0, true},
      {"date: enter moves on", kDateTemplate, 8, 10, "1996", false, "{enter}", "1996/  /  ", "1996", 0, true},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    TestField data(t.length, t.initial);
    // Has to come before makeField, because the constructor already loads the value and places the
    // cursor: the telephone row without keys expects column 1 straight away.
    if (t.tmpl != nullptr) data.tmpl = EntryTemplate::make(t.tmpl);
    TextEntryField* f = makeField(data, t.width);
    send(t.keys, t.insertMode);
    EXPECT_EQ(rowOf(*f, 0), t.shown);
    EXPECT_EQ(std::string(f->text()), t.value);
    EXPECT_EQ(f->cursorColumn(), t.cursor);
    // Compared with the field rather than with next_, so a row states just whether the field was
    // left.
    EXPECT_EQ(dialog_->currentChild() != f, t.focusMoved);
    EXPECT_EQ(data.stores, 0);  // nothing reaches the data field while editing
  }
}

// The three sends share one field, so each starts where the last one ended: 3 is refused in column
// 0, 1 is taken there, and the cursor then stands in column 1 behind the only character, where
// Delete finds nothing.
TEST_F(TextEntryFieldTest, RefusedKeysAnswerFalse) {
  TestField data(8);
  data.tmpl = EntryTemplate::make(kDateTemplate);
  makeField(data, 10);
  EXPECT_EQ(send("3"), std::vector<bool>{false});
  EXPECT_EQ(send("1"), std::vector<bool>{true});
  EXPECT_EQ(send("{del}"), std::vector<bool>{false});  // nothing under the cursor
}

TEST_F(TextEntryFieldTest, ARefusedKeyBeepsInTheMainScreen) {
  Screen screen;
  auto* holder = new ProbeWindow("holder", nullptr, &screen, 3, 20, 0, 0);
  // F10 is the script's way out of run(): the handler posts an Exit command. It answers false for
  // every other message, so it claims nothing but that key.
  holder->setHandler([](ProbeWindow& w, Msg& m) {
    if (!m.isA("KeyBMsg") || static_cast<KeyBMsg&>(m).key() != key::F10) return false;
    return w.postMessage(std::make_unique<CommandMsg>(cmd::Exit));
  });
  // Three characters in a four-column field: after "abc" the cursor stands in column 3 and the
  // text is full, so d is refused for its length and does not move the focus.
  TestField data(3);
  auto* f = new TextEntryField(holder, 1, 4, 0, 0, &data);
  keys_.type("abcd");  // the screen inserts; the fourth does not fit
  keys_.push(key::F10);
  screen.run();
  // Only d may ring the bell; the three accepted characters and F10 must not.
  EXPECT_EQ(display_.bells(), 1);
  EXPECT_EQ(std::string(f->text()), "abc");
}

// The same toggling gives different results because the two loops start in opposite modes: the
// dialog overwrites until Insert is pressed, the main screen inserts until then.
TEST_F(TextEntryFieldTest, TypingOverwritesInADialogAndInsertsInTheMainScreen) {
  {
    TestField data(10, "abc");
    TextEntryField* f = makeField(data, 11);
    // The characters are cast because a braced list in a range-for needs elements of one type. The
    // text goes from abc to xbc, then xybc with y inserted, then xyzc.
    for (int16_t k : {key::Home, int16_t('x'), key::Insert, int16_t('y'), key::Insert, int16_t('z')}) {
      keys_.push(k);
    }
    dialog_->run();
    EXPECT_EQ(std::string(f->text()), "xyzc");  // x and z over a and b, y inserted
  }
  Screen screen;
  auto* holder = new ProbeWindow("holder", nullptr, &screen, 3, 20, 0, 0);
  holder->setHandler([](ProbeWindow& w, Msg& m) {
    if (!m.isA("KeyBMsg") || static_cast<KeyBMsg&>(m).key() != key::F10) return false;
    return w.postMessage(std::make_unique<CommandMsg>(cmd::Exit));
  });
  TestField data(10, "abc");
  auto* f = new TextEntryField(holder, 1, 11, 0, 0, &data);
  // Starting in insert mode, abc becomes xabc, then xybc as y overwrites the a, then xyzbc as z is
  // inserted again.
  for (int16_t k : {int16_t('x'), key::Insert, int16_t('y'), key::Insert, int16_t('z'), key::F10}) {
    keys_.push(k);
  }
  screen.run();
  EXPECT_EQ(std::string(f->text()), "xyzbc");  // x and z inserted, y over the a
}

TEST_F(TextEntryFieldTest, ColoursDoNotChangeWithTheFocus) {
  for (bool readOnly : {false, true}) {
    SCOPED_TRACE(readOnly);
    TestField data(5, "ab");
    data.setReadOnly(readOnly);
    TextEntryField* f = makeField(data, 6);
    const uint8_t expected = readOnly ? attr::Brown : attr::Yellow;
    EXPECT_EQ(cellAttribute(f->cellAt(0, 0)), expected);
    dialog_->cycleFocus(+1);
    // Makes sure the focus has really left; otherwise the checks below would only repeat the one
    // made while the field was active.
    ASSERT_FALSE(f->isActive());
    EXPECT_EQ(cellAttribute(f->cellAt(0, 0)), expected);
    // The attribute is checked as well as the cell, since it decides the colour of whatever is
    // drawn next.
    EXPECT_EQ(f->attribute(), expected);
  }
}

TEST_F(TextEntryFieldTest, AReadOnlyFieldRefusesEveryEdit) {
  TestField data(8, "19960304");
  data.tmpl = EntryTemplate::make(kDateTemplate);
  data.setReadOnly(true);
  TextEntryField* f = makeField(data, 10);
  // The date template takes 2 in column 0, as the overwrite row of the Editing table shows, so
  // this refusal comes from the read-only flag and not from the template.
  EXPECT_EQ(f->putChar('2'), -1);
  EXPECT_EQ(f->insertChar('2'), -1);
  EXPECT_EQ(f->deleteChar(), -1);
  EXPECT_EQ(f->clear(), -1);
  EXPECT_EQ(f->clearAndHome(), -1);
  // Returns nothing, so its refusal can be seen only in the text, the row and the modified flag
  // below.
  f->clearToEndOfLine();
  EXPECT_EQ(std::string(f->text()), "19960304");
  EXPECT_EQ(rowOf(*f, 0), "1996/03/04");
  EXPECT_FALSE(f->modified());
  // The cursor still moves, and Enter still leaves the field.
  send("{right}");
  EXPECT_EQ(f->cursorColumn(), 1);
  send("{enter}");
  EXPECT_NE(dialog_->currentChild(), f);
}

TEST_F(TextEntryFieldTest, ClearingAndCutting) {
  TestField data(8, "19960304");
  data.tmpl = EntryTemplate::make(kDateTemplate);
  TextEntryField* f = makeField(data, 10);
  // Column 6 is the second digit of the month, index 5 of the value because the slash in column 4
  // holds no character. Cutting there keeps indexes 0 to 4, "19960".
  ASSERT_EQ(f->moveTo(0, 6), 0);
  f->clearToEndOfLine();
  EXPECT_EQ(std::string(f->text()), "19960");
  EXPECT_EQ(rowOf(*f, 0), "1996/0 /  ");
  EXPECT_TRUE(f->modified());
  EXPECT_EQ(f->clearAndHome(), 0);
  EXPECT_EQ(std::string(f->text()), "");
  EXPECT_EQ(rowOf(*f, 0), "    /  /  ");  // the literals stay
  EXPECT_EQ(f->cursorColumn(), 0);
}

// clear empties the text but leaves the cursor where it was, beyond the new end. A character typed
// there must still appear in its own column, so the gap is filled: four blanks for columns 0 to 3,
// then x. Both modes agree because there is nothing to shift or overwrite.
TEST_F(TextEntryFieldTest, TypingAfterTheTextWasClearedUnderTheCursor) {
  for (bool insert : {false, true}) {
    SCOPED_TRACE(insert);
    TestField data(8, "abcdef");
    TextEntryField* f = makeField(data, 9);
    ASSERT_EQ(f->moveTo(0, 4), 0);
    EXPECT_EQ(f->clear(), 0);  // the cursor stays in column 4
    EXPECT_EQ(std::string(f->text()), "");
    EXPECT_EQ(insert ? f->insertChar('x') : f->putChar('x'), 0);
    EXPECT_EQ(std::string(f->text()), "    x");
    EXPECT_EQ(rowOf(*f, 0), "    x    ");
  }
}

// Loading never counts as a modification, not even when the value is cut to the field's length.
// reset empties a text and marks it modified, but leaves an empty or blank one untouched and
// unmodified.
TEST_F(TextEntryFieldTest, LoadAndReset) {
  struct Case {
    const char* name;
    bool hasValue;
    std::string value;
    std::string text;  // after construction
    bool modifiedAfterReset;
    std::string textAfterReset;
  };
  const Case cases[] = {
      {"a value is loaded", true, "abc", "abc", true, ""},
      {"no value: starts empty", false, "abc", "", false, ""},
      {"a blank value is left as it is by reset", true, "   ", "   ", false, "   "},
      {"a value longer than the field is cut", true, "abcdefgh", "abcde", true, ""},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    TestField data(5, t.value);
    // Set before the field is built, as the constructor asks whether there is a value. In the
    // second row "abc" is present but must not be loaded.
    data.queries[fieldquery::HasValue] = t.hasValue;
    TextEntryField* f = makeField(data, 6);
    EXPECT_EQ(std::string(f->text()), t.text);
    EXPECT_FALSE(f->modified());
    f->reset();
    EXPECT_EQ(f->modified(), t.modifiedAfterReset);
    EXPECT_EQ(std::string(f->text()), t.textAfterReset);
  }
}

TEST_F(TextEntryFieldTest, Validation) {
  struct Case {
    const char* name;
    bool required;
    std::string initial;
    std::string keys;
    int16_t result;
    int stores;
    // Shows what was written back, not what is in the edit copy: a refused blank value stays "   "
    // here, as validate trims only the edit copy.
    std::string value;  // the data field's afterwards
  };
  // Typing "  ab " into a required field stores "ab", trimmed at both ends. An optional field
  // stores two typed blanks untouched, and an unchanged "x" passes without a store.
  const Case cases[] = {
      {"required and empty", true, "", "", -1, 0, ""},
      {"required and blank", true, "   ", "", -1, 0, "   "},
      {"required, typed blanks", true, "", "   ", -1, 0, ""},
      {"required, typed text is trimmed and stored", true, "", "  ab ", 0, 1, "ab"},
      {"required, unchanged value is not stored", true, "x", "", 0, 0, "x"},
      {"optional and empty", false, "", "", 0, 0, ""},
      {"optional, typed blanks are stored as they are", false, "", "  ", 0, 1, "  "},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    TestField data(8, t.initial);
    data.queries[fieldquery::Required] = t.required;
    TextEntryField* f = makeField(data, 9);
    EXPECT_EQ(f->required(), t.required);
    send(t.keys);
    EXPECT_EQ(f->validate(), t.result);
    EXPECT_EQ(data.stores, t.stores);
    EXPECT_EQ(data.value, t.value);
    if (t.stores > 0) {
      // A store has to clear the flag, or the next validate would store the same value again.
      EXPECT_FALSE(f->modified());
    }
  }
}

// Dropping the leading blank of " 2345" would move each digit one input position to the left, so
// only trailing blanks may go. An all-blank value consists of trailing blanks alone and ends up
// empty, hence refused.
TEST_F(TextEntryFieldTest, UnderATemplateValidationKeepsLeadingBlanks) {
  struct TemplateCase {
    const char* name;
    std::string initial;
    int16_t result;
    std::string text;  // the edit copy afterwards
  };
  // Only trailing blanks go: the others hold positions.
  const TemplateCase templateCases[] = {
      {"blank", "     ", -1, ""},
      {"a leading blank stays", " 2345", 0, " 2345"},
      {"trailing blanks go", "123  ", 0, "123"},
  };
  for (const TemplateCase& t : templateCases) {
    SCOPED_TRACE(t.name);
    TestField data(9, t.initial);
    data.tmpl = EntryTemplate::make(kZipTemplate);
    data.queries[fieldquery::Required] = true;
    TextEntryField* f = makeField(data, 10);
    EXPECT_EQ(f->validate(), t.result);
    EXPECT_EQ(std::string(f->text()), t.text);
  }
}

TEST_F(TextEntryFieldTest, ARequiredBlankFieldKeepsTheDialogOpenWithTheFocusOnIt) {
  TestField data(8, "");
  data.queries[fieldquery::Required] = true;
  TextEntryField* f = makeField(data, 9);
  // Moves the focus away first, so that finding it on the field after Ok proves that the refusal
  // brought it back.
  dialog_->cycleFocus(+1);
  ASSERT_NE(dialog_->currentChild(), f);
  CommandMsg ok(cmd::Ok, dialog_.get());
  dialog_->handleMessage(ok);
  EXPECT_EQ(dialog_->currentChild(), f);
  // Reaches the field only because the refused Ok returned the focus to it.
  send("Ann");
  CommandMsg again(cmd::Ok, dialog_.get());
  dialog_->handleMessage(again);
  EXPECT_EQ(data.value, "Ann");
}

TEST_F(TextEntryFieldTest, AValueTheDataFieldRefusesIsNamedAndKeepsTheDialogOpen) {
  TestField data(8, "");
  data.refused = "bad";
  data.refusal = "bad is not a value";
  TextEntryField* f = makeField(data, 9);
  dialog_->setTitle("Edit Thing");
  send("bad");
  dialog_->cycleFocus(+1);
  // Queued before Ok is handled, because the message is shown and closed inside that handleMessage
  // call.
  keys_.push(key::Enter);  // closes the message
  CommandMsg ok(cmd::Ok, dialog_.get());
  dialog_->handleMessage(ok);
  // ASSERT rather than EXPECT, as the next lines index the first snapshot.
  ASSERT_EQ(snapshots_.snapshots.size(), 1u);
  EXPECT_TRUE(snapshots_.snapshots[0].contains("bad is not a value"));
  EXPECT_TRUE(snapshots_.snapshots[0].contains("Edit Thing"));
  EXPECT_EQ(dialog_->currentChild(), f) << "the focus goes back to the field";
  EXPECT_EQ(data.stores, 0);
  EXPECT_EQ(std::string(f->text()), "bad") << "the typed value stays to be corrected";

  // Three deletes from column 0 empty "bad" before the new value is typed; typing alone would
  // overwrite it, but this also shows that the refused text can still be edited.
  send("{home}{del}{del}{del}good");
  CommandMsg again(cmd::Ok, dialog_.get());
  dialog_->handleMessage(again);
  EXPECT_EQ(snapshots_.snapshots.size(), 1u) << "no second message";
  EXPECT_EQ(data.value, "good");

  // A read-only field is never asked: it stores nothing.
  TestField shown(8, "bad");
  shown.refused = "bad";
  shown.refusal = "refused";
  shown.setReadOnly(true);
  // Replaces the dialog, so f is not used from here on. The value equals the refused one, yet
  // validate answers 0 and the snapshot count stays at 1.
  TextEntryField* g = makeField(shown, 9);
  EXPECT_EQ(g->validate(), 0);
  EXPECT_EQ(snapshots_.snapshots.size(), 1u);
}

}  // namespace
}  // namespace quillon
