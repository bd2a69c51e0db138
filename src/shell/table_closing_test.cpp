#include "shell/table_closing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/file_system.h"
#include "shell/shell_test_support.h"
#include "xbase/code4.h"
#include "xbase/table.h"

namespace quillon {
namespace {

// An environment with the test table open and one record appended: the
// record is on the disk, its index page still waits in the index's cache.
class TableClosingTest : public testing::ShellTest {
 protected:
  void SetUp() override {
    makeTestTable("TEST.DBF");
    table_ = env_.open(path("TEST.DBF"));
    ASSERT_NE(table_, nullptr);
    ASSERT_EQ(table_->appendStart(), 0);
    table_->field("NAME")->assign("ADAMS");
    ASSERT_EQ(table_->append(), 0);
  }

  // The table as the next start finds it.
  int32_t reopenedRecordCount() {
    CODE4 next;
    Table* t = next.open(path("TEST.DBF"));
    if (t == nullptr) return -1;
    return t->recordCount();
  }

  CODE4 env_;
  Table* table_ = nullptr;
};

TEST_F(TableClosingTest, ClosingOnAFullDiskNamesTheTableAndTheNextOpenRepairsIt) {
  int hookCalls = 0;
  setErrorHook([&hookCalls](CODE4* e, int, const char*, const char*, const char*) {
    ++hookCalls;
    if (e != nullptr) e->setErrorCode(0);
  });
  const std::string tablePath = table_->path();
  std::vector<UnclosedTable> unclosed;
  {
    FaultPlan full;
    full.failWritesAfter(0);
    ScopedFileFaults faults(&full);
    unclosed = closeTables(env_);
  }
  EXPECT_TRUE(env_.tables().empty());
  ASSERT_EQ(unclosed.size(), 1u);
  EXPECT_EQ(unclosed[0].path, tablePath);
  EXPECT_LT(unclosed[0].code, 0);
  // The index page that waited in the cache could not be written.
  EXPECT_NE(unclosed[0].reason.find("TEST1.NTX"), std::string::npos) << unclosed[0].reason;
  EXPECT_EQ(hookCalls, 0) << "nothing is shown while closing";

  // The hook is back for what follows.
  env_.error(-10, "after");
  EXPECT_EQ(hookCalls, 1);

  // Left marked unclean; the next open rebuilds the index and finds the record.
  EXPECT_NE(fileContent(tablePath).at(14), '\0');
  EXPECT_EQ(reopenedRecordCount(), 1);
  CODE4 next;
  Table* t = next.open(path("TEST.DBF"));
  ASSERT_NE(t, nullptr);
  t->select(t->nextTag(nullptr));
  EXPECT_EQ(t->seek("ADAMS"), 0);
}

TEST_F(TableClosingTest, AClosedTableLeavesNothingToReport) {
  EXPECT_TRUE(closeTables(env_).empty());
  EXPECT_TRUE(env_.tables().empty());
  EXPECT_FALSE(isFile(path("TEST.JNL")));
  EXPECT_EQ(fileContent(path("TEST.DBF")).at(14), '\0');
  EXPECT_EQ(reopenedRecordCount(), 1);
}

TEST_F(TableClosingTest, FlushNamesWhatCouldNotBeWrittenAndCanBeRepeated) {
  {
    FaultPlan full;
    full.failWritesAfter(0);
    ScopedFileFaults faults(&full);
    EXPECT_EQ(flushTables(env_), std::vector<std::string>{"TEST"});
    EXPECT_EQ(env_.errorCode(), 0);
  }
  // Space again: the same flush now writes everything, and the close is clean.
  EXPECT_TRUE(flushTables(env_).empty());
  EXPECT_TRUE(closeTables(env_).empty());
  EXPECT_EQ(fileContent(path("TEST.DBF")).at(14), '\0');
}

TEST(UnclosedTablesReport, NamesEachTableWithItsErrorAndSaysTheyAreRepaired) {
  struct Case {
    std::vector<UnclosedTable> tables;
    std::string expected;
  };
  const Case cases[] = {
      {{}, ""},
      {{{"/d/CHCKBK.DBF", -90, "Writing an index: No space left on device"}},
       "quillon: /d/CHCKBK.DBF was not closed cleanly (error -90: Writing an index: No space "
       "left on device)\n"
       "quillon: it is repaired the next time it is opened\n"},
      {{{"/d/A.DBF", -90, ""}, {"/d/B.DBF", -60, "Syncing the table file"}},
       "quillon: /d/A.DBF was not closed cleanly (error -90)\n"
       "quillon: /d/B.DBF was not closed cleanly (error -60: Syncing the table file)\n"
       "quillon: they are repaired the next time they are opened\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(unclosedTablesReport("quillon", c.tables), c.expected);
  }
}

}  // namespace
}  // namespace quillon
