// Tables on the disk: DOS-made upper-case names found from any spelling,
// companion files named in the table's case, the exclusive lock between
// programs, F fields read as N, and the new files of pack and rebuilds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/file_system.h"
#include "xbase/byte_order.h"
#include "xbase/table_test_support.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;

TEST(TableDisk, FindsUpperCaseFilesFromALowerCasePath) {
  TemporaryDirectory dir("xbase_disk");
  fs::path layouts = fs::path(QUILLON_FIXTURE_DIR) / "layouts";
  for (const char* f : {"MILES.DBF", "MILES.CGP", "MILE3A.NTX", "MILE3B.NTX"}) {
    fs::copy_file(layouts / f, fs::path(dir.path()) / f);
  }
  CODE4 env;
  Table* t = env.open(dir / "miles");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->alias(), "MILES");
  EXPECT_EQ(t->recordCount(), 30);
  ASSERT_NE(t->tag("mile3b"), nullptr);
  t->select(t->tag("MILE3B"));
  EXPECT_EQ(testing::walk(t).size(), 30u);
  std::string problem;
  EXPECT_EQ(t->check(&problem), kEngineOk) << problem;
}

TEST(TableDisk, CreatedCompanionsTakeTheTableCase) {
  TemporaryDirectory dir("xbase_disk");
  CODE4 env;
  ASSERT_NE(testing::makePeople(env, dir / "cards.dbf"), nullptr);
  ASSERT_EQ(env.release(), kEngineOk);
  for (const char* f : {"cards.dbf", "cards.dbt", "cards.cgp", "PNAME.ntx", "PAMOUNT.ntx", "PBORN.ntx"}) {
    EXPECT_TRUE(fs::exists(fs::path(dir.path()) / f)) << f;
  }
  EXPECT_NE(env.open(dir / "CARDS.DBF"), nullptr);
}

TEST(TableDisk, ASecondProgramCannotOpenAnOpenTable) {
  TemporaryDirectory dir("xbase_disk");
  CODE4 first;
  Table* t = testing::makePeople(first, dir / "LOCKED.DBF");
  ASSERT_NE(t, nullptr);
  testing::HookRecorder hook;
  CODE4 second;
  EXPECT_EQ(second.open(dir / "LOCKED.DBF"), nullptr);
  ASSERT_EQ(hook.calls.size(), 1u);
  EXPECT_EQ(hook.calls[0].code, kErrOpen);
  ASSERT_EQ(first.close(t), kEngineOk);
  EXPECT_NE(second.open(dir / "LOCKED.DBF"), nullptr);
}

TEST(TableDisk, FloatFieldsReadAsNumeric) {
  TemporaryDirectory dir("xbase_disk");
  // One F 8.2 field and one record, as other tools write them.
  std::string header(65, '\0');
  header[0] = 0x03;
  header[4] = 1;
  header[8] = 65;
  header[10] = 9;
  header.replace(32, 5, "PRICE");
  header[32 + 11] = 'F';
  header[32 + 16] = 8;
  header[32 + 17] = 2;
  header[64] = 0x0D;
  std::ofstream(dir / "F.DBF", std::ios::binary) << header << " " << "    3.25";
  CODE4 env;
  Table* t = env.open(dir / "F.DBF");
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->top(), kEngineOk);
  EXPECT_EQ(t->field(1)->type(), 'N');
  EXPECT_EQ(t->field(1)->storedType(), 'F');
  EXPECT_EQ(t->fieldType(0), 'N');
  EXPECT_DOUBLE_EQ(t->field("price")->value(), 3.25);
  std::unique_ptr<TableExpression> e = t->parse("PRICE * 2 > 6");
  ASSERT_NE(e, nullptr);
  bool yes = false;
  EXPECT_EQ(e->evaluateLogical(&yes), kEngineOk);
  EXPECT_TRUE(yes);
}

std::set<std::string> filesIn(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& f : fs::directory_iterator(dir)) names.insert(f.path().filename().string());
  return names;
}

// Pack, rebuilds and new indexes make their files under fresh names of
// their own: a link planted under a name they once used (TABLE.DBF.pack)
// is neither followed nor replaced, and nothing is left behind.
TEST(TableDisk, NewFilesNeverGoThroughANamePlantedBesideTheTable) {
  TemporaryDirectory dir("xbase_disk");
  std::ofstream(dir / "VICTIM") << "keep";
  fs::create_symlink(dir / "VICTIM", dir / "PEOPLE.DBF.pack");
  CODE4 env;
  Table* t = testing::makePeople(env, dir / "PEOPLE.DBF");
  ASSERT_NE(t, nullptr);
  for (int i = 0; i < 50; ++i) ASSERT_EQ(testing::addPerson(t, "N" + std::to_string(i), i), kEngineOk);
  ASSERT_EQ(t->go(3), kEngineOk);
  t->deleteRecord();
  const std::set<std::string> files = filesIn(dir.path());
  ASSERT_EQ(t->pack(), kEngineOk);
  ASSERT_EQ(t->reindex(), kEngineOk);
  Tag4info more(env);
  more.add("PUPPER", "UPPER(NAME)");
  env.setSafety(false);
  ASSERT_NE(t->createIndex(dir / "MORE", more), nullptr);
  ASSERT_NE(t->createIndex(dir / "MORE", more), nullptr);  // over its own files
  EXPECT_EQ(t->recordCount(), 49);
  std::string problem;
  EXPECT_EQ(t->check(&problem), kEngineOk) << problem;
  ASSERT_EQ(env.close(t), kEngineOk);
  EXPECT_EQ(fileContent(dir / "VICTIM"), "keep");
  EXPECT_TRUE(fs::is_symlink(dir / "PEOPLE.DBF.pack"));
  std::set<std::string> after = files;
  after.insert({"MORE.CGP", "PUPPER.NTX"});
  EXPECT_EQ(filesIn(dir.path()), after);
}

// A table or index file kept elsewhere and linked into the folder stays
// linked: pack and rebuilds replace the file the link names.
TEST(TableDisk, PackAndRebuildWriteThroughLinksToTheRealFiles) {
  TemporaryDirectory dir("xbase_disk");
  const fs::path store = fs::path(dir.path()) / "store";
  fs::create_directory(store);
  {
    CODE4 env;
    Table* t = testing::makePeople(env, dir / "PEOPLE.DBF");
    ASSERT_NE(t, nullptr);
    for (int i = 0; i < 60; ++i) ASSERT_EQ(testing::addPerson(t, "N" + std::to_string(i), i), kEngineOk);
    ASSERT_EQ(env.close(t), kEngineOk);
  }
  for (const char* f : {"PEOPLE.DBF", "PNAME.NTX"}) {
    fs::rename(dir / f, store / f);
    fs::create_symlink(store / f, dir / f);
  }
  const std::set<std::string> files = filesIn(dir.path());
  CODE4 env;
  Table* t = env.open(dir / "PEOPLE.DBF");
  ASSERT_NE(t, nullptr);
  for (int32_t r : {1, 7, 60}) {
    ASSERT_EQ(t->go(r), kEngineOk);
    t->deleteRecord();
  }
  ASSERT_EQ(t->pack(), kEngineOk);
  ASSERT_EQ(t->reindex(), kEngineOk);
  ASSERT_EQ(env.close(t), kEngineOk);
  for (const char* f : {"PEOPLE.DBF", "PNAME.NTX"}) {
    EXPECT_TRUE(fs::is_symlink(dir / f)) << f;
  }
  EXPECT_EQ(filesIn(dir.path()), files);
  EXPECT_EQ(filesIn(store.string()), (std::set<std::string>{"PEOPLE.DBF", "PNAME.NTX"}));
  const std::string real = fileContent((store / "PEOPLE.DBF").string());
  ASSERT_GE(real.size(), 8u);
  EXPECT_EQ(getU32(reinterpret_cast<const uint8_t*>(real.data()) + 4), 57u);
  t = env.open(dir / "PEOPLE.DBF");
  ASSERT_NE(t, nullptr);
  t->select(t->tag("PNAME"));
  EXPECT_EQ(testing::walk(t).size(), 57u);
  std::string problem;
  EXPECT_EQ(t->check(&problem), kEngineOk) << problem;
}

// The record journal is a file of its own: a link planted under its name
// is removed, and what it pointed to is never written.
TEST(TableDisk, TheJournalNeverWritesThroughALinkUnderItsName) {
  TemporaryDirectory dir("xbase_disk");
  CODE4 env;
  Table* t = testing::makePeople(env, dir / "PEOPLE.DBF");
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(testing::addPerson(t, "Ann", 1), kEngineOk);
  ASSERT_EQ(env.close(t), kEngineOk);
  t = env.open(dir / "PEOPLE.DBF");
  ASSERT_NE(t, nullptr);
  std::ofstream(dir / "VICTIM").flush();  // empty, as a new journal is
  fs::create_symlink(dir / "VICTIM", dir / "PEOPLE.JNL");
  ASSERT_EQ(t->go(1), kEngineOk);
  t->field("NAME")->assign("Bob");
  ASSERT_EQ(t->flush(), kEngineOk);
  EXPECT_FALSE(fs::is_symlink(dir / "PEOPLE.JNL"));
  EXPECT_EQ(fileContent(dir / "VICTIM"), "");
  ASSERT_EQ(env.close(t), kEngineOk);
  EXPECT_EQ(fileContent(dir / "VICTIM"), "");
  EXPECT_FALSE(fs::exists(dir / "PEOPLE.JNL"));
}

TEST(TableDisk, AnAppendStartedAndNotFinishedIsDropped) {
  MemoryStorage storage;
  CODE4 env(storage);
  Table* t = testing::makePeople(env, "A.DBF");
  ASSERT_EQ(testing::addPerson(t, "Ann", 1), kEngineOk);
  ASSERT_EQ(t->appendStart(), kEngineOk);
  t->field("NAME")->assign("Ghost");
  ASSERT_EQ(t->top(), kEngineOk);
  EXPECT_EQ(t->recordCount(), 1);
  EXPECT_EQ(t->field("NAME")->text(), "Ann       ");
}

}  // namespace
}  // namespace quillon
