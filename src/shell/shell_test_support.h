#pragma once
// Test support for the shell: a headless screen fixture with a temporary
// directory for profiles and tables, and a small record manager (one table of
// two fields and one tag, a plain window that counts its opens) to fill the
// menu table with.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/keys.h"
#include "shell/app_screen.h"
#include "shell/db_environment.h"
#include "shell/record_manager.h"
#include "tui/test_dialogs.h"
#include "tui/window.h"
#include "xbase/code4.h"
#include "xbase/table_definition.h"

namespace quillon::testing {

// NAME C10 and CITY C12; one tag on NAME, named from the application name.
inline void defineTestFields(Field4info& fields) {
  fields.add("NAME", 'C', 10, 0);
  fields.add("CITY", 'C', 12, 0);
}
inline void defineTestTags(Tag4info& tags, const char* name) {
  tags.add(std::string(name).substr(0, 5) + "1", "NAME");
}

// The window a test manager opens: counts its opens.
class TestManagerWindow : public Window {
 public:
  TestManagerWindow(AppScreen& screen, const char* appName)
      : Window(&screen, 10, 40, 1, 1), name(appName) {}
  std::string name;
  int opens = 0;
};

inline Window* createTestManager(DbEnvironment&, AppScreen& screen, const char* name) {
  return new TestManagerWindow(screen, name);
}
inline void openTestManager(Window& w) { ++static_cast<TestManagerWindow&>(w).opens; }

// The three rows of the program's menu, with the test definitions.
inline const std::vector<RecordManager>& testManagers() {
  static const std::vector<RecordManager> rows = {
      {"C~A~RD", 90, "CARD2", ManagerSlot::kCard, defineTestFields, defineTestTags,
       createTestManager, openTestManager},
      {"~M~ILES", 91, "MILES", ManagerSlot::kMileage, defineTestFields, defineTestTags,
       createTestManager, openTestManager},
      {"C~H~ECKBK", 93, "CHCKBK", ManagerSlot::kAccount, defineTestFields, defineTestTags,
       createTestManager, openTestManager},
  };
  return rows;
}

// A headless 80 x 25 display with a photographing keyboard, and a temporary
// directory. Restores the engine's error hook afterwards.
class ShellTest : public DialogTest {
 protected:
  ~ShellTest() override { setErrorHook(previousHook_); }

  std::string path(const std::string& name) const { return dir_ / name; }
  // Writes a profile file and answers its path.
  std::string writeProfile(const std::string& text, const std::string& name = "QUILLON.INI") {
    const std::string p = path(name);
    rewriteFile(p, text);
    return p;
  }
  // Creates a table with the test definitions (and its index) and closes it.
  void makeTestTable(const std::string& file, const char* name = "TEST") {
    CODE4 env;
    Field4info fields(env);
    defineTestFields(fields);
    Tag4info tags(env);
    defineTestTags(tags, name);
    env.close(env.create(path(file), fields, &tags));
  }

  TemporaryDirectory dir_{"quillon-shell"};
  ErrorHook previousHook_ = setErrorHook(nullptr);
};

}  // namespace quillon::testing
