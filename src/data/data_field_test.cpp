// Field objects on their own: text get and set, cutting, the logical,
// decimal, long and memo forms, change tracking, element ids and the
// shared templates.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "data/data_result.h"
#include "data/record_test_support.h"
#include "data/shared_templates.h"
#include "tui/data_msg.h"
#include "tui/headless_test.h"
#include "tui/modal_dialog.h"
#include "tui/numeric_entry_field.h"
#include "tui/text_entry_field.h"

namespace quillon {
namespace {

// Reads through GetString into a buffer filled with a non-zero byte, so the terminator found at
// index n must have been written by the call. The returned length therefore leaves the terminator
// out and stays below size, which the caller has to make large enough to see the whole value.
std::string get(const DataField& f, int16_t size = 64) {
  std::string buffer(static_cast<size_t>(size), '\x7f');
  const int16_t n = f.GetString(buffer.data(), size);
  EXPECT_EQ(buffer[static_cast<size_t>(n)], '\0');
  return buffer.substr(0, static_cast<size_t>(n));
}

using Factory = std::function<std::unique_ptr<DataField>()>;

// The factories return a maker instead of a field, so that a table of cases can be copied freely
// and still get a new field, with its flag as first made, for each run. The width and the other
// settings are captured by value because the maker outlives the call that built it.
Factory text(int16_t width, bool trim = true) {
  return [=] { return std::make_unique<TextDataField>(0, 1, width, trim); };
}
Factory upper(int16_t width) { return [=] { return std::make_unique<UpperTextDataField>(0, 1, width); }; }
Factory logical() { return [] { return std::make_unique<LogicalDataField>(0, 1); }; }
Factory decimal(int16_t width, int16_t decimals) {
  return [=] { return std::make_unique<DecimalDataField>(0, 1, width, decimals); };
}
Factory whole(int16_t width) { return [=] { return std::make_unique<LongDataField>(0, 1, width); }; }
Factory date() { return [] { return std::make_unique<DateDataField>(0, 1); }; }

// Two kinds of overflow share kErrTooLong. Text fields keep the part that fits, so "ABCDEFG" in
// width 5 reads "ABCDE". Decimal and long fields keep the old value instead: "123456" with two
// decimals needs the nine characters "123456.00" in a width of 8, so the earlier 5 still reads "
// 5.00".
TEST(DataField, SetStringStoresAndGetStringReads) {
  struct Case {
    const char* name;
    Factory make;
    const char* before;  // set first (null: the field as made)
    const char* text;
    int16_t result;
    std::string read;
  } cases[] = {
      {"text padded, read trimmed", text(10), nullptr, "ABC", 0, "ABC"},
      {"text cut", text(5), nullptr, "ABCDEFG", kErrTooLong, "ABCDE"},
      {"text null blanks", text(5), "ABC", nullptr, 0, ""},
      {"untrimmed keeps the blanks", text(10, false), nullptr, "ABC", 0, "ABC       "},
      {"upper-cased", upper(6), nullptr, "ab1-z", 0, "AB1-Z"},
      {"upper cut", upper(3), nullptr, "abcd", kErrTooLong, "ABC"},
      {"date", date(), nullptr, "20240105", 0, "20240105"},
      {"logical made true", logical(), nullptr, "T", 0, "T"},
      {"logical y", logical(), "F", "y", 0, "T"},
      {"logical N", logical(), "T", "N", 0, "F"},
      {"logical first character only", logical(), "F", "true", 0, "T"},
      {"logical x refused", logical(), "F", "x", -1, "F"},
      {"logical empty refused", logical(), "F", "", -1, "F"},
      {"decimal right-aligned", decimal(8, 2), nullptr, "12.5", 0, "   12.50"},
      {"decimal negative", decimal(8, 2), nullptr, "  -3", 0, "   -3.00"},
      {"decimal from the entry field", decimal(8, 2), nullptr, "  -12.34", 0, "  -12.34"},
      {"decimal blank", decimal(8, 2), "5", "   ", 0, "        "},
      {"decimal too wide refused", decimal(8, 2), "5", "123456", kErrTooLong, "    5.00"},
      {"long zero-filled", whole(6), nullptr, "42", 0, "000042"},
      {"long skips zeros and blanks", whole(6), nullptr, "  0042", 0, "000042"},
      {"long negative", whole(6), nullptr, "-42", 0, "-00042"},
      {"long zero", whole(4), "7", "0000", 0, "0000"},
      {"long too wide refused", whole(6), "42", "1234567", kErrTooLong, "000042"},
      {"long beyond 32 bits refused", whole(12), "42", "99999999999", kErrTooLong,
       "000000000042"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<DataField> f = c.make();
    if (c.before) {
      // The starting value has to be taken, or a refused case could not show that the old value
      // survived.
      ASSERT_EQ(f->SetString(c.before), 0);
    }
    EXPECT_EQ(f->SetString(c.text), c.result);
    EXPECT_EQ(get(*f), c.read);
  }
}

// RefusalText and SetString must agree: a text with a message is refused with -1, and one without
// a message is stored. A part-typed "202603" is padded to eight characters, shown through the
// template and stripped of its trailing blanks, which leaves "2026/03/" in the message.
TEST(DataField, ADateThatIsNotOfTheCalendarIsRefused) {
  struct Case {
    const char* text;
    std::string refusal;  // empty: taken
  } cases[] = {
      {"20260231", "2026/02/31 is not a valid date"},
      {"20261313", "2026/13/13 is not a valid date"},
      {"20261339", "2026/13/39 is not a valid date"},
      {"20230229", "2023/02/29 is not a valid date"},
      {"00000000", "0000/00/00 is not a valid date"},
      {"202603", "2026/03/ is not a valid date"},  // typed only part way
      {"2026 315", "2026/ 3/15 is not a valid date"},
      {"20240229", ""},
      {"19991231", ""},
      {"", ""},
      {"        ", ""},  // blank: no date
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DateDataField f(0, 1);
    ASSERT_EQ(f.SetString("20240105"), 0);
    // Setting the first date leaves the flag set, as a new field starts changed. It is cleared
    // here so that the check after a refusal can tell that the refused text did not set it.
    f.ClearChanged();
    EXPECT_EQ(f.RefusalText(c.text), c.refusal);
    if (c.refusal.empty()) {
      EXPECT_EQ(f.SetString(c.text), 0);
      // The expected bytes are the text padded to eight characters: "20240229" stays as it is, and
      // an empty text becomes eight blanks, the stored form of no date.
      EXPECT_EQ(std::string(f.Bytes(), 8), (std::string(c.text) + "        ").substr(0, 8));
    } else {
      EXPECT_EQ(f.SetString(c.text), -1);
      EXPECT_EQ(std::string(f.Bytes(), 8), "20240105") << "the old date stays";
      EXPECT_FALSE(f.IsChanged());
    }
  }
}

// The buffer keeps the padding that a trimmed read hides. With a caller's buffer of 3, two
// characters and the terminator fit, so "ABC" reads "AB"; a null buffer answers 0 here, unlike a
// memo, which answers its length.
TEST(DataField, TextBufferHoldsBlankPaddedValue) {
  TextDataField f(0, 1, 10);
  ASSERT_EQ(f.SetString("ABC"), 0);
  EXPECT_EQ(std::string(f.Bytes(), 10), "ABC       ");
  // A short caller's buffer gets what fits, terminated.
  EXPECT_EQ(get(f, 3), "AB");
  EXPECT_EQ(f.GetString(nullptr, 5), 0);
}

// Change is judged on the stored form and not on the text passed in. The upper-case field is given
// "a" twice and holds "A" both times, so the second call must leave the flag clear. Each pair
// therefore needs two values that differ after conversion.
TEST(DataField, ChangedOnlyWhenTheValueChanges) {
  struct Case {
    Factory make;
    const char *value, *other;
  } cases[] = {{text(10), "A", "B"},  {upper(5), "a", "b"},         {logical(), "F", "T"},
               {decimal(8, 2), "1", "2"}, {whole(6), "1", "2"}, {date(), "20240105", "20240106"}};
  for (const Case& c : cases) {
    std::unique_ptr<DataField> f = c.make();
    SCOPED_TRACE(c.value);
    EXPECT_TRUE(f->IsChanged()) << "a new field is changed";
    ASSERT_EQ(f->SetString(c.value), 0);
    f->ClearChanged();
    ASSERT_EQ(f->SetString(c.value), 0);
    EXPECT_FALSE(f->IsChanged()) << "same value";
    ASSERT_EQ(f->SetString(c.other), 0);
    EXPECT_TRUE(f->IsChanged());
  }
  // The memo is checked apart from the table. Emptying it counts as a change like any other edit,
  // or clearing a note would never reach the table through Store.
  MemoDataField memo(0, 1);
  ASSERT_EQ(memo.SetString("note"), 0);
  memo.ClearChanged();
  memo.SetString("note");
  EXPECT_FALSE(memo.IsChanged());
  memo.SetString("");
  EXPECT_TRUE(memo.IsChanged());
}

// A new logical field reads true, so IsTrue at the end shows that the refused "x" did not turn it
// false. The flag is cleared first because a new field starts out changed.
TEST(DataField, RefusedLogicalValueLeavesTheFieldUnchanged) {
  LogicalDataField f(0, 1);
  f.ClearChanged();
  EXPECT_EQ(f.SetString("x"), -1);
  EXPECT_FALSE(f.IsChanged());
  EXPECT_TRUE(f.IsTrue());
}

// Widths 2 and 19 are taken while 1 and 20 are not. The decimals must also leave room for a digit
// and the point: 4.2 holds "1.23", but 4.3 would need five characters. A field that does not fit
// reports length 0 and refuses text, yet still answers the decimals it was given.
TEST(DataField, DecimalBufferOnlyForFittingWidths) {
  struct Case {
    int16_t width, decimals;
    bool buffer;
  } cases[] = {{8, 2, true}, {2, 0, true}, {19, 0, true}, {4, 2, true},
               {1, 0, false}, {20, 0, false}, {4, 3, false}, {0, 0, false}};
  for (const Case& c : cases) {
    DecimalDataField f(0, 1, c.width, c.decimals);
    SCOPED_TRACE(std::to_string(c.width) + "." + std::to_string(c.decimals));
    EXPECT_EQ(f.HasBuffer(), c.buffer);
    EXPECT_EQ(f.Length(), c.buffer ? c.width : 0);
    EXPECT_EQ(f.Decimals(), c.decimals);
    if (!c.buffer) {
      EXPECT_EQ(f.SetString("1"), kErrNoBuffer);
    }
  }
}

// A blank field reads as 0.0. SetDouble rounds to the field's decimals, so 1234.567 becomes
// "1234.57", seven characters right-aligned in eight. 1e9 with two decimals is too wide and is
// refused, which leaves the earlier number in place.
TEST(DataField, DecimalReadsAsDouble) {
  DecimalDataField f(0, 1, 8, 2);
  EXPECT_EQ(f.AsDouble(), 0.0);
  ASSERT_EQ(f.SetString("  -25.00"), 0);
  EXPECT_DOUBLE_EQ(f.AsDouble(), -25.0);
  ASSERT_EQ(f.SetDouble(1234.567), 0);
  EXPECT_EQ(get(f), " 1234.57");
  EXPECT_EQ(f.SetDouble(1e9), kErrTooLong);
  EXPECT_DOUBLE_EQ(f.AsDouble(), 1234.57);
}

// Length counts trailing blanks and a read drops them: the text is 10 + 1 + 6 + 3 = 20 characters
// long but reads back as 17. A null buffer or a size of 0 asks for the length alone, and nothing
// may be written then, as the untouched 'x' shows.
TEST(DataField, MemoStringForms) {
  MemoDataField f(0, 1);
  EXPECT_EQ(f.Length(), 0);
  EXPECT_EQ(f.templateRef(), nullptr);
  ASSERT_EQ(f.SetString("first line\nsecond   "), 0);
  EXPECT_EQ(f.Length(), 20);
  EXPECT_EQ(f.GetString(nullptr, 0), 20) << "no buffer: the length only";
  char one[1] = {'x'};
  EXPECT_EQ(f.GetString(one, 0), 20);
  EXPECT_EQ(one[0], 'x');
  EXPECT_EQ(get(f), "first line\nsecond") << "trailing blanks dropped";
  EXPECT_EQ(get(f, 6), "first");
  ASSERT_EQ(f.SetString(nullptr), 0);
  EXPECT_EQ(f.Length(), 0);
}

// Negative numbers go through the same formula: -1 * 80 - 1 + 200 = 119. In Matches a field number
// of -1 stands for any field of the group, while the group itself must still be equal.
TEST(DataField, ElementIdsAndQueries) {
  struct Case {
    int16_t group, field, id;
  } cases[] = {{0, 1, 201}, {0, 4, 204}, {2, 5, 365}, {-1, -1, 119}};
  for (const Case& c : cases) {
    TextDataField f(c.group, c.field, 3);
    EXPECT_EQ(f.elementId(), c.id) << c.group << "/" << c.field;
  }
  DateDataField f(1, 6);
  EXPECT_TRUE(f.query(fieldquery::HasValue));
  EXPECT_FALSE(f.query(fieldquery::Required));
  EXPECT_FALSE(f.query(fieldquery::NotifyDialog));
  EXPECT_FALSE(f.query(fieldquery::NotifyChanges));
  EXPECT_TRUE(f.Matches(1, 6));
  EXPECT_TRUE(f.Matches(1, -1));
  EXPECT_FALSE(f.Matches(0, 6));
  EXPECT_FALSE(f.Matches(1, 7));
}

// Templates are compared by address, since fields of one kind must share a single object. Long
// fields share one per width, so two of width 6 have the same template and width 4 has another.
TEST(DataField, TemplatesAreSharedPerKind) {
  DateDataField d1(0, 1), d2(3, 9);
  EXPECT_NE(d1.templateRef(), nullptr);
  EXPECT_EQ(d1.templateRef().get(), d2.templateRef().get());
  EXPECT_EQ(d1.templateRef().get(), dateTemplate().get());
  LongDataField l6(0, 1, 6), m6(0, 2, 6), l4(0, 3, 4);
  EXPECT_EQ(l6.templateRef().get(), m6.templateRef().get());
  EXPECT_NE(l6.templateRef().get(), l4.templateRef().get());
  EXPECT_EQ(l6.templateRef()->inputCount(), 6);
  EXPECT_TRUE(l6.templateRef()->accepts(5, '9'));
  EXPECT_FALSE(l6.templateRef()->accepts(0, '-'));
  EXPECT_EQ(TextDataField(0, 1, 10).templateRef(), nullptr);

  // Three counts differ once a template adds fixed characters. A phone stores 15 characters and
  // has 15 input positions, but is shown in 20 because of the brackets, dash, blank and x. Plain
  // text has no template, so its display width falls back to Length and it has no input positions.
  struct Case {
    const char* name;
    std::unique_ptr<DataField> field;
    int16_t length, inputLength, inputs;
  };
  Case cases[] = {
      {"date", std::make_unique<DateDataField>(0, 1), 8, 10, 8},
      {"zip", std::make_unique<ZipDataField>(0, 1), 9, 10, 9},
      {"phone", std::make_unique<PhoneDataField>(0, 1), 15, 20, 15},
      {"logical", std::make_unique<LogicalDataField>(0, 1), 1, 1, 1},
      {"long", std::make_unique<LongDataField>(0, 1, 6), 6, 6, 6},
      {"text", std::make_unique<TextDataField>(0, 1, 12), 12, 12, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.field->Length(), c.length);
    EXPECT_EQ(c.field->InputLength(), c.inputLength);
    TemplateRef t = c.field->templateRef();
    EXPECT_EQ(t ? t->inputCount() : 0, c.inputs) << "the buffer holds the input positions";
  }
  EXPECT_EQ(dateTemplate()->format("20240105"), "2024/01/05");
  EXPECT_EQ(phoneTemplate()->format("212555123400042"), "(212)555-1234 x00042");
}

// isA climbs the class chain, so a derived field answers to the names of its bases. CopyFrom in
// the record object depends on this to recognise memo fields before it casts them.
TEST(DataField, ClassNames) {
  UpperTextDataField u(0, 1, 3);
  for (const char* name : {"UpperTextDataField", "TextDataField", "FixedTextDataField",
                           "DataField", "AbsDatField", "RttiObject"}) {
    EXPECT_TRUE(u.isA(name)) << name;
  }
  EXPECT_FALSE(u.isA("DateDataField"));
  LongDataField l(0, 1, 3);
  EXPECT_TRUE(l.isA("DataField"));
  EXPECT_FALSE(l.isA("FixedTextDataField"));
}

// The fields as entry fields meet them: shown through their templates,
// edited, and stored back by data messages of the record's group.
class FieldsInEntryFields : public HeadlessTest {};

// The record is in group 1, and the data messages carry group 1 with field -1, so one broadcast
// reaches the entries of all its fields. The entries are one column wider than the shown value,
// which is why the expected rows end in an extra blank.
TEST_F(FieldsInEntryFields, LoadEditAndStore) {
  testing::SampleRecord r(1);
  ASSERT_EQ(r.phone.SetString("212555123400042"), 0);
  ASSERT_EQ(r.born.SetString("19700215"), 0);
  ASSERT_EQ(r.amount.SetString("12.5"), 0);
  ASSERT_EQ(r.count.SetString("42"), 0);
  // New fields start changed and SetString sets the flag too. Without this step the untouched
  // phone would still count as changed at the end.
  for (DataField* f : r.Fields()) f->ClearChanged();

  ModalDialog dialog(nullptr, 10, 60, 0, 0);
  auto* phone = new TextEntryField(&dialog, 1, 21, 1, 1, &r.phone);
  auto* born = new TextEntryField(&dialog, 1, 11, 2, 1, &r.born);
  auto* amount = new NumericEntryField(&dialog, 1, 9, 3, 1, &r.amount);
  auto* count = new TextEntryField(&dialog, 1, 7, 4, 1, &r.count);
  auto* key = new TextEntryField(&dialog, 1, 9, 5, 1, &r.KeyField());
  DataBMsg load(dataop::Load, 1, -1);
  dialog.broadcast(load);
  EXPECT_EQ(rowOf(*phone, 0), "(212)555-1234 x00042 ");
  EXPECT_EQ(rowOf(*born, 0), "1970/02/15 ");
  EXPECT_EQ(rowOf(*amount, 0), "   12.50 ");
  EXPECT_EQ(rowOf(*count, 0), "000042 ");
  EXPECT_EQ(born->id(), r.born.elementId());
  EXPECT_TRUE(key->readOnly()) << "the key is shown, not edited";

  // With the cursor on the first position, '2' replaces the '1' of 1970, and the stored date
  // becomes "29700215". It has to remain a real date, or the field would refuse it on store.
  born->moveTo(0, 0);
  EXPECT_EQ(born->putChar('2'), 0);
  // The numeric entry shifts its digits left to take the new one: 12.50 followed by 5 becomes
  // 125.05.
  EXPECT_EQ(amount->putChar('5'), 0);
  // The key's entry is read-only and turns the character away with -1.
  EXPECT_EQ(key->putChar('9'), -1);
  DataBMsg store(dataop::Store, 1, -1);
  dialog.broadcast(store);
  EXPECT_EQ(std::string(r.born.Bytes(), 8), "29700215");
  EXPECT_EQ(std::string(r.amount.Bytes(), 8), "  125.05");
  EXPECT_TRUE(r.born.IsChanged());
  EXPECT_TRUE(r.amount.IsChanged());
  EXPECT_FALSE(r.phone.IsChanged()) << "an unedited entry stores nothing";
}

}  // namespace
}  // namespace quillon
