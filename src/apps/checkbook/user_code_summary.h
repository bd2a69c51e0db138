#pragma once
// The summary by user code of one account: one group per USER_CODE with
// the sum of its transactions' signed amounts, in USER_CODE order (a blank
// code forms a group of its own), and the grand total.
//
// UserCodeSummary is the list source that shows it: rows "%-*.*s  %9.2lf"
// (the code cut to 10 characters, the group total), the status text
// "Total: %9.2lf". It wants no notices but the chosen row, which closes
// the summary window.
//
// RunUserCodeSummary builds the summary by walking the table in the order
// of its USER_CODE tag (named from the alias and field number 11) and
// shows it modally in a 20 x 40 list window titled "Summary by User Code",
// centred on owner. Without the tag it shows "Error in sort expression"
// (titled with the tag name); an account without transactions gives
// "Summary for account is empty" (titled with the account). The table's
// selected tag is the same afterwards and the table is on its first record.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tui/list_source.h"

namespace quillon {

class Table;
class WinContainer;

class UserCodeSummary : public ListSource {
 public:
  struct Group {
    std::string code;  // as stored, 10 characters
    double total = 0;
  };

  bool isA(std::string_view name) const override;
  int32_t rowCount() const override { return static_cast<int32_t>(groups_.size()); }
  const char* rowText(int32_t index) override;
  const char* statusText() override;
  bool takeChanged() override;
  bool wantsNotice(uint8_t kind) const override;

  // Adds amount to the last group when it has code, else starts a group.
  void add(std::string_view code, double amount);
  double grandTotal() const;
  const std::vector<Group>& groups() const { return groups_; }

 private:
  std::vector<Group> groups_;
  std::string line_;
  bool changed_ = true;
};

// Builds the summary of account from table (see above) into summary; 0,
// or kNoTag (80) when the table has no USER_CODE tag.
int BuildUserCodeSummary(Table& table, std::string_view account, UserCodeSummary& summary);

void RunUserCodeSummary(WinContainer* owner, Table& table, std::string_view account);

}  // namespace quillon
