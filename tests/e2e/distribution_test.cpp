// The distribution as a new user meets it: install run from the built
// distribution directory onto a mapped drive C, then the installed quillon
// started on the profile install wrote, with working help and a working
// account manager; then install again over the first installation, which
// keeps the user's tables, profile and outline, and quillon still works.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "manager_steps.h"
#include "quillon_home.h"
#include "tmux_session.h"

namespace quillon::e2e {
namespace {

const fs::path kBuiltDistribution = E2E_DISTRIBUTION;
constexpr char kHelpStatus[] = "use '+' to expand, '-' to collapse, <enter> to select";

class DistributionE2eTest : public QuillonHomeTest {
 protected:
  DistributionE2eTest() : QuillonHomeTest("/tmp/qdist-") {}

  void SetUp() override {
    QuillonHomeTest::SetUp();
    if (HasFatalFailure()) return;
    fs::create_directories(drive());
    environment_ = {"QUILLON_DRIVE_C=" + drive().string()};
    // A copy of the distribution, as from a medium, its files an hour old:
    // the installer compares files by their DOS stamps (two-second steps),
    // so a change the program makes just after the build stays visible.
    fs::copy(kBuiltDistribution, dist());
    const auto anHourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const auto& entry : fs::directory_iterator(dist())) {
      fs::last_write_time(entry.path(), anHourAgo);
    }
    std::ofstream(drive() / "AUTOEXEC.BAT", std::ios::binary) << "@ECHO OFF\r\nSET PATH=C:\\DOS\r\n";
  }

  fs::path dist() const { return root_ / "dist"; }
  fs::path drive() const { return root_ / "c"; }
  fs::path target() const { return drive() / "ZOZUZAV"; }

  // argv in tmux from `directory`, with drive C mapped and a home of its own.
  TmuxSession& run(const std::vector<std::string>& argv, const fs::path& directory) {
    TmuxOptions options;
    options.workingDirectory = directory.string();
    return start(argv, std::move(options));
  }
  // The installer from the distribution directory (where install.msg is).
  TmuxSession& install() {
    TmuxSession& tmux = run({(dist() / "install").string()}, dist());
    EXPECT_TRUE(tmux.waitForText("Target drive/directory:"));
    EXPECT_TRUE(tmux.waitForText("C:\\ZOZUZAV"));
    return tmux;
  }
  // The installed program, without an argument: it reads QUILLON.INI beside
  // itself.
  TmuxSession& quillon() {
    TmuxSession& tmux = run({(target() / "quillon").string()}, root_ / "home");
    EXPECT_TRUE(tmux.waitForText("[ EXIT ]"));
    return tmux;
  }
  // Waits for the question, then answers with key.
  void answer(TmuxSession& tmux, const std::string& question, const char* key) {
    ASSERT_TRUE(tmux.waitForText(question));
    tmux.sendKeys({key});
    ASSERT_TRUE(tmux.waitForNoText(question));
  }
  void readHelp(TmuxSession& tmux) {
    tmux.sendKeys({"F1"});
    ASSERT_TRUE(tmux.waitForText(kHelpStatus));
    EXPECT_TRUE(tmux.waitForText("[+] Account manager"));
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitForText("Help is an outline of lists and topics."));
    tmux.sendKeys({"Esc"});
    ASSERT_TRUE(tmux.waitForText(kHelpStatus));
    tmux.sendKeys({"Esc"});
    ASSERT_TRUE(tmux.waitForNoText(kHelpStatus));
  }

};

TEST_F(DistributionE2eTest, InstallThenQuillonWithHelpThenInstallAgain) {
  // What the distribution holds: no table the user writes records into.
  for (const char* name : {"install", "INSTALL.INI", "install.msg", "QUILLON.TPL", "quillon",
                           "dbftool", "HELP.DBF", "HELP.DBT", "HELP.CGP", "HELP1.NTX"}) {
    EXPECT_TRUE(fs::is_regular_file(dist() / name)) << name;
  }
  for (const auto& entry : fs::directory_iterator(dist())) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".DBF") {
      EXPECT_TRUE(name == "HELP.DBF" || name == "LABELSU.DBF") << name;
    }
  }
  const std::string messages = readFile(dist() / "install.msg");
  EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 20) << "a line per exit code";
  EXPECT_NE(readFile(dist() / "QUILLON.TPL").find("%PATH%\\HELP.DBF"), std::string::npos);

  // The first installation, with the defaults.
  TmuxSession& first = install();
  first.sendKeys({"Alt-O"});
  answer(first, "Do you want install to modify your autoexec.bat?", "Alt-Y");
  answer(first, "Installation Complete", "Enter");
  EXPECT_EQ(first.waitForExit(), 0);
  for (const char* name : {"quillon", "dbftool", "HELP.DBF", "HELP.DBT", "HELP.CGP", "HELP1.NTX",
                           "LABELSU.DBF", "CARD.SPC", "LABEL.SPC", "QUILLON.INI"}) {
    EXPECT_TRUE(fs::is_regular_file(target() / name)) << name;
  }
  const std::string profile = readFile(target() / "QUILLON.INI");
  EXPECT_NE(profile.find("PATH=\"C:\\ZOZUZAV\\HELP.DBF\""), std::string::npos) << profile;
  EXPECT_EQ(profile.find("%PATH%"), std::string::npos) << profile;
  EXPECT_NE(readFile(drive() / "AUTOEXEC.BAT").find("SET PATH=C:\\DOS;C:\\ZOZUZAV"),
            std::string::npos);

  // quillon on the profile install wrote: help, then an account.
  TmuxSession& program = quillon();
  readHelp(program);
  ASSERT_TRUE(addFirstAccount(program, "SAVINGS"));
  program.sendKeys({"Alt-X"});
  EXPECT_EQ(program.waitForExit(), 0);
  ASSERT_TRUE(fs::is_regular_file(target() / "CHCKBK.DBF"));
  ASSERT_TRUE(fs::is_regular_file(target() / "ACCOUNTS.DBF"));
  const std::string transactions = readFile(target() / "CHCKBK.DBF");
  const std::string accounts = readFile(target() / "ACCOUNTS.DBF");
  const std::string keptProfile = readFile(target() / "QUILLON.INI");
  EXPECT_NE(keptProfile.find("ACCOUNTID=SAVINGS"), std::string::npos) << keptProfile;

  // Install again: the user's outline (HELP.DBF changed when help closed on
  // its row) and profile are kept; no table of theirs is even looked at.
  TmuxSession& second = install();
  second.sendKeys({"Alt-O"});
  ASSERT_TRUE(second.waitForText("Replace C:\\ZOZUZAV\\HELP.DBF ("));
  const std::string asked = second.capture();
  EXPECT_EQ(asked.find("CHCKBK"), std::string::npos) << asked;
  EXPECT_EQ(asked.find("ACCOUNTS"), std::string::npos) << asked;
  second.sendKeys({"Alt-N"});
  answer(second, "Replace the profile C:\\ZOZUZAV\\QUILLON.INI with a new one?", "Alt-N");
  answer(second, "Installation Complete", "Enter");
  EXPECT_EQ(second.waitForExit(), 0);
  EXPECT_EQ(readFile(target() / "CHCKBK.DBF"), transactions);
  EXPECT_EQ(readFile(target() / "ACCOUNTS.DBF"), accounts);
  EXPECT_EQ(readFile(target() / "QUILLON.INI"), keptProfile);
  const std::string autoexec = readFile(drive() / "AUTOEXEC.BAT");
  EXPECT_EQ(std::count(autoexec.begin(), autoexec.end(), ';'), 1)
      << "the target is on the PATH line once: " << autoexec;

  // And the program still works, on the account it showed last.
  TmuxSession& again = quillon();
  readHelp(again);
  again.sendKeys({"Alt-H"});
  EXPECT_TRUE(again.waitForText("Account Manager (SAVINGS)"));
  again.sendKeys({"Alt-X"});
  EXPECT_EQ(again.waitForExit(), 0);
  const ToolRun check = dbftool({"check", (target() / "HELP.DBF").string()});
  EXPECT_EQ(check.status, 0) << check.output;
}

}  // namespace
}  // namespace quillon::e2e
