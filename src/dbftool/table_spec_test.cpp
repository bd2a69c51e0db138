/*
 * Runs both specification parsers over tables of examples. Accepted ones are compared with the
 * expected definition value by value, while refused ones need only give some message, so its
 * wording can change freely.
 */
#include "dbftool/table_spec.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

TEST(TableSpec, Fields) {
  struct Case {
    const char* spec;
    const char* name;
    char type;
    int length, decimals;
  };
  // Lower-case names and types must come back in capitals. DATECRT appears with and without its
  // length, and both forms must give 8.
  const Case cases[] = {
      {"keythis:c:8", "KEYTHIS", 'C', 8, 0},  {"AMOUNT:N:8:2", "AMOUNT", 'N', 8, 2},
      {"RATE:F:10:4", "RATE", 'F', 10, 4},    {"DATECRT:D", "DATECRT", 'D', 8, 0},
      {"DATECRT:D:8", "DATECRT", 'D', 8, 0},  {"OK:L", "OK", 'L', 1, 0},
      {"NOTES:M", "NOTES", 'M', 10, 0},       {"A_1:C:1", "A_1", 'C', 1, 0},
  };
  for (const Case& c : cases) {
    // A new definition for each case keeps one result from hiding a value the next parse failed to
    // set.
    FieldDefinition f;
    EXPECT_EQ(parseFieldSpec(c.spec, &f), "") << c.spec;
    EXPECT_EQ(f.name, c.name) << c.spec;
    EXPECT_EQ(f.type, c.type) << c.spec;
    EXPECT_EQ(f.length, c.length) << c.spec;
    EXPECT_EQ(f.decimals, c.decimals) << c.spec;
  }
  // Several sit just past a limit: ELEVENCHARS has 11 letters where 10 are allowed, and the last
  // entry has five parts instead of four.
  const char* refused[] = {"NAME",        "NAME:C",     "NAME:X:5",    "NAME:C:0",
                           "NAME:C:-1",   "NAME:C:abc", "NAME:C:5:2",  "NAME:D:6",
                           "1NAME:C:5",   "ELEVENCHARS:C:5", "NA-ME:C:5", ":C:5",
                           "NAME:N:5:x",  "NAME:C:5:0:1"};
  for (const char* spec : refused) {
    FieldDefinition f;
    EXPECT_NE(parseFieldSpec(spec, &f), "") << spec;
  }
}

TEST(TableSpec, Tags) {
  struct Case {
    const char* spec;
    const char* name;
    const char* expression;
    bool unique, descending;
  };
  // The third case gives the flags in mixed case and in the other order; the fourth has a colon
  // inside quotes that must not be taken for a flag.
  const Case cases[] = {
      {"chckb1=KEYTHIS:unique", "CHCKB1", "KEYTHIS", true, false},
      {"T=UPPER(NAME)", "T", "UPPER(NAME)", false, false},
      {"T=DTOS(BORN)+NAME:descending:UNIQUE", "T", "DTOS(BORN)+NAME", true, true},
      {"T=NAME=\"a:b\"", "T", "NAME=\"a:b\"", false, false},
  };
  for (const Case& c : cases) {
    TagDefinition t;
    EXPECT_EQ(parseTagSpec(c.spec, &t), "") << c.spec;
    EXPECT_EQ(t.name, c.name) << c.spec;
    EXPECT_EQ(t.expression, c.expression) << c.spec;
    // `unique` is a number in the definition, so it is reduced to yes or no before comparing.
    EXPECT_EQ(t.unique != 0, c.unique) << c.spec;
    EXPECT_EQ(t.descending, c.descending) << c.spec;
  }
  // "T= :unique" has only a space left once its flag is removed.
  const char* refused[] = {"NAME", "=NAME", "../X=NAME", "T=", "T= :unique", "TOOLONGNAME1=NAME"};
  for (const char* spec : refused) {
    TagDefinition t;
    EXPECT_NE(parseTagSpec(spec, &t), "") << spec;
  }
}

}  // namespace
}  // namespace quillon
