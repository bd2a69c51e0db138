// Golden tests: every expression of fixtures/reference/exprs/EXPRS.txt on
// every record of types/, the expressions it refuses, and what each gets as
// an index key; and the keys of the six tags of types/ as the reference
// wrote them. Where the reference is plainly wrong, the expected result is
// ours and the table below says so.

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#include "xbase/expr_test_fixture.h"
#include "xbase/expression.h"

namespace quillon {
namespace {

void fixedClock(int* t) {  // the day the reference results were made
  t[0] = 2026, t[1] = 12, t[2] = 22, t[3] = 10, t[4] = 30, t[5] = 0;
}

ExprOptions testOptions() {
  ExprOptions o;
  o.clock = fixedClock;
  return o;
}

// The bytes of a listed character result: the quoted text, then K more
// 0x00 bytes when a "+K*\x00" suffix follows.
std::string listedBytes(const std::string& result) {
  std::string bytes;
  size_t used = 0;
  EXPECT_TRUE(unquoteListing(result, &bytes, &used)) << result;
  if (used < result.size() && result[used] == '+') {
    bytes.append(static_cast<size_t>(std::stoi(result.substr(used + 1))), '\0');
  }
  return bytes;
}

// Where the reference pads with 0x00 (TRIM() and friends keep the full
// length; a memo is 1024 bytes): our results are the bytes without it.
const std::set<std::string> kTrimmedResults = {
    "NOTES",
    "UPPER(NOTES)",
    "LEFT(NOTES, 10)",
    "TRIM(NAME)",
    "LTRIM(NAME)",
    "ALLTRIM(NAME)",
    "TRIM(NAME) + \"|\"",
    "TRIM(NAME) + TRIM(CODE)",
    "TRIM(NAME) + \" \" + CODE",
    "RIGHT(TRIM(NAME), 3)",
};

struct Override {
  const char* expression;
  int record;  // 0: every record
  const char* result;
};

// Our results where the reference's are plainly wrong.
const Override kOverrides[] = {
    // Trimmed values are shorter: "Smith" = "Smith     " compares 5 bytes.
    {"TRIM(NAME) = NAME", 0, "L\tT"},
    // So are "A" = "AB" and "" = "AB": the first min(length) bytes decide.
    {"TRIM(NAME) = \"AB\"", 6, "L\tT"},
    {"TRIM(NAME) = \"AB\"", 8, "L\tT"},
    {"ALLTRIM(NAME) = \"AB\"", 6, "L\tT"},
    {"ALLTRIM(NAME) = \"AB\"", 8, "L\tT"},
    // An empty TRIM() result is "", and "" is in no string.
    {"TRIM(NAME) $ \"ABC\"", 6, "L\tF"},
    // Unary minus binds looser than ^.
    {"-2^2", 0, "N\t-4"},
    // Two-digit years fall in 1900-1999; four-digit years are read whole.
    {"CTOD(\"12/31/99\")", 0, "D\t19991231 (julian 2451544)"},
    {"CTOD(\"02/28/2000\")", 0, "D\t20000228 (julian 2451603)"},
    {"BORN > CTOD(\"01/01/70\")", 1, "L\tT"},
    {"BORN > CTOD(\"01/01/70\")", 3, "L\tT"},
    {"BORN > CTOD(\"01/01/70\")", 4, "L\tT"},
    {"BORN > CTOD(\"01/01/70\")", 9, "L\tT"},
    {"BORN > CTOD(\"01/01/70\")", 10, "L\tT"},
    {"BORN > CTOD(\"01/01/70\")", 11, "L\tT"},
    {"BORN > CTOD(\"01/01/70\")", 12, "L\tT"},
    // A number added to a blank date gives a blank date in either order.
    {"1 + BORN", 5, "D\t(blank) (julian 0)"},
    {"1 + BORN", 6, "D\t(blank) (julian 0)"},
    // STRZERO() puts the sign first.
    {"STRZERO(QTY, 6)", 2, "C6\t\"-00003\""},
    {"STRZERO(QTY, 6)", 5, "C6\t\"-00099\""},
    {"STRZERO(QTY, 6)", 8, "C6\t\"-09999\""},
    {"STRZERO(QTY, 6)", 12, "C6\t\"-00001\""},
    {"STRZERO(AMOUNT, 10, 2)", 2, "C10\t\"-000017.25\""},
    {"STRZERO(AMOUNT, 10, 2)", 5, "C10\t\"-000000.01\""},
    {"STRZERO(AMOUNT, 10, 2)", 8, "C10\t\"-099999.99\""},
    {"STRZERO(-5, 4)", 0, "C4\t\"-005\""},
};

// Refused by the reference, accepted by us on purpose.
const std::set<std::string> kExtensions = {
    "LEN(NAME)",   "ABS(AMOUNT)",    "INT(AMOUNT)", "ROUND(AMOUNT, 0)",
    "MOD(QTY, 2)", "NAME == \"AB\"", "-AMOUNT",     "-QTY",
};

std::string expectedResult(const std::string& expr, int record,
                           const std::string& type, const std::string& result) {
  for (const Override& o : kOverrides) {
    if (expr == o.expression && (o.record == 0 || o.record == record)) {
      return o.result;
    }
  }
  if (type[0] != 'C') return type + "\t" + result;
  std::string bytes = listedBytes(result);
  if (kTrimmedResults.count(expr) != 0) std::erase(bytes, '\0');
  return "C" + std::to_string(bytes.size()) + "\t" + quoteBytes(bytes);
}

std::string exprText(const std::string& listed) {
  return listed == "<empty expression>" ? "" : listed;
}

class ExprsGolden : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(loadTypesFixture(&source_));
    std::istringstream in(readFixtureFile("exprs/EXPRS.txt"));
    std::string line;
    std::string section;
    while (std::getline(in, line)) {
      if (line.rfind("RESULTS\t", 0) == 0 || line.rfind("REJECTED\t", 0) == 0 ||
          line.rfind("PARSE INFO\t", 0) == 0) {
        section = line.substr(0, line.find('\t'));
        continue;
      }
      std::vector<std::string> parts = splitTabs(line);
      if (section.empty() || parts.size() < 3) continue;
      sections_[section].push_back(parts);
    }
    ASSERT_GT(sections_["RESULTS"].size(), 2000u);
    ASSERT_GT(sections_["REJECTED"].size(), 30u);
    ASSERT_GT(sections_["PARSE INFO"].size(), 200u);
  }

  std::unique_ptr<Expression> parse(const std::string& text, int* rc) {
    std::unique_ptr<Expression> e;
    *rc = Expression::parse(source_, text, &e, testOptions());
    return e;
  }

  TestExprSource source_{"TYPES"};
  std::map<std::string, std::vector<std::vector<std::string>>> sections_;
};

TEST_F(ExprsGolden, EveryResultOnEveryRecord) {
  std::map<std::string, std::unique_ptr<Expression>> parsed;
  for (const auto& p : sections_["RESULTS"]) {
    ASSERT_EQ(p.size(), 4u);
    const std::string text = exprText(p[0]);
    const int record = std::stoi(p[1]);
    auto& e = parsed[text];
    if (!e) {
      int rc;
      e = parse(text, &rc);
      ASSERT_EQ(rc, 0) << text;
    }
    source_.go(record);
    Value v;
    ASSERT_EQ(e->evaluate(&v), 0) << text;
    EXPECT_EQ(describe(*e, v), expectedResult(text, record, p[2], p[3]))
        << text << " on record " << record;
  }
}

TEST_F(ExprsGolden, RejectedExpressionsGetTheirCodes) {
  for (const auto& p : sections_["REJECTED"]) {
    const std::string text = exprText(p[0]);
    int rc;
    auto e = parse(text, &rc);
    if (kExtensions.count(text) != 0) {
      EXPECT_EQ(rc, 0) << text;
      continue;
    }
    EXPECT_EQ(rc, std::stoi(p[1])) << text;
    EXPECT_EQ(e, nullptr) << text;
    EXPECT_STREQ(exprErrorMessage(rc), p[3].c_str()) << text;
  }
}

TEST_F(ExprsGolden, ParseInfoAndKeyShape) {
  for (const auto& p : sections_["PARSE INFO"]) {
    ASSERT_EQ(p.size(), 5u);
    int rc;
    auto e = parse(exprText(p[0]), &rc);
    ASSERT_EQ(rc, 0) << p[0];
    EXPECT_EQ(std::string(1, e->typeCode()), p[1]) << p[0];
    EXPECT_EQ(e->resultLength(), std::stoi(p[2])) << p[0];
    EXPECT_EQ(e->keyLength(), std::stoi(p[3])) << p[0];
    EXPECT_EQ(e->parserDecimals(), std::stoi(p[4])) << p[0];
  }
}

// The keys of the six tags of types/ exactly as the reference wrote them,
// with the key length and decimals of each file header.
TEST_F(ExprsGolden, TagKeysOfTheTypesTable) {
  std::istringstream in(readFixtureFile("types/EXPECT.txt"));
  std::string line;
  std::unique_ptr<Expression> key;
  std::unique_ptr<Expression> filter;
  int tags = 0;
  int keysChecked = 0;
  std::set<int> keyed;
  auto checkFilter = [&]() {
    if (!filter) return;
    for (int r = 1; r <= 12; ++r) {  // filtered out means no key
      source_.go(r);
      bool pass;
      ASSERT_EQ(filter->evaluateLogical(&pass), 0);
      EXPECT_EQ(pass, keyed.count(r) == 1) << filter->source() << " " << r;
    }
  };
  while (std::getline(in, line)) {
    if (line.rfind("--- TAG ", 0) == 0) {
      checkFilter();
      key.reset();
      filter.reset();
      keyed.clear();
      ++tags;
    } else if (line.rfind("expression: ", 0) == 0) {
      int rc;
      key = parse(line.substr(12), &rc);
      ASSERT_EQ(rc, 0) << line;
    } else if (line.rfind("filter: ", 0) == 0 && line != "filter: (none)") {
      int rc;
      filter = parse(line.substr(8), &rc);
      ASSERT_EQ(rc, 0) << line;
    } else if (line.rfind("key type: ", 0) == 0) {
      EXPECT_EQ(key->keyType(), line[10]) << key->source();
    } else if (line.rfind("file header: ", 0) == 0) {
      int length = std::stoi(line.substr(line.find("key length ") + 11));
      int decimals = std::stoi(line.substr(line.find("key decimals ") + 13));
      EXPECT_EQ(key->keyLength(), length) << key->source();
      EXPECT_EQ(key->keyDecimals(), decimals) << key->source();
    } else if (key && !line.empty() && line[0] == '"' &&
               line.find('\t') != std::string::npos) {
      std::string want;
      size_t used;
      ASSERT_TRUE(unquoteListing(line, &want, &used));
      int record = std::stoi(line.substr(used + 1));
      if (keyed.count(record) != 0) continue;  // the descending listing
      keyed.insert(record);
      source_.go(record);
      std::string got;
      ASSERT_EQ(key->keyText(&got), 0);
      EXPECT_EQ(got, want) << key->source() << " record " << record;
      ++keysChecked;
    }
  }
  checkFilter();
  EXPECT_EQ(tags, 6);
  EXPECT_EQ(keysChecked, 12 + 12 + 12 + 9 + 12 + 7);
}

}  // namespace
}  // namespace quillon
