/*
 * Compiles small templates and compares them with expected strings: shape shows the kind of each
 * element, acceptedAt the characters a position takes. Tables of cases cover parsing, class
 * contents, position queries and formatting, and each row is traced by name or input so a failure
 * points to it. Separate tests cover the length limits, codes from 128 up and the lifetime of a
 * shared template.
 */
#include "tui/entry_template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tui/test_dialogs.h"

namespace quillon {
namespace {

// The elements in a short form: a literal as itself, a class as "#", any
// character as "?".
std::string shape(const EntryTemplate& t) {
  // A literal "#" or "?" looks the same here as a class or any character, so Compilation compares
  // the input count as well.
  std::string s;
  for (int16_t p = 0; p < t.size(); ++p) {
    const TemplateElement& e = t.element(p);
    if (e.kind == TemplateElement::Literal) s += static_cast<char>(e.character);
    if (e.kind == TemplateElement::Class) s += '#';
    if (e.kind == TemplateElement::AnyCharacter) s += '?';
  }
  return s;
}

// Printable characters accepted at a position.
std::string acceptedAt(const EntryTemplate& t, int16_t position) {
  std::string s;
  // Scans in ascending code order, so expected strings must be sorted by code and not by their
  // order in the class. Codes from 128 up are left to a test of their own.
  for (int c = 32; c < 127; ++c) {
    if (t.accepts(position, static_cast<uint8_t>(c))) s += static_cast<char>(c);
  }
  return s;
}

// The inputs column counts the "#" and "?" of the shape: the telephone template has 3 + 3 + 4 + 5
// = 15. Backslashes are doubled for C++, so the text of the case "backslash makes a literal" is
// six characters and compiles to three literals.
TEST(EntryTemplate, Compilation) {
  struct Case {
    const char* name;
    std::string text;
    std::string shape;
    int16_t inputs;
  };
  const Case cases[] = {
      {"date", kDateTemplate, "####/##/##", 8},
      {"zip", kZipTemplate, "#####-####", 9},
      {"phone", kPhoneTemplate, "(###)###-#### x#####", 15},
      {"double quotes are removed", "\"[0-9]-\"", "#-", 1},
      {"single quotes are removed", "'ab'", "ab", 0},
      {"unmatched quotes stay", "\"ab'", "\"ab'", 0},
      {"a lone quote stays", "\"", "\"", 0},
      {"any character", "..x", "??x", 2},
      {"backslash makes a literal", "\\[\\.\\\\", "[.\\", 0},
      {"backslash at the end is dropped", "a\\", "a", 0},
      {"unterminated class ends the template", "ab[0-9", "ab", 0},
      {"unterminated after an escaped bracket", "a[0\\]", "a", 0},
      {"elements before and after a class", "x[a]y", "x#y", 1},
      {"empty class is an input position", "[]", "#", 1},
      {"empty text", "", "", 0},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    EntryTemplate tmpl(t.text);
    EXPECT_EQ(shape(tmpl), t.shape);
    EXPECT_EQ(tmpl.inputCount(), t.inputs);
  }
}

// In the case with the dash, a range from "]" to "a" would also accept the codes between them,
// such as "^" and "_". The expected "-]a" shows that an escaped bracket does not start a range.
TEST(EntryTemplate, ClassTexts) {
  struct Case {
    const char* name;
    std::string text;
    std::string accepted;  // at position 0
  };
  const Case cases[] = {
      {"commas only separate", "[a,b,,c]", "abc"},
      {"escaped closing bracket", "[\\]]", "]"},
      {"escaped bracket stays literal before a dash", "[\\]-a]", "-]a"},
      {"escaped comma", "[\\,x]", ",x"},
      {"escaped backslash then the end of the class", "[\\\\]", "\\"},
      {"opening bracket inside a class", "[[]", "["},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    EntryTemplate tmpl(t.text);
    // Stops the test before element(0) is read from an empty template, which would break its
    // precondition.
    ASSERT_GE(tmpl.size(), 1);
    ASSERT_EQ(tmpl.element(0).kind, TemplateElement::Class);
    EXPECT_EQ(acceptedAt(tmpl, 0), t.accepted);
  }
}

TEST(EntryTemplate, LongTextsAreCut) {
  // At most 255 elements.
  EntryTemplate many(std::string(300, 'x'));
  EXPECT_EQ(many.size(), EntryTemplate::kMaxElements);
  // At most 127 class characters: the 128th and later do not count.
  std::string members(127, 'a');
  // The 127 copies of "a" already fill the class, so "b" and "c" are dropped. The scan still
  // reaches the bracket, which is why "z" becomes element 1.
  members += "bc";
  EntryTemplate wide("[" + members + "]z");
  ASSERT_EQ(wide.size(), 2);
  EXPECT_EQ(acceptedAt(wide, 0), "a");
  EXPECT_EQ(wide.element(1).character, 'z');
}

TEST(EntryTemplate, HighCodesAreRefusedAtEveryClassPosition) {
  // Four elements: a class holding only "^", a range wholly above 127, a class mixing "a" with a
  // high code, and any character. The loop covers the first three, and only the last may accept a
  // high code.
  EntryTemplate tmpl("[^][\x80-\xFF][a\xE9].");
  ASSERT_EQ(tmpl.size(), 4);
  for (int c = 128; c < 256; ++c) {
    for (int16_t p = 0; p < 3; ++p) EXPECT_FALSE(tmpl.accepts(p, static_cast<uint8_t>(c)));
  }
  EXPECT_EQ(acceptedAt(tmpl, 1), "");
  EXPECT_EQ(acceptedAt(tmpl, 2), "a");
  EXPECT_TRUE(tmpl.accepts(3, 0xE9));  // any character
}

// The rows include positions before and after the ten elements, where a position is fixed, accepts
// nothing and has value index -1. Position 5 has value index 4 because one slash comes before it.
// Moving right from 3 skips that slash and lands on 5, and moving left from 200 starts at the last
// element, 9.
TEST(EntryTemplate, DateQueries) {
  EntryTemplate date(kDateTemplate);
  struct Case {
    int16_t position;
    bool fixed;
    int16_t valueIndex;
    std::string accepted;
    int16_t nextRight, nextLeft;
  };
  const Case cases[] = {
      {-1, true, -1, "", 0, -1},
      {0, false, 0, "12", 1, -1},
      {1, false, 1, "019", 2, 0},
      {2, false, 2, "0123456789", 3, 1},
      {3, false, 3, "0123456789", 5, 2},
      {4, true, -1, "", 5, 3},
      {5, false, 4, "01", 6, 3},
      {6, false, 5, "0123456789", 8, 5},
      {7, true, -1, "", 8, 6},
      {8, false, 6, "0123", 9, 6},
      {9, false, 7, "0123456789", -1, 8},
      {10, true, -1, "", -1, 9},
      {200, true, -1, "", -1, 9},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.position);
    EXPECT_EQ(date.isFixed(t.position), t.fixed);
    EXPECT_EQ(date.valueIndex(t.position), t.valueIndex);
    EXPECT_EQ(acceptedAt(date, t.position), t.accepted);
    EXPECT_EQ(date.nextInputPosition(t.position, +1), t.nextRight);
    EXPECT_EQ(date.nextInputPosition(t.position, -1), t.nextLeft);
  }
}

// A short value is padded with blanks and a long one loses its tail. With "212" the filled text is
// "(212": the cut falls right after the last digit, so the closing parenthesis goes too. Leading
// blanks stay, since only the last non-blank input counts. A template of literals alone ignores
// the value, and its filled text is empty.
TEST(EntryTemplate, Format) {
  struct Case {
    const char* text;
    std::string value;
    std::string shown;
    std::string filled;  // formatFilled
  };
  const Case cases[] = {
      {kDateTemplate, "19960304", "1996/03/04", "1996/03/04"},
      {kDateTemplate, "1996", "1996/  /  ", "1996"},
      {kDateTemplate, "", "    /  /  ", ""},
      {kDateTemplate, "199603041234", "1996/03/04", "1996/03/04"},
      {kZipTemplate, "123456789", "12345-6789", "12345-6789"},
      {kZipTemplate, "60601    ", "60601-    ", "60601"},
      {kPhoneTemplate, "212555123400042", "(212)555-1234 x00042", "(212)555-1234 x00042"},
      {kPhoneTemplate, "2125551234     ", "(212)555-1234 x     ", "(212)555-1234"},
      {kPhoneTemplate, "   5551234     ", "(   )555-1234 x     ", "(   )555-1234"},
      {kPhoneTemplate, "212", "(212)   -     x     ", "(212"},
      {kPhoneTemplate, "               ", "(   )   -     x     ", ""},
      {"abc", "xyz", "abc", ""},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.text + std::string(" / ") + t.value);
    EXPECT_EQ(EntryTemplate(t.text).format(t.value), t.shown);
    EXPECT_EQ(EntryTemplate(t.text).formatFilled(t.value), t.filled);
  }
}

TEST(EntryTemplate, SharedReferences) {
  TemplateRef a = EntryTemplate::make(kZipTemplate);
  ASSERT_NE(a, nullptr);
  // A weak reference does not count as a holder, so use_count below sees only a and b.
  std::weak_ptr<const EntryTemplate> watch = a;
  TemplateRef b = a;
  EXPECT_EQ(a.use_count(), 2);
  a.reset();
  EXPECT_FALSE(watch.expired());  // b still holds it
  b.reset();
  EXPECT_TRUE(watch.expired());  // the last holder freed it
}

}  // namespace
}  // namespace quillon
