/*
 * Checks that paths from the install profile cannot leave their directories, first by calling
 * staysInside() alone and then by passing whole profiles to runInstallSteps(). The fixture
 * provides the files that the entries name, a SECRET.TXT beside the distribution directory and an
 * AUTOEXEC.BAT. After a refused profile the disk is searched for traces of a started installation;
 * a last test shows that accepted paths still install.
 */
#include "install/profile_entries.h"

#include <gtest/gtest.h>

#include "install/install_steps.h"
#include "install/install_test_support.h"

namespace quillon {
namespace {

TEST(ProfileEntries, WhatStaysInside) {
  struct Case {
    const char* path;
    bool inside;
  } cases[] = {
      {"DATA", true},
      {"DATA\\HELP", true},
      {"data/help/", true},
      {".\\DATA", true},
      {"FILE.DBF", true},
      {"..", false},
      {"..\\..\\ETC", false},
      {"../outside/SECRET.TXT", false},
      {"DATA\\..\\..\\X", false},
      {"DATA\\..", false},
      {"\\WINDOWS", false},
      {"/etc/passwd", false},
      {"C:\\X", false},
      {"c:X", false},
      {"", true},
  };
  // No depth is worked out: DATA\.. would lead back to the directory itself and is refused all the
  // same, because one ".." component is enough.
  for (const Case& c : cases) EXPECT_EQ(staysInside(c.path), c.inside) << c.path;
}

class ProfileEntriesTest : public InstallTest {
 protected:
  ProfileEntriesTest() {
    writeFile(dist() + "/FILE.DBF", "file");
    writeFile(dist() + "/Q.TPL", "X=%PATH%\n");
    writeFile(root_ / "SECRET.TXT", "secret");
    writeFile(drive() + "/AUTOEXEC.BAT", "PATH=C:\\DOS\r\n");
  }
};

TEST_F(ProfileEntriesTest, AnEntryLeavingItsDirectoryStopsTheRunBeforeAnythingIsWritten) {
  struct Case {
    const char* profile;
    const char* line;  // the progress line naming the entry
  } cases[] = {
      {"[SUBDIRS]\nA=DATA\nB=..\\..\\OUTSIDE\n[FILES]\nF=FILE.DBF\n",
       "Error: SUBDIRS entry B=..\\..\\OUTSIDE leaves the target directory"},
      {"[SUBDIRS]\nA=/tmp/anywhere\n[FILES]\nF=FILE.DBF\n",
       "Error: SUBDIRS entry A=/tmp/anywhere leaves the target directory"},
      {"[SUBDIRS]\n[FILES]\nF=FILE.DBF\nS=../SECRET.TXT\n",
       "Error: FILES entry S=../SECRET.TXT leaves the distribution directory"},
      {"[SUBDIRS]\n[FILES]\nF=FILE.DBF,..\\..\n",
       "Error: FILES entry F=FILE.DBF,..\\.. leaves the target directory"},
      {"[SUBDIRS]\n[FILES]\nF=FILE.DBF,D:\\\n",
       "Error: FILES entry F=FILE.DBF,D:\\ leaves the target directory"},
      {"[SUBDIRS]\n[FILES]\nF=FILE.DBF\n[PROFILE]\nSRC=..\\SECRET.TXT\nDST=QUILLON.INI\n",
       "Error: PROFILE entry SRC=..\\SECRET.TXT leaves the distribution directory"},
      {"[SUBDIRS]\n[FILES]\nF=FILE.DBF\n[PROFILE]\nSRC=Q.TPL\nDST=\\AUTOEXEC.BAT\n",
       "Error: PROFILE entry DST=\\AUTOEXEC.BAT leaves the target directory"},
  };
  // The bad entry stands among valid ones, as B=..\..\OUTSIDE after A=DATA, so a check made entry
  // by entry during the installation would already have created the target when it failed.
  for (const Case& c : cases) {
    FreshDrive fresh;
    writeFile(fresh / "AUTOEXEC.BAT", "PATH=C:\\DOS\r\n");
    useProfile(c.profile);
    // No answer is queued for these runs, since the refusal has to come before the first question.
    EXPECT_EQ(runInstallSteps(ui(), context_), install_code::kLeavesItsDirectory) << c.profile;
    EXPECT_TRUE(screenShows(c.line)) << c.line << "\n" << screenText();
    EXPECT_FALSE(isDirectory(fresh / "ZOZUZAV")) << c.profile << ": the target was made";
    EXPECT_EQ(fileContent(fresh / "AUTOEXEC.BAT"), "PATH=C:\\DOS\r\n");
    EXPECT_FALSE(isFile(fresh / "SECRET.TXT"));
    EXPECT_FALSE(isDirectory(root_ / "OUTSIDE"));
  }
  expectAllAnswersUsed();  // nothing was asked
}

TEST_F(ProfileEntriesTest, EntriesInsideRunAsBefore) {
  useProfile(
      "[SUBDIRS]\nA=DATA\nB=.\\DATA\\SUB\n[FILES]\nF=FILE.DBF,DATA\\SUB\n"
      "[PROFILE]\nSRC=Q.TPL\nDST=DATA\\QUILLON.INI\n");
  answerYes();  // AUTOEXEC.BAT
  // The order of the steps matters here: DATA\SUB must exist before FILE.DBF is copied into it,
  // and DATA before QUILLON.INI is written.
  EXPECT_EQ(runInstallSteps(ui(), context_), 0);
  EXPECT_EQ(fileContent(target() + "/DATA/SUB/FILE.DBF"), "file");
  // The template line ends in LF alone and the written profile in CR LF.
  EXPECT_EQ(fileContent(target() + "/DATA/QUILLON.INI"), "X=C:\\ZOZUZAV\r\n");
  expectAllAnswersUsed();
}

}  // namespace
}  // namespace quillon
