/*
 * Runs the file step on real directories for the distribution and the target, then checks the
 * copied contents, the progress lines and the questions. Modification times are set explicitly,
 * because the step decides by time and size whether a file is new, identical or needs a question.
 * Answers and acknowledgements are queued before each run, in the number that the run should use
 * up.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "install/install_steps.h"
#include "install/install_test_support.h"

namespace quillon {
namespace {

class SetupFilesTest : public InstallTest {
 protected:
  // The file step creates no directories, so the target and its DATA subdirectory have to exist
  // beforehand.
  SetupFilesTest() {
    createDirectory(target());
    createDirectory(target() + "/DATA");
  }
  std::time_t old_ = localTime(1996, 3, 4, 16, 20, 8);
  std::time_t new_ = localTime(1996, 3, 5, 9, 30, 0);
};

TEST_F(SetupFilesTest, CopiesNewFilesKeepingTheirTimeIntoTargetOrSubdirectory) {
  writeFile(dist() + "/FILE1.DBF", "one", new_);
  writeFile(dist() + "/FILE2.DBF", "two", new_);
  writeFile(dist() + "/FILE3.DBF", "three", new_);
  useProfile(
      "[FILES]\n"
      "F1=FILE1.DBF\n"
      "F2=FILE2.DBF,DATA\n"
      "F3=FILE3.DBF,\n"  // a comma and nothing: the target itself
      "NONE=\n"
      "NAMELESS=,DATA\n");
  // NONE and NAMELESS are passed over without an error. If their empty names went on to
  // installFile(), the source would be a bare directory and the run would fail as if a file were
  // missing.
  ASSERT_EQ(SetupFiles(ui(), context_), 0);
  EXPECT_EQ(fileContent(target() + "/FILE1.DBF"), "one");
  EXPECT_EQ(fileContent(target() + "/DATA/FILE2.DBF"), "two");
  EXPECT_EQ(fileContent(target() + "/FILE3.DBF"), "three");
  EXPECT_EQ(mtimeOf(target() + "/DATA/FILE2.DBF"), new_);
  const std::string source = dist() + "/FILE2.DBF";
  EXPECT_TRUE(screenShows("Checking: " + source + " vs. C:\\ZOZUZAV\\DATA\\FILE2.DBF"));
  // The blank after DATA shows that the line ends with the directory and no file name follows. In
  // the FILE3 line below it also rules out a backslash left by the empty subdirectory.
  EXPECT_TRUE(screenShows(source + " --> C:\\ZOZUZAV\\DATA "));
  EXPECT_TRUE(screenShows(dist() + "/FILE3.DBF --> C:\\ZOZUZAV "));
  expectAllAnswersUsed();
}

TEST_F(SetupFilesTest, AnIdenticalFileIsOnlyChecked) {
  writeFile(dist() + "/FILE1.DBF", "same", new_);
  // The lower-case name must be found as the destination of FILE1.DBF; otherwise the step would
  // copy a second file.
  writeFile(target() + "/file1.dbf", "same", new_);
  useProfile("[FILES]\nF1=FILE1.DBF\n");
  ASSERT_EQ(SetupFiles(ui(), context_), 0);
  EXPECT_TRUE(screenShows("Checking: "));
  EXPECT_FALSE(screenShows("-->"));
  EXPECT_EQ(waits(), 0) << "a question came";
  expectAllAnswersUsed();
}

TEST_F(SetupFilesTest, ADifferentFileIsReplacedOnlyWhenTheUserSaysYes) {
  struct Case {
    const char* what;
    std::time_t destinationTime;
    const char* destination;
    bool yes;
    const char* expected;
  };
  const Case cases[] = {
      {"older, No keeps it", old_, "old!", false, "old!"},
      {"older, Yes replaces it", old_, "old!", true, "new!"},
      {"same time, other size", new_, "longer", false, "longer"},
      {"same size, other time", old_, "abcd", true, "new!"},
  };
  // The third case differs only in size, 6 against 4 characters, and the fourth only in time, so
  // each half of the comparison is tested alone.
  for (const Case& c : cases) {
    writeFile(dist() + "/FILE1.DBF", "new!", new_);
    writeFile(dist() + "/FILE2.DBF", "next", new_);
    // A FILE2.DBF left by the round before would satisfy the last check even if this run had
    // stopped after the first entry. Its absence also means that only FILE1.DBF raises a question.
    removeFile(target() + "/FILE2.DBF");
    writeFile(target() + "/FILE1.DBF", c.destination, c.destinationTime);
    useProfile("[FILES]\nF1=FILE1.DBF\nF2=FILE2.DBF\n");
    observer_.clear();
    if (c.yes) answerYes(); else answerNo();
    ASSERT_EQ(SetupFiles(ui(), context_), 0) << c.what;
    EXPECT_TRUE(askedWith("Replace C:\\ZOZUZAV\\FILE1.DBF (")) << c.what;
    EXPECT_EQ(fileContent(target() + "/FILE1.DBF"), c.expected) << c.what;
    EXPECT_EQ(fileContent(target() + "/FILE2.DBF"), "next") << c.what << ": the next entry";
    expectAllAnswersUsed();
  }
}

TEST_F(SetupFilesTest, TheReplaceQuestionNamesBothFilesWithTheirDates) {
  // DOS packs a date as day, month << 5 and years since 1980 << 9, so 16 stands for 1996. A time
  // is seconds halved, minutes << 5 and hours << 11, so 4 stands for the 8 seconds in 16:20:08.
  const uint16_t mar4 = 4 | 3 << 5 | 16 << 9;
  const uint16_t at1620 = 4 | 20 << 5 | 16 << 11;
  const uint16_t mar5 = 5 | 3 << 5 | 16 << 9;
  const uint16_t at0930 = 30 << 5 | 9 << 11;
  EXPECT_EQ(replaceQuestion("C:\\ZOZUZAV\\FILE1.DBF", mar4, at1620, "A:\\FILE1.DBF", mar5, at0930),
            "Replace C:\\ZOZUZAV\\FILE1.DBF (Mon Mar  4 16:20:08 1996) with A:\\FILE1.DBF "
            "(Tue Mar  5 09:30:00 1996)?");
}

TEST_F(SetupFilesTest, ReplacingAFileWhoseNameDiffersInCaseKeepsOneFile) {
  writeFile(dist() + "/FILE1.DBF", "new!", new_);
  writeFile(target() + "/file1.dbf", "old", old_);
  useProfile("[FILES]\nF1=FILE1.DBF\n");
  answerYes();
  ASSERT_EQ(SetupFiles(ui(), context_), 0);
  EXPECT_EQ(fileContent(target() + "/file1.dbf"), "new!");
  // Looks for the exact upper-case spelling on the host, where a copy made under the source's name
  // would show up next to file1.dbf.
  EXPECT_NE(::access((target() + "/FILE1.DBF").c_str(), F_OK), 0) << "a second copy was made";
}

TEST_F(SetupFilesTest, Failures) {
  struct Case {
    const char* what;
    const char* profile;
    int16_t code;
    const char* notice;  // null: none
  };
  const Case cases[] = {
      {"no section", "[SUBDIRS]\nA=X\n", 11, nullptr},
      {"missing source", "[FILES]\nA=THERE.DBF\nB=MISSINGFILE12345.DBF\nC=AFTER.DBF\n", 8,
       "Error 8 installing MISSINGFILE123"},
      {"subdirectory missing", "[FILES]\nA=THERE.DBF,NOSUCH\nC=AFTER.DBF\n", 13,
       "Error 13 installing THERE.DBF"},
  };
  writeFile(dist() + "/THERE.DBF", "x", new_);
  writeFile(dist() + "/AFTER.DBF", "x", new_);
  // A missing section returns before the loop and shows no notice, so nothing is queued to
  // acknowledge it. The other two cases stop at a bad entry with AFTER.DBF still to come.
  for (const Case& c : cases) {
    useProfile(c.profile);
    observer_.clear();
    if (c.notice != nullptr) acknowledge();
    EXPECT_EQ(SetupFiles(ui(), context_), c.code) << c.what;
    if (c.notice != nullptr) {
      // The added blank proves that the name was cut: uncut, MISSINGFILE123 would be followed by
      // 45.DBF.
      EXPECT_TRUE(askedWith(std::string(c.notice) + " ")) << c.what;
    }
    EXPECT_FALSE(isFile(target() + "/AFTER.DBF")) << c.what << ": went on after the failure";
    expectAllAnswersUsed();
  }
}

TEST_F(SetupFilesTest, OverlongNamesAndPathsAreRefused) {
  struct Case {
    const char* what;
    std::string entry;
    int16_t code;
    const char* line;
  };
  const Case cases[] = {
      {"name of 40 characters", std::string(40, 'L'), 15, "Error: file name longer than 39 characters"},
      {"destination of 144 characters", "X.DBF," + std::string(144 - 17, 'S'), 14,
       "Error: path longer than 143 characters"},
  };
  for (const Case& c : cases) {
    useProfile("[FILES]\nA=" + c.entry + "\n");
    acknowledge();
    EXPECT_EQ(SetupFiles(ui(), context_), c.code) << c.what;
    EXPECT_TRUE(screenShows(c.line)) << c.what;
    expectAllAnswersUsed();
  }
  // 39 characters and a 143-character destination are fine.
  const std::string name39(39, 'N');
  writeFile(dist() + "/" + name39, "ok", new_);
  // This gives 92 letters, and 11 + 92 + 1 + 39 is exactly 143.
  const std::string subdir(143 - 11 - 1 - 39, 'S');  // C:\ZOZUZAV\ + subdir + \ + name
  createDirectory(target() + "/" + subdir);
  useProfile("[FILES]\nA=" + name39 + "," + subdir + "\n");
  EXPECT_EQ(SetupFiles(ui(), context_), 0);
  EXPECT_EQ(fileContent(target() + "/" + subdir + "/" + name39), "ok");
}

TEST_F(SetupFilesTest, AFileNameCannotRunACommand) {
  // Names that a command interpreter would act on are only file names here.
  ScopedCurrentDirectory inside(root_.path());
  ASSERT_TRUE(inside.changed());
  const std::string name = "X.DBF;touch RAN";
  writeFile(dist() + "/" + name, "data", new_);
  useProfile("[FILES]\nA=\"" + name + "\"\n");
  EXPECT_EQ(SetupFiles(ui(), context_), 0);
  // The copy bears the whole name, semicolon and blank included, but without the quotes of the
  // profile line.
  EXPECT_EQ(fileContent(target() + "/" + name), "data");
  EXPECT_FALSE(isFile(root_ / "RAN"));
}

}  // namespace
}  // namespace quillon
