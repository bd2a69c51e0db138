/*
 * Plays whole installer runs from a scripted keyboard. Keys are pushed before the run starts,
 * because runInstaller() returns only when the run is over. The results are then checked in three
 * places: the returned status, the files on the mapped drive and the pictures taken at each wait
 * for a key.
 */
#include "install/installer.h"

#include <gtest/gtest.h>

#include "install/install_test_support.h"
#include "tui/screen.h"

namespace quillon {
namespace {

class InstallerTest : public InstallTest {
 protected:
  std::string installer() const { return dist() + "/install"; }
  int run() { return runInstaller(screen(), installer()); }
  // Empties the target field (the focus on it) and types a new target.
  void typeTarget(const std::string& text) {
    keyboard_.push(key::Home);
    // Twenty deletions clear the 10 characters of the default C:\ZOZUZAV; a default longer than 20
    // would leave a tail.
    for (int i = 0; i < 20; ++i) keyboard_.push(key::Delete);
    keyboard_.type(text);
  }
  void writeDistribution() {
    writeFile(dist() + "/install.ini",
              "[SUBDIRS]\nA=DATA\n"
              "[FILES]\nF=FILE1.DBF\nG=FILE2.DBF,DATA\n"
              "[PROFILE]\nSRC=QUILLON.TPL\nDST=QUILLON.INI\n");
    writeFile(dist() + "/FILE1.DBF", "one");
    writeFile(dist() + "/FILE2.DBF", "two");
    writeFile(dist() + "/QUILLON.TPL", "[DATA]\nCARD=%PATH%\\DATA\\CARD.DBF\n");
  }
};

TEST_F(InstallerTest, TheDialogAsksForDriveAndTarget) {
  writeDistribution();
  keyboard_.push(key::Esc);
  EXPECT_EQ(run(), 1);
  ASSERT_EQ(waits(), 1);
  const std::string& picture = observer_.pictures()[0];
  std::string rows[25];
  // Each row in the picture ends in a line feed, so the next row starts one past the one found.
  for (int r = 0, at = 0; r < 25; ++r) {
    const size_t end = picture.find('\n', static_cast<size_t>(at));
    rows[r] = picture.substr(static_cast<size_t>(at), end - static_cast<size_t>(at));
    at = static_cast<int>(end) + 1;
  }
  // Dialog positions count from its frame at row 5, column 5, so writeAt(2, 2) lands at row 7,
  // column 7 of the screen.
  EXPECT_EQ(rows[7].substr(7, 26), "Drive letter of boot disk:");
  EXPECT_EQ(rows[7].substr(34, 3), "C  ");
  EXPECT_EQ(rows[8].substr(7, 23), "Target drive/directory:");
  EXPECT_EQ(rows[9].substr(7, 12), "C:\\ZOZUZAV  ");
  EXPECT_EQ(rows[11].substr(32, 8), "[  Ok  ]");
  EXPECT_EQ(rows[5][5], '\xC9');
  // The last corner of a 9 x 70 box: 5 + 9 - 1 = 13 and 5 + 70 - 1 = 74.
  EXPECT_EQ(rows[13][74], '\xBC');
  const std::string& colors = observer_.colors()[0];
  // One attribute per cell, 80 to a row: row 7, column 7 is at index 567.
  EXPECT_EQ(colors[7 * 80 + 7], 0x02) << "label";
  EXPECT_EQ(colors[6 * 80 + 6], 0x0A) << "dialog";
  EXPECT_EQ(colors[5 * 80 + 31], 0x09) << "title";
  // The 17-character title is centred in 70 columns: (70 - 17) / 2 gives 26, plus 5 is 31.
  EXPECT_EQ(rows[5].substr(31, 17), "Velmora Installer");
  // Cursor positions are 1-based, so the field at row 7, column 34 reads as 8, 35.
  EXPECT_EQ(observer_.cursors()[0], std::make_pair(8, 35)) << "the focus starts on the boot drive";
  EXPECT_FALSE(isDirectory(target())) << "Cancel installs nothing";
}

TEST_F(InstallerTest, AFullRunIntoATargetTypedWithBlanksAndATrailingBackslash) {
  writeDistribution();
  writeFile(drive() + "/AUTOEXEC.BAT", "PATH=C:\\DOS\r\n");
  // The drive stays C, the target becomes C:\APPS.
  keyboard_.push(key::Tab);
  typeTarget("  C:\\APPS\\ ");
  keyboard_.push(key::alt('o'));
  answerYes();     // modify AUTOEXEC.BAT
  acknowledge();   // Installation Complete
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(fileContent(drive() + "/APPS/FILE1.DBF"), "one");
  EXPECT_EQ(fileContent(drive() + "/APPS/DATA/FILE2.DBF"), "two");
  EXPECT_EQ(fileContent(drive() + "/AUTOEXEC.BAT"), "PATH=C:\\DOS;C:\\APPS\r\n");
  // The template's bare line feeds have become CR LF, and %PATH% the cleaned target.
  EXPECT_EQ(fileContent(drive() + "/APPS/QUILLON.INI"), "[DATA]\r\nCARD=C:\\APPS\\DATA\\CARD.DBF\r\n");
  EXPECT_TRUE(askedWith("Installation Complete"));
  expectAllAnswersUsed();
}

TEST_F(InstallerTest, ChangingTheDriveKeepsTheDefaultTarget) {
  writeDistribution();
  keyboard_.type("c");  // overwrites the C: the boot drive is now "c"
  keyboard_.push(key::alt('o'));
  acknowledge();  // the error: no c:\AUTOEXEC.BAT
  EXPECT_EQ(run(), 3);
  // A failed step does not undo the earlier ones: the files were installed before AUTOEXEC.BAT was
  // looked for.
  EXPECT_TRUE(isFile(target() + "/FILE1.DBF"));
  // This is a progress line, so it is sought on the screen itself; the notice below was in a box
  // and is sought in the pictures.
  EXPECT_TRUE(screenShows("Error: c:\\AUTOEXEC.BAT not found"));
  EXPECT_FALSE(isFile(target() + "/QUILLON.INI")) << "the profile step comes after";
  EXPECT_TRUE(askedWith("Installation error 3, installation aborted"));
}

TEST_F(InstallerTest, ABlankTargetIsRefusedByOk) {
  writeDistribution();
  keyboard_.push(key::Tab);
  typeTarget("   ");
  keyboard_.push(key::alt('o'));  // refused: the focus stays on the target
  keyboard_.push(key::Esc);
  // The status comes from Esc, which the dialog could read only because Ok had left it open.
  EXPECT_EQ(run(), 1);
  EXPECT_FALSE(isDirectory(target()));
  expectAllAnswersUsed();
}

TEST_F(InstallerTest, StartUpFailures) {
  struct Case {
    const char* what;
    std::string path;
    const char* profile;  // written as dist/INSTALL.INI, null: none
    const char* message;
  };
  // In the last case setup.exe leads to a profile named setup.INI, so the INSTALL.INI written
  // beside it does not count.
  const Case cases[] = {
      {"own path unknown", "", "[FILES]\n", "Install initialization error"},
      {"no profile", installer(), nullptr, "Install profile not found or invalid"},
      {"a profile beside another name", dist() + "/setup.exe", "[FILES]\n",
       "Install profile not found or invalid"},
  };
  for (const Case& c : cases) {
    // The fixture's directory is shared by all cases, so the profile of the case before must go.
    removeFile(dist() + "/INSTALL.INI");
    if (c.profile != nullptr) writeFile(dist() + "/INSTALL.INI", c.profile);
    // Two cases expect the same message; without clearing, the later one could match the earlier
    // picture.
    observer_.clear();
    acknowledge();
    EXPECT_EQ(runInstaller(screen(), c.path), 1) << c.what;
    EXPECT_TRUE(askedWith(c.message)) << c.what;
    expectAllAnswersUsed();
  }
}

TEST_F(InstallerTest, TheMessageFileExplainsTheFailure) {
  // The empty SUBDIRS section is needed: without it the run would end with code 11 before reaching
  // FILES.
  writeFile(dist() + "/install.ini", "[SUBDIRS]\n[FILES]\nF=MISSING.DBF\n");
  // The code selects the line, so code 8 takes the eighth.
  writeFile(root_ / "INSTALL.MSG", "one\ntwo\nthree\nfour\nfive\nsix\nseven\nSource file missing\n");
  // The message file lies in the root and not beside the installer, so the root must be the
  // current directory during the run.
  ScopedCurrentDirectory inside(root_.path());
  ASSERT_TRUE(inside.changed());
  keyboard_.push(key::alt('o'));
  acknowledge();  // Error 8 installing MISSING.DBF
  acknowledge();  // the line of install.msg
  EXPECT_EQ(run(), 8);
  EXPECT_TRUE(askedWith("Error 8 installing MISSING.DBF"));
  EXPECT_TRUE(askedWith("Source file missing"));
  expectAllAnswersUsed();
}

}  // namespace
}  // namespace quillon
