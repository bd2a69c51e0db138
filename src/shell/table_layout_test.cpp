/*
 * Creates small tables in a temporary directory and compares each with one wanted set of three
 * columns, checking the exact text that tableLayoutMismatch answers. A case holds only the words
 * after the file name, since the path is known once the table has been made.
 */
#include "shell/table_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/file_system.h"
#include "xbase/code4.h"
#include "xbase/table.h"
#include "xbase/table_definition.h"

namespace quillon {
namespace {

class TableLayoutTest : public ::testing::Test {
 protected:
  // A table of the given columns: name, type and width each.
  Table* make(std::initializer_list<FieldDefinition> columns) {
    Field4info fields(env_);
    for (const FieldDefinition& f : columns) fields.add(f.name, f.type, f.length, f.decimals);
    // The counter gives each table a file of its own, T1.DBF, T2.DBF and so on, so no case meets
    // the file of an earlier one.
    return env_.create(dir_ / ("T" + std::to_string(++tables_) + ".DBF"), fields, nullptr);
  }

  // Declared before env_, so it is destroyed after it: the engine goes while its directory still
  // exists.
  TemporaryDirectory dir_;
  CODE4 env_;
  int tables_ = 0;
};

TEST_F(TableLayoutTest, EveryDefinedColumnMustBeThereWithItsType) {
  Field4info wanted(env_);
  wanted.add("DATE", 'D', 8, 0);
  wanted.add("ODBEG", 'N', 6, 0);
  wanted.add("VEHID", 'C', 6, 0);

  struct Case {
    const char* what;
    std::initializer_list<FieldDefinition> columns;
    std::string expected;  // after the file name; empty when the layout fits
  };
  const Case cases[] = {
      {"the same columns", {{"DATE", 'D', 8, 0}, {"ODBEG", 'N', 6, 0}, {"VEHID", 'C', 6, 0}}, ""},
      {"other names and widths, more columns, F for N",
       {{"WHEN", 'D', 8, 0}, {"START", 'F', 10, 2}, {"CAR", 'C', 20, 0}, {"MORE", 'L', 1, 0}},
       ""},
      {"a column short",
       {{"DATE", 'D', 8, 0}, {"ODBEG", 'N', 6, 0}},
       " is not a table of this record manager: it has no column 3 (VEHID, type C)"},
      {"a column of another type",
       {{"KEYTHIS", 'C', 8, 0}, {"ODBEG", 'N', 6, 0}, {"VEHID", 'C', 6, 0}},
       " is not a table of this record manager: its column 1 is KEYTHIS of type C, not DATE of "
       "type D"},
  };
  for (const Case& c : cases) {
    Table* table = make(c.columns);
    ASSERT_NE(table, nullptr) << c.what;
    const std::string mismatch = tableLayoutMismatch(*table, wanted);
    // The path goes in front only when a mismatch is expected; a fitting layout must answer an
    // empty string, not the bare path.
    EXPECT_EQ(mismatch, c.expected.empty() ? "" : table->path() + c.expected) << c.what;
    env_.close(table);
  }
}

}  // namespace
}  // namespace quillon
