// A randomised run against an in-memory model: appends, changes, deletes,
// recalls, packs, reindexes and reopenings, with the table and every tag
// checked after each batch.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>

#include "xbase/ntx_cursor.h"
#include "xbase/table_test_support.h"

namespace quillon {
namespace {

using Row = testing::ModelRow;

// Pads or cuts to exactly n characters, as a fixed-width field does: "AB" with n = 4 gives "AB"
// and two spaces, and a longer name loses its tail.
std::string padded(const std::string& s, size_t n) { return (s + std::string(n, ' ')).substr(0, n); }

// Row i of the model stands for record i + 1. The table is left with no tag selected, so later
// moves follow record order.
void expectModel(Table* t, const std::vector<Row>& model) {
  ASSERT_EQ(t->recordCount(), static_cast<int32_t>(model.size()));
  for (size_t i = 0; i < model.size(); ++i) {
    ASSERT_EQ(t->go(static_cast<int32_t>(i + 1)), kEngineOk);
    ASSERT_EQ(t->field("NAME")->text(), padded(model[i].name, 10)) << i + 1;
    ASSERT_DOUBLE_EQ(t->field("AMOUNT")->value(), model[i].amount) << i + 1;
    ASSERT_EQ(t->deleted(), model[i].deleted) << i + 1;
    std::string memo;
    ASSERT_EQ(t->field("NOTES")->memo(&memo), kEngineOk);
    ASSERT_EQ(memo, model[i].memo) << i + 1;
  }
  std::string problem;
  ASSERT_EQ(t->check(&problem), kEngineOk) << problem;
  // The amount tag walks in (amount, record number) order.
  std::vector<int32_t> order(model.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int32_t>(i + 1);
  // The numbers start in ascending order and the sort is stable, so equal amounts stay in record
  // order: amounts 5, 2, 5 give records 2, 1, 3.
  std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
    return model[a - 1].amount < model[b - 1].amount;
  });
  t->select(t->tag("PAMOUNT"));
  ASSERT_EQ(testing::walk(t), order);
  t->select(nullptr);
}

// From every record, one step each way through every tag lands where the
// tag's (key, record number) order says, also from records a tag leaves out.
void expectStepsAgree(Table* t) {
  for (Tag* tag = t->nextTag(nullptr); tag != nullptr; tag = t->nextTag(tag)) {
    SCOPED_TRACE(tag->name());
    // The entries are gathered in the file's own order, ascending by key and then record number.
    // The binary search below depends on that.
    std::vector<std::pair<std::string, int32_t>> entries;
    NtxCursor c(tag->file());
    for (int rc = c.first(); rc == kEngineOk; rc = c.next()) {
      entries.emplace_back(std::string(c.key()), static_cast<int32_t>(c.recno()));
    }
    auto logicalFirst = [&]() -> int32_t {
      if (entries.empty()) return -1;
      return tag->descending() ? entries.back().second : entries.front().second;
    };
    t->select(tag);
    // Every third record is tried as a starting point, which keeps the run short.
    for (int32_t r = 1; r <= t->recordCount(); r += 3) {
      ASSERT_EQ(t->go(r), kEngineOk);
      std::string key;
      bool included = false;
      // The key is needed even for a record the tag leaves out, since it tells where the record
      // would stand. Whether it is really on the tag is decided from the entries, not from
      // included.
      ASSERT_EQ(tag->keyOf(&key, &included), kEngineOk);
      auto at = std::lower_bound(entries.begin(), entries.end(), std::make_pair(key, r));
      bool on = at != entries.end() && at->first == key && at->second == r;
      size_t pos = static_cast<size_t>(at - entries.begin());
      // Physical neighbours: before = pos - 1; after = pos + 1 when on it, else pos.
      int64_t before = static_cast<int64_t>(pos) - 1;
      // If the search stops at 4 and the record is there, its neighbours are 3 and 5. If it is
      // absent, entry 4 is already the one after it, so they are 3 and 4.
      int64_t after = static_cast<int64_t>(pos) + (on ? 1 : 0);
      int64_t next = tag->descending() ? before : after;
      int64_t prev = tag->descending() ? after : before;
      auto valid = [&](int64_t i) { return i >= 0 && i < static_cast<int64_t>(entries.size()); };
      int rc = t->skip(1);
      if (valid(next)) {
        ASSERT_EQ(rc, kEngineOk) << "from " << r;
        EXPECT_EQ(t->recordNumber(), entries[next].second) << "from " << r;
      } else {
        EXPECT_EQ(rc, kEof) << "from " << r;
      }
      // The forward step has moved the table, so the record is loaded again before stepping back.
      ASSERT_EQ(t->go(r), kEngineOk);
      rc = t->skip(-1);
      if (valid(prev)) {
        ASSERT_EQ(rc, kEngineOk) << "back from " << r;
        EXPECT_EQ(t->recordNumber(), entries[prev].second) << "back from " << r;
      } else if (entries.empty()) {
        // With no entries there is no first record to stay on, so even a step back ends at kEof.
        EXPECT_EQ(rc, kEof);
      } else {
        // A step back past the start reports kBof but leaves the table on the first record of the
        // order, which for a descending tag is the last entry.
        EXPECT_EQ(rc, kBof) << "back from " << r;
        EXPECT_EQ(t->recordNumber(), logicalFirst());
      }
    }
  }
  t->select(nullptr);
}

TEST(TableModel, RandomOperationsMatchTheModel) {
  MemoryStorage storage;
  CODE4 env(storage);
  Table* t = testing::makePeople(env, "M.DBF", kUniqueSkipped);
  ASSERT_NE(t, nullptr);
  // A second group: keys that come and go with a FOR filter, and a computed key.
  Tag4info more(env);
  more.add("MPOS", "NAME", "AMOUNT > 0 .AND. .NOT. DELETED()");
  more.add("MCALC", "UPPER(NAME) + STR(AMOUNT * 2, 10, 2)", "", 0, true);
  ASSERT_NE(t->createIndex("MORE", more), nullptr);
  // The fixed seed gives the same sequence on each run, so a failure can be repeated. Adding or
  // reordering a draw changes everything after it.
  std::mt19937 rng(20261222);
  std::vector<Row> model;
  auto randomName = [&] {
    // One to four letters out of six make repeated names common, which exercises equal keys.
    std::string n;
    int len = 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < len; ++i) n.push_back(static_cast<char>('A' + rng() % 6));
    return n;
  };
  for (int batch = 0; batch < 40; ++batch) {
    for (int op = 0; op < 60; ++op) {
      unsigned r = rng() % 100;
      // Of 100 draws 35 append, 40 change, 15 delete and 10 recall. An empty model forces an
      // append, because the other branch takes a remainder by its size.
      if (model.empty() || r < 35) {
        // Amounts run from -100.00 to 99.99 in whole cents: a draw of 12345 becomes 2345 and then
        // 23.45. About a third of the rows get a memo, which may itself have length 0.
        Row row{randomName(), static_cast<double>(static_cast<int>(rng() % 20000) - 10000) / 100,
                false, rng() % 3 == 0 ? std::string(rng() % 1200, 'm') : ""};
        ASSERT_EQ(t->appendStart(), kEngineOk);
        t->field("NAME")->assign(row.name);
        t->field("AMOUNT")->assignDouble(row.amount);
        t->field("NOTES")->setMemo(row.memo);
        ASSERT_EQ(t->append(), kEngineOk);
        model.push_back(row);
      } else {
        int32_t rec = static_cast<int32_t>(rng() % model.size()) + 1;
        Row& row = model[rec - 1];
        ASSERT_EQ(t->go(rec), kEngineOk);
        if (r < 75) {
          row.name = randomName();
          row.amount = static_cast<double>(static_cast<int>(rng() % 20000) - 10000) / 100;
          t->field("NAME")->assign(row.name);
          t->field("AMOUNT")->assignDouble(row.amount);
          // In the other three cases out of four the memo is left alone, so the check also proves
          // that changing other fields keeps it.
          if (rng() % 4 == 0) {
            row.memo = std::string(rng() % 900, static_cast<char>('a' + rng() % 26));
            t->field("NOTES")->setMemo(row.memo);
          }
        } else if (r < 90) {
          // Deleting only marks the record. It keeps its number and its row in the model until a
          // pack.
          t->deleteRecord();
          row.deleted = true;
        } else {
          t->recall();
          row.deleted = false;
        }
        // Writes happen on the next move, or here through the unlock.
        if (rng() % 2 == 0) {
          ASSERT_EQ(t->unlockRecord(), kEngineOk);
        }
      }
    }
    // Batches 3, 13, 23 and 33 pack, those ending in 6 reindex, and those ending in 8 close and
    // reopen.
    switch (batch % 10) {
      case 3:
        ASSERT_EQ(t->pack(), kEngineOk);
        // remove_if keeps the order of the remaining rows, so they take the same new numbers as
        // the packed records.
        model.erase(std::remove_if(model.begin(), model.end(), [](const Row& x) { return x.deleted; }),
                    model.end());
        break;
      case 6: {
        int rc = t->reindex();
        // Unique tags may leave out records with repeated keys, so kUniqueSkipped is an accepted
        // result here.
        ASSERT_TRUE(rc == kEngineOk || rc == kUniqueSkipped) << rc;
        break;
      }
      case 8:
        ASSERT_EQ(env.close(t), kEngineOk);
        t = env.open("M.DBF");
        ASSERT_NE(t, nullptr);
        // The second group is opened by name again. Without it the later checks would not cover
        // its tags.
        ASSERT_NE(t->openIndex("MORE"), nullptr);
        break;
      default: break;
    }
    SCOPED_TRACE(batch);
    expectModel(t, model);
    // The slower step check runs after batches 4, 9, 14 and so on, eight times in all. Batch 9
    // comes right after a reopening.
    if (batch % 5 == 4) expectStepsAgree(t);
  }
}

}  // namespace
}  // namespace quillon

namespace quillon {
namespace {

// The reference's own three-level trees (shuffled pages, unreachable pages,
// stale branch items) take our inserts, removals and moves.
TEST(TableModel, ChangesToReferenceTreesKeepThemConsistent) {
  MemoryStorage storage;
  std::string dir = std::string(QUILLON_FIXTURE_DIR) + "/deep/";
  // The files are copied into memory, so the changes below never reach the fixtures on disk.
  for (const char* f : {"DEEP.DBF", "DEEP.CGP", "DEEPC.NTX", "DEEPN.NTX"}) {
    std::ifstream in(dir + f, std::ios::binary);
    storage.write(f, std::string(std::istreambuf_iterator<char>(in), {}));
  }
  CODE4 env(storage);
  Table* t = env.open("DEEP.DBF");
  ASSERT_NE(t, nullptr);
  std::mt19937 rng(3);
  for (int batch = 0; batch < 5; ++batch) {
    for (int i = 0; i < 400; ++i) {
      // The count is read afresh each time, so records appended earlier can be picked too.
      int32_t rec = static_cast<int32_t>(rng() % t->recordCount()) + 1;
      ASSERT_EQ(t->go(rec), kEngineOk);
      switch (rng() % 4) {
        case 0:  // onto a key many records share
          t->field("CKEY")->assign("");
          t->field("NKEY")->assign("");
          break;
        case 1:
          t->field("CKEY")->assign(std::string(1, static_cast<char>('A' + rng() % 26)) + std::to_string(rng() % 100));
          t->field("NKEY")->assignDouble(static_cast<double>(static_cast<int>(rng() % 2000000) - 1000000) / 100);
          break;
        case 2:
          t->deleteRecord();
          break;
        default:
          ASSERT_EQ(t->appendStart(), kEngineOk);
          // The counter restarts with each batch, so the same new keys can come round again and
          // meet their earlier copies.
          t->field("CKEY")->assign("NEW" + std::to_string(i));
          t->field("NKEY")->assignDouble(i);
          ASSERT_EQ(t->append(), kEngineOk);
      }
    }
    // The last change of a batch has no later move to write it, so it is flushed before the check.
    ASSERT_EQ(t->flush(), kEngineOk);
    std::string problem;
    ASSERT_EQ(t->check(&problem), kEngineOk) << problem;
  }
  // Packing removes the records deleted above and renumbers those behind them, so the index
  // entries have to follow.
  ASSERT_EQ(t->pack(), kEngineOk);
  std::string problem;
  EXPECT_EQ(t->check(&problem), kEngineOk) << problem;
}

}  // namespace
}  // namespace quillon
