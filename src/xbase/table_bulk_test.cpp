// Appends made while the table's indexes are closed: the tags are rebuilt
// when the group is opened again, or by the next open when it is not.
#include <gtest/gtest.h>

#include "xbase/engine_result.h"
#include "xbase/table_test_support.h"

namespace quillon::testing {
namespace {

class TableBulkTest : public ::testing::Test {
 protected:
  // Two records with their keys, then three appended past closed indexes.
  Table* fill() {
    Table* t = makePeople(env_);
    EXPECT_EQ(addPerson(t, "Mo", 2), kEngineOk);
    EXPECT_EQ(addPerson(t, "Al", 1), kEngineOk);
    EXPECT_EQ(t->closeIndexes(), kEngineOk);
    EXPECT_EQ(t->nextTag(nullptr), nullptr);
    for (const char* name : {"Zed", "Bo", "Cy"}) EXPECT_EQ(addPerson(t, name, 3), kEngineOk);
    return t;
  }
  bool marked() { return storage_.read("PEOPLE.DBF")[14] != 0; }

  MemoryStorage storage_;
  CODE4 env_{storage_};
};

TEST_F(TableBulkTest, OpeningTheGroupAgainRebuildsItsTags) {
  Table* t = fill();
  EXPECT_TRUE(marked());
  ASSERT_NE(t->openIndex("PEOPLE.CGP"), nullptr);
  t->select(t->tag("PNAME"));
  EXPECT_EQ(walk(t), (std::vector<int32_t>{2, 4, 5, 1, 3}));
  std::string problem;
  EXPECT_EQ(t->check(&problem), kEngineOk) << problem;
  ASSERT_EQ(env_.close(t), kEngineOk);
  EXPECT_FALSE(marked());
}

TEST_F(TableBulkTest, ATableClosedBeforeItsGroupIsReopenedIsRebuiltByTheNextOpen) {
  ASSERT_EQ(env_.close(fill()), kEngineOk);
  EXPECT_TRUE(marked());
  Table* t = env_.open("PEOPLE.DBF");
  ASSERT_NE(t, nullptr);
  std::string problem;
  EXPECT_EQ(t->check(&problem), kEngineOk) << problem;
  t->select(t->tag("PAMOUNT"));
  EXPECT_EQ(walk(t), (std::vector<int32_t>{2, 1, 3, 4, 5}));
  ASSERT_EQ(env_.close(t), kEngineOk);
  EXPECT_FALSE(marked());
}

TEST_F(TableBulkTest, ClosingIndexesWithoutWritingLeavesTheTableClean) {
  Table* t = makePeople(env_);
  ASSERT_EQ(addPerson(t, "Mo", 2), kEngineOk);
  ASSERT_EQ(t->closeIndexes(), kEngineOk);
  ASSERT_EQ(env_.close(t), kEngineOk);
  EXPECT_FALSE(marked());
}

}  // namespace
}  // namespace quillon::testing
