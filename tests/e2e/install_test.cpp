// The installer as a person uses it: a distribution directory holding the
// installer, its install profile, the files and a profile template, run
// into a DOS-style drive C that is a temporary directory.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tmux_session.h"

namespace quillon::e2e {
namespace {

namespace fs = std::filesystem;

// Runs the built installer in a tmux pane, answers its dialogs with keys, and then checks the exit
// status and the exact bytes left on disk. SetUp builds a fresh tree for each test, start()
// launches the installer in it, and runThrough() walks a list of screen texts and keys to the
// exit. The failure cases are a table over that same path: a case spoils the tree before the
// launch and inspects drive C after the exit. Screen checks wait for text, because the installer
// runs in a process of its own; files are compared once it has ended or been seen to stop at a
// question.
const fs::path kData = fs::path(QUILLON_SOURCE_DIR) / "tests" / "e2e" / "install_data";

// Binary mode keeps the "\r\n" endings that the expectations spell out. A file that cannot be
// opened gives an empty string, so comparing it with non-empty text fails, as it should.
std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces the whole content, so adding to a file means reading it first and writing back the sum.
// The parent directory must exist already, since ofstream creates none.
void write(const fs::path& path, const std::string& data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << data;
}

// The PATH line sits between two others, so a test can see that the installer extends just that
// line and leaves its neighbours and the line endings alone.
const std::string kAutoExec = "@ECHO OFF\r\nSET PATH=C:\\DOS\r\nPROMPT $P$G\r\n";

class InstallE2eTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/qi-XXXXXX";  // short: progress lines stay on one row
    // mkdtemp writes the final name over the X's, which is why the pattern is a writable array and
    // root_ is taken from it only afterwards.
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
    fs::create_directory(dist());
    fs::create_directory(drive());
    // The installer is run from this copy, so that it stands beside its profile and messages; a
    // case can delete or rewrite those copies without touching the source tree.
    fs::copy_file(E2E_INSTALL, dist() / "install");
    for (const char* name : {"INSTALL.INI", "install.msg", "QUILLON.TPL"}) {
      fs::copy_file(kData / name, dist() / name);
    }
    // Each file gets a different text, so a check on the target also shows that the right file
    // arrived under the right name.
    write(dist() / "QUILLON.DBF", "the main table");
    write(dist() / "CARDS.DBF", "the card table");
    write(dist() / "README.TXT", "read me");
    write(drive() / "AUTOEXEC.BAT", kAutoExec);
  }
  void TearDown() override {
    // The session goes first, before the directory it works in is removed.
    tmux_.reset();
    // With an error_code, remove_all reports failure instead of throwing, so trouble in cleaning
    // up does not become a test failure.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  fs::path dist() const { return root_ / "dist"; }
  fs::path drive() const { return root_ / "c"; }
  // The host path of C:\ZOZUZAV, the directory the dialog offers. It holds only for runs that map
  // drive C to drive() and keep that default.
  fs::path target() const { return drive() / "ZOZUZAV"; }

  // Drive C is drive(), drive D root_/d.
  std::vector<std::string> drives() const {
    // Drive D is mapped here, but SetUp does not create its directory; a test that installs to D
    // has to create it first.
    return {"QUILLON_DRIVE_C=" + drive().string(), "QUILLON_DRIVE_D=" + (root_ / "d").string()};
  }

  // Starts the installer from the distribution directory and waits for
  // its dialog.
  TmuxSession& start() { return start(drives()); }
  // Assigning tmux_ destroys the session before it, so a reference from an earlier start() must
  // not be used afterwards. The checks are EXPECT because ASSERT needs a function that returns
  // void.
  TmuxSession& start(std::vector<std::string> environment) {
    TmuxOptions options;
    options.environment = std::move(environment);
    options.workingDirectory = dist().string();
    tmux_ = std::make_unique<TmuxSession>(std::move(options));
    EXPECT_TRUE(tmux_->start({(dist() / "install").string()}));
    EXPECT_TRUE(tmux_->waitForText("Target drive/directory:"));
    return *tmux_;
  }

  // Each step: wait for the text, then press the key (none: only wait).
  using Step = std::pair<std::string, std::string>;
  // Returns the installer's exit status. After each key the text must vanish before the next step
  // begins, so a step cannot be satisfied by the dialog just answered. Text that no key is meant
  // to dismiss, such as a progress message, therefore needs an empty key.
  int runThrough(const std::vector<Step>& steps) {
    TmuxSession& tmux = start();
    for (const auto& [text, key] : steps) {
      EXPECT_TRUE(tmux.waitForText(text));
      if (key.empty()) continue;
      tmux.sendKeys({key});
      EXPECT_TRUE(tmux.waitForNoText(text)) << "still waiting after " << key;
    }
    return tmux.waitForExit();
  }

  // A complete first installation with the defaults.
  void installOnce() {
    // Leaves the state the later runs build on: the files in the target, the PATH line extended,
    // the old AUTOEXEC.BAT saved as AUTOEXEC.000 and a profile made from the template.
    ASSERT_EQ(runThrough({{"Target drive/directory:", "Alt-O"},
                          {"Do you want install to modify your autoexec.bat?", "Alt-Y"},
                          {"Installation Complete", "Enter"}}),
              0);
  }

  // Parent of everything a test creates, including the d, home and outside directories some add,
  // so removing it clears them all.
  fs::path root_;
  std::unique_ptr<TmuxSession> tmux_;
};

TEST_F(InstallE2eTest, FirstInstallation) {
  TmuxSession& tmux = start();
  EXPECT_TRUE(tmux.waitForText("Drive letter of boot disk: C"));
  EXPECT_TRUE(tmux.waitForText("C:\\ZOZUZAV"));
  tmux.sendKeys({"Alt-O"});
  ASSERT_TRUE(tmux.waitForText("Do you want install to modify your autoexec.bat?"));
  // Captured while the question stands, when the progress lines of the copying are still on the
  // screen.
  const std::string progress = tmux.capture();
  // The "\n" pins the end of the row: without it, the row for C:\ZOZUZAV\DATA would satisfy this
  // check too.
  EXPECT_NE(progress.find("Creating directory C:\\ZOZUZAV\n"), std::string::npos) << progress;
  EXPECT_NE(progress.find("Creating directory C:\\ZOZUZAV\\DATA\n"), std::string::npos) << progress;
  EXPECT_NE(progress.find("CARDS.DBF --> C:\\ZOZUZAV\\DATA\n"), std::string::npos) << progress;
  EXPECT_NE(progress.find("\nSetupConfig: ["), std::string::npos) << progress;
  tmux.sendKeys({"Alt-Y"});
  ASSERT_TRUE(tmux.waitForText("Installation Complete"));
  tmux.sendKeys({"Enter"});
  EXPECT_EQ(tmux.waitForExit(), 0);
  // tmux reports 1 here while a program holds the alternate screen, so 0 after the exit means the
  // normal screen is back.
  EXPECT_EQ(tmux.query("#{alternate_on}"), "0") << "the terminal was not given back";

  EXPECT_EQ(read(target() / "QUILLON.DBF"), "the main table");
  EXPECT_EQ(read(target() / "DATA" / "CARDS.DBF"), "the card table");
  EXPECT_EQ(read(target() / "README.TXT"), "read me");
  // The copy carries over the modification time as well as the content.
  EXPECT_EQ(fs::last_write_time(target() / "README.TXT"), fs::last_write_time(dist() / "README.TXT"));
  // The backup holds the bytes from before the PATH line was changed.
  EXPECT_EQ(read(drive() / "AUTOEXEC.000"), kAutoExec);
  EXPECT_EQ(read(drive() / "AUTOEXEC.BAT"),
            "@ECHO OFF\r\nSET PATH=C:\\DOS;C:\\ZOZUZAV\r\nPROMPT $P$G\r\n");
  // The template's paths come out as DOS paths of the chosen target, not as host paths below the
  // temporary directory.
  EXPECT_EQ(read(target() / "QUILLON.INI"),
            "[DATA]\r\nCARD=C:\\ZOZUZAV\\DATA\\CARDS.DBF\r\n[HELP]\r\nPATH=C:\\ZOZUZAV\\QUILLON.DBF\r\n");
}

TEST_F(InstallE2eTest, SecondRunKeepsTheUsersProfileAndPathLine) {
  installOnce();
  const std::string afterFirst = read(drive() / "AUTOEXEC.BAT");
  // Makes README.TXT the only distributed file that differs from its installed copy, so it is the
  // only one the second run has to ask about.
  write(dist() / "README.TXT", "read me, second edition");
  // The added section is something a newly generated profile would not contain, so a silent
  // replacement would show in the final comparison.
  const std::string usersProfile = read(target() / "QUILLON.INI") + "[CHCKBK]\r\nACCOUNTID=7\r\n";
  write(target() / "QUILLON.INI", usersProfile);

  TmuxSession& tmux = start();
  tmux.sendKeys({"Alt-O"});
  ASSERT_TRUE(tmux.waitForText("Replace C:\\ZOZUZAV\\README.TXT ("));
  const std::string asked = tmux.capture();
  // An identical file leaves a "vs." row from the comparison but no "-->" row, which marks a copy.
  EXPECT_NE(asked.find("QUILLON.DBF vs. C:\\ZOZUZAV\\QUILLON.DBF"), std::string::npos) << asked;
  EXPECT_EQ(asked.find("QUILLON.DBF -->"), std::string::npos) << "an identical file was copied";
  EXPECT_EQ(asked.find("CARDS.DBF -->"), std::string::npos) << "an identical file was copied";
  EXPECT_EQ(asked.find("Creating directory"), std::string::npos) << asked;
  tmux.sendKeys({"Alt-N"});
  // The PATH line has the target already: no question about AUTOEXEC.BAT.
  ASSERT_TRUE(tmux.waitForText("Replace the profile C:\\ZOZUZAV\\QUILLON.INI with a new one?"));
  const std::string profileAsked = tmux.capture();
  EXPECT_NE(profileAsked.find("C:\\ZOZUZAV is already on the PATH line of C:\\AUTOEXEC.BAT"),
            std::string::npos) << profileAsked;
  tmux.sendKeys({"Alt-N"});
  ASSERT_TRUE(tmux.waitForText("Installation Complete"));
  EXPECT_TRUE(tmux.waitForText("Keeping the profile C:\\ZOZU"));  // under the box
  tmux.sendKeys({"Enter"});
  EXPECT_EQ(tmux.waitForExit(), 0);

  EXPECT_EQ(read(target() / "README.TXT"), "read me") << "No keeps the old file";
  EXPECT_EQ(read(drive() / "AUTOEXEC.BAT"), afterFirst);
  // AUTOEXEC.000 is already taken by the first run, so another backup would get the next number,
  // 001.
  EXPECT_FALSE(fs::exists(drive() / "AUTOEXEC.001")) << "a backup of an unchanged file";
  EXPECT_EQ(read(target() / "QUILLON.INI"), usersProfile);
  EXPECT_FALSE(fs::exists(target() / "QUILLON.000"));
}

TEST_F(InstallE2eTest, AReplacedProfileIsKeptAsANumberedCopy) {
  installOnce();
  const std::string usersProfile = read(target() / "QUILLON.INI") + "[CHCKBK]\r\nACCOUNTID=7\r\n";
  write(target() / "QUILLON.INI", usersProfile);
  // Only the profile differs from what would be installed, so neither a file question nor the
  // AUTOEXEC.BAT question comes between these steps.
  ASSERT_EQ(runThrough({{"Target drive/directory:", "Alt-O"},
                        {"Replace the profile C:\\ZOZUZAV\\QUILLON.INI with a new one?", "Alt-Y"},
                        {"Installation Complete", "Enter"}}),
            0);
  // The copy takes the profile's base name with a number for its extension, and it holds the
  // user's added section.
  EXPECT_EQ(read(target() / "QUILLON.000"), usersProfile);
  EXPECT_EQ(read(target() / "QUILLON.INI"),
            "[DATA]\r\nCARD=C:\\ZOZUZAV\\DATA\\CARDS.DBF\r\n[HELP]\r\nPATH=C:\\ZOZUZAV\\QUILLON.DBF\r\n");
}

TEST_F(InstallE2eTest, AFreshHomeGetsTheDefaultDirectoryOfDriveC) {
  // No QUILLON_DRIVE_C and nothing below HOME yet; AUTOEXEC.BAT is on D.
  const fs::path home = root_ / "home";
  fs::create_directory(home);
  fs::create_directory(root_ / "d");
  write(root_ / "d" / "AUTOEXEC.BAT", kAutoExec);
  // Leaves QUILLON_DRIVE_C out of the settings passed, so drive C has to be derived from HOME.
  TmuxSession& tmux = start({"HOME=" + home.string(), "QUILLON_DRIVE_D=" + (root_ / "d").string()});
  // The boot drive field has the focus at the start; its preset C is deleted before D is typed.
  tmux.sendKeys({"Home", "Delete"});
  tmux.type("D");
  ASSERT_TRUE(tmux.waitForText("Drive letter of boot disk: D"));
  // Changing the boot drive leaves the target on C: the two fields are independent.
  EXPECT_TRUE(tmux.waitForText("C:\\ZOZUZAV"));
  tmux.sendKeys({"Alt-O"});
  ASSERT_TRUE(tmux.waitForText("Do you want install to modify your autoexec.bat?"));
  EXPECT_NE(tmux.capture().find("Creating directory C:\\ZOZUZAV\n"), std::string::npos);
  tmux.sendKeys({"Alt-Y"});
  ASSERT_TRUE(tmux.waitForText("Installation Complete"));
  tmux.sendKeys({"Enter"});
  EXPECT_EQ(tmux.waitForExit(), 0);
  // The installer has to create this whole chain itself, as the test made only the home directory.
  const fs::path c = home / ".local" / "share" / "quillon" / "drive_c";
  EXPECT_EQ(read(c / "ZOZUZAV" / "DATA" / "CARDS.DBF"), "the card table");
  EXPECT_NE(read(c / "ZOZUZAV" / "QUILLON.INI").find("CARD=C:\\ZOZUZAV\\DATA\\CARDS.DBF"),
            std::string::npos);
  // The file edited is the one on boot drive D, while the directory added to its PATH is on C.
  EXPECT_EQ(read(root_ / "d" / "AUTOEXEC.BAT"),
            "@ECHO OFF\r\nSET PATH=C:\\DOS;C:\\ZOZUZAV\r\nPROMPT $P$G\r\n");
}

TEST_F(InstallE2eTest, IntoADirectoryTypedOnAnotherDrive) {
  fs::create_directory(root_ / "d");
  TmuxSession& tmux = start();
  tmux.sendKeys({"Tab", "Home"});
  // C:\ZOZUZAV has 10 characters, so 12 deletions from its start empty the field with two to
  // spare.
  for (int i = 0; i < 12; ++i) tmux.sendKeys({"Delete"});
  // The trailing backslash is deliberate: the progress row must read D:\APPS\DATA with a single
  // separator, and the PATH line must get D:\APPS without one.
  tmux.type("D:\\APPS\\");
  ASSERT_TRUE(tmux.waitForText("D:\\APPS\\"));
  EXPECT_EQ(tmux.capture().find("ZOZUZAV"), std::string::npos);
  tmux.sendKeys({"Alt-O"});
  ASSERT_TRUE(tmux.waitForText("Do you want install to modify your autoexec.bat?"));
  EXPECT_TRUE(tmux.waitForText("Creating directory D:\\APPS\\DATA\n"));
  tmux.sendKeys({"Alt-Y"});
  ASSERT_TRUE(tmux.waitForText("Installation Complete"));
  tmux.sendKeys({"Enter"});
  EXPECT_EQ(tmux.waitForExit(), 0);
  EXPECT_EQ(read(root_ / "d" / "APPS" / "DATA" / "CARDS.DBF"), "the card table");
  EXPECT_EQ(read(drive() / "AUTOEXEC.BAT"), "@ECHO OFF\r\nSET PATH=C:\\DOS;D:\\APPS\r\nPROMPT $P$G\r\n");
  EXPECT_NE(read(root_ / "d" / "APPS" / "QUILLON.INI").find("CARD=D:\\APPS\\DATA\\CARDS.DBF"),
            std::string::npos);
}

TEST_F(InstallE2eTest, CancelInstallsNothing) {
  // Esc in the first dialog ends the run with status 1, before any directory is made.
  EXPECT_EQ(runThrough({{"Target drive/directory:", "Esc"}}), 1);
  EXPECT_FALSE(fs::exists(target()));
  EXPECT_EQ(read(drive() / "AUTOEXEC.BAT"), kAutoExec);
}

// One failing run: prepare changes the tree after SetUp and before the launch, steps are the texts
// and keys for runThrough(), status is the expected exit code, and check looks at drive C after
// the exit.
struct FailureCase {
  const char* name;
  std::function<void(const fs::path& dist, const fs::path& drive)> prepare;
  std::vector<std::pair<std::string, std::string>> steps;
  int status;
  std::function<void(const fs::path& drive)> check;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FailureCase; a failing case is then printed by name instead of as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class InstallFailures : public InstallE2eTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(InstallFailures, EndWithTheStepsCodeAndItsMessage) {
  const FailureCase& c = GetParam();
  c.prepare(dist(), drive());
  EXPECT_EQ(runThrough(c.steps), c.status);
  c.check(drive());
}

// F1 is a valid entry placed before the one that climbs out of the distribution, so the case can
// show whether anything was copied before the refusal.
const std::string kProfileLeavingTheDistribution =
    "[SUBDIRS]\r\nDIR1=DATA\r\n[FILES]\r\nF1=QUILLON.DBF\r\nF2=../outside/SECRET.TXT\r\n";

// SRC without DST: the template is named, but not where the profile made from it should go.
const std::string kProfileWithoutDst =
    "[SUBDIRS]\r\nDIR1=DATA\r\n[FILES]\r\nF1=QUILLON.DBF\r\n[PROFILE]\r\nSRC=QUILLON.TPL\r\n";

INSTANTIATE_TEST_SUITE_P(
    Runs, InstallFailures,
    testing::Values(
        FailureCase{"MissingSourceFile",
                    [](const fs::path& dist, const fs::path&) { fs::remove(dist / "CARDS.DBF"); },
                    {{"Target drive/directory:", "Alt-O"},
                     {"Error 8 installing CARDS.DBF", "Enter"},
                     {"A file of the distribution is missing.", "Enter"}},
                    8,
                    [](const fs::path& drive) {
                      // Copying stops at the first failure and is not rolled back: the file before
                      // CARDS.DBF stays, and README.TXT after it never arrives.
                      EXPECT_TRUE(fs::exists(drive / "ZOZUZAV" / "QUILLON.DBF"));
                      EXPECT_FALSE(fs::exists(drive / "ZOZUZAV" / "README.TXT"));
                      EXPECT_EQ(read(drive / "AUTOEXEC.BAT"), kAutoExec);
                    }},
        FailureCase{"MissingSourceFileWithoutMessageFile",
                    [](const fs::path& dist, const fs::path&) {
                      // Same failure as the case above, but with install.msg gone the closing text
                      // falls back to a general one that carries the number 8.
                      fs::remove(dist / "CARDS.DBF");
                      fs::remove(dist / "install.msg");
                    },
                    {{"Target drive/directory:", "Alt-O"},
                     {"Error 8 installing CARDS.DBF", "Enter"},
                     {"Installation error 8, installation aborted", "Enter"}},
                    8, [](const fs::path&) {}},
        FailureCase{"NoAutoExec",
                    [](const fs::path&, const fs::path& drive) { fs::remove(drive / "AUTOEXEC.BAT"); },
                    {{"Target drive/directory:", "Alt-O"},
                     {"AUTOEXEC.BAT was not found in the root of the boot drive.", "Enter"}},
                    3,
                    [](const fs::path& drive) {
                      // AUTOEXEC.BAT is dealt with after the files and before the profile, so the
                      // files are in place and no profile exists.
                      EXPECT_TRUE(fs::exists(drive / "ZOZUZAV" / "README.TXT"));
                      EXPECT_FALSE(fs::exists(drive / "ZOZUZAV" / "QUILLON.INI"));
                    }},
        FailureCase{"TemplateWithoutDestination",
                    [](const fs::path& dist, const fs::path&) { write(dist / "INSTALL.INI", kProfileWithoutDst); },
                    {{"Target drive/directory:", "Alt-O"},
                     {"Do you want install to modify your autoexec.bat?", "Alt-Y"},
                     {"names a profile template but no DST", "Enter"}},
                    12,
                    [](const fs::path& drive) {
                      // The profile step comes after AUTOEXEC.BAT has been changed, so its failure
                      // leaves both the changed file and the backup behind.
                      EXPECT_EQ(read(drive / "AUTOEXEC.000"), kAutoExec);
                      EXPECT_NE(read(drive / "AUTOEXEC.BAT"), kAutoExec) << "changed before the failure";
                    }},
        FailureCase{"DriveMappedToNoDirectory",
                    [](const fs::path&, const fs::path& drive) { fs::remove_all(drive); },
                    {{"Target drive/directory:", "Alt-O"},
                     {"is mapped by QUILLON_DRIVE_C to", ""},
                     {"A drive is mapped by its QUILLON_DRIVE_ variable to no directory.", "Enter"}},
                    20, [](const fs::path& drive) { EXPECT_FALSE(fs::exists(drive)); }},
        FailureCase{"EntryLeavingTheDistribution",
                    [](const fs::path& dist, const fs::path&) {
                      // The file really exists at the place the entry points to, so the refusal
                      // comes from the path and not from a missing source.
                      fs::create_directory(dist.parent_path() / "outside");
                      write(dist.parent_path() / "outside" / "SECRET.TXT", "secret");
                      write(dist / "INSTALL.INI", kProfileLeavingTheDistribution);
                    },
                    {{"Target drive/directory:", "Alt-O"},
                     {"Error: FILES entry F2=../outside/SECRET.TXT leaves the distribution directory", ""},
                     {"An entry of the install profile points outside the target", "Enter"}},
                    18,
                    [](const fs::path& drive) {
                      // Not even the target directory exists, so the entries are checked before
                      // the first change is made, valid F1 included.
                      EXPECT_FALSE(fs::exists(drive / "ZOZUZAV")) << "something was done";
                      EXPECT_EQ(read(drive / "AUTOEXEC.BAT"), kAutoExec);
                    }},
        FailureCase{"FileInTheWayOfADirectory",
                    [](const fs::path&, const fs::path& drive) { write(drive / "ZOZUZAV", "a file"); },
                    {{"Target drive/directory:", "Alt-O"},
                     {"A file is in the way of a directory to be created.", "Enter"}},
                    1,
                    [](const fs::path& drive) {
                      // The file bears the very name of the target directory, and it must survive
                      // with its content.
                      EXPECT_EQ(read(drive / "ZOZUZAV"), "a file");
                      EXPECT_EQ(read(drive / "AUTOEXEC.BAT"), kAutoExec);
                    }}),
    [](const testing::TestParamInfo<FailureCase>& param) { return std::string(param.param.name); });

// The installer shares the screen: in a terminal too small for it the size
// notice stands in its place and keys are left alone; Alt-X there ends the
// run unfinished, installing nothing.
TEST_F(InstallE2eTest, ASmallTerminalShowsTheSizeNoticeInPlaceOfTheDialog) {
  // The session is built by hand because start() waits for the dialog, which must not appear at
  // this size.
  TmuxOptions options;
  options.columns = 60;
  options.rows = 20;
  options.environment = drives();
  options.workingDirectory = dist().string();
  tmux_ = std::make_unique<TmuxSession>(std::move(options));
  ASSERT_TRUE(tmux_->start({(dist() / "install").string()}));
  TmuxSession& tmux = *tmux_;
  ASSERT_TRUE(tmux.waitForText("QUILLON needs a terminal of at least 80\u00D725;"));
  EXPECT_TRUE(tmux.waitForText("this one is 60\u00D720"));
  ASSERT_TRUE(tmux.waitUntilIdle());
  // Taken while the installer is idle, so that bytes read from here on belong to the key sent
  // next.
  const uint64_t readSoFar = tmux.bytesRead();
  tmux.sendKeys({"Alt-O"});  // left alone: the installation does not start
  // Alt-O reaches the program as two bytes, ESC and the letter. Without this wait the resize could
  // overtake the key, and the dialog would then receive it at full size.
  ASSERT_TRUE(tmux.waitForBytesRead(readSoFar + 2));  // read while still small
  ASSERT_TRUE(tmux.waitUntilIdle());

  tmux.resize(80, 25);
  ASSERT_TRUE(tmux.waitForText("Target drive/directory:"));
  // The key pressed under the notice was dropped, not kept for the dialog that now appears.
  EXPECT_EQ(tmux.capture().find("Creating directory"), std::string::npos) << tmux.capture();

  // Only the width is too small this time, with the 25 rows sufficient: one short dimension is
  // enough to bring the notice back.
  tmux.resize(70, 25);
  ASSERT_TRUE(tmux.waitForText("this one is 70\u00D725"));
  tmux.sendKeys({"Alt-X"});
  // Leaving from the notice gives the same status as cancelling the dialog.
  EXPECT_EQ(tmux.waitForExit(), 1);
  EXPECT_FALSE(fs::exists(target()));
  EXPECT_EQ(read(drive() / "AUTOEXEC.BAT"), kAutoExec);
}

}  // namespace
}  // namespace quillon::e2e
