/*
 * Drives ChooseAccount from end to end: a test writes a profile, queues keys, makes the call, and
 * then looks at the result, the identifier and the engine's open tables. The keys must be queued
 * first because the dialog or message box runs inside the call. The test and the code it calls use
 * the same engine, so an empty table list afterwards shows that the table was closed.
 */
#include "apps/checkbook/account_selection.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "apps/checkbook/checkbook_test_support.h"
#include "tui/modal_dialog.h"

namespace quillon {
namespace {

class AccountSelectionTest : public testing::CheckbookTest {
 protected:
  int16_t choose(std::string* id) {
    return ChooseAccount(&screen_, browseEnvironment(), "CHCKBK", id);
  }
  static std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  Screen screen_;
};

TEST_F(AccountSelectionTest, WithoutAccountsInTheProfileNothingIsOpened) {
  // A missing entry and an empty value must end the same way.
  for (const char* lines : {"", "ACCOUNTS=\r\n"}) {
    SCOPED_TRACE(lines);
    writeProfile(lines);
    snapshots_.snapshots.clear();
    keys_.push(key::Enter);
    std::string id = "unchanged";
    EXPECT_EQ(choose(&id), -1);
    EXPECT_TRUE(shown("Missing \"ACCOUNTS\" in profile"));
    EXPECT_EQ(id, "unchanged");
    EXPECT_TRUE(env_.tables().empty());
  }
}

TEST_F(AccountSelectionTest, AMissingTableIsCreatedAndClosedAfterwards) {
  writeProfile("ACCOUNTS=" + pathOf("ACCOUNTS.DBF") + "\r\n");
  keys_.type("cash");
  keys_.push(key::alt('s'));
  std::string id;
  EXPECT_EQ(choose(&id), cmd::Ok);
  // The name was typed in lower case; the identifier field turns it into capitals.
  EXPECT_EQ(id, "CASH");
  EXPECT_TRUE(env_.tables().empty());
  Table* t = env_.open(pathOf("ACCOUNTS.DBF"));
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->fieldCount(), 2);
  EXPECT_EQ(t->field(1)->name(), "ACCOUNT_ID");
  EXPECT_EQ(t->field(1)->length(), 12);
  EXPECT_EQ(t->field(2)->name(), "ACCNT_DESC");
  EXPECT_EQ(t->field(2)->length(), 40);
  EXPECT_TRUE(t->indexes().empty());
  // The stored value is padded to the 12 characters of the column, while the identifier handed
  // back above is trimmed.
  EXPECT_EQ(column(t, 1, 1), "CASH        ");
}

TEST_F(AccountSelectionTest, CancelAnswersThreeAndLeavesTheIdentifier) {
  createAccounts({{"BANK", ""}});
  // A table still open from the setup would make the check for an empty table list below fail.
  env_.release();
  writeProfile("ACCOUNTS=" + pathOf("ACCOUNTS.DBF") + "\r\n");
  keys_.push(key::Esc);
  std::string id = "before";
  EXPECT_EQ(choose(&id), cmd::Cancel);
  EXPECT_EQ(id, "before");
  EXPECT_TRUE(env_.tables().empty());
}

TEST_F(AccountSelectionTest, ATableThatCanBeNeitherOpenedNorCreatedIsReported) {
  // A file that is no table is left as it is, not replaced by an empty one.
  const std::string damaged = pathOf("DAMAGED.DBF");
  // The temporary stream is closed at the end of this statement, so the text is in the file before
  // the call reads it.
  std::ofstream(damaged, std::ios::binary) << "not a table at all, but someone's data";
  // In the first case the folder is missing, so the create fails too; in the second the file
  // exists, and the safety setting stops the create from replacing it.
  for (const std::string& path : {pathOf("missing/ACCOUNTS.DBF"), damaged}) {
    SCOPED_TRACE(path);
    writeProfile("ACCOUNTS=" + path + "\r\n");
    snapshots_.snapshots.clear();
    keys_.push(key::Enter);
    // Both settings start as the opposite of what the call uses while it creates the table, so a
    // forgotten restore would show in the checks below.
    env_.setOpenErrors(true);
    env_.setSafety(false);
    std::string id;
    EXPECT_EQ(choose(&id), -1);
    EXPECT_TRUE(shown("Could not open or create file"));
    EXPECT_TRUE(shown(path.substr(path.size() - 20)));  // the title
    // The engine's settings are back as they were.
    EXPECT_TRUE(env_.openErrors());
    EXPECT_FALSE(env_.safety());
    // Clears the error code left by the failure, so that the next case starts without it.
    env_.setErrorCode(0);
  }
  EXPECT_EQ(contents(damaged), "not a table at all, but someone's data");
}

}  // namespace
}  // namespace quillon
