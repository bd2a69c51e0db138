// The tag check in bounded runs finds what one run over the whole table
// finds, whatever the size of the runs.
#include "dbftool/table_checker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "dbftool/dbftool_test_support.h"
#include "platform/file_system.h"
#include "xbase/code4.h"
#include "xbase/engine_result.h"
#include "xbase/table.h"

namespace quillon::testing {
namespace {

void put32(std::string* b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) (*b)[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::vector<std::string> sortedLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::sort(lines.begin(), lines.end());
  return lines;
}

TEST(TableChecker, RunsOfAnySizeFindTheSameProblems) {
  TemporaryDirectory dir("dbftool-runs");
  copyFixture("deep", dir.path());
  // Record numbers of keys changed in the deep tree's first leaf: one the
  // table lacks, two records keyed twice; and one record's field changed.
  std::string ntx = readBytes(dir / "DEEPC.NTX");
  auto u32 = [&](size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(ntx[at]) | static_cast<uint8_t>(ntx[at + 1]) << 8 |
                                 static_cast<uint8_t>(ntx[at + 2]) << 16 |
                                 static_cast<uint32_t>(static_cast<uint8_t>(ntx[at + 3])) << 24);
  };
  auto item = [&](uint32_t page, int i) {
    return page + (static_cast<uint8_t>(ntx[page + 2 + 2 * i]) | static_cast<uint8_t>(ntx[page + 3 + 2 * i]) << 8);
  };
  uint32_t page = u32(4);
  while (u32(item(page, 0)) != 0) page = u32(item(page, 0));
  put32(&ntx, item(page, 0) + 4, 99999);
  put32(&ntx, item(page, 1) + 4, 2999);
  put32(&ntx, item(page, 2) + 4, 17);
  writeBytes(dir / "DEEPC.NTX", ntx);

  CODE4 env;
  env.setAutoOpen(false);
  Table* table = env.open(dir / "DEEP.DBF");
  ASSERT_NE(table, nullptr);
  ASSERT_NE(table->openIndex(dir / "DEEPC.NTX"), nullptr);
  Tag* tag = table->tag("DEEPC");
  ASSERT_NE(tag, nullptr);
  auto check = [&](size_t runBytes) {
    std::ostringstream out;
    ProblemList problems(out, "", true);
    EXPECT_EQ(checkTag(*table, *tag, problems, runBytes), kEngineOk);
    return out.str();
  };
  const std::string whole = check(kCheckRunBytes);
  EXPECT_TRUE(contains(whole, "for record 99999, which the table does not have")) << whole;
  EXPECT_TRUE(contains(whole, "has two keys")) << whole;
  EXPECT_TRUE(contains(whole, "has no key")) << whole;
  EXPECT_TRUE(contains(whole, "holds 3000 keys for the 3000 records it covers")) << whole;
  const size_t perRecord = static_cast<size_t>(tag->keyLength()) + 1;
  for (size_t records : {1, 7, 1000, 2999}) {
    EXPECT_EQ(sortedLines(check(records * perRecord)), sortedLines(whole)) << records << " per run";
  }
  env.close(table);
}

}  // namespace
}  // namespace quillon::testing
