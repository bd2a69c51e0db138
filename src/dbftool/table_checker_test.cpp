// The tag check finds the same problems whether its tags share one pass
// over the records or it goes tag by tag in runs of any size.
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

std::vector<std::string> sortedLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::sort(lines.begin(), lines.end());
  return lines;
}

TEST(TableChecker, PassesAndRunsOfAnySizeFindTheSameProblems) {
  TemporaryDirectory dir("dbftool-runs");
  copyFixture("deep", dir.path());
  // Record numbers of keys changed in the deep tree's first leaf: one the
  // table lacks, two records keyed twice; and one record's field changed.
  editIndex(dir / "DEEPC.NTX", [](Ntx& n) {
    uint32_t page = n.root();
    while (u32(n.bytes, n.item(page, 0)) != 0) page = u32(n.bytes, n.item(page, 0));
    put32(&n.bytes, n.item(page, 0) + 4, 99999);
    put32(&n.bytes, n.item(page, 1) + 4, 2999);
    put32(&n.bytes, n.item(page, 2) + 4, 17);
  });

  CODE4 env;
  Table* table = env.open(dir / "DEEP.DBF");
  ASSERT_NE(table, nullptr);
  Tag* c = table->tag("DEEPC");
  Tag* n = table->tag("DEEPN");
  ASSERT_TRUE(c != nullptr && n != nullptr);
  // Both tags and every record, whatever the passes and runs.
  auto check = [&](size_t budget) {
    std::ostringstream out;
    ProblemList cProblems(out, "DEEPC: ", false), nProblems(out, "DEEPN: ", false);
    std::vector<int> visits(static_cast<size_t>(table->recordCount()) + 1, 0);
    EXPECT_EQ(checkTags(*table, {{c, &cProblems}, {n, &nProblems}},
                        [&](int32_t r) { return ++visits[static_cast<size_t>(r)], 0; }, budget),
              kEngineOk);
    EXPECT_EQ(std::count(visits.begin() + 1, visits.end(), 1), table->recordCount()) << budget;
    cProblems.finish();
    nProblems.finish();
    return out.str();
  };
  const std::string whole = check(kCheckBudget);
  EXPECT_TRUE(contains(whole, "DEEPC: key \"")) << whole;
  EXPECT_TRUE(contains(whole, "for record 99999, which the table does not have")) << whole;
  EXPECT_TRUE(contains(whole, "has two keys")) << whole;
  EXPECT_TRUE(contains(whole, "has no key")) << whole;
  EXPECT_TRUE(contains(whole, "DEEPC: holds 3000 keys for the 3000 records it covers")) << whole;
  EXPECT_FALSE(contains(whole, "DEEPN:")) << whole;
  // Keys and a bit per tag and record.
  const size_t both = static_cast<size_t>(c->keyLength() + n->keyLength()) + 1;
  const size_t longer = static_cast<size_t>(std::max(c->keyLength(), n->keyLength())) + 1;
  // One pass; a pass per tag; runs of a few records, and of one.
  for (size_t budget : {both * 3000, longer * 3000, both * 7, size_t{1}}) {
    EXPECT_EQ(sortedLines(check(budget)), sortedLines(whole)) << budget << " bytes";
  }
  env.close(table);
}

}  // namespace
}  // namespace quillon::testing
