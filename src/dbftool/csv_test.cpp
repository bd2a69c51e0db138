/*
 * Tests the CSV writer and reader against each other and against fixed texts: round trips, sparing
 * use of quotes, line ends, the byte order mark and malformed input. readAll drives a CsvReader
 * over a string until next() answers 0 or less, and hands back the records together with the error
 * and the starting lines when asked for.
 */
#include "dbftool/csv.h"

#include <gtest/gtest.h>

#include <sstream>

namespace quillon {
namespace {

std::vector<std::vector<std::string>> readAll(const std::string& text, std::string* error = nullptr,
                                              std::vector<long>* lines = nullptr) {
  std::istringstream in(text);
  CsvReader reader(in);
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> fields;
  int rc;
  while ((rc = reader.next(&fields)) > 0) {
    records.push_back(fields);
    if (lines) lines->push_back(reader.line());
  }
  if (error) *error = rc < 0 ? reader.error() : "";
  return records;
}

TEST(Csv, FieldsRoundTrip) {
  const std::vector<std::vector<std::string>> records = {
      {"plain", "with, comma", "say \"hi\"", ""},
      {"line\r\nbreak", "lf\nonly", "lone\rcr", " leading", "trailing "},
      {"\"", ",", "\"\"", "m\u00fcller \u2554\u2550\u2557"},
      {""},  // one empty field is not an empty line
      {"", ""},
  };
  std::string text;
  for (const auto& r : records) text += csvRecord(r);
  std::string error;
  EXPECT_EQ(readAll(text, &error), records);
  EXPECT_EQ(error, "");
}

TEST(Csv, QuotesOnlyWhereNeeded) {
  EXPECT_EQ(csvRecord({"a", "b c", "d,e", "f\"g", " h"}), "a,b c,\"d,e\",\"f\"\"g\",\" h\"\r\n");
  EXPECT_EQ(csvRecord({""}), "\"\"\r\n");
}

TEST(Csv, ReadsLineEndsBlankLinesAndByteOrderMark) {
  std::vector<long> lines;
  auto records = readAll("\xEF\xBB\xBFh1,h2\n\r\na,\"x\r\ny\"\r\n\nb,c\rd,e", nullptr, &lines);
  const std::vector<std::vector<std::string>> want = {
      {"h1", "h2"}, {"a", "x\r\ny"}, {"b", "c"}, {"d", "e"}};
  EXPECT_EQ(records, want);
  // Each record is known by the line it starts on.
  EXPECT_EQ(lines, (std::vector<long>{1, 3, 6, 7}));
}

TEST(Csv, MalformedInputNamesItsLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"a,b\n\"open\nstill open", "line 2: quoted field is not closed"},
      {"a\n\"x\"y,b\n", "line 2: text after a closing quote"},
      {"a\n\"two\nlines\"z\n", "line 3: text after a closing quote"},
      {"a\nab\"c\n", "line 2: quote inside an unquoted field"},
      {"\xEF\xBB", "line 1: invalid UTF-8"},
  };
  for (const Case& c : cases) {
    std::string error;
    readAll(c.text, &error);
    EXPECT_EQ(error, c.error) << c.text;
  }
}

}  // namespace
}  // namespace quillon
