/*
 * Builds a DbEnvironment from small profile files and checks the engine settings, the tables it
 * opens and the reports it shows. The work under test happens in the constructor, so tables,
 * profile text and error hook must be in place before env is declared. Reports and error windows
 * are then read from the snapshots in the order they appeared.
 */
#include "shell/db_environment.h"

#include <gtest/gtest.h>

#include <string>

#include "profile/profile.h"
#include "shell/engine_error_window.h"
#include "shell/shell_test_support.h"
#include "tui/screen.h"
#include "xbase/engine_result.h"
#include "xbase/table.h"

namespace quillon {
namespace {

using testing::ShellTest;

// A plain Screen is enough here, since it only has to carry the report and error windows.
class DbEnvironmentTest : public ShellTest {
 protected:
  DbEnvironmentTest() { setRunningScreen(&screen_); }
  Screen screen_;
};

TEST_F(DbEnvironmentTest, ProgramSettings) {
  // A profile without a file has no sections, so the constructor reports the missing one; the
  // settings are made before that and hold all the same.
  Profile profile(nullptr);
  keys_.push(key::Enter);  // the "Missing section" report
  DbEnvironment env(profile, "QUILLON.INI");
  EXPECT_FALSE(env.errorDisplayOff());
  EXPECT_TRUE(env.autoOpen());
  EXPECT_TRUE(env.exclusive());
  EXPECT_EQ(env.uniqueMode(), kUniqueRefused);
  EXPECT_EQ(env.lockAttempts(), 2);
  EXPECT_STREQ(env.profileName(), "QUILLON.INI");
}

TEST_F(DbEnvironmentTest, OpensTheDataTablesUnderTheirEntryNames) {
  // The file is created in lower case but listed as CARDS.DBF, so the open must find it whatever
  // the case of its name.
  makeTestTable("cards.dbf", "CARDS");
  makeTestTable("TRIPS.DBF", "TRIPS");
  const std::string ini = writeProfile("[DATA]\n; the tables\ncard2=" + path("CARDS.DBF") +
                                       "\nMILEAGELOGBOOK=" + path("TRIPS.DBF") + "\n");
  Profile profile(ini.c_str());
  DbEnvironment env(profile, ini.c_str());

  EXPECT_TRUE(snapshots_.snapshots.empty()) << "no report, no error window";
  // The comment line inside the section is not taken for an entry, which leaves two tables.
  ASSERT_EQ(env.tables().size(), 2u);
  Table* cards = env.table("CARD2");
  ASSERT_NE(cards, nullptr);
  EXPECT_EQ(cards->alias(), "CARD2");
  EXPECT_EQ(cards->fieldCount(), 2);
  EXPECT_NE(cards->tag("CARDS1"), nullptr) << "the index group opens with the table";
  // MILEAGELOGBOOK has 14 characters, and the last four are dropped.
  ASSERT_NE(env.table("MILEAGELOG"), nullptr) << "aliases keep 10 characters";
  EXPECT_EQ(env.errorCode(), 0);
}

TEST_F(DbEnvironmentTest, MissingSectionIsReportedOnce) {
  // The profile has a section, only not DATA, so the report is about the section and not about an
  // empty profile.
  const std::string ini = writeProfile("[CARD2]\nPATH=x.dbf\n");
  Profile profile(ini.c_str());
  // The name the reports show (the file itself was loaded above).
  DbEnvironment env(profile, "Q.INI");
  ASSERT_EQ(snapshots_.snapshots.size(), 1u);
  EXPECT_TRUE(snapshots_.snapshots[0].contains("Profile Error"));
  EXPECT_TRUE(snapshots_.snapshots[0].contains(
      "File=\"Q.INI\", Section=\"DATA\", Entry=\"\", Missing section"));
  EXPECT_TRUE(env.tables().empty());
}

TEST_F(DbEnvironmentTest, NullEntriesAreReportedInFileOrderAndSkipped) {
  makeTestTable("MILES.DBF");
  // Both forms count as having no value: nothing after the equals sign, and only blanks before a
  // comment. The good entry stands between them to show that the loop goes on after a null one.
  const std::string ini = writeProfile("[DATA]\nFIRST=\nMILES=" + path("MILES.DBF") +
                                       "\nSECOND=   ; no value\n");
  Profile profile(ini.c_str());
  DbEnvironment env(profile, "Q.INI");
  ASSERT_EQ(snapshots_.snapshots.size(), 2u);
  EXPECT_TRUE(snapshots_.snapshots[0].contains(
      "File=\"Q.INI\", Section=\"DATA\", Entry=\"FIRST\", Null entry"));
  EXPECT_TRUE(snapshots_.snapshots[1].contains(
      "File=\"Q.INI\", Section=\"DATA\", Entry=\"SECOND\", Null entry"));
  EXPECT_NE(env.table("MILES"), nullptr) << "the entries after a null one still open";
}

TEST_F(DbEnvironmentTest, ATableThatFailsToOpenIsShownAndSkipped) {
  // The hook is part of what is tested: it resets the error code, and without that the loop in
  // openDataTables would stop at the broken table.
  setErrorHook(showEngineError);
  makeTestTable("MILES.DBF");
  rewriteFile(path("BROKEN.DBF"), "not a table at all");
  // The broken table is listed first, so MILES can open only if the failure before it was passed
  // over.
  const std::string ini = writeProfile("[DATA]\nCARD2=" + path("BROKEN.DBF") +
                                       "\nMILES=" + path("MILES.DBF") + "\n");
  Profile profile(ini.c_str());
  DbEnvironment env(profile, ini.c_str());
  ASSERT_GE(snapshots_.snapshots.size(), 1u);
  EXPECT_TRUE(snapshots_.snapshots[0].contains("CodeBase Error"));
  EXPECT_EQ(env.table("CARD2"), nullptr);
  EXPECT_NE(env.table("MILES"), nullptr);
  EXPECT_EQ(env.errorCode(), 0) << "the hook cleared the error";
  // A failed open must leave the file as it was.
  EXPECT_EQ(fileContent(path("BROKEN.DBF")), "not a table at all");
}

TEST_F(DbEnvironmentTest, ProfileWritesSaveUnderTheProfileName) {
  const std::string ini = writeProfile("[DATA]\n[MILES]\nPATH=m.dbf\n");
  Profile profile(ini.c_str());
  DbEnvironment env(profile, ini.c_str());
  EXPECT_EQ(env.writeProfile("MILES", "QUERY", "ODBEG>5"), 0);
  // An unknown section is refused, not created.
  EXPECT_EQ(env.writeProfile("NOSUCH", "KEY", "v"), -1);
  // A second Profile loads the file anew, so these values show what was saved and not just what
  // the first store holds in memory.
  Profile reread(ini.c_str());
  EXPECT_STREQ(reread.getValue("MILES", "QUERY"), "ODBEG>5");
  EXPECT_STREQ(reread.getValue("MILES", "PATH"), "m.dbf");
}

}  // namespace
}  // namespace quillon
