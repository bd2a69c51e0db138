#include "shell/ensure_table.h"

#include <gtest/gtest.h>

#include <string>

#include "profile/profile.h"
#include "shell/db_environment.h"
#include "shell/engine_error_window.h"
#include "shell/shell_test_support.h"
#include "tui/screen.h"
#include "xbase/table.h"

namespace quillon {
namespace {

using testing::defineTestFields;
using testing::defineTestTags;

class EnsureTableTest : public testing::ShellTest {
 protected:
  EnsureTableTest() {
    setRunningScreen(&screen_);
    setErrorHook(showEngineError);  // any error window would show in the snapshots
  }

  // Runs EnsureTable for CARD2 at `file` in a fresh environment on `profileText`.
  int ensure(const std::string& file, const std::string& profileText = "[DATA]\n",
             bool withTags = true) {
    ini_ = writeProfile(profileText);
    profile_ = std::make_unique<Profile>(ini_.c_str());
    env_ = std::make_unique<DbEnvironment>(*profile_, ini_.c_str());
    // Settings EnsureTable must give back as it found them.
    env_->setSafety(false);
    env_->setErrorDisplayOff(false);
    env_->setAutoOpen(true);
    Field4info fields(*env_);
    defineTestFields(fields);
    Tag4info tags(*env_);
    if (withTags) defineTestTags(tags, "CARD2");
    const int rc = EnsureTable(*env_, "CARD2", file.c_str(), fields, tags);
    EXPECT_FALSE(env_->safety());
    EXPECT_FALSE(env_->errorDisplayOff());
    EXPECT_TRUE(env_->autoOpen());
    return rc;
  }
  const char* registered() {
    Profile reread(ini_.c_str());
    const char* v = reread.getValue("DATA", "CARD2");
    registered_ = v ? v : "";
    return registered_.c_str();
  }

  Screen screen_;
  std::string ini_;
  std::unique_ptr<Profile> profile_;
  std::unique_ptr<DbEnvironment> env_;
  std::string registered_;
};

TEST_F(EnsureTableTest, CreatesAMissingTableWithItsIndexAndRegistersIt) {
  const std::string file = path("CARDS.DBF");
  EXPECT_EQ(ensure(file), 0);
  EXPECT_TRUE(snapshots_.snapshots.empty()) << "no error window";

  // Open under the application name although the file is CARDS.DBF, so the
  // manager finds it in this very run.
  Table* t = env_->table("CARD2");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->fieldCount(), 2);
  EXPECT_EQ(t->recordCount(), 0);
  ASSERT_NE(t->tag("CARD21"), nullptr);
  EXPECT_EQ(env_->table("CARDS"), nullptr) << "not under the file's base name";
  EXPECT_TRUE(isFile(path("CARDS.CGP")));
  EXPECT_STREQ(registered(), file.c_str());

  // The next run opens it from "DATA" under the application name, indexed.
  env_.reset();
  Profile again(ini_.c_str());
  DbEnvironment next(again, ini_.c_str());
  Table* reopened = next.table("CARD2");
  ASSERT_NE(reopened, nullptr);
  EXPECT_NE(reopened->tag("CARD21"), nullptr);
}

TEST_F(EnsureTableTest, OpensAnExistingTableKeepingItsRecordsAndRebuildsTheIndex) {
  {
    CODE4 env;
    Field4info fields(env);
    defineTestFields(fields);
    Table* t = env.create(path("CARD2.DBF"), fields);
    ASSERT_NE(t, nullptr);
    for (const char* name : {"Zed", "Abel"}) {
      t->appendStart();
      t->field("NAME")->assign(name);
      t->append();
    }
  }
  EXPECT_EQ(ensure(path("CARD2.DBF")), 0);
  Table* t = env_->table("CARD2");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->recordCount(), 2);
  Tag* tag = t->tag("CARD21");
  ASSERT_NE(tag, nullptr);
  t->select(tag);
  ASSERT_EQ(t->top(), 0);
  EXPECT_EQ(t->field("NAME")->text(), "Abel      ") << "the new index holds the old records";
  EXPECT_STREQ(registered(), path("CARD2.DBF").c_str());
}

TEST_F(EnsureTableTest, WithoutTagsNoIndexIsMade) {
  EXPECT_EQ(ensure(path("PLAIN.DBF"), "[DATA]\n", false), 0);
  EXPECT_FALSE(isFile(path("PLAIN.CGP")));
  EXPECT_STREQ(registered(), path("PLAIN.DBF").c_str());
}

TEST_F(EnsureTableTest, FailuresLeaveTheItemOutWithoutAnErrorWindow) {
  struct Case {
    const char* name;
    std::string file;
  } cases[] = {
      {"missing directory", path("nodir/CARDS.DBF")},
      {"not a table (never created over)", path("TEXT.DBF")},
  };
  rewriteFile(path("TEXT.DBF"), "a letter, not a table");
  for (const Case& c : cases) {
    EXPECT_NE(ensure(c.file), 0) << c.name;
    EXPECT_TRUE(env_->tables().empty()) << c.name;
    EXPECT_STREQ(registered(), "") << c.name;
  }
  EXPECT_TRUE(snapshots_.snapshots.empty()) << "no error window";
  EXPECT_EQ(fileContent(path("TEXT.DBF")), "a letter, not a table");
}

TEST_F(EnsureTableTest, ARegistrationThatCannotBeWrittenStillSucceeds) {
  // No "DATA" section to write into: the table is ready all the same. The
  // environment's own "Missing section" report is the only window.
  EXPECT_EQ(ensure(path("CARDS.DBF"), "[CARD2]\n"), 0);
  EXPECT_NE(env_->table("CARD2"), nullptr);
  EXPECT_STREQ(registered(), "");
  EXPECT_EQ(snapshots_.snapshots.size(), 1u);
}

}  // namespace
}  // namespace quillon
