/*
 * Checks the literal writer twice: as plain strings against expected results, and through the
 * engine, which parses each literal in a comparison and runs it over real records.
 */
#include "tables/query_literal.h"

#include <gtest/gtest.h>

#include "xbase/code4.h"
#include "xbase/table.h"
#include "xbase/table_definition.h"
#include "platform/file_system.h"

namespace quillon {
namespace {

TEST(StringLiteralTest, TheDelimiterIsOneTheTextDoesNotHold) {
  struct Case {
    const char* text;
    const char* literal;  // "" when refused
  } cases[] = {
      {"BANK", "\"BANK\""},   {"", "\"\""},         {"A\"B", "'A\"B'"},
      {"A\"'B", "[A\"'B]"},   {"A'B", "\"A'B\""},   {"[X]", "\"[X]\""},
      {"\"'[]", ""},          {"\"']", ""},         {"A\"'[B", "[A\"'[B]"},
  };
  // The texts include one that holds "[" but not "]", which brackets can still enclose, and two
  // that hold all three closing characters.
  for (const Case& c : cases) {
    EXPECT_EQ(StringLiteral(c.text), c.literal) << c.text;
  }
}

// Every literal the rule writes is read back by the engine as the text.
TEST(StringLiteralTest, TheEngineReadsTheTextBack) {
  TemporaryDirectory dir("quillon_literal");
  CODE4 env;
  Field4info fields(env);
  fields.add("CODE", 'C', 10, 0);
  Table* t = env.create(dir / "T.DBF", fields);
  ASSERT_NE(t, nullptr);
  const char* texts[] = {"PLAIN", "A\"B", "A'B", "A\"'B", "A]B", "A\"'[B"};
  for (const char* text : texts) {
    ASSERT_EQ(t->appendStart(), 0);
    t->field(1)->assign(text);
    ASSERT_EQ(t->append(), 0);
  }
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    std::string padded(text);
    // CODE is 10 wide, so the literal is padded to the same length.
    padded.resize(10, ' ');
    auto e = t->parse("CODE=" + StringLiteral(padded));
    ASSERT_NE(e, nullptr);
    int matches = 0;
    for (int rc = t->top(); rc == 0; rc = t->skip(1)) {
      bool yes = false;
      ASSERT_EQ(e->evaluateLogical(&yes), 0);
      matches += yes ? 1 : 0;
    }
    // Each text was stored once and the six differ, so any other count means the literal does not
    // say exactly that text.
    EXPECT_EQ(matches, 1);
  }
}

}  // namespace
}  // namespace quillon
