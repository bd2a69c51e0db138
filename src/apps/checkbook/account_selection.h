#pragma once
// The account-selection step of the account manager: the accounts table
// named by "ACCOUNTS" in the manager's profile section is opened (or, when
// it cannot be opened, created empty with the two columns of Account), the
// Select Account dialog runs on it over owner, and the table is closed
// again, whatever the dialog did.
//
// Answers the dialog's result: 0 with *accountId set to the chosen
// account's identifier (at most 12 characters, trimmed), 3 when it was
// cancelled; -1 when the table cannot be reached:
//   "ACCOUNTS" missing or empty   "Missing \"ACCOUNTS\" in profile"
//                                 (title "Select Account")
//   neither opened nor created    "Could not open or create file"
//                                 (titled with the file name)
// The open runs with the engine's open-error reporting off; the create
// runs with safety on, so an existing file that would not open (damaged,
// or in use by another program) is never replaced by an empty table.

#include <cstdint>
#include <string>

namespace quillon {

class BrowseEnvironment;
class WinContainer;

int16_t ChooseAccount(WinContainer* owner, const BrowseEnvironment& env, const char* section,
                      std::string* accountId);

}  // namespace quillon
