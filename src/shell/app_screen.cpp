#include "shell/app_screen.h"

#include <new>
#include <string>

#include "platform/keys.h"
#include "profile/profile.h"
#include "shell/about_notice.h"
#include "shell/db_environment.h"
#include "shell/help_window.h"
#include "shell/table_layout.h"
#include "tui/message_box.h"
#include "tui/window.h"
#include "xbase/table_definition.h"

namespace quillon {

namespace {
constexpr char kAboutTitle[] = "About QUILLON";
constexpr char kExitTitle[] = "Exit";
constexpr char kHelpTitle[] = "Open Help";
constexpr char kWrongTableTitle[] = "Wrong Table";
}  // namespace

AppScreen::AppScreen(std::span<const RecordManager> managers) : managers_(managers) {}

AppScreen::~AppScreen() {
  deleteWindows();
  // Closing a table writes its pending record first.
  environment_.reset();
}

void AppScreen::deleteWindows() {
  for (Window** w : {&helpWindow_, &cardWindow_, &mileageWindow_, &accountWindow_}) {
    Window* window = *w;
    *w = nullptr;
    delete window;  // unlinks itself from the ring
  }
}

std::vector<UnclosedTable> AppScreen::shutDown() {
  std::vector<UnclosedTable> unclosed;
  if (environment_) environment_->setErrorDisplayOff(true);
  deleteWindows();
  if (environment_) unclosed = closeTables(*environment_);
  environment_.reset();
  return unclosed;
}

bool AppScreen::readyToExit() {
  const std::vector<std::string> failed = flushTables(*environment_);
  if (failed.empty()) return true;
  std::string text = "Not all changes to ";
  for (size_t i = 0; i < failed.size(); ++i) {
    if (i > 0) text += i + 1 == failed.size() ? " and " : ", ";
    text += failed[i];
  }
  text += " could be written.";
  // A text longer than the box's 70 columns wraps where the first line ends
  // (71 characters from column 2 of a box 74 wide): a question that does not
  // fit after the sentence starts the next line whole.
  constexpr size_t kBoxLine = 71;
  constexpr char kQuestion[] = " Exit anyway?";
  if (text.size() + sizeof kQuestion - 1 > kBoxLine && text.size() < kBoxLine) {
    text.resize(kBoxLine, ' ');
    text += kQuestion + 1;
  } else {
    text += kQuestion;
  }
  return messageBox(this, text.c_str(), kExitTitle, buttons::Yes | buttons::No) == cmd::Yes;
}

void AppScreen::setProfile(std::unique_ptr<Profile> profile) { profile_ = std::move(profile); }

void AppScreen::setEnvironment(std::unique_ptr<DbEnvironment> env) { environment_ = std::move(env); }

Window*& AppScreen::slot(ManagerSlot s) {
  switch (s) {
    case ManagerSlot::kCard: return cardWindow_;
    case ManagerSlot::kMileage: return mileageWindow_;
    case ManagerSlot::kAccount: break;
  }
  return accountWindow_;
}

Window* AppScreen::managerWindow(ManagerSlot s) const {
  switch (s) {
    case ManagerSlot::kCard: return cardWindow_;
    case ManagerSlot::kMileage: return mileageWindow_;
    case ManagerSlot::kAccount: break;
  }
  return accountWindow_;
}

bool AppScreen::handleCommand(CommandMsg& m) {
  if (m.command() == cmd::Exit && environment_ && !readyToExit()) return true;
  const bool handled = Screen::handleCommand(m);
  if (handled && m.command() == cmd::Close) {
    // The window is gone; only its address is compared.
    const bool helpClosed = helpWindow_ != nullptr && static_cast<WIN0*>(helpWindow_) == m.target();
    for (Window** w : {&helpWindow_, &cardWindow_, &mileageWindow_, &accountWindow_}) {
      if (*w != nullptr && static_cast<WIN0*>(*w) == m.target()) {
        *w = nullptr;
        break;
      }
    }
    // Help gives the focus back to the window it was opened over (the ring
    // alone would hand it to the oldest child, the menu bar).
    if (helpClosed && beforeHelp_ != nullptr && contains(beforeHelp_, false)) {
      bringToFront(beforeHelp_);
    }
    if (helpClosed) beforeHelp_ = nullptr;
    return true;
  }
  if (!environment_) return handled;
  if (m.command() == kAboutCommand) {
    ShowAboutNotice(this, programPath_, kAboutTitle);
    return true;
  }
  for (const RecordManager& row : managers_) {
    if (row.command == m.command()) {
      openManager(row);
      return true;
    }
  }
  return handled;
}

void AppScreen::openManager(const RecordManager& row) {
  Window*& field = slot(row.slot);
  if (field != nullptr) {
    bringToFront(field);
    return;
  }
  // A table of another layout (a profile naming the wrong file) would fail
  // on every row, or take values into columns of another type: it is named
  // and no manager opens on it.
  if (Table* table = environment_->table(row.name); table != nullptr && row.defineFields) {
    Field4info fields(*environment_);
    row.defineFields(fields);
    const std::string mismatch = tableLayoutMismatch(*table, fields);
    if (!mismatch.empty()) {
      messageBox(this, mismatch.c_str(), kWrongTableTitle, buttons::Ok);
      return;
    }
  }
  field = row.create ? row.create(*environment_, *this, row.name) : nullptr;
  if (field != nullptr && row.open != nullptr) row.open(*field);
}

bool AppScreen::handleKey(KeyBMsg& m) {
  if (m.key() != key::F1) return Screen::handleKey(m);
  if (helpWindow_ != nullptr) {
    bringToFront(helpWindow_);
  } else {
    openHelp();
  }
  return true;
}

void AppScreen::openHelp() {
  // Centred; on a screen taller than the viewer it keeps off the menu row.
  int16_t top = static_cast<int16_t>((lastRowIndex() - (HelpWindow::kRows - 1)) / 2);
  if (top == 0 && rows() > HelpWindow::kRows) top = 1;
  const int16_t left = static_cast<int16_t>((lastColumnIndex() - (HelpWindow::kColumns - 1)) / 2);
  Window* front = currentChild();
  HelpWindow* help = nullptr;
  if (environment_) {
    help = new (std::nothrow)
        HelpWindow(*environment_, this, HelpWindow::kRows, HelpWindow::kColumns, top, left);
    if (help == nullptr) {
      messageBox(this, "Not enough memory to create help window", kHelpTitle, buttons::Ok);
      return;
    }
  }
  if (help == nullptr || !help->complete()) {
    delete help;
    messageBox(this, "Error opening help system", kHelpTitle, buttons::Ok);
    return;
  }
  helpWindow_ = help;
  beforeHelp_ = front;
}

void AppScreen::bringToFront(Window* w) {
  if (w == nullptr || currentChild() == w) return;
  Window* start = currentChild();
  // Bounded by the ring's size, in case w is not in it.
  for (int16_t n = childCount(); n > 0; --n) {
    cycleFocus(+1);
    if (currentChild() == w || currentChild() == start) return;
  }
}

}  // namespace quillon
