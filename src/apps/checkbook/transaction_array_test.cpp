#include "apps/checkbook/transaction_array.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/checkbook/checkbook_test_support.h"
#include "platform/clock.h"
#include "tui/modal_dialog.h"

namespace quillon {
namespace {

class TransactionArrayTest : public testing::CheckbookTest {
 protected:
  TransactionArrayTest() { setTodayOverride("20240513"); }
  ~TransactionArrayTest() override { setTodayOverride(""); }

  // The list on table t showing account.
  std::unique_ptr<TransactionArray> listOn(Table* t, const char* account) {
    auto list = std::make_unique<TransactionArray>(&screen_, &work_, t);
    if (account != nullptr) list->selectAccount(account);
    return list;
  }
  std::string status(TransactionArray& list) { return list.statusText(); }

  Screen screen_;
  AccountTrans work_;
};

TEST_F(TransactionArrayTest, ASingleDecreaseShowsInBothTotals) {
  Table* t = createTransactions();
  ASSERT_NE(t, nullptr);
  ASSERT_GT(addTrans(t, {"BANK", '-', "25.00"}), 0);
  auto list = listOn(t, "BANK");
  EXPECT_EQ(list->rowCount(), 1);
  EXPECT_EQ(status(*list), "Account:    -25.00  Selected:    -25.00");
}

TEST_F(TransactionArrayTest, TotalsCountSignedAmountsOfTheAccount) {
  Table* t = createTransactions();
  ASSERT_NE(t, nullptr);
  for (const testing::TransSpec& s : std::vector<testing::TransSpec>{
           {"BANK", '+', "100.00"},
           {"CASH", '+', "7.00"},
           {"BANK", '-', "25.00"},
           {"BANK", '+', "50.00", "", /*voided=*/true},
           {"BANK", '-', "10.00", "", false, /*amended=*/true},
           {"BANKING", '+', "1000.00"},  // an identifier that begins like it
       }) {
    ASSERT_GT(addTrans(t, s), 0);
  }
  auto list = listOn(t, "BANK");
  // Voided and amended transactions are listed and count 0.
  EXPECT_EQ(list->rowCount(), 4);
  EXPECT_DOUBLE_EQ(list->accountTotal(), 75.00);
  EXPECT_DOUBLE_EQ(list->selectedTotal(), 75.00);
  EXPECT_EQ(status(*list), "Account:     75.00  Selected:     75.00");

  // The account total does not follow a narrower query.
  ASSERT_EQ(list->setQuery("ACCOUNT_ID=\"BANK        \" .AND. AMOUNT > 60", true), 0);
  EXPECT_EQ(list->rowCount(), 1);
  EXPECT_DOUBLE_EQ(list->accountTotal(), 75.00);
  EXPECT_DOUBLE_EQ(list->selectedTotal(), 100.00);

  ASSERT_TRUE(list->selectAccount("cash"));
  EXPECT_EQ(list->selectedAccount(), "CASH");
  EXPECT_EQ(status(*list), "Account:      7.00  Selected:      7.00");
}

TEST_F(TransactionArrayTest, WithoutTheAccountTagTheAccountTotalIsZero) {
  Table* t = createTransactions({"CHCKB4"});
  ASSERT_NE(t, nullptr);
  ASSERT_GT(addTrans(t, {"BANK", '+', "5.00"}), 0);
  auto list = listOn(t, "BANK");
  EXPECT_EQ(status(*list), "Account:      0.00  Selected:      5.00");
}

TEST_F(TransactionArrayTest, RowsStartWithTheMarkerColour) {
  Table* t = createTransactions();
  ASSERT_NE(t, nullptr);
  struct Case {
    bool voided, amended;
    char marker;
  };
  const Case cases[] = {{false, false, 7}, {true, false, 3}, {false, true, 5}, {true, true, 3}};
  for (const Case& c : cases) {
    ASSERT_GT(addTrans(t, {"BANK", '+', "1.00", "", c.voided, c.amended}), 0);
  }
  auto list = listOn(t, "BANK");
  list->setSortTag(nullptr, true);  // record order: the cases' order
  ASSERT_EQ(list->rowCount(), 4);
  for (int32_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list->rowText(i)[0], cases[i].marker);
  }
  // Default columns: date through its template, document, type, amount.
  EXPECT_STREQ(list->rowText(0) + 1, "2024/05/13              +      1.00");
}

TEST_F(TransactionArrayTest, DeleteVoidsAndUnvoids) {
  Table* t = createTransactions();
  ASSERT_NE(t, nullptr);
  const int32_t n = addTrans(t, {"BANK", '-', "25.00"});
  ASSERT_GT(addTrans(t, {"BANK", '+', "40.00"}), 0);
  auto list = listOn(t, "BANK");
  list->setSortTag(nullptr, true);
  ASSERT_EQ(list->rowCount(), 2);
  // A save that writes stamps the new day.
  setTodayOverride("20240601");

  struct Step {
    std::vector<int16_t> answer;
    const char* question;
    const char* voided;   // the column afterwards
    const char* updated;  // DATEUPDT afterwards
    const char* status;
  };
  const Step steps[] = {
      // No (focused first) changes nothing and writes nothing.
      {{key::Enter}, "Void the selected transaction?", "F", "20240513",
       "Account:     15.00  Selected:     15.00"},
      {{'y', key::Enter}, "Void the selected transaction?", "T", "20240601",
       "Account:     40.00  Selected:     40.00"},
      {{key::Enter}, "Un-void the selected transaction?", "T", "20240601",
       "Account:     40.00  Selected:     40.00"},
      {{'y', key::Enter}, "Un-void the selected transaction?", "F", "20240601",
       "Account:     15.00  Selected:     15.00"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.question + std::string(" ") + s.voided);
    snapshots_.snapshots.clear();
    for (int16_t k : s.answer) keys_.push(k);
    EXPECT_TRUE(list->deleteRow(0));
    EXPECT_TRUE(shown(s.question));
    EXPECT_TRUE(shown("Are you sure"));
    EXPECT_EQ(column(t, n, AccountTrans::kVoided), s.voided);
    EXPECT_EQ(column(t, n, 3), s.updated);
    EXPECT_EQ(status(*list), s.status);
    // Voided or not, the transaction stays in the list and the table.
    EXPECT_EQ(list->rowCount(), 2);
    EXPECT_EQ(t->recordCount(), 2);
  }
  EXPECT_FALSE(list->deleteRow(2));  // no such row: nothing asked
  EXPECT_FALSE(list->deleteRow(-1));
}

TEST_F(TransactionArrayTest, ABlankAccountIsGivenTheSelectedOne) {
  Table* t = createTransactions();
  ASSERT_NE(t, nullptr);
  const int32_t blank = addTrans(t, {"", '+', "3.00"});
  ASSERT_GT(addTrans(t, {"CASH", '+', "1.00"}), 0);
  auto list = listOn(t, nullptr);
  // Without an account nothing is repaired.
  EXPECT_EQ(TrimmedText(column(t, blank, AccountTrans::kAccountId)), "");
  ASSERT_TRUE(list->selectAccount("BANK", false));
  list->clearQuery(true);  // every record passes through accumulate
  EXPECT_EQ(column(t, blank, AccountTrans::kAccountId), "BANK        ");
  EXPECT_EQ(column(t, 2, AccountTrans::kAccountId), "CASH        ");
  ASSERT_TRUE(list->selectAccount("CASH"));
  ASSERT_TRUE(list->selectAccount("BANK"));
  EXPECT_EQ(list->rowCount(), 1);
  EXPECT_DOUBLE_EQ(list->accountTotal(), 3.00);
}

TEST_F(TransactionArrayTest, NewIsRefusedUntilAnAccountIsSelected) {
  Table* t = createTransactions();
  ASSERT_NE(t, nullptr);
  auto list = listOn(t, nullptr);
  keys_.push(key::Enter);
  EXPECT_EQ(list->appendRecord(), -1);
  EXPECT_TRUE(shown("You cannot add records until an account is selected"));
  EXPECT_TRUE(shown("New Trans"));
  EXPECT_FALSE(shown("GetTempObject() error"));
  EXPECT_FALSE(shown("New Transaction"));
  EXPECT_EQ(t->recordCount(), 0);
}

TEST_F(TransactionArrayTest, NewTransactionThroughItsDialog) {
  Table* t = createTransactions();
  ASSERT_NE(t, nullptr);
  auto list = listOn(t, "BANK");
  // Date, type list, document, amount: the amount first left at 0.
  keys_.push(key::Tab);
  keys_.push(key::Tab);
  keys_.type("chk12");
  keys_.push(key::alt('a'));
  keys_.push(key::Enter);  // "Amount must be greater than 0.00"
  keys_.type("2500");      // the focus is back on the amount
  keys_.push(key::Tab);
  keys_.type("rent");
  keys_.push(key::alt('a'));
  EXPECT_EQ(list->appendRecord(), 0);
  EXPECT_TRUE(shown("New Transaction"));
  EXPECT_TRUE(shown("Amount must be greater than 0.00"));
  ASSERT_EQ(t->recordCount(), 1);
  EXPECT_EQ(column(t, 1, AccountTrans::kAccountId), "BANK        ");
  EXPECT_EQ(column(t, 1, AccountTrans::kTransType), "-");  // preselected
  EXPECT_EQ(column(t, 1, AccountTrans::kAmount), "   25.00");
  EXPECT_EQ(column(t, 1, AccountTrans::kDocumentId), "CHK0000012");
  EXPECT_EQ(column(t, 1, AccountTrans::kUserCode), "RENT      ");
  EXPECT_EQ(column(t, 1, AccountTrans::kTransDate), "20240513");
  EXPECT_EQ(column(t, 1, AccountTrans::kVoided), "F");
  EXPECT_EQ(list->rowCount(), 1);
  EXPECT_EQ(status(*list), "Account:    -25.00  Selected:    -25.00");

  // An increase: Up in the type list selects it.
  keys_.push(key::Tab);
  keys_.push(key::Up);
  keys_.push(key::Tab);
  keys_.push(key::Tab);
  keys_.type("4000");
  keys_.push(key::alt('a'));
  EXPECT_GE(list->appendRecord(), 0);
  ASSERT_EQ(t->recordCount(), 2);
  EXPECT_EQ(column(t, 2, AccountTrans::kTransType), "+");
  EXPECT_EQ(status(*list), "Account:     15.00  Selected:     15.00");
}

TEST_F(TransactionArrayTest, ADateThatIsNotOfTheCalendarIsRefusedOverTheDialog) {
  Table* t = createTransactions();
  ASSERT_NE(t, nullptr);
  setTodayOverride("20240513");
  auto list = listOn(t, "BANK");
  for (const char* date : {"20260231", "20261313", "20261339"}) {
    SCOPED_TRACE(date);
    snapshots_.snapshots.clear();
    // The cursor starts in the date entry; its last digit moves on to the
    // type list, and the amount is two controls further on.
    keys_.type(date);
    keys_.push(key::Tab);
    keys_.push(key::Tab);
    keys_.type("2500");
    keys_.push(key::alt('a'));
    keys_.push(key::Enter);  // the refusal
    keys_.push(key::Esc);
    EXPECT_EQ(list->appendRecord(), -1);
    const std::string shownDate =
        std::string(date, 4) + "/" + std::string(date + 4, 2) + "/" + std::string(date + 6, 2);
    EXPECT_TRUE(shown(shownDate + " is not a valid date"));
    // The dialog stays open on the typed date, behind the message and after it.
    ASSERT_FALSE(snapshots_.snapshots.empty());
    const DisplaySnapshot& last = snapshots_.snapshots.back();
    EXPECT_TRUE(last.contains("New Transaction"));
    EXPECT_TRUE(last.contains(shownDate));
    EXPECT_FALSE(last.contains("is not a valid date"));
    EXPECT_EQ(t->recordCount(), 0) << "nothing appended";
  }

  // Corrected in the same dialog, the transaction goes in with that date.
  keys_.type("20260231");
  keys_.push(key::Tab);
  keys_.push(key::Tab);
  keys_.type("2500");
  keys_.push(key::alt('a'));
  keys_.push(key::Enter);
  keys_.push(key::Home);
  keys_.type("20260228");
  keys_.push(key::alt('a'));
  EXPECT_EQ(list->appendRecord(), 0);
  ASSERT_EQ(t->recordCount(), 1);
  EXPECT_EQ(column(t, 1, AccountTrans::kTransDate), "20260228");

  // The update dialog refuses the same way and the stored date stays.
  keys_.type("20261339");
  keys_.push(key::alt('u'));
  keys_.push(key::Enter);
  keys_.push(key::Esc);
  EXPECT_FALSE(list->editRow(0));
  EXPECT_TRUE(shown("2026/13/39 is not a valid date"));
  EXPECT_EQ(column(t, 1, AccountTrans::kTransDate), "20260228");
}

TEST_F(TransactionArrayTest, UpdateDialogShowsTheHistoryAndTheType) {
  Table* t = createTransactions();
  ASSERT_NE(t, nullptr);
  ASSERT_GT(addTrans(t, {"BANK", '+', "10.00", "", false, true}), 0);
  auto list = listOn(t, "BANK");
  // The type list holds Increase; the amount is three controls on.
  for (int i = 0; i < 3; ++i) keys_.push(key::Tab);
  keys_.type("2");  // 10.002 does not fit: 100.02
  keys_.push(key::alt('u'));
  EXPECT_TRUE(list->editRow(0));
  EXPECT_TRUE(shown("View/Update Transaction"));
  EXPECT_TRUE(shown("Created: 2024/05/13"));
  EXPECT_TRUE(shown("Updated: 2024/05/13"));
  EXPECT_TRUE(shown(" Voided: False"));
  EXPECT_TRUE(shown("Amended: True"));
  EXPECT_EQ(column(t, 1, AccountTrans::kTransType), "+");
  EXPECT_EQ(column(t, 1, AccountTrans::kAmount), "  100.02");
}

TEST_F(TransactionArrayTest, ATypeTheListDoesNotOfferIsKeptUntilOneIsChosen) {
  struct Case {
    char stored;
    std::vector<int16_t> keys;
    const char* type;     // TRANS_TYPE afterwards
    const char* updated;  // DATEUPDT afterwards
  };
  const Case cases[] = {
      // Confirmed unchanged: nothing is written.
      {' ', {key::alt('u')}, " ", "20240513"},
      {'X', {key::alt('u')}, "X", "20240513"},
      // A type chosen in the list is stored, Increase as well as Decrease.
      {'X', {key::Tab, key::Down, key::alt('u')}, "-", "20240601"},
      {'X', {key::Tab, key::Down, key::Up, key::alt('u')}, "+", "20240601"},
      // Enter on the list, with nothing chosen, only moves on.
      {'X', {key::Tab, key::Enter, key::alt('u')}, "X", "20240513"},
  };
  Table* t = createTransactions();
  ASSERT_NE(t, nullptr);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.stored) + " " + c.type);
    // One account per case, holding only its transaction.
    const std::string account = "A" + std::to_string(++n);
    setTodayOverride("20240513");
    const int32_t record = addTrans(t, {account.c_str(), c.stored, "10.00"});
    ASSERT_GT(record, 0);
    auto list = listOn(t, account.c_str());
    setTodayOverride("20240601");
    for (int16_t k : c.keys) keys_.push(k);
    list->editRow(0);
    EXPECT_EQ(column(t, record, AccountTrans::kTransType), c.type);
    EXPECT_EQ(column(t, record, 3), c.updated);
  }
}

TEST_F(TransactionArrayTest, TheTypeListHighlightsOnlyTheStoredType) {
  struct Case {
    char stored;
    const char* highlighted;  // null: neither item
  };
  const Case cases[] = {{'+', "Increase"}, {'-', "Decrease"}, {'X', nullptr}, {' ', nullptr}};
  Table* t = createTransactions();
  ASSERT_NE(t, nullptr);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.stored));
    const std::string account = "A" + std::to_string(++n);
    ASSERT_GT(addTrans(t, {account.c_str(), c.stored, "10.00"}), 0);
    auto list = listOn(t, account.c_str());
    snapshots_.snapshots.clear();
    keys_.push(key::Esc);
    list->editRow(0);
    ASSERT_FALSE(snapshots_.snapshots.empty());
    const DisplaySnapshot& shown = snapshots_.snapshots.front();
    ASSERT_TRUE(shown.contains("View/Update Transaction"));
    for (const char* item : {"Increase", "Decrease"}) {
      int row = 0, col = 0;
      ASSERT_TRUE(shown.find(item, row, col)) << item;
      const bool lit = c.highlighted != nullptr && std::string(item) == c.highlighted;
      EXPECT_EQ(shown.attributes[static_cast<size_t>(row)][static_cast<size_t>(col)],
                lit ? attr::LightBlue : attr::LightGrey)
          << item;
    }
  }
}

TEST_F(TransactionArrayTest, UndoPutsTheTypeBackToo) {
  Table* t = createTransactions();
  ASSERT_NE(t, nullptr);
  ASSERT_GT(addTrans(t, {"BANK", '+', "10.00"}), 0);
  auto list = listOn(t, "BANK");
  // Decrease in the type list, Undo, then Update: nothing has changed.
  keys_.push(key::Tab);
  keys_.push(key::Down);
  keys_.push(key::alt('n'));
  keys_.push(key::alt('u'));
  list->editRow(0);
  EXPECT_EQ(column(t, 1, AccountTrans::kTransType), "+");
  EXPECT_EQ(list->accountTotal(), 10.00);
}

}  // namespace
}  // namespace quillon
