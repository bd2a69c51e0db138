#pragma once
// AppScreen: the main program's Screen. Besides the Screen it holds the
// engine environment and the open help viewer and record manager windows
// (at most one of each; a field is set while its window is open and cleared
// by the window's close notification, command 5).
//
// Commands: a record manager's command (90, 91, 93) opens its window, or
// brings the open one to the front; 25 shows the About notice of the program
// file; 4 ends the loop (Screen). Commands reach the environment-dependent
// handling only once an environment is set.
// Exit first writes what every table has pending. When a table cannot be
// written in full (the error window has said why), a Yes/No box asks
// whether to exit all the same ("No", the default, keeps the program
// running, so the user can mend the cause, a full disk say, and exit again).
// Keys: F1 brings the open help viewer to the front, or opens one (24 x 76,
// centred, below the menu row on a screen of more than 24 rows); a viewer
// that cannot be made shows "Not enough memory to create help window", one
// without its help table "Error opening help system" (both titled "Open
// Help") and is not kept. Closing the viewer brings back to the front the
// window that was in front when it opened. Every other key goes to the
// Screen.
//
// Destruction deletes the help window, then the card, mileage and account
// windows, then the environment (which closes the tables), then the Screen
// part. One AppScreen per process.

#include <memory>
#include <span>
#include <string>

#include "shell/record_manager.h"
#include "shell/table_closing.h"
#include "tui/screen.h"

namespace quillon {

class DbEnvironment;
class Profile;

class AppScreen : public Screen {
 public:
  // The command of "A~B~OUT".
  static constexpr int16_t kAboutCommand = 25;

  // managers: the record managers its commands open (recordManagers() in
  // the program). REQUIRES: the rows outlive the screen.
  explicit AppScreen(std::span<const RecordManager> managers = recordManagers());
  ~AppScreen() override;

  bool handleCommand(CommandMsg& m) override;
  bool handleKey(KeyBMsg& m) override;

  // The process's profile store; kept until the screen goes, after the
  // environment that writes through it.
  Profile* profile() const { return profile_.get(); }
  void setProfile(std::unique_ptr<Profile> profile);
  DbEnvironment* environment() const { return environment_.get(); }
  void setEnvironment(std::unique_ptr<DbEnvironment> env);
  // The program file, whose About notice command 25 shows.
  const std::string& programPath() const { return programPath_; }
  void setProgramPath(std::string path) { programPath_ = std::move(path); }
  std::span<const RecordManager> managers() const { return managers_; }

  Window* helpWindow() const { return helpWindow_; }
  Window* managerWindow(ManagerSlot slot) const;

  // Makes w the screen's current child by cycling the focus forward; stops
  // when the ring comes round without finding it.
  void bringToFront(Window* w);

  // The orderly end, after the loop or on a termination signal: deletes the
  // open windows, then closes every table and deletes the environment.
  // Engine errors on the way are not shown (nobody may be there to answer
  // them): answers the tables that could not be closed cleanly, for the
  // report on the restored terminal. Idempotent; the destructor then finds
  // nothing left to close.
  std::vector<UnclosedTable> shutDown();

 private:
  Window*& slot(ManagerSlot s);
  void openManager(const RecordManager& row);
  void openHelp();
  void deleteWindows();
  // Exit's check: true when every table is written, or the user chose to
  // exit all the same.
  bool readyToExit();

  std::unique_ptr<Profile> profile_;
  std::unique_ptr<DbEnvironment> environment_;
  Window* helpWindow_ = nullptr;
  Window* beforeHelp_ = nullptr;  // in front when help opened; only compared
  Window* cardWindow_ = nullptr;
  Window* mileageWindow_ = nullptr;
  Window* accountWindow_ = nullptr;
  std::span<const RecordManager> managers_;
  std::string programPath_;
};

}  // namespace quillon
