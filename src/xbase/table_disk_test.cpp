// Tables on the disk: DOS-made upper-case names found from any spelling,
// companion files named in the table's case, the exclusive lock between
// programs, and F fields read as N.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/file_system.h"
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
