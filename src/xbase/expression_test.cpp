// Behaviour beyond the reference listing: our extensions, error codes and
// where they point, the limits that keep hostile input harmless, key text,
// seek values, other tables through ALIAS->FIELD, and the settings.

#include "xbase/expression.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/clock.h"
#include "xbase/expr_test_fixture.h"
#include "xbase/index_key.h"

namespace quillon {
namespace {

// The day testClock reports. It is a global because the clock takes nothing but the array it
// fills, so a test that moves time has only this to change; SetUp puts it back to 22 before each
// test.
int gClockDay = 22;

// Fills year, month, day, hour, minute and second in that order. DTOS(DATE()) therefore gives
// 20261222 and TIME() gives 10:30:00.
void testClock(int* t) {
  t[0] = 2026, t[1] = 12, t[2] = gClockDay, t[3] = 10, t[4] = 30, t[5] = 0;
}

// Each test gets its own source_ and options_. A parsed expression goes on reading source_, so a
// test can parse once, move with go() and evaluate again; as a member, source_ outlives the
// expressions held in a test's local variables.
class ExpressionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(loadTypesFixture(&source_));
    options_.clock = testClock;
    gClockDay = 22;
  }

  // Passes options_ as it stands at the call, so a test must change a setting before it parses. rc
  // and offset may be left out; a refused text gives a null pointer, which is why callers assert
  // on the result before they use it.
  std::unique_ptr<Expression> parse(const std::string& text, int* rc = nullptr,
                                    int* offset = nullptr) {
    std::unique_ptr<Expression> e;
    int code = Expression::parse(source_, text, &e, options_, offset);
    if (rc != nullptr) *rc = code;
    return e;
  }

  // The value of `text` on `record` in the listing's notation.
  std::string eval(const std::string& text, int record) {
    // Failures come back as text that no listed value looks like, so a mismatch in a case table
    // prints the error code instead of stopping the test.
    int rc;
    auto e = parse(text, &rc);
    if (rc != 0) return "parse error " + std::to_string(rc);
    source_.go(record);
    Value v;
    rc = e->evaluate(&v);
    if (rc != 0) return "evaluation error " + std::to_string(rc);
    return describe(*e, v);
  }

  // The alias of the main table. Cases such as types->name and TYPES->NOSUCH depend on it, and the
  // first one shows that case does not matter.
  TestExprSource source_{"TYPES"};
  ExprOptions options_;
};

// The result is a type letter, a tab and the value. A character result has its byte count after
// the letter, so C5 with "Smith" also proves that no padding was left.
struct EvalCase {
  const char* expression;
  int record;
  const char* result;
};

TEST_F(ExpressionTest, ExtensionsAndEdgeValues) {
  // On record 3 both == and != against "AB" are false. == compares the full ten bytes of NAME,
  // while != is the opposite of the = that compares only the shorter length, two bytes here. With
  // IIF, "x" is padded to the ten bytes declared for NAME, but TRIM(NAME) is declared just as long
  // and so keeps its five. The last case is a NaN, which equals nothing, not even itself.
  const EvalCase cases[] = {
      // Functions the reference lacks.
      {"LEN(NAME)", 1, "N\t10"},
      {"LEN(TRIM(NAME))", 1, "N\t5"},
      {"LEN(TRIM(NAME))", 6, "N\t0"},
      {"LEN(NOTES)", 5, "N\t588"},
      {"ABS(AMOUNT)", 2, "N\t17.25"},
      {"INT(AMOUNT)", 8, "N\t-99999"},
      {"INT(AMOUNT)", 9, "N\t0"},
      {"ROUND(AMOUNT, 1)", 2, "N\t-17.3"},
      {"ROUND(AMOUNT, 0)", 1, "N\t1235"},
      {"ROUND(2.675, 2)", 1, "N\t2.68"},
      {"ROUND(AMOUNT, -2)", 1, "N\t1200"},
      {"MOD(QTY, 2)", 2, "N\t1"},
      {"MOD(0-5, 3)", 1, "N\t1"},
      {"MOD(5, -3)", 1, "N\t-1"},
      {"MOD(5, 0)", 1, "N\t5"},
      {"MOD(7.5, 2)", 1, "N\t1.5"},
      {"LOWER(NAME)", 4, "C10\t\"smith     \""},
      {"LOWER(NAME)", 12, "C10\t\"m\\x81ller    \""},
      {"RTRIM(CODE)", 1, "C2\t\"A1\""},
      {"REPLICATE(\"ab\", 3)", 1, "C6\t\"ababab\""},
      {"REPLICATE(TRIM(CODE), 2)", 1, "C4\t\"A1A1\""},
      {"AT(\"mi\", NAME)", 1, "N\t2"},
      {"AT(\"\", NAME)", 1, "N\t0"},
      {"AT(\"zz\", NAME)", 1, "N\t0"},
      {"PADL(TRIM(NAME), 8, \"*\")", 1, "C8\t\"***Smith\""},
      {"PADR(TRIM(CODE), 4, \".\")", 1, "C4\t\"A1..\""},
      // == is exact, != is <>.
      {"NAME == \"AB\"", 3, "L\tF"},
      {"NAME == \"AB        \"", 3, "L\tT"},
      {"TRIM(NAME) == \"AB\"", 3, "L\tT"},
      {"TRIM(NAME) == \"AB\"", 5, "L\tF"},
      {"NAME != \"AB\"", 3, "L\tF"},
      {"NAME != \"AB\"", 1, "L\tT"},
      // Unary minus in front of any numeric operand.
      {"-AMOUNT", 2, "N\t17.25"},
      {"-QTY", 5, "N\t99"},
      {"- -QTY", 5, "N\t-99"},
      {"-(QTY + 1)", 5, "N\t98"},
      {"-YEAR(BORN)", 1, "N\t-1970"},
      {"2 ^ -1", 1, "N\t0.5"},
      {"2 ** -2", 1, "N\t0.25"},
      // A memo is its text.
      {"SUBSTR(NOTES, 7, 4)", 1, "C4\t\"memo\""},
      {"\"Short\" $ NOTES", 3, "L\tT"},
      {"ALLTRIM(NAME) + \"|\"", 9, "C5\t\"lead|\""},
      // IIF pads the branch declared shorter; a trimmed value stays short.
      {"IIF(ACTIVE, \"x\", NAME)", 1, "C10\t\"x         \""},
      {"IIF(ACTIVE, TRIM(NAME), \"x\")", 1, "C5\t\"Smith\""},
      {"IIF(ACTIVE, TRIM(NAME), \"x\")", 2, "C10\t\"x         \""},
      // Literals in all three delimiters.
      {"[abc] = \"abc\"", 1, "L\tT"},
      {".5 + 5.", 1, "N\t5.5"},
      {"'a' + [b]", 1, "C2\t\"ab\""},
      {"types->name", 1, "C10\t\"Smith     \""},
      // Dates beyond 9999-12-31 are invalid; blank dates stay blank.
      {"DTOS(BORN + 10^12)", 1, "C8\t\"        \""},
      {"YEAR(STOD(\"99991231\") + 1)", 1, "N\t0"},
      {"STOD(\"20000101\") - 1", 1, "D\t19991231 (julian 2451544)"},
      {"BORN - 1", 6, "D\t(blank) (julian 0)"},
      {"EMPTY(STOD(\"20000230\"))", 1, "L\tT"},
      // The clock.
      {"DTOS(DATE())", 1, "C8\t\"20261222\""},
      {"TIME()", 1, "C8\t\"10:30:00\""},
      // Huge and odd numbers are values, not faults.
      {"CHR(10^300)", 1, "C1\t\"\\x00\""},
      {"CHR(0-1)", 1, "C1\t\"\\xFF\""},
      {"SPACE(-1)", 1, "C0\t\"\""},
      {"REPLICATE(\"\", 10^9)", 1, "C0\t\"\""},
      {"STR(10^300)", 1, "C10\t\"**********\""},
      {"STR(10^400)", 1, "C10\t\"**********\""},
      {"STR((0-8)^0.5)", 1, "C10\t\"**********\""},
      {"STR(VAL(\"1e999\"), 5)", 1, "C5\t\"*****\""},
      {"STR(1, 0)", 1, "C0\t\"\""},
      {"STR(1, 3, 5)", 1, "C3\t\"***\""},
      {"SUBSTR(NAME, 10^10, 10^10)", 1, "C0\t\"\""},
      {"SUBSTR(NAME, 0-10^10)", 1, "C10\t\"Smith     \""},
      {"LEFT(NAME, -5)", 1, "C0\t\"\""},
      {"(0-8)^0.5 = (0-8)^0.5", 1, "L\tF"},
  };
  for (const EvalCase& c : cases) {
    // A non-fatal check, so one wrong case does not hide those after it; the expression is printed
    // because the loop gives no other clue to which case failed.
    EXPECT_EQ(eval(c.expression, c.record), c.result) << c.expression;
  }
}

// The offset counts bytes from 0. An operator with wrong operands is reported at the operator (7
// in ACTIVE < .T.), a bad call at the function name, an open string at its opening quote, and a
// missing parenthesis at the end of the text (5 for "(NAME").
struct ErrorCase {
  const char* expression;
  int code;
  int offset;  // -1: not checked
};

TEST_F(ExpressionTest, ErrorsAndWhereTheyAre) {
  const ErrorCase cases[] = {
      {"NAME = 'AB", kExprUnterminated, 7},
      {"[abc", kExprUnterminated, 0},
      {"NOSUCH", kExprFieldName, 0},
      {"NAME + NOSUCH", kExprFieldName, 7},
      {"NOSUCH->NAME", kExprFieldName, 0},
      {"TYPES->NOSUCH", kExprFieldName, 0},
      {"TYPES->", kExprUnrecValue, 7},
      {"(NAME", kExprRightMissing, 5},
      {"UPPER(NAME", kExprRightMissing, 10},
      {"1 +", kExprUnrecValue, 3},
      {"", kExprUnrecValue, 0},
      {"   ", kExprUnrecValue, 3},
      {".X.", kExprUnrecValue, 0},
      {"NAME .X. NAME", kExprUnrecOperator, 5},
      {"NAME NAME", kExprUnrecOperator, 5},
      {"1 2", kExprUnrecOperator, 2},
      {"NAME)x", kExprUnrecOperator, 5},
      {"NOSUCHFN(1)", kExprUnrecFunction, 0},
      {"STR()", kExprNumParms, 0},
      {"UPPER()", kExprNumParms, 0},
      {"DATE(1)", kExprNumParms, 0},
      {"IIF(ACTIVE, 1)", kExprNumParms, 0},
      {"SUBSTR(NAME, 1, 2, 3)", kExprNumParms, 0},
      {"LEFT(NAME, QTY)", kExprNotConstant, 0},
      {"REPLICATE(NAME, QTY)", kExprNotConstant, 0},
      {"STR(AMOUNT, 5 + QTY)", kExprNotConstant, 0},
      {"STR(AMOUNT, 5, QTY)", kExprTypeSub, 0},
      {"STR(NAME)", kExprTypeSub, 0},
      {"-NAME", kExprTypeSub, 0},
      {"-BORN", kExprTypeSub, 0},
      {".NOT. 1", kExprTypeSub, 0},
      {"ACTIVE < .T.", kExprTypeSub, 7},
      {"BORN * 2", kExprTypeSub, 5},
      {"2 - BORN", kExprTypeSub, 2},
      {"NAME $ 1", kExprTypeSub, 5},
      {"SPACE(70000)", kExprTooLarge, 0},
      {"REPLICATE('x', 70000)", kExprTooLarge, 0},
      {"REPLICATE(NAME, 7000)", kExprTooLarge, 0},
      {"REPLICATE(NOTES, 64)", kExprTooLarge, 0},
      {"PADL(NAME, 10^9)", kExprTooLarge, 0},
      {"STR(1, 100000)", kExprTooLarge, 0},
  };
  for (const ErrorCase& c : cases) {
    int rc = 0;
    // Neither a position nor the -1 of an unchecked case, so a parse that fails without setting
    // the offset cannot pass by chance.
    int offset = -2;
    auto e = parse(c.expression, &rc, &offset);
    EXPECT_EQ(rc, c.code) << c.expression;
    EXPECT_EQ(e, nullptr) << c.expression;
    if (c.offset >= 0) {
      EXPECT_EQ(offset, c.offset) << c.expression;
    }
    EXPECT_STRNE(exprErrorMessage(rc), "") << c.expression;
  }
}

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Accepted and refused sizes stand side by side. The text limit is exact: NAME plus kMaxExprText -
// 4 blanks just fits and one more blank is refused. Nesting is only bracketed, as 60 parentheses
// pass and 100 do not, so a change of that limit within the gap goes unnoticed here.
TEST_F(ExpressionTest, LimitsRefuseWhatWouldExhaustStackOrMemory) {
  // Holds a std::string, unlike the other case tables, because these texts are built at run time.
  struct LimitCase {
    std::string expression;
    int code;
  };
  // The long sums that pass are 1999 bytes each: 999 * 2 + 1 and 499 * 4 + 3. The NOTES chain has
  // just 383 bytes and 64 terms, fewer than the 500 QTY terms that pass, so what refuses it is the
  // declared length of the joined memos.
  const LimitCase cases[] = {
      {"NAME" + std::string(kMaxExprText - 4, ' '), 0},
      {"NAME" + std::string(kMaxExprText - 3, ' '), kExprTooLarge},
      {repeat("(", 60) + "1" + repeat(")", 60), 0},
      {repeat("(", 100) + "1" + repeat(")", 100), kExprTooLarge},
      {repeat("(", 3000), kExprTooLarge},
      {repeat("UPPER(", 100) + "NAME" + repeat(")", 100), kExprTooLarge},
      {repeat("- ", 30) + "1", 0},
      {repeat("- ", 100) + "1", kExprTooLarge},
      {repeat(".NOT. ", 100) + ".T.", kExprTooLarge},
      {repeat("1+", 999) + "1", 0},
      {repeat("1+", 1100) + "1", kExprTooLarge},
      {repeat("QTY+", 499) + "QTY", 0},
      {repeat("QTY+", 600) + "QTY", kExprTooLarge},
      {repeat("NOTES+", 63) + "NOTES", kExprTooLarge},
  };
  for (const LimitCase& c : cases) {
    int rc = -1;
    parse(c.expression, &rc);
    // Prints only the start, since some of these texts are as long as the limit allows.
    EXPECT_EQ(rc, c.code) << c.expression.substr(0, 60);
  }
  // What is accepted must also evaluate, not merely parse. A thousand ones make 1000, 500 times
  // the QTY of 12 on record 1 makes 6000, and thirty minus signs cancel out.
  EXPECT_EQ(eval(repeat("1+", 999) + "1", 1), "N\t1000");
  EXPECT_EQ(eval(repeat("QTY+", 499) + "QTY", 1), "N\t6000");
  EXPECT_EQ(eval(repeat("- ", 30) + "1", 1), "N\t1");
}

// Arguments such as the length in LEFT() must be constant, so the parser has to tell constants
// from live values. These functions take no argument and could pass for constants; wrapping them
// in DTOS(), + 0 and .NOT. checks that the enclosing operation stays live as well.
TEST_F(ExpressionTest, RecordAndClockFunctionsAreNotFrozenAtParse) {
  auto date = parse("DTOS(DATE())");
  auto recno = parse("RECNO() + 0");
  auto deleted = parse(".NOT. DELETED()");
  ASSERT_TRUE(date && recno && deleted);
  Value v;
  ASSERT_EQ(date->evaluate(&v), 0);
  EXPECT_EQ(v.text, "20261222");
  // Moves the clock without a new parse, so the same expression has to ask for the date again.
  gClockDay = 23;
  ASSERT_EQ(date->evaluate(&v), 0);
  EXPECT_EQ(v.text, "20261223");
  for (int r : {1, 2, 12}) {
    source_.go(r);
    ASSERT_EQ(recno->evaluate(&v), 0);
    EXPECT_EQ(v.number, r);
    bool live;
    ASSERT_EQ(deleted->evaluateLogical(&live), 0);
    // Of the three records visited only 2 is marked deleted.
    EXPECT_EQ(live, r != 2);
  }
}

TEST_F(ExpressionTest, WithoutItsOwnClockDateIsThePlatformsToday) {
  // A day other than testClock's, so the result cannot have come from the fixture's clock.
  setTodayOverride("20240229");
  std::unique_ptr<Expression> e;
  // Calls Expression::parse directly because the fixture's parse() would pass options_ and with it
  // testClock.
  ASSERT_EQ(Expression::parse(source_, "DTOS(DATE())", &e), 0);
  Value v;
  ASSERT_EQ(e->evaluate(&v), 0);
  EXPECT_EQ(v.text, "20240229");
  setTodayOverride("");
}

// memoReads() is a running count. Record 1 settles .OR. on its left side and leaves it at 0;
// record 2 has ACTIVE false, so the right side must run and adds exactly one read.
TEST_F(ExpressionTest, ShortCircuitLeavesTheMemoUnread) {
  auto e = parse("ACTIVE .OR. \"memo\" $ NOTES");
  ASSERT_TRUE(e);
  source_.go(1);  // ACTIVE is true
  bool result;
  ASSERT_EQ(e->evaluateLogical(&result), 0);
  EXPECT_TRUE(result);
  EXPECT_EQ(source_.memoReads(), 0);
  source_.go(2);
  ASSERT_EQ(e->evaluateLogical(&result), 0);
  EXPECT_FALSE(result);
  EXPECT_EQ(source_.memoReads(), 1);
}

TEST_F(ExpressionTest, LogicalResultIsRequiredWhereAsked) {
  auto e = parse("NAME");
  ASSERT_TRUE(e);
  EXPECT_FALSE(e->isLogical());
  // Starts as true so that the check below proves the failing call itself writes false; a filter
  // whose caller ignores the code then lets no record through.
  bool result = true;
  EXPECT_EQ(e->evaluateLogical(&result), kExprNotLogical);
  EXPECT_FALSE(result);
  auto f = parse("QTY > 5");
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->isLogical());
  EXPECT_EQ(f->source(), "QTY > 5");
}

// Each table keeps its own current record: source_ stands on 1 and other on 2 while a single
// expression reads both.
TEST_F(ExpressionTest, OtherTablesThroughTheirAlias) {
  TestExprSource other("OTHER");
  other.addField("CODE", 'C', 3);
  other.addField("NUM", 'N', 6, 2);
  other.addRecord({"xyz", "  1.50"});
  other.addRecord({"abc", " -2.00"});
  // Passes a pointer, and moves of other made after the parse are seen by the evaluation, so other
  // must stay alive while it is registered.
  source_.addOther(&other);

  auto code = parse("other->CODE + NAME");
  auto num = parse("OTHER->NUM * 2");
  ASSERT_TRUE(code && num);
  // CODE's 3 bytes plus NAME's 10, known from the declarations before any record is read.
  EXPECT_EQ(code->resultLength(), 13);
  source_.go(1);
  other.go(2);
  Value v;
  ASSERT_EQ(code->evaluate(&v), 0);
  EXPECT_EQ(v.text, "abcSmith     ");
  ASSERT_EQ(num->evaluate(&v), 0);
  EXPECT_EQ(v.number, -4);

  // The other table is closed: the value is blank and the code says why.
  source_.clearOthers();
  // num was parsed while the table was open, so the alias must be looked up again at evaluation.
  // The number is set to 0 as well, so the -4 of the previous call does not linger in v.
  EXPECT_EQ(num->evaluate(&v), kExprFieldName);
  EXPECT_EQ(v.number, 0);
  int rc;
  parse("OTHER->CODE", &rc);
  EXPECT_EQ(rc, kExprFieldName);
}

struct KeyCase {
  const char* expression;
  int record;
  const char* key;
};

// A key fills its declared length: TRIM(NAME) + CODE gives SmithA1 and seven blanks, 10 + 4 = 14
// bytes. A numeric field uses its own width, a computed number 17 characters with two decimals. In
// a negative number each digit d becomes the character with code 44 - d, so -3 in five places is
// ",,,,)". These codes lie below '0', and a larger magnitude gives smaller bytes, which keeps
// plain byte order equal to numeric order.
TEST_F(ExpressionTest, KeyTextOfEveryKeyType) {
  const KeyCase cases[] = {
      {"NAME", 1, "Smith     "},
      {"TRIM(NAME)", 1, "Smith     "},
      {"TRIM(NAME) + CODE", 1, "SmithA1       "},
      {"AMOUNT", 6, "000000.00"},
      {"AMOUNT * 2", 1, "00000000002469.00"},
      {"AMOUNT * 2", 2, ",,,,,,,,,,,,)(.',"},
      {"IIF(ACTIVE, AMOUNT, 0)", 1, "00000000001234.50"},
      {"QTY", 2, ",,,,)"},
      {"BORN", 6, "        "},
      {"BORN + 1", 1, "19700216"},
      {"BORN + 1", 5, "        "},
      {"DTOS(BORN)", 1, "19700215"},
      {"ACTIVE", 1, "T   "},
      {"ACTIVE", 2, "F   "},
  };
  for (const KeyCase& c : cases) {
    auto e = parse(c.expression);
    ASSERT_TRUE(e) << c.expression;
    source_.go(c.record);
    std::string key;
    ASSERT_EQ(e->keyText(&key), 0);
    EXPECT_EQ(key, c.key) << c.expression << " record " << c.record;
    // Holds for blank and trimmed values too, as keys in an index have one fixed size.
    EXPECT_EQ(key.size(), static_cast<size_t>(e->keyLength()));
  }
}

// Checks byte order against numeric order across both signs. Record 1 gives 1234.50 * 3 - 12 =
// 3691.50, whose key starts with '0'; record 2 gives -17.25 * 3 + 3 = -48.75, whose key starts
// with ',' and so sorts first.
TEST_F(ExpressionTest, ComputedKeysSortAsTheirValues) {
  auto e = parse("AMOUNT * 3 - QTY");
  ASSERT_TRUE(e);
  std::vector<std::pair<double, std::string>> rows;
  for (int r = 1; r <= 12; ++r) {
    source_.go(r);
    Value v;
    ASSERT_EQ(e->evaluate(&v), 0);
    std::string key;
    ASSERT_EQ(e->keyText(&key), 0);
    rows.emplace_back(v.number, key);
  }
  for (const auto& a : rows) {
    for (const auto& b : rows) {
      // Each pair turns up in both orders, so testing one direction is enough; equal values are
      // passed over.
      if (a.first < b.first) {
        EXPECT_LT(a.second, b.second) << a.first << " " << b.first;
      }
    }
  }
}

struct SeekCase {
  const char* expression;
  const char* value;
  int code;
  const char* key;
};

// Character values are cut to the key length but not padded, so "Sm" stays a two-byte prefix.
// Numbers may have blanks around them and an empty one counts as 0, but trailing letters are
// refused. Dates must be eight digits naming a real day, or empty for the blank date. The value
// stands for the whole expression: 2469 is compared with AMOUNT * 2, not with AMOUNT.
TEST_F(ExpressionTest, SeekValuesBecomeKeyText) {
  const SeekCase cases[] = {
      {"NAME", "Sm", 0, "Sm"},
      {"NAME", "Smith     xyz", 0, "Smith     "},
      {"AMOUNT", "-17.25", 0, ",,,,+%.*'"},
      {"AMOUNT", "1234.5", 0, "001234.50"},
      {"AMOUNT", "", 0, "000000.00"},
      {"AMOUNT", "12abc", kExprTypeSub, ""},
      {"AMOUNT * 2", "2469", 0, "00000000002469.00"},
      {"QTY", " -3 ", 0, ",,,,)"},
      {"BORN", "19700215", 0, "19700215"},
      {"BORN", "", 0, "        "},
      {"BORN", "20000230", kExprTypeSub, ""},
      {"BORN", "1970-02-15", kExprTypeSub, ""},
  };
  for (const SeekCase& c : cases) {
    auto e = parse(c.expression);
    ASSERT_TRUE(e) << c.expression;
    // Filled beforehand to show that a refused value empties the key instead of leaving the old
    // one.
    std::string key = "stale";
    EXPECT_EQ(e->seekKey(c.value, &key), c.code)
        << c.expression << " " << c.value;
    EXPECT_EQ(key, c.key) << c.expression << " " << c.value;
  }
}

// eval() parses anew on each call, so a changed setting applies from the next line on. A blank
// date keeps the separators of the picture, and its length stays 10.
TEST_F(ExpressionTest, DateSettings) {
  options_.dateFormat.picture = "DD.MM.CCYY";
  EXPECT_EQ(eval("DTOC(BORN)", 1), "C10\t\"15.02.1970\"");
  EXPECT_EQ(eval("DTOC(BORN)", 6), "C10\t\"  .  .    \"");
  EXPECT_EQ(eval("CTOD(\"15.02.1970\") = BORN", 1), "L\tT");
  // Returns to the default picture first, as the next dates are written month/day/year. With a
  // base of 2000 the year 05 becomes 2005, while 1905 has four digits and is taken as it is.
  options_.dateFormat = DateFormat();
  options_.dateFormat.centuryBase = 2000;
  EXPECT_EQ(eval("DTOS(CTOD(\"01/01/05\"))", 1), "C8\t\"20050101\"");
  EXPECT_EQ(eval("DTOS(CTOD(\"01/01/1905\"))", 1), "C8\t\"19050101\"");
}

}  // namespace
}  // namespace quillon
