#pragma once
// Test support shared by the record managers' fixtures: a temporary
// directory for tables and files, an engine environment that refuses
// duplicate unique keys, a profile with the manager's section, and what
// the photographing keyboard (tui/test_dialogs.h) saw.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "profile/profile.h"
#include "tui/button.h"
#include "xbase/code4.h"
// Last: its template constants would shadow-warn against the engine's
// value types declared after them.
#include "tui/test_dialogs.h"

namespace quillon::testing {

class ManagerTest : public DialogTest {
 protected:
  // section: the manager's profile section; prefix: the temporary
  // directory's name prefix.
  ManagerTest(const char* section, std::string_view prefix) : section_(section), dir_(prefix) {
    env_.setUniqueMode(kUniqueRefused);
  }

  std::string pathOf(std::string_view file) const { return dir_ / file; }

  // A file of the test directory holding text exactly; its path.
  std::string writeFile(std::string_view name, const std::string& text) {
    const std::string path = pathOf(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::string fileText(std::string_view name) const {
    std::string text;
    readFile(pathOf(name), &text);
    return text;
  }

  // A profile file with the manager's section holding `lines`, loaded.
  void writeProfile(const std::string& lines) {
    profilePath_ = pathOf("QUILLON.INI");
    std::ofstream(profilePath_, std::ios::binary)
        << "[DATA]\r\n[" << section_ << "]\r\n" << lines;
    profile_ = std::make_unique<Profile>(profilePath_.c_str());
  }
  // What the profile file holds now in the manager's section.
  std::string savedValue(const char* key) const {
    Profile reread(profilePath_.c_str());
    const char* v = reread.getValue(section_, key);
    return v ? v : "<missing>";
  }

  // Whether some photograph of the display showed text, and how often.
  bool shown(const std::string& text) const { return timesShown(text) > 0; }
  int timesShown(const std::string& text) const {
    int n = 0;
    for (const DisplaySnapshot& s : snapshots_.snapshots) n += s.contains(text) ? 1 : 0;
    return n;
  }
  // The last photograph that showed text; null when none did.
  const DisplaySnapshot* lastShowing(const std::string& text) const {
    for (auto s = snapshots_.snapshots.rbegin(); s != snapshots_.snapshots.rend(); ++s) {
      if (s->contains(text)) return &*s;
    }
    return nullptr;
  }

  // The column of each button of w by its command; every button is
  // expected on row.
  static std::map<int16_t, int16_t> buttonColumns(const Window& w, int16_t row) {
    std::map<int16_t, int16_t> columnOf;
    for (Window* b = w.currentChild(); b != nullptr;) {
      if (b->isA("Button")) {
        columnOf[static_cast<Button*>(b)->id()] = b->area().left;
        EXPECT_EQ(b->area().top, row);
      }
      b = b->next();
      if (b == w.currentChild()) break;
    }
    return columnOf;
  }

  const char* section_;
  TemporaryDirectory dir_;
  CODE4 env_;
  std::string profilePath_;
  std::unique_ptr<Profile> profile_;
};

}  // namespace quillon::testing
