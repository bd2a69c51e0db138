#pragma once
// Test support for the installer: a temporary world with a drive C (mapped
// through QUILLON_DRIVE_C), a distribution directory holding the install
// profile and its files, and the installer's screen on the headless display
// with a scripted keyboard.

#include <stdlib.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "install/install_context.h"
#include "install/install_ui.h"
#include "platform/file_system.h"
#include "platform/keys.h"
#include "platform/scoped_env_test_support.h"
#include "profile/profile.h"
#include "tui/headless_test.h"
#include "tui/screen.h"

namespace quillon {

// A local calendar time, for file stamps.
inline std::time_t localTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

// Makes `directory` the current directory for the lifetime of the guard.
class ScopedCurrentDirectory {
 public:
  explicit ScopedCurrentDirectory(const std::string& directory) {
    char previous[4096];
    if (::getcwd(previous, sizeof previous) != nullptr) previous_ = previous;
    changed_ = ::chdir(directory.c_str()) == 0;
  }
  ~ScopedCurrentDirectory() {
    if (changed_ && !previous_.empty() && ::chdir(previous_.c_str()) != 0) std::abort();
  }
  ScopedCurrentDirectory(const ScopedCurrentDirectory&) = delete;
  ScopedCurrentDirectory& operator=(const ScopedCurrentDirectory&) = delete;
  bool changed() const { return changed_; }

 private:
  std::string previous_;
  bool changed_ = false;
};

// The scripted keyboard of the fixture, with a picture of the display taken
// whenever the program waits for a key: what the user saw when asked.
class ObservingKeyboard : public Keyboard {
 public:
  ObservingKeyboard(ScriptedKeyboard& script, const HeadlessDisplay& display)
      : script_(script), display_(display) {}
  int16_t readKey(bool wait) override {
    if (wait) {
      std::string picture;
      std::string colors;
      for (int r = 0; r < display_.rows(); ++r) {
        picture += display_.rowText(r) + "\n";
        for (int c = 0; c < display_.columns(); ++c) colors += static_cast<char>(display_.attributeAt(r, c));
      }
      pictures_.push_back(std::move(picture));
      colors_.push_back(std::move(colors));
      int row = 0, column = 0;
      display_.position(row, column);
      cursors_.push_back({row, column});
    }
    return script_.readKey(wait);
  }
  // Per wait: the rows, each ended by a line feed.
  const std::vector<std::string>& pictures() const { return pictures_; }
  // Per wait: the attribute of every cell, row after row.
  const std::vector<std::string>& colors() const { return colors_; }
  // Per wait: the display cursor (1-based row and column).
  const std::vector<std::pair<int, int>>& cursors() const { return cursors_; }
  void clear() {
    pictures_.clear();
    colors_.clear();
    cursors_.clear();
  }

 private:
  ScriptedKeyboard& script_;
  const HeadlessDisplay& display_;
  std::vector<std::string> pictures_;
  std::vector<std::string> colors_;
  std::vector<std::pair<int, int>> cursors_;
};

// A drive C of its own, for one case of a table: a new empty directory that
// QUILLON_DRIVE_C names from now on (InstallTest puts the variable back
// after the test).
class FreshDrive : public TemporaryDirectory {
 public:
  FreshDrive() : TemporaryDirectory("install-drive") {
    setenv("QUILLON_DRIVE_C", path().c_str(), 1);
  }
};

class InstallTest : public HeadlessTest {
 protected:
  InstallTest() {
    createDirectory(drive());
    createDirectory(dist());
    context_.installerDirectory = dist() + "/";
    context_.targetDirectory = "C:\\ZOZUZAV";
  }
  ~InstallTest() override {
    ui_.reset();
    screen_.reset();
  }

  std::string drive() const { return root_ / "c"; }
  std::string dist() const { return root_ / "dist"; }
  std::string target() const { return drive() + "/ZOZUZAV"; }

  // Writes a host file, optionally with a modification time.
  static void writeFile(const std::string& path, const std::string& data, std::time_t mtime = 0) {
    ASSERT_EQ(rewriteFile(path, data), 0) << path;
    if (mtime != 0) setTime(path, mtime);
  }
  static void setTime(const std::string& path, std::time_t mtime) {
    const timespec times[2] = {{mtime, 0}, {mtime, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
  }
  static std::time_t mtimeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mtime : 0;
  }

  // Writes dist/INSTALL.INI and loads it as the install profile.
  void useProfile(const std::string& text) {
    writeFile(dist() + "/INSTALL.INI", text);
    profile_ = std::make_unique<Profile>((dist() + "/INSTALL.INI").c_str());
    context_.profile = profile_.get();
  }

  Screen& screen() {
    if (!screen_) screen_ = std::make_unique<Screen>();
    return *screen_;
  }
  InstallUi& ui() {
    if (!ui_) ui_ = std::make_unique<InstallUi>(screen());
    return *ui_;
  }

  // Answers for the next question and the next notice.
  void answerYes() { keyboard_.push(key::alt('y')); }
  void answerNo() { keyboard_.push(key::alt('n')); }
  void acknowledge() { keyboard_.push(key::Enter); }

  // The screen's rows one after the other (a wrapped line reads on).
  std::string screenText() const {
    std::string text;
    for (int r = 0; r < 25; ++r) text += display_.rowText(r);
    return text;
  }
  bool screenShows(const std::string& text) const { return screenText().find(text) != std::string::npos; }
  // Whether the display showed text while the program waited for a key
  // (a question or notice box, as the user saw it).
  bool askedWith(const std::string& text) const {
    for (const std::string& picture : observer_.pictures()) {
      if (picture.find(text) != std::string::npos) return true;
    }
    return false;
  }
  int waits() const { return static_cast<int>(observer_.pictures().size()); }
  // The keyboard script was used up exactly: every expected question came,
  // and no unexpected one.
  void expectAllAnswersUsed() {
    EXPECT_TRUE(keyboard_.empty()) << "a question or notice did not come";
    EXPECT_EQ(keyboard_.overruns(), 0) << "an unexpected question or notice came";
  }

  ObservingKeyboard observer_{keyboard_, display_};
  ScopedKeyboard observerGuard_{&observer_};
  TemporaryDirectory root_{"install-test"};
  InstallContext context_;
  std::unique_ptr<Profile> profile_;
  std::unique_ptr<Screen> screen_;
  std::unique_ptr<InstallUi> ui_;

 private:
  ScopedEnv driveC_{"QUILLON_DRIVE_C", drive()};  // after root_, which drive() is in
};

}  // namespace quillon
