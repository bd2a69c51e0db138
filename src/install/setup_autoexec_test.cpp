/*
 * Runs the AUTOEXEC.BAT step on directories that stand for drive C and compares the files it
 * leaves byte for byte, along with its questions and progress lines. Answers are queued before the
 * step is called, and expectAllAnswersUsed() afterwards shows that none was left over. Fault plans
 * put in place by ScopedFileFaults make chosen file operations fail or crash, which exercises the
 * ways back to the old file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "install/install_steps.h"
#include "install/install_test_support.h"
#include "platform/file.h"
#include "platform/link_planter_test_support.h"
#include "platform/scoped_env_test_support.h"

namespace quillon {
namespace {

// The step needs a loaded context but reads no profile entry, so an empty FILES section is enough.
class SetupAutoExecTest : public InstallTest {
 protected:
  SetupAutoExecTest() { useProfile("[FILES]\n"); }
  std::string autoexec() const { return drive() + "/AUTOEXEC.BAT"; }
  std::string backup(int n) const {
    char name[32];
    std::snprintf(name, sizeof name, "/AUTOEXEC.%03d", n);
    return drive() + name;
  }
  // Asks the host for this exact spelling, so on a case-sensitive host autoexec.bat and
  // AUTOEXEC.BAT are told apart.
  static bool exists(const std::string& hostPath) { return ::access(hostPath.c_str(), F_OK) == 0; }

  // The first PATH line combines several difficulties: leading blanks, lower case, SET in front,
  // and a semicolon with blanks at the end. The blanks at the end go and the semicolon is used
  // again, giving c:\bin;C:\ZOZUZAV and not ;;. The second PATH line has to come through
  // unchanged.
  const std::string original_ =
      "@ECHO OFF\r\n"
      "  set path=c:\\dos;c:\\bin;  \r\n"
      "PATH=C:\\LATER\r\n"
      "PROMPT $P$G\r\n";
};

TEST_F(SetupAutoExecTest, AppendsTheTargetToTheFirstPathLineAndKeepsTheOldFile) {
  writeFile(autoexec(), original_);
  answerYes();
  ASSERT_EQ(SetupAutoExec(ui(), context_), 0);
  EXPECT_EQ(fileContent(autoexec()),
            "@ECHO OFF\r\n"
            "  set path=c:\\dos;c:\\bin;C:\\ZOZUZAV\r\n"
            "PATH=C:\\LATER\r\n"
            "PROMPT $P$G\r\n");
  EXPECT_EQ(fileContent(backup(0)), original_);
  EXPECT_TRUE(askedWith("Do you want install to modify your autoexec.bat?"));
  EXPECT_TRUE(screenShows("SetupAutoExec:"));
  EXPECT_TRUE(screenShows("C:\\AUTOEXEC.BAT -renamed-> C:\\AUTOEXEC.000"));
  expectAllAnswersUsed();
}

TEST_F(SetupAutoExecTest, FileContents) {
  struct Case {
    const char* what;
    std::string before;
    std::string after;
  };
  const Case cases[] = {
      {"LF line ends are read, CR LF written", "PATH=C:\\DOS\nREM\n", "PATH=C:\\DOS;C:\\ZOZUZAV\r\nREM\r\n"},
      {"no PATH line", "@ECHO OFF\r\nPATHS=X\r\n", "@ECHO OFF\r\nPATHS=X\r\n"},
      {"a bare PATH=", "PATH=\r\n", "PATH=;C:\\ZOZUZAV\r\n"},
      {"a last PATH line without line end is not changed", "REM\r\nPATH=C:\\DOS", "REM\r\nPATH=C:\\DOS"},
      {"an empty file", "", ""},
      {"a long other line passes whole", std::string(2000, 'R') + "\r\nPATH=X\r\n",
       std::string(2000, 'R') + "\r\nPATH=X;C:\\ZOZUZAV\r\n"},
  };
  // After a yes the backup is made and the file written anew even if no line turns out to need a
  // change, so AUTOEXEC.000 is expected for the empty file and the one without a PATH line too.
  for (const Case& c : cases) {
    FreshDrive fresh;
    writeFile(fresh / "AUTOEXEC.BAT", c.before);
    answerYes();
    EXPECT_EQ(SetupAutoExec(ui(), context_), 0) << c.what;
    EXPECT_EQ(fileContent(fresh / "AUTOEXEC.BAT"), c.after) << c.what;
    EXPECT_EQ(fileContent(fresh / "AUTOEXEC.000"), c.before) << c.what;
  }
  expectAllAnswersUsed();
}

TEST_F(SetupAutoExecTest, TheBackupTakesTheFirstFreeNumberWhateverTheCase) {
  writeFile(autoexec(), original_);
  writeFile(drive() + "/autoexec.000", "zero");
  writeFile(backup(1), "one");
  // The lower-case autoexec.000 occupies number 0 and AUTOEXEC.001 number 1, which leaves 002.
  // Both older backups must keep their contents.
  answerYes();
  ASSERT_EQ(SetupAutoExec(ui(), context_), 0);
  EXPECT_EQ(fileContent(drive() + "/autoexec.000"), "zero");
  EXPECT_EQ(fileContent(backup(1)), "one");
  EXPECT_EQ(fileContent(backup(2)), original_);
  EXPECT_TRUE(screenShows("-renamed-> C:\\AUTOEXEC.002"));
}

TEST_F(SetupAutoExecTest, ALowerCaseFileKeepsItsName) {
  writeFile(drive() + "/autoexec.bat", "path c:\\dos\n");
  answerYes();
  // The new file is created under backup.original, the spelling found on disk. Creating it under
  // the name the step was given would leave an upper-case AUTOEXEC.BAT on the drive.
  ASSERT_EQ(SetupAutoExec(ui(), context_), 0);
  EXPECT_EQ(fileContent(drive() + "/autoexec.bat"), "path c:\\dos;C:\\ZOZUZAV\r\n");
  EXPECT_FALSE(exists(autoexec()));
}

TEST_F(SetupAutoExecTest, NoLeavesEverythingAsItWas) {
  // Esc counts as No. The question comes before keepNumberedBackup(), so a refusal leaves no
  // backup either.
  for (int16_t answer : {key::alt('n'), key::Esc}) {
    writeFile(autoexec(), original_);
    keyboard_.push(answer);
    EXPECT_EQ(SetupAutoExec(ui(), context_), 0);
    EXPECT_EQ(fileContent(autoexec()), original_);
    EXPECT_FALSE(exists(backup(0)));
  }
  expectAllAnswersUsed();
}

TEST_F(SetupAutoExecTest, ATargetAlreadyOnThePathLineIsLeftAloneWithoutAsking) {
  const std::string lines[] = {
      "SET PATH=C:\\DOS;C:\\ZOZUZAV\r\n",             // after a first installation
      "  path c:\\zozuzav\\;c:\\dos\r\nPATH=C:\\X\r\n",  // any case, trailing backslash
  };
  for (const std::string& text : lines) {
    FreshDrive fresh;
    writeFile(fresh / "AUTOEXEC.BAT", text);
    EXPECT_EQ(SetupAutoExec(ui(), context_), 0) << text;
    EXPECT_EQ(fileContent(fresh / "AUTOEXEC.BAT"), text);
    EXPECT_FALSE(exists(fresh / "AUTOEXEC.000")) << "a backup of an unchanged file";
    EXPECT_TRUE(screenShows("C:\\ZOZUZAV is already on the PATH line of C:\\AUTOEXEC.BAT"));
  }
  expectAllAnswersUsed();  // no question
  // A later PATH line does not count: the first one is changed.
  setenv("QUILLON_DRIVE_C", drive().c_str(), 1);
  // alreadyOnPath() stops at the first line that editPathLine() would change, here C:\DOS, and
  // does not get as far as the second line. So the question is asked and the target ends up on
  // both lines.
  writeFile(autoexec(), "PATH=C:\\DOS\r\nPATH=C:\\ZOZUZAV\r\n");
  answerYes();
  EXPECT_EQ(SetupAutoExec(ui(), context_), 0);
  EXPECT_EQ(fileContent(autoexec()), "PATH=C:\\DOS;C:\\ZOZUZAV\r\nPATH=C:\\ZOZUZAV\r\n");
}

TEST_F(SetupAutoExecTest, ABootDriveMappedToNoDirectoryIsNamed) {
  ScopedEnv c("QUILLON_DRIVE_C", drive() + "/missing");
  // The drive is checked before the file is looked for; otherwise this would be reported as a
  // missing AUTOEXEC.BAT. The step must not create the mapped directory itself.
  EXPECT_EQ(SetupAutoExec(ui(), context_), install_code::kNoDriveDirectory);
  EXPECT_TRUE(screenShows("QUILLON_DRIVE_C"));
  EXPECT_FALSE(isDirectory(drive() + "/missing"));
  expectAllAnswersUsed();
}

TEST_F(SetupAutoExecTest, AutoExecIsThereWhereverTheStepStops) {
  // A crash after each file operation: AUTOEXEC.BAT holds the old or the new
  // text, never nothing.
  const std::string changed =
      "@ECHO OFF\r\n  set path=c:\\dos;c:\\bin;C:\\ZOZUZAV\r\nPATH=C:\\LATER\r\nPROMPT $P$G\r\n";
  bool sawNew = false;
  // Each round lets the crash come one operation later. The first round that ends without a crash
  // has passed through the whole step, so the loop stops there; 20 is only an upper limit.
  for (int step = 0; step < 20; ++step) {
    FreshDrive fresh;
    writeFile(fresh / "AUTOEXEC.BAT", original_);
    answerYes();
    FaultPlan plan;
    plan.crashAfter(step);
    {
      ScopedFileFaults faults(&plan);
      SetupAutoExec(ui(), context_);
    }
    const std::string now = fileContent(fresh / "AUTOEXEC.BAT");
    EXPECT_TRUE(now == original_ || now == changed) << "crash after " << step << ": " << now;
    sawNew = sawNew || now == changed;
    if (!plan.crashed()) break;
  }
  // Without this the test would also pass if the step never replaced the file, because the old
  // text is accepted in every round.
  EXPECT_TRUE(sawNew);
}

TEST_F(SetupAutoExecTest, WithoutLinksTheOldFileIsRenamedAndPutBackOnFailure) {
  FaultPlan noLinks;
  // Refusing the first link makes the backup fall back to renaming the old file, so for a while no
  // file has the original name.
  noLinks.failNth(FileOp::kLink, 1, EPERM);
  writeFile(drive() + "/autoexec.bat", original_);
  answerYes();
  {
    ScopedFileFaults faults(&noLinks);
    ASSERT_EQ(SetupAutoExec(ui(), context_), 0);
  }
  EXPECT_EQ(fileContent(backup(0)), original_);
  EXPECT_NE(fileContent(drive() + "/autoexec.bat").find("C:\\ZOZUZAV"), std::string::npos);

  // Renamed, then the disk is full: the old file is back under its own name.
  FreshDrive fresh;
  writeFile(fresh / "autoexec.bat", original_);
  FaultPlan full;
  // With the link refused as well, restore() has to bring the old file back by its name and not
  // merely drop a second one. The lower-case spelling must return, with neither an upper-case file
  // nor a backup beside it.
  full.failNth(FileOp::kLink, 1, EPERM).failWritesAfter(10);
  answerYes();
  {
    ScopedFileFaults faults(&full);
    EXPECT_EQ(SetupAutoExec(ui(), context_), install_code::kCannotCreate);
  }
  EXPECT_EQ(fileContent(fresh / "autoexec.bat"), original_);
  EXPECT_FALSE(exists(fresh / "AUTOEXEC.BAT"));
  EXPECT_FALSE(exists(fresh / "AUTOEXEC.000"));
}

TEST_F(SetupAutoExecTest, LinksPlantedUnderNewNamesAreNotFollowed) {
  const std::string victim = root_ / "victim";
  writeFile(victim, "secret");
  // Zero planted links is the plain run, with the backup in AUTOEXEC.000. With two, numbers 000
  // and 001 are taken while the step tries them, and the backup has to move on to 002.
  for (int times : {0, 2}) {
    // The links take the backup names .000 and .001 as they are tried.
    FreshDrive fresh;
    writeFile(fresh / "AUTOEXEC.BAT", original_);
    LinkPlanter planter(fresh.path(), victim, times);
    answerYes();
    {
      ScopedFileFaults faults(&planter);
      ASSERT_EQ(SetupAutoExec(ui(), context_), 0);
    }
    EXPECT_EQ(static_cast<int>(planter.planted().size()), times);
    // Writing through one of the links would have changed this file.
    EXPECT_EQ(fileContent(victim), "secret");
    EXPECT_NE(fileContent(fresh / "AUTOEXEC.BAT").find(";C:\\ZOZUZAV\r\n"), std::string::npos);
    const std::string backupName = "AUTOEXEC.00" + std::to_string(times);
    EXPECT_EQ(fileContent(fresh / backupName), original_);
    EXPECT_TRUE(screenShows("-renamed-> C:\\" + backupName));
  }
}

TEST_F(SetupAutoExecTest, WithoutAutoExecTheStepFailsWithoutAsking) {
  EXPECT_EQ(SetupAutoExec(ui(), context_), install_code::kNoAutoExec);
  EXPECT_TRUE(screenShows("Error: C:\\AUTOEXEC.BAT not found"));
  expectAllAnswersUsed();
}

TEST_F(SetupAutoExecTest, AllBackupNamesTaken) {
  writeFile(autoexec(), original_);
  // Three digits give the names 000 to 999, so 1000 files leave no number free. Empty files will
  // do, as only the names count.
  for (int n = 0; n < 1000; ++n) {
    std::FILE* f = std::fopen(backup(n).c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
  }
  answerYes();
  // The step still asks first, since it looks for a backup name only after a yes. It then stops
  // before AUTOEXEC.BAT has been touched.
  EXPECT_EQ(SetupAutoExec(ui(), context_), install_code::kNoBackupName);
  EXPECT_EQ(fileContent(autoexec()), original_);
  EXPECT_TRUE(screenShows("Error renaming C:\\AUTOEXEC.BAT"));
}

TEST_F(SetupAutoExecTest, AFailureAfterTheRenamePutsTheOldFileBack) {
  struct Case {
    const char* what;
    FaultPlan plan;
    std::string content;
    int16_t code;
    const char* line;
  };
  FaultPlan createFails;
  // onlyPaths() confines the fault to AUTOEXEC.BAT, so the backup is still made and the failure
  // falls after it.
  createFails.failNth(FileOp::kCreate, 1).onlyPaths("AUTOEXEC.BAT");
  FaultPlan diskFull;
  diskFull.failWritesAfter(10).onlyPaths("AUTOEXEC.BAT");
  // "PATH=" and 500 letters make 505 characters; ";C:\ZOZUZAV" adds 11, and 516 is more than the
  // 510 allowed. alreadyOnPath() answers false for such a line, so the refusal comes only after
  // the question and the backup.
  const std::string longPath = "PATH=" + std::string(500, 'D') + "\r\n";
  Case cases[] = {
      {"the new file cannot be created", createFails, original_, 5, "Error creating new C:\\AUTOEXEC.BAT"},
      {"the disk is full", diskFull, original_, 5, "Error writing new C:\\AUTOEXEC.BAT"},
      {"the PATH line would be too long", FaultPlan(), longPath, 16,
       "Error: the PATH line of C:\\AUTOEXEC.BAT would be longer than 510 characters"},
  };
  // The cases are not const because ScopedFileFaults takes a pointer to the plan, which each case
  // holds by value.
  for (Case& c : cases) {
    FreshDrive fresh;
    writeFile(fresh / "AUTOEXEC.BAT", c.content);
    answerYes();
    {
      ScopedFileFaults faults(&c.plan);
      EXPECT_EQ(SetupAutoExec(ui(), context_), c.code) << c.what;
    }
    EXPECT_EQ(fileContent(fresh / "AUTOEXEC.BAT"), c.content) << c.what;
    // Putting the old file back also removes the numbered name, so a failed run uses up no backup
    // number.
    EXPECT_FALSE(exists(fresh / "AUTOEXEC.000")) << c.what;
    EXPECT_TRUE(screenShows(c.line)) << c.what;
  }
}

}  // namespace
}  // namespace quillon
