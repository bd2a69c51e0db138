/*
 * Checks what a save leaves on disk: the normalised text, the backup beside it, and the state
 * after a refusal, a full disk or a crash. The tests write a profile, load it, change or save it,
 * and then compare file contents byte for byte, often through a second Profile so that reading
 * back is checked too. The later tests share a fixture that puts a known old profile in place, and
 * they accept only the whole old text or the whole new one.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/dos_path.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/link_planter_test_support.h"
#include "platform/text_file.h"
#include "profile/profile.h"

namespace quillon {
namespace {

// Each input is checked at three points: the text built in memory, the bytes in the file, and the
// text of a profile loaded from that file. The last shows that the saved form is stable, so saving
// it again changes nothing.
TEST(ProfileSave, RoundTrips) {
  struct Case {
    const char* name;
    std::string in;
    std::string saved;  // with LF; the file gets CR LF
  } cases[] = {
      {"unnamed section first, no header", "TOP=1\n[S]\nA=1\n", "TOP=1\n[S]\nA=1\n"},
      {"headers in two cases form one section", "[S]\nA=1\n[T]\nX=0\n[s]\nB=2\n",
       "[S]\nA=1\nB=2\n[T]\nX=0\n"},
      {"header trimmed, tab before comment", "[  My Sect  ]   ; note\nA=1\n",
       "[My Sect]\t; note\nA=1\n"},
      {"text after a header dropped", "[S] junk\nA=1\n", "[S]\nA=1\n"},
      {"second word dropped", "[S]\nA=first second\n", "[S]\nA=first\n"},
      {"blank kept in quotes, tab before comment", "[S]\nA = \"a b\"   ; c\n",
       "[S]\nA=\"a b\"\t; c\n"},
      {"double quote inside: single quotes", "[S]\nA='say \"hi\" now'\n",
       "[S]\nA='say \"hi\" now'\n"},
      {"single quote and blank: double quotes", "[S]\nA=\"it's here\"\n",
       "[S]\nA=\"it's here\"\n"},
      {"semicolon: quoted", "[S]\nA='x;y'\n", "[S]\nA=\"x;y\"\n"},
      {"quotes only where needed", "[S]\nA=\"plain\"\n", "[S]\nA=plain\n"},
      {"no value", "[S]\nA=\n", "[S]\nA=\n"},
      {"no closing quote: no value", "[S]\nA=\"abc ;c\n", "[S]\nA=\n"},
      {"blank lines gone", "[S]\nA=1\n\n   \nB=2\n", "[S]\nA=1\nB=2\n"},
      {"a line not read is kept", "[S]\nA=1\nBAD-KEY=2\nC=3\n", "[S]\nA=1\nBAD-KEY=2\nC=3\n"},
      {"comments", "; top\nK=v ;c\n[S]  ;s\n  ; inner\n", "; top\nK=v\t;c\n[S]\t;s\n; inner\n"},
      {"back to the unnamed section", "A=1\n[S]\nB=2\n[]\nC=3\n", "A=1\nC=3\n[S]\nB=2\n"},
      {"CR LF read", "[S]\r\nA=1\r\n", "[S]\nA=1\n"},
      {"empty key kept as its comment", "[S]\n=v ;c\n", "[S]\n;c\n"},
      // A value holding other whitespace or starting with a quote is quoted
      // too, so it reads back as it was.
      {"tab inside", "[S]\nA=\"a\tb\"\n", "[S]\nA=\"a\tb\"\n"},
      {"leading single quote", "[S]\nA=\"'x\"\n", "[S]\nA=\"'x\"\n"},
      {"leading double quote", "[S]\nA='\"x'\n", "[S]\nA='\"x'\n"},
      // A UTF-8 byte-order mark stays first; elsewhere it is no mark.
      {"byte-order mark", "\xEF\xBB\xBF[S]\nA = 1\n", "\xEF\xBB\xBF[S]\nA=1\n"},
      {"byte-order mark alone", "\xEF\xBB\xBF", "\xEF\xBB\xBF"},
      {"byte-order mark on a later line", "[S]\n\xEF\xBB\xBF" "A=1\n", "[S]\n\xEF\xBB\xBF" "A=1\n"},
      {"no mark after blank lines", "\n\n\xEF\xBB\xBF" "x\n[S]\n", "\n\xEF\xBB\xBF" "x\n[S]\n"},
  };
  // One directory serves all cases, so from the second case on OUT.INI exists already and the save
  // replaces it.
  TemporaryDirectory tmp;
  for (const Case& t : cases) {
    ASSERT_EQ(rewriteFile(tmp / "P.INI", t.in), 0);
    Profile p((tmp / "P.INI").c_str());
    EXPECT_EQ(p.text(), t.saved) << t.name;
    ASSERT_EQ(p.save((tmp / "OUT.INI").c_str()), 0) << t.name;
    EXPECT_EQ(fileContent(tmp / "OUT.INI"), toDosText(t.saved)) << t.name;
    EXPECT_EQ(Profile((tmp / "OUT.INI").c_str()).text(), t.saved) << t.name;
  }
}

// One Profile object goes through all the changes, so each expected file content builds on the
// saves before it.
TEST(ProfileSave, SetValue) {
  TemporaryDirectory tmp;
  const std::string file = tmp / "Q.INI";
  const char* name = file.c_str();
  ASSERT_EQ(rewriteFile(file, "[CARD2]\nPATH=OLD.DBF ;where\nFIELDS=4,5\n; trailing note\n"
                              "[DATA]\n"),
            0);
  Profile p(name);
  // Replacing keeps position and comment.
  EXPECT_EQ(p.setValue("card2", "path", "NEW.DBF", name), 0);
  // The first save also brings the file to the saved form: the blank before ";where" becomes a tab
  // and LF becomes CR LF.
  EXPECT_EQ(fileContent(file),
            toDosText("[CARD2]\nPATH=NEW.DBF\t;where\nFIELDS=4,5\n; trailing note\n[DATA]\n"));
  // Adding goes after the last line, even a comment, and keeps the value whole.
  EXPECT_EQ(p.setValue("CARD2", "QUERY", "NAME = 'A' ; x", name), 0);
  // Colons, backslashes and dots need no quotes, so this value is written bare, unlike QUERY
  // above, which has blanks and a semicolon.
  EXPECT_EQ(p.setValue("DATA", "MILES", "C:\\Q\\MILES.DBF", name), 0);
  EXPECT_EQ(fileContent(file),
            toDosText("[CARD2]\nPATH=NEW.DBF\t;where\nFIELDS=4,5\n; trailing note\n"
                      "QUERY=\"NAME = 'A' ; x\"\n[DATA]\nMILES=C:\\Q\\MILES.DBF\n"));
  // Read through a new Profile, so the value comes from the file and not from the memory of p.
  EXPECT_STREQ(Profile(name).getValue("CARD2", "QUERY"), "NAME = 'A' ; x");
  // An empty value leaves the key without one.
  EXPECT_EQ(p.setValue("CARD2", "FIELDS", "", name), 0);
  EXPECT_EQ(Profile(name).findEntry("CARD2", "FIELDS")->value(), nullptr);

  // Missing section or invalid key: -1, nothing changed, nothing written.
  const std::string before = fileContent(file);
  // The saves above have left a backup. With it gone, a backup found after the refused calls would
  // show that one of them had started a save.
  ASSERT_EQ(removeFile(tmp / "Q.bak"), 0);
  EXPECT_EQ(p.setValue("NOPE", "A", "1", name), -1);
  EXPECT_EQ(p.setValue("DATA", "BAD-KEY", "1", name), -1);
  EXPECT_EQ(p.setValue("DATA", "", "1", name), -1);
  EXPECT_EQ(p.setValue("DATA", nullptr, "1", name), -1);
  EXPECT_EQ(fileContent(file), before);
  EXPECT_FALSE(isFile(tmp / "Q.bak"));
  // The refused key must not stay in memory either, or the next successful save would write it.
  EXPECT_EQ(p.findEntry("DATA", "BAD-KEY"), nullptr);

  // Both quote characters and a blank: single quotes, and the value read back
  // ends before its first single quote.
  EXPECT_EQ(p.setValue("DATA", "NOTE", "say \"it's\" ok", name), 0);
  // The value has a double quote, so the file gets NOTE='say "it's" ok', and the apostrophe in
  // "it's" is taken for the closing quote.
  EXPECT_STREQ(Profile(name).getValue("DATA", "NOTE"), "say \"it");
}

TEST(ProfileSave, BackupBesideTheProfile) {
  TemporaryDirectory tmp;
  ASSERT_EQ(createDirectory(tmp / "DIR"), 0);
  ASSERT_EQ(createDirectory(tmp / "APP.D"), 0);
  // Makes drive C stand for the temporary directory, so C:\DIR\NAME.INI is DIR/NAME.INI in it. It
  // has to be set before the first C: path is used and is removed after the loop, because the
  // environment belongs to the whole process.
  setenv("QUILLON_DRIVE_C", tmp.path().c_str(), 1);
  struct Case {
    std::string profile;  // program path
    std::string backup;   // host path
  } cases[] = {
      {"C:\\DIR\\NAME.INI", tmp / "DIR/NAME.bak"},
      {"C:\\DIR\\PROFILE", tmp / "DIR/PROFILE.bak"},
      {tmp / "APP.D/quillon", tmp / "APP.D/quillon.bak"},  // dot in the directory only
  };
  for (const Case& t : cases) {
    // An older backup is in place first, so the loop also shows that a save replaces it.
    ASSERT_EQ(rewriteFile(t.backup, "an older backup"), 0);
    ASSERT_EQ(rewriteFile(t.profile, "[S]\nA=1\n"), 0);
    Profile p(t.profile.c_str());
    ASSERT_EQ(p.setValue("S", "A", "2", t.profile.c_str()), 0) << t.profile;
    // The backup still has the LF line ends the profile was written with, while the new profile
    // has CR LF: the old file is kept byte for byte and not written out anew from memory.
    EXPECT_EQ(fileContent(t.backup), "[S]\nA=1\n") << t.profile;
    EXPECT_EQ(fileContent(hostPath(t.profile)), "[S]\r\nA=2\r\n") << t.profile;
  }
  unsetenv("QUILLON_DRIVE_C");

  // The first save makes no backup; a profile named like its own backup is
  // saved without one.
  Profile fresh((tmp / "NEW.INI").c_str());
  // There is no file under this name yet, so there is nothing to keep as a backup.
  EXPECT_EQ(fresh.save((tmp / "NEW.INI").c_str()), 0);
  EXPECT_FALSE(isFile(tmp / "NEW.bak"));
  ASSERT_EQ(rewriteFile(tmp / "ODD.bak", "[S]\nA=1\n"), 0);
  Profile odd((tmp / "ODD.bak").c_str());
  // Here the backup name equals the profile's own name. The save has to notice this before it
  // removes the old backup, or it would remove the profile itself.
  EXPECT_EQ(odd.setValue("S", "A", "2", (tmp / "ODD.bak").c_str()), 0);
  EXPECT_EQ(fileContent(tmp / "ODD.bak"), "[S]\r\nA=2\r\n");
}

TEST(ProfileSave, PlantedLinksAreNotFollowed) {
  // Under the backup name before the save, and under every new name (the
  // new file, the backup's second name) at the moment it is made.
  TemporaryDirectory tmp;
  ASSERT_EQ(createDirectory(tmp / "SHARED"), 0);
  const std::string victim = tmp / "VICTIM";
  ASSERT_EQ(rewriteFile(victim, "secret"), 0);
  const std::string name = tmp / "SHARED/QUILLON.INI";
  ASSERT_EQ(rewriteFile(name, "[S]\nA=1\n"), 0);
  // The backup name is a symbolic link to the victim. Writing through it would overwrite the
  // victim, so the save has to remove the link itself before it makes the backup.
  ASSERT_EQ(symlink(victim.c_str(), (tmp / "SHARED/QUILLON.bak").c_str()), 0);
  Profile p(name.c_str());
  LinkPlanter planter(tmp / "SHARED", victim, 2);
  {
    // The inner block ends the life of this object before the checks below read the files.
    ScopedFileFaults scope(&planter);
    ASSERT_EQ(p.setValue("S", "A", "2", name.c_str()), 0);
  }
  // Without this check the test could pass with no link planted during the save at all.
  EXPECT_EQ(planter.planted().size(), 2u);
  EXPECT_EQ(fileContent(victim), "secret");
  EXPECT_EQ(fileContent(name), "[S]\r\nA=2\r\n");
  // The old profile stands under the backup name, so the link that was there, which would show
  // "secret", has been replaced.
  EXPECT_EQ(fileContent(tmp / "SHARED/QUILLON.bak"), "[S]\nA=1\n");
}

TEST(ProfileSave, CannotCreate) {
  TemporaryDirectory tmp;
  // A profile made from no file has nothing to save, which is enough here: both failures come from
  // the target path.
  Profile p(nullptr);
  EXPECT_EQ(p.save((tmp / "NODIR/X.INI").c_str()), -60);
  // The target name is taken by a directory, which a file cannot replace.
  ASSERT_EQ(createDirectory(tmp / "ADIR.INI"), 0);
  EXPECT_EQ(p.save((tmp / "ADIR.INI").c_str()), -60);
}

// A null file name sends the text to standard output with plain LF, although the profile was read
// with CR LF, and makes no backup.
TEST(ProfileSave, ToStandardOutput) {
  TemporaryDirectory tmp;
  ASSERT_EQ(rewriteFile(tmp / "P.INI", "[S]\r\nA=\"a b\"\r\n"), 0);
  Profile p((tmp / "P.INI").c_str());
  testing::internal::CaptureStdout();
  EXPECT_EQ(p.save(nullptr), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "[S]\nA=\"a b\"\n");
  EXPECT_FALSE(isFile(tmp / "P.bak"));
}

// ---- A full disk and crashes while saving ----------------------------------

const char* const kOld = "[DATA]\nCARD2=CARD2.DBF\n[CARD2]\nQUERY=OLD\n";

// Gives each test an old profile on disk, already loaded, with no backup beside it. A successful
// saveNew() must turn the file into exactly newText_.
class ProfileSaveFaults : public testing::Test {
 protected:
  // Some tests call this again inside their loops, so it has to undo a former pass completely: it
  // rewrites the file, removes the backup and loads a new Profile, whose QUERY is OLD again.
  void SetUp() override {
    ASSERT_EQ(rewriteFile(file_, toDosText(kOld)), 0);
    removeFile(dir_ / "P.bak");
    profile_ = std::make_unique<Profile>(file_.c_str());
    // Must stay in step with saveNew(): the same 2000 letters under the same key. They contain no
    // blank or semicolon, so the saved value has no quotes.
    newText_ = toDosText("[DATA]\nCARD2=CARD2.DBF\n[CARD2]\nQUERY=" + std::string(2000, 'N') +
                         "\n");
  }
  // Changes QUERY in memory and then saves. When the save fails, the change stays in profile_.
  int16_t saveNew() {
    return profile_->setValue("CARD2", "QUERY", std::string(2000, 'N').c_str(), file_.c_str());
  }

  // Declared before file_, whose initialiser uses it; members are initialised in the order of
  // their declaration.
  TemporaryDirectory dir_;
  std::string file_ = dir_ / "P.INI";
  std::unique_ptr<Profile> profile_;
  std::string newText_;
};

TEST_F(ProfileSaveFaults, AReadOnlyProfileIsLeftAlone) {
  ASSERT_EQ(::chmod(file_.c_str(), 0444), 0);
  EXPECT_EQ(saveNew(), -60);
  // The save refuses before it touches the backup, which is why no P.bak is expected below.
  EXPECT_EQ(profile_->saveError(), EACCES);
  EXPECT_EQ(fileContent(file_), toDosText(kOld));
  EXPECT_FALSE(isFile(dir_ / "P.bak")) << "no backup of a file that is not rewritten";
  // Writable again, the next save writes every change, the refused one too.
  ASSERT_EQ(::chmod(file_.c_str(), 0644), 0);
  // This call sets only CARD2, yet the file then holds the 2000 letters as well: a save writes the
  // whole profile from memory, including what an earlier refused save left there.
  EXPECT_EQ(profile_->setValue("DATA", "CARD2", "OTHER.DBF", file_.c_str()), 0);
  EXPECT_EQ(profile_->saveError(), 0);
  EXPECT_EQ(fileContent(file_),
            toDosText("[DATA]\nCARD2=OTHER.DBF\n[CARD2]\nQUERY=" + std::string(2000, 'N') + "\n"));
}

TEST_F(ProfileSaveFaults, FullDiskKeepsTheOldProfile) {
  // The new text is 2042 bytes long (8 + 17 + 9 + 2008), so even the largest of these budgets is
  // below its length.
  for (uint64_t budget : {0u, 1u, 40u, 1999u}) {
    SetUp();
    FaultPlan plan;
    plan.failWritesAfter(budget);
    {
      ScopedFileFaults scope(&plan);
      EXPECT_EQ(saveNew(), -60) << budget;
    }
    EXPECT_EQ(profile_->saveError(), ENOSPC) << budget;
    EXPECT_EQ(fileContent(file_), toDosText(kOld)) << budget;
    // The backup is made before the new text is written and stays when that fails. It is complete
    // even with a budget of 0, as a second link to the same file can be.
    EXPECT_EQ(fileContent(dir_ / "P.bak"), toDosText(kOld)) << budget;
    EXPECT_EQ(Profile(file_.c_str()).text(), kOld);
  }
}

TEST_F(ProfileSaveFaults, CrashAtEveryStepLeavesOldOrNew) {
  bool sawOld = false, sawNew = false;
  // Each pass lets the save get one step further before it stops. The loop has no end condition of
  // its own: it ends with the first pass in which no crash happened.
  for (int step = 0;; ++step) {
    SetUp();
    FaultPlan plan;
    plan.crashAfter(step);
    {
      ScopedFileFaults scope(&plan);
      // The result is not looked at, since what counts after a crash is the file left behind.
      saveNew();
    }
    const std::string now = fileContent(file_);
    EXPECT_TRUE(now == toDosText(kOld) || now == newText_) << "crash after step " << step;
    sawOld = sawOld || now == toDosText(kOld);
    sawNew = sawNew || now == newText_;
    if (!plan.crashed()) {
      // The whole save ran: new profile, old one as the backup.
      EXPECT_EQ(now, newText_);
      EXPECT_EQ(fileContent(dir_ / "P.bak"), toDosText(kOld));
      break;
    }
    // Stops the test if the save never gets through, which would otherwise loop forever.
    ASSERT_LT(step, 50);
  }
  // Shows that at least one crash came before the new text took over the name. The complete last
  // pass alone is enough for sawNew.
  EXPECT_TRUE(sawOld);
  EXPECT_TRUE(sawNew);
}

TEST_F(ProfileSaveFaults, KilledWhileSaving) {
  // A child saves in a loop, alternating two texts, and is killed at a
  // random moment; each time the profile must be the one or the other.
  const std::string a = toDosText(kOld);
  for (int round = 0; round < 8; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child never leaves its loop, so it cannot run on into the parent's checks; the signal
      // ends it. The file is not reset between rounds, so a later child starts from whichever text
      // the last one left.
      Profile p(file_.c_str());
      for (int i = 0;; ++i) {
        // Even passes write the 2000 letters, odd ones OLD. The temporary string lives until the
        // end of the full expression, so its pointer stays valid during the call.
        p.setValue("CARD2", "QUERY", (i % 2) ? "OLD" : std::string(2000, 'N').c_str(),
                   file_.c_str());
      }
    }
    // The pause grows by 3 ms a round, from 1 ms to 22 ms, so that the kills fall at different
    // points of the child's work.
    const timespec pause{0, (1 + round * 3) * 1000000L};
    nanosleep(&pause, nullptr);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Makes sure the child was still saving when it was killed and had not ended by itself.
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string now = fileContent(file_);
    EXPECT_TRUE(now == a || now == newText_) << "round " << round << ": " << now.size();
    EXPECT_NE(Profile(file_.c_str()).getValue("CARD2", "QUERY"), nullptr);
  }
}

}  // namespace
}  // namespace quillon
