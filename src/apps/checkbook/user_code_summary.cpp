/*
 * Sums one account's transactions by user code and shows the sums in a modal list window.
 * BuildUserCodeSummary walks the table along the USER_CODE tag and hands each matching record's
 * code and signed amount to add, which relies on that order to keep equal codes together.
 * RunUserCodeSummary either reports why there is nothing to show or passes the filled summary to
 * the list window, which then asks it for its text row by row.
 */
#include "apps/checkbook/user_code_summary.h"

#include <cstdio>
#include <memory>
#include <new>

#include "apps/checkbook/account.h"
#include "apps/checkbook/account_trans.h"
#include "tables/list_dialog.h"
#include "tui/list_msg.h"
#include "tui/message_box.h"
#include "xbase/code4.h"
#include "xbase/engine_result.h"
#include "xbase/table.h"

namespace quillon {

namespace {

constexpr int kCodeWidth = 10;
constexpr int16_t kSummaryRows = 20;
constexpr int16_t kSummaryColumns = 40;

}  // namespace

bool UserCodeSummary::isA(std::string_view name) const {
  return name == "UserCodeSummary" || ListSource::isA(name);
}

// The text lives in line_, which statusText overwrites as well, so the pointer holds only until
// the next call of either.
const char* UserCodeSummary::rowText(int32_t index) {
  if (index < 0 || index >= rowCount()) return nullptr;
  const Group& g = groups_[static_cast<size_t>(index)];
  char text[64];
  std::snprintf(text, sizeof text, "%-*.*s  %9.2lf", kCodeWidth, kCodeWidth, g.code.c_str(),
                g.total);
  line_ = text;
  return line_.c_str();
}

const char* UserCodeSummary::statusText() {
  char text[32];
  std::snprintf(text, sizeof text, "Total: %9.2lf", grandTotal());
  line_ = text;
  return line_.c_str();
}

// Reading the flag clears it, so one change is reported once; it starts out true, which makes the
// first call report a change too.
bool UserCodeSummary::takeChanged() {
  const bool was = changed_;
  changed_ = false;
  return was;
}

bool UserCodeSummary::wantsNotice(uint8_t kind) const { return kind == listnotice::Chosen; }

// Only the last group is compared: the codes A, B, A would make three groups, so equal codes must
// arrive one after another.
void UserCodeSummary::add(std::string_view code, double amount) {
  if (!groups_.empty() && groups_.back().code == code) {
    groups_.back().total += amount;
  } else {
    groups_.push_back({std::string(code), amount});
  }
  changed_ = true;
}

double UserCodeSummary::grandTotal() const {
  double total = 0;
  for (const Group& g : groups_) total += g.total;
  return total;
}

int BuildUserCodeSummary(Table& table, std::string_view account, UserCodeSummary& summary) {
  Tag* byCode = table.tag(AccountTrans::TagName(table.alias(), AccountTrans::kUserCode));
  if (byCode == nullptr) return kNoTag;
  Tag* selected = table.selected();
  table.select(byCode);
  const Field* accountColumn = table.field(AccountTrans::kAccountId);
  AccountTrans scratch;
  for (int rc = table.top(); rc == kEngineOk; rc = table.skip(1)) {
    // The account is compared on the column first: most records belong to
    // other accounts and need not be read whole.
    if (accountColumn != nullptr && TrimmedText(accountColumn->text()) != account) continue;
    // The whole record is checked again because the test above is skipped when the table has no
    // account column.
    if (scratch.Attach(&table) != 0 || scratch.AccountId() != account) continue;
    summary.add(std::string_view(scratch.userCode.Bytes(),
                                 static_cast<size_t>(scratch.userCode.Length())),
                scratch.SignedAmount());
  }
  // The walk ends on a result other than kEngineOk; clearing it keeps the end of the table from
  // looking like an error later.
  table.environment().setErrorCode(0);
  // The old tag goes back before top, so that the first record is the first in the caller's order.
  table.select(selected);
  table.top();
  return 0;
}

void RunUserCodeSummary(WinContainer* owner, Table& table, std::string_view account) {
  auto summary = std::make_unique<UserCodeSummary>();
  if (BuildUserCodeSummary(table, account, *summary) == kNoTag) {
    const std::string tag = AccountTrans::TagName(table.alias(), AccountTrans::kUserCode);
    messageBox(owner, "Error in sort expression", tag.c_str(), buttons::Ok);
    return;
  }
  if (summary->rowCount() == 0) {
    const std::string title(account);
    messageBox(owner, "Summary for account is empty", title.c_str(), buttons::Ok);
    return;
  }
  // The list window holds the summary from here on and deletes it.
  ListDialog dialog(owner, kSummaryRows, kSummaryColumns, summary.release(),
                    "Summary by User Code");
  dialog.run();
}

}  // namespace quillon
