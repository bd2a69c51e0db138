#pragma once
// Steps of the record manager scenarios, typed as a person types them.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "tmux_session.h"

namespace quillon::e2e {

// Alt-H on a profile without accounts: the Select Account dialog opens in
// add state, and the account is added (with a description unless it is
// empty) and selected. Succeeds once the manager shows it ("Account
// Manager (ID)", ID in capitals).
inline testing::AssertionResult addFirstAccount(TmuxSession& tmux, const std::string& id,
                                                const std::string& description = "") {
  tmux.sendKeys({"Alt-H"});
  if (auto shown = tmux.waitForText("Account Description:"); !shown) return shown;
  tmux.type(id);
  if (!description.empty()) {
    tmux.sendKeys({"Tab"});
    tmux.type(description);
  }
  tmux.sendKeys({"Alt-S"});
  std::string upper = id;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return tmux.waitForText("Account Manager (" + upper + ")");
}

// Insert, then a decrease (the type the new dialog preselects) with the
// document, the amount as typed (digits: "2500" is 25.00) and the user code;
// Alt-A appends it. Succeeds once the dialog is gone.
inline testing::AssertionResult enterDecrease(TmuxSession& tmux, const std::string& document,
                                              const std::string& amount,
                                              const std::string& userCode) {
  tmux.sendKeys({"Insert"});
  if (auto shown = tmux.waitForText("New Transaction"); !shown) return shown;
  tmux.sendKeys({"Tab", "Tab"});
  tmux.type(document);
  tmux.sendKeys({"Tab"});
  tmux.type(amount);
  tmux.sendKeys({"Tab"});
  tmux.type(userCode);
  tmux.sendKeys({"Alt-A"});
  return tmux.waitForNoText("New Transaction");
}

// Print (Alt-P) in a record manager, and in "Print What?" the selected
// item or the current list. Succeeds once the Print Options dialog is up.
inline testing::AssertionResult openPrintOptions(TmuxSession& tmux, bool currentList) {
  tmux.sendKeys({"Alt-P"});
  if (auto shown = tmux.waitForText("Print What?"); !shown) return shown;
  if (currentList) tmux.sendKeys({"Down"});
  tmux.sendKeys({"Enter"});
  return tmux.waitForText("Print Options");
}

}  // namespace quillon::e2e
