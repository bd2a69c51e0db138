// quillon as a new user meets it: started through the README's run command
// on a fresh home directory, the run script seeds the profile and the data
// directory; the menu offers About and Exit; the About notice opens and
// closes; Exit and a termination signal both give the terminal back.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "quillon_home.h"
#include "tmux_session.h"

namespace quillon::e2e {
namespace {

const fs::path kTables = kSourceDir / "tests" / "fixtures" / "reference" / "layouts";

// The screen's line `row` (0-based), empty past the last.
std::string line(const std::string& screen, int row) {
  const std::vector<std::string> all = screenLines(screen);
  return row < static_cast<int>(all.size()) ? all[static_cast<size_t>(row)] : std::string();
}

class QuillonStartupE2eTest : public QuillonHomeTest {};

TEST_F(QuillonStartupE2eTest, RunCommandSeedsTheProfileAndTheMenuWorks) {
  // From a shell, as a user types it, so the terminal can be seen afterwards.
  TmuxSession& tmux = start({"/bin/sh"});
  tmux.type("'" + kRunScript.string() + "'; echo \"status=$?\"");
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForText("[ EXIT ]"));

  // The menu: the card manager, the mileage log and the account manager,
  // whose tables the first run creates, then About and Exit, 9 columns apart
  // from column 1.
  const std::string menu = line(tmux.capture(), 0);
  EXPECT_EQ(menu.find("[ CARD ]"), 1u) << menu;
  EXPECT_EQ(menu.find("[MILES ]"), 10u) << menu;
  EXPECT_EQ(menu.find("[CHECKB]"), 19u) << menu;
  EXPECT_EQ(menu.find("[ABOUT ]"), 28u) << menu;
  EXPECT_EQ(menu.find("[ EXIT ]"), 37u) << menu;

  // The profile was written from the template, with the data directory; the
  // first run registered the new tables under "DATA" and saved the profile
  // again, which quotes a value only where it must.
  const std::string profile = readFile(configDir() / "QUILLON.INI");
  for (const char* name : {"CARD2", "MILES", "CHCKBK"}) {
    const std::string table = dataDir().string() + "\\" + name + ".DBF";
    EXPECT_TRUE(profile.find("PATH=\"" + table + "\"\r\n") != std::string::npos ||
                profile.find("PATH=" + table + "\r\n") != std::string::npos)
        << profile;
    EXPECT_NE(profile.find(std::string(name) + "=" + table), std::string::npos) << profile;
    EXPECT_TRUE(fs::exists(dataDir() / (std::string(name) + ".DBF"))) << name;
  }
  // The name lists of the mileage log are shipped, empty; the card
  // manager's quick list, print scripts and label formats too.
  for (const char* name :
       {"VEHLST.LST", "ACCNTLST.LST", "CARDFILE.LST", "CARD.SPC", "LABEL.SPC", "LABELSU.DBF"}) {
    EXPECT_TRUE(fs::exists(dataDir() / name)) << name;
  }
  EXPECT_EQ(profile.find("%PATH%"), std::string::npos);
  EXPECT_TRUE(fs::is_directory(dataDir()));

  tmux.sendKeys({"Alt-B"});
  ASSERT_TRUE(tmux.waitForText("About QUILLON"));
  EXPECT_TRUE(tmux.waitForText("Records for a small business"));
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForNoText("About QUILLON"));
  EXPECT_TRUE(tmux.waitForText("[ EXIT ]"));

  tmux.sendKeys({"Alt-X"});
  ASSERT_TRUE(tmux.waitForText("status=0\n"));
  EXPECT_EQ(tmux.query("#{alternate_on}"), "0") << "the terminal was not given back";
  EXPECT_EQ(tmux.query("#{cursor_flag}"), "1") << "the cursor stays hidden";
  EXPECT_EQ(tmux.capture().find("[ EXIT ]"), std::string::npos) << "the menu was left behind";
}

TEST_F(QuillonStartupE2eTest, RunCommandKeepsTheUsersProfileAndCtrlCIsAKey) {
  fs::create_directories(configDir());
  const std::string mine = "; my own\r\n[DATA]\r\n";
  std::ofstream(configDir() / "QUILLON.INI", std::ios::binary) << mine;
  TmuxSession& tmux = start({kRunScript.string()});
  ASSERT_TRUE(tmux.waitForText("[ EXIT ]"));
  // Ctrl-C is only a key here: refused with a beep, the program goes on.
  tmux.sendKeys({"Ctrl-C"});
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(tmux.waitForExit(std::chrono::milliseconds(0)), -1) << "Ctrl-C ended the program";
  tmux.sendKeys({"Alt-X"});
  EXPECT_EQ(tmux.waitForExit(), 0);
  EXPECT_EQ(readFile(configDir() / "QUILLON.INI"), mine);
}

TEST_F(QuillonStartupE2eTest, SigtermClosesTheTablesAndRestoresTheTerminal) {
  for (const char* name : {"MILES.DBF", "MILES.CGP", "MILE3A.NTX", "MILE3B.NTX"}) {
    fs::copy_file(kTables / name, root_ / name);
  }
  const std::string table = readFile(root_ / "MILES.DBF");
  std::ofstream(root_ / "QUILLON.INI") << "[DATA]\nMILES=" << (root_ / "MILES.DBF").string() << "\n";

  TmuxSession& tmux = start({E2E_QUILLON, (root_ / "QUILLON.INI").string()});
  ASSERT_TRUE(tmux.waitForText("[ EXIT ]"));
  EXPECT_EQ(tmux.capture().find("CodeBase Error"), std::string::npos) << tmux.capture();

  // The program holds the table and its index files open.
  const int pid = std::atoi(tmux.query("#{pane_pid}").c_str());
  ASSERT_GT(pid, 0);
  std::vector<std::string> open;
  for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd")) {
    std::error_code ec;
    const fs::path target = fs::read_symlink(fd.path(), ec);
    if (!ec) open.push_back(target.filename().string());
  }
  for (const char* name : {"MILES.DBF", "MILE3A.NTX", "MILE3B.NTX"}) {
    EXPECT_NE(std::find(open.begin(), open.end(), name), open.end()) << name << " not open";
  }

  ASSERT_EQ(::kill(pid, SIGTERM), 0);
  EXPECT_EQ(tmux.waitForExit(), 128 + SIGTERM);
  // The signal was taken: the program closed down and exited with 143,
  // rather than being killed by it.
  EXPECT_EQ(tmux.query("#{pane_dead_status}"), "143");
  EXPECT_EQ(tmux.query("#{alternate_on}"), "0") << "the terminal was not given back";
  EXPECT_EQ(readFile(root_ / "MILES.DBF"), table) << "the table was changed";
}

TEST_F(QuillonStartupE2eTest, HelpAndVersionLeaveTheTerminalAlone) {
  struct Case {
    const char* option;
    const char* text;
  } cases[] = {{"--help", "Usage: quillon [PROFILE]"}, {"--version", "quillon 0."}};
  for (const Case& c : cases) {
    TmuxSession& tmux = start({E2E_QUILLON, c.option});
    EXPECT_EQ(tmux.waitForExit(), 0) << c.option;
    EXPECT_TRUE(tmux.waitForText(c.text)) << c.option;
  }
}

}  // namespace
}  // namespace quillon::e2e
