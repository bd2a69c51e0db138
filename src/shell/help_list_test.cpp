/*
 * Runs HelpList against help tables made from outline text or from hand-written rows, and compares
 * both the rendered rows and the state stored in the table. Rows count from 0 in the outline as
 * shown, while records count from 1 in the order written, so the two numbers differ and shift
 * apart as lists open and close. The damaged and oversized outlines are written row by row,
 * because they need keys and levels chosen freely. The last test swaps the files for memory
 * storage in order to make writes fail.
 */
#include "shell/help_list.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/help_test_support.h"
#include "xbase/code4.h"
#include "xbase/engine_result.h"
#include "xbase/memory_storage.h"
#include "xbase/table.h"

namespace quillon {
namespace {

using testing::HelpRow;

// A, the closed list B (B1, B2) and C, as the outline source has them.
constexpr std::string_view kAbc =
    "# A\nText of A.\n"
    "# B\n## B1\nText of B1.\n## B2\nText of B2.\n"
    "# C\nText of C.\n";

class HelpListTest : public testing::HelpTableTest {
 protected:
  // The list works on the table until it is destroyed, so it goes first; env_ is declared before
  // both and outlives them.
  ~HelpListTest() override {
    list_.reset();
    if (table_ != nullptr) env_.close(table_);
  }
  // Does not close a table opened earlier; a test that opens a second one must close the first, as
  // reopen does.
  HelpList& open(const std::string& file) {
    table_ = env_.open(file);
    EXPECT_NE(table_, nullptr);
    list_ = std::make_unique<HelpList>(table_);
    return *list_;
  }
  std::vector<std::string> rows() {
    std::vector<std::string> out;
    // Each text is copied into a string here, since rowText reuses one buffer for all rows.
    for (int32_t r = 0; r < list_->rowCount(); ++r) out.push_back(list_->rowText(r));
    return out;
  }
  void reopen(const std::string& file) {
    list_.reset();
    env_.close(table_);
    open(file);
  }

  CODE4 env_;
  Table* table_ = nullptr;
  std::unique_ptr<HelpList> list_;
};

using Rows = std::vector<std::string>;

TEST_F(HelpListTest, MarkersAndOpeningAList) {
  // The records are A 1, B 2, B1 3, B2 4 and C 5.
  const std::string file = writeHelpSource(kAbc);
  HelpList& list = open(file);
  EXPECT_EQ(rows(), (Rows{"<*> A", "[+] B", "<*> C"}));
  // The build in the constructor has already set the flag.
  EXPECT_TRUE(list.takeChanged());
  EXPECT_FALSE(list.takeChanged()) << "asking clears the flag";
  EXPECT_EQ(list.currentRow(), -1);
  EXPECT_STREQ(list.statusText(), "use '+' to expand, '-' to collapse, <enter> to select");
  EXPECT_TRUE(list.wantsNotice(listnotice::Chosen));
  EXPECT_FALSE(list.wantsNotice(listnotice::Moved));

  // Row 1 is B, stored as record 2. The first letter of storedState is the open mark, the second
  // the current mark.
  list.SetOpen(1, true);
  EXPECT_EQ(rows(), (Rows{"<*> A", "[-] B", "  <*> B1", "  <*> B2", "<*> C"}));
  EXPECT_TRUE(list.takeChanged());
  EXPECT_EQ(storedState(file, 2).substr(0, 1), "T") << "written at once";

  // Topics are not opened; "-" closes; Enter toggles.
  list.SetOpen(0, true);
  EXPECT_EQ(storedState(file, 1).substr(0, 1), "F");
  list.SetOpen(1, false);
  EXPECT_EQ(rows(), (Rows{"<*> A", "[+] B", "<*> C"}));
  list.ToggleOpen(1);
  EXPECT_EQ(list.rowCount(), 5);
  list.ToggleOpen(1);
  EXPECT_EQ(list.rowCount(), 3);

  EXPECT_TRUE(list.IsTopic(0));
  EXPECT_FALSE(list.IsTopic(1));
  EXPECT_FALSE(list.IsTopic(3)) << "beyond the rows";
  EXPECT_EQ(list.rowText(7), std::string()) << "a row that cannot be loaded is empty";
  ASSERT_TRUE(list.LoadTopic(2));
  EXPECT_EQ(list.cursor().Header(), "C");
  EXPECT_EQ(list.cursor().Text(), "Text of C.");
  EXPECT_FALSE(list.LoadTopic(1)) << "a list has no page";
}

TEST_F(HelpListTest, TheCurrentRowSurvivesAReopen) {
  const std::string file = writeHelpSource(kAbc);
  HelpList& list = open(file);
  list.SetOpen(1, true);
  // With B open the rows are A, B, B1, B2, C, so C is row 4 and record 5.
  list.SetCurrent(4);  // C
  EXPECT_EQ(storedState(file, 5), "FT");
  reopen(file);
  // Row 4 also shows that B came back open; with B closed, C would be row 2.
  EXPECT_EQ(list_->currentRow(), 4);
  EXPECT_EQ(list_->rowText(4), std::string("<*> C"));

  list_->SetCurrent(2);  // B1
  EXPECT_EQ(storedState(file, 5), "FF") << "the old current row is cleared";
  EXPECT_EQ(storedState(file, 3), "FT");
  list_->SetOpen(1, false);
  // Closing rebuilds the rows, and only rows that are shown are examined for the mark. Record 3
  // keeps its mark in the table, as the last check confirms.
  EXPECT_EQ(list_->currentRow(), -1) << "B1 is hidden in the closed list";
  list_->SetCurrent(-1);
  list_->SetCurrent(9);
  EXPECT_EQ(storedState(file, 3), "FT") << "no row: nothing changes";
}

TEST_F(HelpListTest, DamagedOutlinesShowWhatMakesSense) {
  struct Case {
    const char* name;
    std::vector<HelpRow> table;
    Rows expected;
  };
  const std::string longHeader(30, 'H');
  // In the ring, building R2 has CONTENTS and R1 on the path, so the row leading back to R1 is
  // listed but not entered. NONEX is there to catch a seek for NONE that matches only the
  // beginning of a key. The single blank as list key makes a list whose key trims to nothing.
  // Level 36 leaves 79 - 72 - 4 = 3 characters of "Deep", while level 19 fits its whole header in
  // 38 + 4 + 30 = 72.
  std::vector<Case> cases = {
      {"a list that names itself",
       {{"CONTENTS", 0, "Self", "CONTENTS", "", true}, {"CONTENTS", 0, "After", "", "t"}},
       {"[-] Self", "<*> After"}},
      {"a ring of two lists",
       {{"CONTENTS", 0, "Ring", "R1", "", true},
        {"R1", 1, "To R2", "R2", "", true},
        {"R2", 1, "Back to R1", "R1", "", true},
        {"CONTENTS", 0, "After", "", "t"}},
       {"[-] Ring", "  [-] To R2", "  [-] Back to R1", "<*> After"}},
      {"an open list whose rows are missing",
       {{"CONTENTS", 0, "Empty", "NONE", "", true},
        {"CONTENTS", 0, "After", "", "t"},
        {"NONEX", 1, "Other key", "", "t"}},
       {"[-] Empty", "<*> After"}},
      {"a list without a list key",
       {{"CONTENTS", 0, "Keyless", " ", "", true}, {"CONTENTS", 0, "After", "", "t"}},
       {"[-] Keyless", "<*> After"}},
      {"levels out of range",
       {{"CONTENTS", 36, "Deep", "", "t"},
        {"CONTENTS", 37, "Too deep", "", "t"},
        {"CONTENTS", -5, "Negative", "", "t"},
        {"CONTENTS", 19, longHeader, "", "t"}},
       {std::string(72, ' ') + "<*> Dee", "", "<*> Negative",
        std::string(38, ' ') + "<*> " + longHeader}},
      {"no CONTENTS", {{"OTHER", 0, "Elsewhere", "", "t"}}, {}},
  };
  for (const Case& c : cases) {
    // The position in the array gives each case its own file: H0.DBF, H1.DBF and so on.
    const std::string file = writeHelpRows(c.table, std::string("H") + std::to_string(&c - &cases[0]) + ".DBF");
    open(file);
    Rows got = rows();
    for (std::string& r : got) r = r.substr(0, 80);
    EXPECT_EQ(got, c.expected) << c.name;
    list_.reset();
    env_.close(table_);
    // Tells the destructor that this table is already closed.
    table_ = nullptr;
  }
}

TEST_F(HelpListTest, AChainAThousandListsDeepIsBuiltWithoutRecursion) {
  std::vector<HelpRow> chain;
  for (int i = 0; i < 1000; ++i) {
    const std::string key = i == 0 ? "CONTENTS" : "K" + std::to_string(i);
    // Each list holds one row that opens the next. The level wraps at 30 to stay below 37, where
    // rows turn empty.
    chain.push_back({key, i % 30, "Level " + std::to_string(i), "K" + std::to_string(i + 1), "", true});
  }
  chain.push_back({"K1000", 0, "Bottom", "", "the end"});
  // Reached only after the build has come back up through all 1000 open lists, in a single call of
  // advance.
  chain.push_back({"CONTENTS", 0, "Top again", "", "t"});
  open(writeHelpRows(chain));
  // 1000 list rows, the bottom topic and the last row of CONTENTS.
  ASSERT_EQ(list_->rowCount(), 1002);
  EXPECT_EQ(list_->rowText(1000), std::string("<*> Bottom"));
  EXPECT_EQ(list_->rowText(1001), std::string("<*> Top again"));
}

// Both rows of a list open the same next list. That is no ring, because a finished sibling is no
// longer on the path, so each list is entered again every time. Unlimited, the 20 levels would
// give 2 + 4 + ... + 1048576 = 2097150 rows.
TEST_F(HelpListTest, AnOutlineThatDoublesAtEachLevelStopsAtTheRowLimit) {
  std::vector<HelpRow> rowsIn;
  for (int i = 0; i < 20; ++i) {
    const std::string key = i == 0 ? "CONTENTS" : "D" + std::to_string(i);
    const std::string next = "D" + std::to_string(i + 1);
    rowsIn.push_back({key, 0, "Left", next, "", true});
    rowsIn.push_back({key, 0, "Right", next, "", true});
  }
  const auto start = std::chrono::steady_clock::now();
  open(writeHelpRows(rowsIn));
  EXPECT_EQ(list_->rowCount(), HelpList::kMaxRows);
  // A generous bound: it fails if the build goes on walking long after the row limit.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

TEST_F(HelpListTest, WithoutTheKeyTagTheOutlineIsEmpty) {
  const std::string file = writeHelpSource(kAbc);
  // Removes the index group and leaves the table, so the table still opens but has no key tag.
  std::filesystem::remove(path("HELP.CGP"));
  HelpList& list = open(file);
  EXPECT_EQ(list.rowCount(), 0);
  EXPECT_EQ(list.Rebuild(), kNoTag);
  // The failed build sets the flag too, so that a window showing older rows is redrawn.
  EXPECT_TRUE(list.takeChanged());
  EXPECT_FALSE(list.GoToRow(0));
}

// The state of the outline when its table cannot be written: the table is
// in memory storage, read-only or failing its writes.
TEST_F(HelpListTest, StateThatCannotBeWrittenIsKeptForTheSessionWithoutAMessage) {
  std::vector<HelpSourceItem> items;
  ASSERT_TRUE(parseHelpSource(kAbc, &items, nullptr));
  // The two faults take different paths: a read-only table is never written to, while the other is
  // tried once and then given up.
  for (const char* fault : {"read-only", "failing writes"}) {
    MemoryStorage storage;
    {
      // The inner block ends this environment before the bytes are copied for the later
      // comparison.
      CODE4 maker(storage);
      ASSERT_EQ(writeHelpTable(maker, "HELP.DBF", items), 0);
    }
    const std::string before = storage.read("HELP.DBF");
    int hookCalls = 0;
    // As the program's hook: errors count when they are to be shown.
    setErrorHook([&](CODE4* env, int code, const char* d1, const char*, const char*) {
      // Silences errors raised while display is off, so a call is counted only if the list forgot
      // to switch it off.
      if (env != nullptr && env->errorDisplayOff()) return;
      ++hookCalls;
      ADD_FAILURE() << code << " " << (d1 ? d1 : "");
    });
    const bool readOnly = std::string(fault) == "read-only";
    if (readOnly) {
      for (auto& [name, node] : storage.nodes()) node->readOnly = true;
    }
    CODE4 env(storage);
    Table* table = env.open("HELP.DBF");
    ASSERT_NE(table, nullptr) << fault;
    // Set after the open, so that only the list's own writes meet the fault.
    if (!readOnly) storage.failWritesAfter(0);
    {
      HelpList list(table);
      // A table that fails its writes looks writable until the first attempt, so the list starts
      // out writing.
      EXPECT_EQ(list.writesState(), !readOnly) << fault;
      list.SetOpen(1, true);
      EXPECT_EQ(list.rowCount(), 5) << fault << ": the list opens all the same";
      EXPECT_EQ(std::string(list.rowText(1)), "[-] B") << fault;
      EXPECT_FALSE(list.writesState()) << fault;
      // Row 3 is B2, which disappears when B is closed and returns when it is opened again.
      list.SetCurrent(3);
      list.ToggleOpen(1);
      EXPECT_EQ(list.rowCount(), 3) << fault;
      list.ToggleOpen(1);
      // The table never received this mark, so the rebuild can only have found it in the state
      // kept in memory.
      EXPECT_EQ(list.currentRow(), 3) << fault << ": the current row is remembered here";
      list.SetCurrent(0);
      EXPECT_EQ(hookCalls, 0) << fault << ": no engine error shown for the outline's state";
    }
    // Ends the failures before the close, so a change still waiting to be written would reach the
    // storage and show up in the comparison.
    storage.failWritesAfter(-1);
    env.close(table);
    // The first 32 bytes are left out; everything after them, the records included, must be as it
    // was.
    EXPECT_EQ(storage.read("HELP.DBF").substr(32), before.substr(32)) << fault;
    // The hook refers to hookCalls, which ends with this pass of the loop.
    setErrorHook(nullptr);
  }
}

}  // namespace
}  // namespace quillon
