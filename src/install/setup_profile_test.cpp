/*
 * Runs the profile step on a drive that the shared fixture prepares, and checks the code it
 * returns, the files it leaves and the texts it shows. Each test writes a template into dist(),
 * names it in a PROFILE section through useProfile() and then calls SetupProfile(). Where the step
 * will ask, answerYes() or answerNo() has to come before that call. The later tests start from a
 * ready template, so what varies there is the profile already present and the faults met while it
 * is replaced.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "install/install_steps.h"
#include "install/install_test_support.h"
#include "platform/file.h"
#include "platform/link_planter_test_support.h"

namespace quillon {
namespace {

class SetupProfileTest : public InstallTest {
 protected:
  // The step makes no directories itself: without the target directory its write would end in code
  // 5, as the NODIR row of Outcomes shows.
  SetupProfileTest() { createDirectory(target()); }
  std::string written() const { return fileContent(target() + "/QUILLON.INI"); }
};

TEST_F(SetupProfileTest, WritesTheProfileWithTheTargetForEveryPathWord) {
  // The file is named in lower case but SRC in upper case, so the lookup has to ignore case. LF
  // and CR LF line ends are mixed on purpose: both must come out as CR LF, while a last line
  // without an end gets none.
  writeFile(dist() + "/quillon.tpl",
            "[DATA]\n"
            "CARD=%PATH%\\CARD.DBF\n"
            "[HELP]\r\n"
            "PATH=%PATH%\\HELP.DBF ; %PATH% twice, %path% never\n"
            "LAST=no line end");
  useProfile("[PROFILE]\nSRC=QUILLON.TPL\nDST=QUILLON.INI\n");
  ASSERT_EQ(SetupProfile(ui(), context_), 0);
  EXPECT_EQ(written(),
            "[DATA]\r\n"
            "CARD=C:\\ZOZUZAV\\CARD.DBF\r\n"
            "[HELP]\r\n"
            "PATH=C:\\ZOZUZAV\\HELP.DBF ; C:\\ZOZUZAV twice, %path% never\r\n"
            "LAST=no line end");
  expectAllAnswersUsed();
}

TEST_F(SetupProfileTest, Outcomes) {
  struct Case {
    const char* what;
    const char* profile;
    int16_t code;
    bool written;
  };
  // Codes here are plain numbers: 12 is kNoDestination, 8 kSourceMissing and 5 kCannotCreate. The
  // rows with "SRC=" and "DST=" hold the rule that a key without a value counts as a missing key.
  // The last row has keys and template name in lower case and must still work.
  const Case cases[] = {
      {"no PROFILE section", "[FILES]\n", 0, false},
      {"no SRC", "[PROFILE]\nDST=QUILLON.INI\n", 0, false},
      {"SRC without a value", "[PROFILE]\nSRC=\nDST=QUILLON.INI\n", 0, false},
      {"SRC without DST", "[PROFILE]\nSRC=Q.TPL\n", 12, false},
      {"DST without a value", "[PROFILE]\nSRC=Q.TPL\nDST=\n", 12, false},
      {"template missing", "[PROFILE]\nSRC=NONE.TPL\nDST=QUILLON.INI\n", 8, false},
      {"destination directory missing", "[PROFILE]\nSRC=Q.TPL\nDST=NODIR\\QUILLON.INI\n", 5, false},
      {"both there", "[PROFILE]\nsrc=q.tpl\ndst=QUILLON.INI\n", 0, true},
  };
  writeFile(dist() + "/Q.TPL", "X=%PATH%\n");
  for (const Case& c : cases) {
    // Keeps the rows independent: a profile left by an earlier row would make isFile() true and
    // lead the step to its question.
    removeFile(target() + "/QUILLON.INI");
    useProfile(c.profile);
    EXPECT_EQ(SetupProfile(ui(), context_), c.code) << c.what;
    EXPECT_EQ(isFile(target() + "/QUILLON.INI"), c.written) << c.what;
  }
}

TEST_F(SetupProfileTest, ALineLongerThan255CharactersAfterSubstitutionIsRefused) {
  // "X=" + filler + "%PATH%" + LF; the target has 10 characters.
  const std::string fits = "X=" + std::string(255 - 2 - 10 - 1, 'f') + "%PATH%\n";
  // One filler character more than above. "X=" 2 + 242 + target 10 gives 254, the longest line
  // allowed without its LF; with 243 fillers the line has 255 and is refused.
  const std::string tooLong = "X=" + std::string(255 - 2 - 10, 'f') + "%PATH%\n";
  writeFile(dist() + "/FITS.TPL", fits);
  // The short first line makes the long one number 2, which shows that the message counts lines
  // from 1.
  writeFile(dist() + "/LONG.TPL", "A=1\n" + tooLong);
  // An old profile must survive the refusal. No answer is given for that run, because the length
  // check comes before the question.
  writeFile(target() + "/QUILLON.INI", "previous");

  useProfile("[PROFILE]\nSRC=LONG.TPL\nDST=QUILLON.INI\n");
  EXPECT_EQ(SetupProfile(ui(), context_), install_code::kTemplateLineTooLong);
  EXPECT_EQ(written(), "previous");
  EXPECT_TRUE(screenShows("Error: line 2 of "));
  EXPECT_TRUE(screenShows("would be longer than 254 characters"));

  useProfile("[PROFILE]\nSRC=FITS.TPL\nDST=QUILLON.INI\n");
  answerYes();  // to replace "previous"
  EXPECT_EQ(SetupProfile(ui(), context_), 0);
  EXPECT_EQ(written().size(), 255u + 1);  // with CR LF
}

// The base constructor has already made the target directory; this one adds the template and the
// PROFILE section, so a test only has to put the user's profile in place.
class SecondProfileTest : public SetupProfileTest {
 protected:
  SecondProfileTest() {
    writeFile(dist() + "/QUILLON.TPL", "[DATA]\nCARD=%PATH%\\CARDS.DBF\n");
    useProfile("[PROFILE]\nSRC=QUILLON.TPL\nDST=QUILLON.INI\n");
  }
  std::string profile() const { return target() + "/QUILLON.INI"; }
  std::string backup(int n) const { return target() + "/QUILLON.00" + std::to_string(n); }

  // Exactly what the step makes of the template, CR LF included, since "up to date" is decided by
  // comparing whole contents. users_ has one section more, so it differs and brings up the
  // question.
  const std::string fresh_ = "[DATA]\r\nCARD=C:\\ZOZUZAV\\CARDS.DBF\r\n";
  const std::string users_ = "[DATA]\r\nCARD=C:\\ZOZUZAV\\CARDS.DBF\r\n[CHCKBK]\r\nACCOUNTID=7\r\n";
};

TEST_F(SecondProfileTest, AnExistingProfileIsKeptUnlessTheUserAgrees) {
  writeFile(profile(), users_);
  answerNo();
  EXPECT_EQ(SetupProfile(ui(), context_), 0);
  EXPECT_TRUE(askedWith("Replace the profile C:\\ZOZUZAV\\QUILLON.INI with a new one?"));
  EXPECT_EQ(fileContent(profile()), users_);
  EXPECT_FALSE(isFile(backup(0)));
  EXPECT_TRUE(screenShows("Keeping the profile C:\\ZOZUZAV\\QUILLON.INI"));

  // The refusal above made no copy, so number 000 is still free for this run.
  answerYes();
  EXPECT_EQ(SetupProfile(ui(), context_), 0);
  EXPECT_EQ(fileContent(profile()), fresh_);
  EXPECT_EQ(fileContent(backup(0)), users_);
  EXPECT_TRUE(screenShows("C:\\ZOZUZAV\\QUILLON.INI -renamed-> C:\\ZOZUZAV\\QUILLON.000"));

  // Now the profile is what the template gives: nothing to ask.
  EXPECT_EQ(SetupProfile(ui(), context_), 0);
  EXPECT_TRUE(screenShows("C:\\ZOZUZAV\\QUILLON.INI is up to date"));
  writeFile(profile(), users_);
  answerYes();
  EXPECT_EQ(SetupProfile(ui(), context_), 0);
  // QUILLON.000 still holds the first copy, so the second one takes the next number instead of
  // overwriting it.
  EXPECT_EQ(fileContent(backup(1)), users_);
  expectAllAnswersUsed();
}

TEST_F(SecondProfileTest, AFailedReplacementKeepsTheOldProfileUnderItsName) {
  writeFile(profile(), users_);
  FaultPlan full;
  // The old profile is moved to its numbered name before the new text is written. With the first
  // write failing, the step has to move it back, which leaves no QUILLON.000.
  full.failWritesAfter(0).onlyPaths("QUILLON.INI");
  answerYes();
  {
    ScopedFileFaults faults(&full);
    EXPECT_EQ(SetupProfile(ui(), context_), install_code::kCannotCreate);
  }
  EXPECT_EQ(fileContent(profile()), users_);
  EXPECT_FALSE(isFile(backup(0))) << "the backup of a profile that stayed";

  // Takes all names from 000 to 999. kCreateNew refuses a name that exists, so this loop also
  // proves that the failed run left no copy behind.
  for (int n = 0; n < 1000; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "/QUILLON.%03d", n);
    File taken;  // empty and unsynced: a thousand syncs would take seconds
    ASSERT_EQ(taken.openHost(target() + name, OpenMode::kCreateNew), 0);
  }
  // The search for a free name starts only after the user has agreed, so even this failing run
  // uses up an answer.
  answerYes();
  EXPECT_EQ(SetupProfile(ui(), context_), install_code::kNoProfileBackupName);
  EXPECT_EQ(fileContent(profile()), users_);
  EXPECT_TRUE(screenShows("Error: no backup name is free for C:\\ZOZUZAV\\QUILLON.INI"));
  expectAllAnswersUsed();
}

TEST_F(SecondProfileTest, LinksPlantedUnderTheNewFilesNameAreNotFollowed) {
  const std::string victim = root_ / "victim";
  writeFile(victim, "secret");
  writeFile(profile(), users_);
  // One link is planted, so the first fresh name is found taken and the write has to succeed under
  // a second one.
  LinkPlanter planter(target(), victim, 1);
  answerYes();
  {
    ScopedFileFaults faults(&planter);
    EXPECT_EQ(SetupProfile(ui(), context_), 0);
  }
  EXPECT_EQ(planter.planted().size(), 1u);
  EXPECT_EQ(fileContent(victim), "secret");
  EXPECT_EQ(fileContent(profile()), fresh_);
}

}  // namespace
}  // namespace quillon
