/*
 * Drives the field through a dialog: keys are sent as messages, and the tests compare the row
 * shown, the cursor column, the cell colour and the text that reaches a TestField. Table rows do
 * not affect one another, because a new data field and dialog are built for each, except in the
 * typing test, whose steps run on one field. Expected rows are written in full, blanks included,
 * since alignment is part of the behaviour. Storing is checked by calling validate() and then
 * reading data_->value.
 */
#include "tui/numeric_entry_field.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "tui/dialog_element.h"
#include "tui/modal_dialog.h"
#include "tui/test_dialogs.h"

namespace quillon {
namespace {

class NumericEntryFieldTest : public DialogTest {
 protected:
  // Length, decimals and initial value; the field is Length + 1 wide.
  NumericEntryField* makeField(int16_t length, int16_t decimals, const char* value) {
    data_ = std::make_unique<TestField>(length, value == nullptr ? "" : value);
    data_->decimals = decimals;
    // Null and "" are different cases: null makes the constructor call reset(), so the field
    // starts modified, while "" goes through load() and starts as an unmodified zero.
    data_->queries[fieldquery::HasValue] = value != nullptr;
    dialog_ = std::make_unique<ModalDialog>(nullptr, 10, 60, 0, 0);
    // A second child, so that the focus has somewhere to go when Enter makes the field call
    // cycleFocus.
    new DialogElement(1, dialog_.get(), 1, 5, 5, 1);
    // The extra column is the entry point, right of the last digit.
    return new NumericEntryField(dialog_.get(), 1, static_cast<int16_t>(length + 1), 2, 2,
                                 data_.get());
  }
  // Goes through the dialog instead of calling putChar, so the answer is the one the dialog gives
  // for the key.
  bool send(int16_t k) {
    KeyBMsg m(k, nullptr, false);
    return dialog_->handleMessage(m);
  }
  static std::string shown(const NumericEntryField& f) {
    // Cuts off the entry point's column, which leaves exactly maxLength() characters to compare.
    return rowOf(f, 0).substr(0, static_cast<size_t>(f.maxLength()));
  }

  // Declared before dialog_ and therefore destroyed after it: the field in the dialog was given a
  // plain pointer to this object.
  std::unique_ptr<TestField> data_;
  std::unique_ptr<ModalDialog> dialog_;
};

// Each step starts from the result of the one before. Delete on 12.34 blanks the 4, and the
// remaining digits 123 are laid out again as 1.23; the sign stays in column 0 while the digits
// move.
TEST_F(NumericEntryFieldTest, CalculatorStyleTyping) {
  NumericEntryField* f = makeField(10, 2, nullptr);
  struct Step {
    int16_t key;
    std::string shown;
    uint8_t color;
  };
  const Step steps[] = {
      {0, "      0.00", attr::Yellow},  // the start
      {'1', "      0.01", attr::Yellow},
      {'2', "      0.12", attr::Yellow},
      {'3', "      1.23", attr::Yellow},
      {'4', "     12.34", attr::Yellow},
      {'-', "-    12.34", attr::LightRed},
      {'+', "     12.34", attr::Yellow},
      {key::Delete, "      1.23", attr::Yellow},
      {'-', "-     1.23", attr::LightRed},
      {key::Delete, "-     0.12", attr::LightRed},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.shown);
    // Key 0 marks the first row, which checks the field as built, before any typing.
    if (s.key != 0) {
      EXPECT_TRUE(send(s.key));
    }
    EXPECT_EQ(shown(*f), s.shown);
    // Column 9 is the last digit column, which holds a digit in every step, so the colour is read
    // from a digit and not from a blank.
    EXPECT_EQ(cellAttribute(f->cellAt(0, 9)), s.color);
    EXPECT_EQ(f->cursorColumn(), f->entryPoint());
  }
  EXPECT_TRUE(f->negative());
}

// In 1234.56 at length 10 the integer digits stand in columns 3 to 6, the point in 7 and the
// fraction in 8 and 9. A "." at column 5 has 12 on its left and takes 34 as the fraction, giving
// 12.34; at column 3 nothing is on its left, so 12 becomes the fraction of 0.12.
TEST_F(NumericEntryFieldTest, Editing) {
  struct Case {
    const char* name;
    int16_t length, decimals;
    const char* value;
    int16_t cursor;  // -1: leave it at the entry point
    std::vector<int16_t> keys;
    bool taken;  // the last key's answer
    std::string shown;
    int16_t cursorAfter;
  };
  // With length 4 and two decimals the point is in column 1 and there is no column for a zero
  // before it. A negative number then has room for 4 - 1 - 1 = 2 digits: 3 typed after -.05 gives
  // 053, stripped to 53, which fits, but after -.12 it gives 123, which does not.
  const Case cases[] = {
      {"point in the integer part", 10, 2, "1234.56", 5, {'.'}, true, "     12.34", 8},
      {"point before the last integer digit", 10, 2, "1234.56", 6, {'.'}, true, "    123.45", 8},
      {"point before the first digit", 10, 2, "1234.56", 3, {'.'}, true, "      0.12", 8},
      {"point at the entry point does nothing", 10, 2, "1234.56", -1, {'.'}, true, "   1234.56", 10},
      {"point in the fraction does nothing", 10, 2, "1234.56", 8, {'.'}, true, "   1234.56", 8},
      {"point without decimals is refused", 6, 0, "12", -1, {'.'}, false, "    12", 6},
      {"a digit elsewhere overwrites", 10, 2, "1234.56", 4, {'9'}, true, "   1934.56", 5},
      {"a leading zero typed disappears", 10, 2, "1234.56", 3, {'0'}, true, "    234.56", 4},
      {"delete elsewhere blanks the digit", 10, 2, "1234.56", 3, {key::Delete}, true, "    234.56", 4},
      {"delete in the fraction", 10, 2, "1234.56", 8, {key::Delete}, true, "    123.46", 8},
      {"backspace from the entry point", 10, 2, "12.34", -1, {key::Backspace}, true, "      1.23", 9},
      {"no decimals: digits from the right", 6, 0, nullptr, -1, {'4', '2'}, true, "    42", 6},
      {"a full field refuses one more digit", 5, 0, nullptr, -1, {'1', '2', '3', '4', '5', '6'},
       false, "12345", 5},
      {"letters are refused", 10, 2, "1.00", -1, {'a'}, false, "      1.00", 10},
      {"enter moves on", 10, 2, "1.00", -1, {key::Enter}, true, "      1.00", 10},
      // A positive number as wide as its column uses the sign position.
      {"a wide positive value", 5, 0, "12345", -1, {}, true, "12345", 5},
      {"no room for a sign", 5, 0, "12345", -1, {'-'}, false, "12345", 5},
      {"no room for another digit", 5, 0, "12345", -1, {'6'}, false, "12345", 5},
      {"the leading digit can be overwritten", 5, 0, "12345", 0, {'9'}, true, "92345", 1},
      {"delete takes the sign position's digit back", 8, 2, "12000.00", -1, {key::Delete}, true,
       " 1200.00", 8},
      {"a blanked leading digit frees the sign position", 8, 2, "12000.00", 0, {key::Delete},
       true, " 2000.00", 1},
      // The zero before the point is no digit to keep.
      {"the zero before the point gives way", 5, 2, nullptr, -1, {'1', '2', '3'}, true, " 1.23",
       5},
      {"then the sign position", 5, 2, nullptr, -1, {'1', '2', '3', '4'}, true, "12.34", 5},
      {"a negative number likewise", 4, 1, "-0.5", -1, {'3'}, true, "-5.3", 4},
      // The point in column 1 leaves the fraction as the only digit columns.
      {"a point next to the sign: the sign position takes a digit", 4, 2, ".12", -1, {'3'}, true,
       "1.23", 4},
      {"a point next to the sign: a full negative fraction", 4, 2, "-.12", -1, {'3'}, false,
       "-.12", 4},
      {"a point next to the sign: a leading fraction zero gives way", 4, 2, "-.05", -1, {'3'},
       true, "-.53", 4},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    NumericEntryField* f = makeField(t.length, t.decimals, t.value);
    if (t.cursor >= 0) {
      f->moveTo(0, 0);  // from the left, so a move onto the point is a move right
      // Asserted, because the expected results mean nothing if the keys arrive at another column.
      ASSERT_EQ(f->moveTo(0, t.cursor), 0);
      ASSERT_EQ(f->cursorColumn(), t.cursor);
    }
    // Starts true for the row that sends no keys and only checks how the value is shown.
    bool answer = true;
    for (int16_t k : t.keys) answer = send(k);
    EXPECT_EQ(answer, t.taken);
    EXPECT_EQ(shown(*f), t.shown);
    // Delete in column 8 of 1234.56 leaves digits 12346, shown as 123.46; column 8 then holds the
    // 4 and the cursor stays. Delete in column 3 leaves that column blank, so the cursor ends in
    // 4.
    EXPECT_EQ(f->cursorColumn(), t.cursorAfter);
    if (t.keys.size() == 1 && t.keys[0] == key::Enter) {
      EXPECT_NE(dialog_->currentChild(), f);
    }
  }
}

// A positive number may fill every column its numeric column has, the sign
// position included; a negative one keeps the sign there. What is stored is
// the column's own text, whole.
TEST_F(NumericEntryFieldTest, DigitsUpToTheColumnWidth) {
  // At length 8 with two decimals a positive number has 8 - 1 = 7 digits and a negative one 6. In
  // "-123456+7" the "+" frees the sign position, room grows from 6 to 7 and the 7 is accepted,
  // while in "-1234567" it is refused.
  struct Case {
    const char* name;
    int16_t length, decimals;
    const char* value;  // null: an empty field
    std::string typed;  // at the entry point
    bool taken;         // the last key's answer
    std::string shown;
    // The row that types "+" on 99.9 expects a store although the number stays the same: an
    // accepted key counts as a change.
    std::string stored;  // after Ok; "" when nothing was changed
  };
  const Case cases[] = {
      // N(8,2), the transaction amount.
      {"N(8,2): 12000.00", 8, 2, nullptr, "1200000", true, "12000.00", "12000.00"},
      {"N(8,2): every column", 8, 2, nullptr, "1234567", true, "12345.67", "12345.67"},
      {"N(8,2): one digit more", 8, 2, nullptr, "12345678", false, "12345.67", "12345.67"},
      {"N(8,2): leading zeros take no room", 8, 2, nullptr, "001200000", true, "12000.00",
       "12000.00"},
      {"N(8,2): no sign beside a digit in its position", 8, 2, nullptr, "1200000-", false,
       "12000.00", "12000.00"},
      {"N(8,2): a sign while there is room", 8, 2, nullptr, "120000-", true, "-1200.00",
       "-1200.00"},
      {"N(8,2): a negative number keeps its sign", 8, 2, nullptr, "-1234567", false, "-1234.56",
       "-1234.56"},
      {"N(8,2): made positive, it takes one more", 8, 2, nullptr, "-123456+7", true, "12345.67",
       "12345.67"},
      {"N(8,2): a full-width value loaded", 8, 2, "12000.00", "", true, "12000.00", ""},
      {"N(8,2): a full-width value takes no digit", 8, 2, "12000.00", "1", false, "12000.00", ""},
      {"N(8,2): a full-width value takes no sign", 8, 2, "12000.00", "-", false, "12000.00", ""},
      {"N(8,2): a full-width negative value loaded", 8, 2, "-1234.56", "7", false, "-1234.56", ""},
      // N(6,0), the odometer reading.
      {"N(6,0): six digits", 6, 0, nullptr, "123456", true, "123456", "123456"},
      {"N(6,0): a seventh", 6, 0, nullptr, "1234567", false, "123456", "123456"},
      {"N(6,0): negative, five", 6, 0, nullptr, "-123456", false, "-12345", "-12345"},
      {"N(6,0): a full-width value loaded", 6, 0, "999999", "9", false, "999999", ""},
      // N(5,2) and N(4,1): the zero before the point gives way.
      {"N(5,2): four digits", 5, 2, nullptr, "1234", true, "12.34", "12.34"},
      {"N(5,2): a fifth", 5, 2, nullptr, "12345", false, "12.34", "12.34"},
      {"N(5,2): negative, three", 5, 2, nullptr, "-1234", false, "-1.23", "-1.23"},
      {"N(4,1): three digits", 4, 1, nullptr, "123", true, "12.3", "12.3"},
      {"N(4,1): a fourth", 4, 1, nullptr, "1234", false, "12.3", "12.3"},
      {"N(4,1): negative, two", 4, 1, nullptr, "-123", false, "-1.2", "-1.2"},
      {"N(4,1): a full-width value loaded", 4, 1, "99.9", "+", true, "99.9", "99.9"},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    NumericEntryField* f = makeField(t.length, t.decimals, t.value);
    bool answer = true;
    for (char c : t.typed) answer = send(static_cast<uint8_t>(c));
    EXPECT_EQ(answer, t.taken);
    EXPECT_EQ(shown(*f), t.shown);
    EXPECT_EQ(f->cursorColumn(), f->entryPoint());
    // Column 0 takes the number's colour even when it is blank.
    EXPECT_EQ(cellAttribute(f->cellAt(0, 0)), t.shown[0] == '-' ? attr::LightRed : attr::Yellow);
    // Read before validate(), so that a row with an empty stored text can show that the data field
    // kept its value.
    const std::string before = data_->value;
    EXPECT_EQ(f->validate(), 0);
    EXPECT_EQ(data_->value, t.stored.empty() ? before : t.stored);
    // Holds for unchanged rows too, since their initial values are already as long as the field.
    EXPECT_EQ(data_->value.size(), static_cast<size_t>(t.length));
  }
}

TEST_F(NumericEntryFieldTest, CursorMoves) {
  // -34.56 has its digits from column 5 on; a move to column 0 is turned into 1 by the sign and
  // then runs over the blanks to 5.
  struct Case {
    const char* name;
    const char* value;
    int16_t from;
    int16_t row, column;
    int16_t result;
    // For a refused move this equals from, because moveTo returns before it touches the cursor.
    int16_t landed;
  };
  // Length 10, two decimals: the point in column 7, the entry point 10.
  const Case cases[] = {
      {"leading blanks are skipped", "1234.56", 10, 0, 0, 0, 3},
      {"a sign position is skipped too", "-34.56", 10, 0, 0, 0, 5},
      {"onto the point moving left", "1234.56", 8, 0, 7, 0, 6},
      {"onto the point moving right", "1234.56", 6, 0, 7, 0, 10},
      {"a fraction column", "1234.56", 10, 0, 9, 0, 9},
      {"the entry point", "1234.56", 3, 0, 10, 0, 10},
      {"beyond the entry point", "1234.56", 3, 0, 11, -1, 3},
      {"another row", "1234.56", 3, 1, 5, -1, 3},
      {"a negative column", "1234.56", 3, 0, -1, -1, 3},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    NumericEntryField* f = makeField(10, 2, t.value);
    f->moveTo(0, 0);
    ASSERT_EQ(f->moveTo(0, t.from), 0);
    EXPECT_EQ(f->moveTo(t.row, t.column), t.result);
    EXPECT_EQ(f->cursorColumn(), t.landed);
  }
}

// Only digits, the first "." and a "-" matter to load(). "***" therefore has no digits and shows
// as 0, 1.239 loses its 9, and 42.9 loses its whole fraction in a field without decimals.
TEST_F(NumericEntryFieldTest, LoadingNormalisesTheValue) {
  struct Case {
    const char* value;
    int16_t length, decimals;
    std::string shown;
  };
  const Case cases[] = {
      {"     12.34", 10, 2, "     12.34"},
      {"12.5", 10, 2, "     12.50"},
      {"12", 10, 2, "     12.00"},
      {"    -12.34", 10, 2, "-    12.34"},
      {"  -1.5", 10, 2, "-     1.50"},
      {"", 10, 2, "      0.00"},
      {".5", 10, 2, "      0.50"},
      {"007.00", 10, 2, "      7.00"},
      {"1.239", 10, 2, "      1.23"},
      {"1234567.89", 10, 2, "1234567.89"},
      {"-123456.78", 10, 2, "-123456.78"},
      {"42", 6, 0, "    42"},
      {"42.9", 6, 0, "    42"},
      {"***", 6, 0, "     0"},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.value);
    NumericEntryField* f = makeField(t.length, t.decimals, t.value);
    EXPECT_EQ(shown(*f), t.shown);
    EXPECT_EQ(f->cursorColumn(), f->entryPoint());
    // Normalising alone is no edit: a data value such as "12.5" stays as it is until a key changes
    // the field.
    EXPECT_FALSE(f->modified());
  }
}

// After Delete, -123456.78 is -12345.67 with the sign in column 0 and a blank in column 1. The
// stored text has them the other way round, a blank and then the sign next to the 1. A zero keeps
// its minus as well.
TEST_F(NumericEntryFieldTest, StoringGivesTheFormOfANumericColumn) {
  struct Case {
    const char* value;
    std::vector<int16_t> keys;
    std::string stored;
  };
  const Case cases[] = {
      {"12.34", {'-'}, "    -12.34"},
      {"12.34", {'5'}, "    123.45"},
      {"-123456.78", {'+'}, " 123456.78"},
      {"-123456.78", {key::Delete}, " -12345.67"},
      {"0.00", {'-'}, "     -0.00"},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.value);
    NumericEntryField* f = makeField(10, 2, t.value);
    for (int16_t k : t.keys) send(k);
    EXPECT_TRUE(f->modified());
    EXPECT_EQ(f->validate(), 0);
    EXPECT_EQ(data_->value, t.stored);
    // validate() stored the value, and store() clears the flag.
    EXPECT_FALSE(f->modified());
  }
}

TEST_F(NumericEntryFieldTest, ResetAndValidation) {
  NumericEntryField* f = makeField(10, 2, nullptr);
  // Without a value the field starts as zero, modified, so Ok stores it.
  EXPECT_TRUE(f->modified());
  EXPECT_EQ(f->validate(), 0);
  EXPECT_EQ(data_->value, "      0.00");
  // Unmodified: nothing stored.
  EXPECT_EQ(f->validate(), 0);
  // Two calls of validate() but one store, as the first one cleared the modified flag.
  EXPECT_EQ(data_->stores, 1);
  // Makes the field 0.05, so that reset() has something to discard.
  send('5');
  f->reset();
  EXPECT_EQ(shown(*f), "      0.00");
  EXPECT_EQ(f->cursorColumn(), f->entryPoint());
}

TEST_F(NumericEntryFieldTest, ReadOnly) {
  for (const char* value : {"12.34", "-12.34"}) {
    SCOPED_TRACE(value);
    // Built by hand because makeField creates the data field and the edit field in one go, with no
    // chance to set read-only in between.
    data_ = std::make_unique<TestField>(10, value);
    data_->decimals = 2;
    data_->setReadOnly(true);
    dialog_ = std::make_unique<ModalDialog>(nullptr, 10, 60, 0, 0);
    new DialogElement(1, dialog_.get(), 1, 5, 5, 1);
    auto* f = new NumericEntryField(dialog_.get(), 1, 11, 2, 2, data_.get());
    for (int16_t k : {int16_t('1'), int16_t('-'), int16_t('+'), int16_t('.'), key::Delete}) {
      // Each of these keys is turned down by editable(), even "+" on a number that is already
      // positive.
      EXPECT_FALSE(send(k)) << k;
    }
    EXPECT_EQ(f->text()[0] == '-', value[0] == '-');
    // A negative number stays light red when read-only; a positive one is brown here, not the
    // yellow of an editable field.
    EXPECT_EQ(cellAttribute(f->cellAt(0, 9)), value[0] == '-' ? attr::LightRed : attr::Brown);
    EXPECT_FALSE(f->modified());
    EXPECT_TRUE(send(key::Enter));
    EXPECT_NE(dialog_->currentChild(), f);
  }
}

// Decimals are cut to length - 2, so length 4 with 5 decimals uses 2 and has its point in 4 - 2 -
// 1 = 1. Negative decimals count as none, which gives point -1.
TEST_F(NumericEntryFieldTest, LengthAndDecimalsAreKeptInRange) {
  struct Case {
    int16_t length, decimals;
    int16_t maxLength, usedDecimals, point;
  };
  const Case cases[] = {
      {10, 2, 10, 2, 7}, {25, 2, 20, 2, 17}, {10, 0, 10, 0, -1},
      {4, 5, 4, 2, 1},   {10, -3, 10, 0, -1}, {0, 0, 0, 0, -1},
  };
  for (const Case& t : cases) {
    // Joins both numbers into one label: length 10 with 2 decimals reads 1002, with -3 decimals
    // 997.
    SCOPED_TRACE(t.length * 100 + t.decimals);
    NumericEntryField* f = makeField(t.length, t.decimals, "1");
    EXPECT_EQ(f->maxLength(), t.maxLength);
    EXPECT_EQ(f->decimals(), t.usedDecimals);
    EXPECT_EQ(f->pointColumn(), t.point);
    // Shows that the terminator stands right behind the last column; at length 0 the text is
    // empty.
    EXPECT_EQ(std::strlen(f->text()), static_cast<size_t>(t.maxLength));
  }
}

}  // namespace
}  // namespace quillon
