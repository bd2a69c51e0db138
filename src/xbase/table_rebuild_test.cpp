// Rebuilding tags: a new file that takes the place of the old index only
// when complete, or the index's own file where no file may be added.
#include <gtest/gtest.h>

#include <cerrno>

#include "xbase/table_test_support.h"

namespace quillon {
namespace {

// A rebuild writes a new file beside the index and puts it in place only
// when complete: cut off part way, the old index stays as it was and the
// new file is gone; where no file may be added, the index is rebuilt in
// its own file.
TEST(TableRebuild, ANewIndexTakesThePlaceOfTheOldOnlyWhenComplete) {
  MemoryStorage storage;
  CODE4 env(storage);
  Table* t = testing::makePeople(env, "R.DBF");
  for (int i = 0; i < 300; ++i) ASSERT_EQ(testing::addPerson(t, "N" + std::to_string(i % 41), i), kEngineOk);
  ASSERT_EQ(t->flush(), kEngineOk);
  const std::string before = storage.read("PNAME.NTX");
  const size_t files = storage.nodes().size();

  storage.setWriteBudget(3000);
  {
    testing::HookRecorder hook;
    EXPECT_LT(t->reindex(), 0);
    EXPECT_FALSE(hook.calls.empty());
  }
  storage.setWriteBudget(UINT64_MAX);
  EXPECT_EQ(storage.read("PNAME.NTX"), before);
  EXPECT_EQ(storage.nodes().size(), files);

  storage.refuseNewFiles(EACCES);
  ASSERT_EQ(t->reindex(), kEngineOk);
  EXPECT_EQ(storage.nodes().size(), files);
  std::string problem;
  EXPECT_EQ(t->check(&problem), kEngineOk) << problem;
  storage.refuseNewFiles(0);
  ASSERT_EQ(t->reindex(), kEngineOk);
  EXPECT_EQ(t->check(&problem), kEngineOk) << problem;
  EXPECT_EQ(storage.nodes().size(), files);
  ASSERT_EQ(env.close(t), kEngineOk);
}

}  // namespace
}  // namespace quillon
