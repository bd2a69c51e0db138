// The reference fixtures: every table, record, memo and tag read exactly as
// the listings say, and new tables from the same layouts byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "xbase/code4.h"
#include "xbase/golden_expect.h"
#include "xbase/memory_storage.h"
#include "xbase/table.h"
#include "xbase/table_definition.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps line-end bytes as they are on every platform. A file that cannot be opened
// reads as an empty string.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file of a fixture folder (and its empty/ twin) in memory storage.
void loadFolder(MemoryStorage& storage, const fs::path& dir, const std::string& prefix) {
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.is_regular_file()) {
      storage.write(prefix + entry.path().filename().string(), slurp(entry.path()));
    } else if (entry.is_directory()) {
      // The prefix grows with each level, so a file A.DBF in the empty folder is stored as
      // "empty/A.DBF", the form in which the listing names it.
      loadFolder(storage, entry.path(), prefix + entry.path().filename().string() + "/");
    }
  }
}

class GoldenTest : public ::testing::TestWithParam<const char*> {};

TEST_P(GoldenTest, ReadsEveryRecordMemoAndTagAsListed) {
  fs::path dir = fs::path(QUILLON_FIXTURE_DIR) / GetParam();
  MemoryStorage storage;
  loadFolder(storage, dir, "");
  std::vector<golden::Table> tables = golden::readExpect((dir / "EXPECT.txt").string());
  // With no tables listed the loop below would check nothing and the test would still pass.
  ASSERT_FALSE(tables.empty());
  CODE4 env(storage);
  for (const golden::Table& want : tables) {
    SCOPED_TRACE(want.file);
    Table* t = env.open(want.file);
    ASSERT_NE(t, nullptr);
    // The counts are asserted, not just expected, because the loops below use them to index both
    // the table and the listing.
    ASSERT_EQ(t->fieldCount(), static_cast<int>(want.fields.size()));
    for (size_t i = 0; i < want.fields.size(); ++i) {
      // The table numbers fields and records from 1 and the listing's vectors from 0, hence the +
      // 1 here and in go().
      Field* f = t->field(static_cast<int>(i) + 1);
      EXPECT_EQ(f->name(), want.fields[i].name);
      EXPECT_EQ(f->storedType(), want.fields[i].type);
      EXPECT_EQ(f->length(), want.fields[i].length);
      EXPECT_EQ(f->decimals(), want.fields[i].decimals);
    }
    ASSERT_EQ(t->recordCount(), static_cast<int32_t>(want.records.size()));
    for (size_t r = 0; r < want.records.size(); ++r) {
      ASSERT_EQ(t->go(static_cast<int32_t>(r + 1)), kEngineOk);
      EXPECT_EQ(t->deleted(), want.records[r].deleted) << "record " << r + 1;
      for (size_t i = 0; i < want.fields.size(); ++i) {
        Field* f = t->field(static_cast<int>(i) + 1);
        std::string value;
        // The record itself holds only a reference for a memo field, so the contents are fetched
        // through memo(). The raw reference is compared separately below.
        if (f->type() == 'M') {
          ASSERT_EQ(f->memo(&value), kEngineOk);
        } else {
          value = std::string(f->text());
        }
        EXPECT_EQ(value, want.records[r].values[i]) << "record " << r + 1 << " " << f->name();
      }
    }
    // One raw value is listed per record, and every memo field of that record has to match it.
    for (const auto& [record, raw] : want.memoFields) {
      ASSERT_EQ(t->go(record), kEngineOk);
      for (int i = 1; i <= t->fieldCount(); ++i) {
        if (t->field(i)->type() == 'M') {
          EXPECT_EQ(t->field(i)->text(), raw);
        }
      }
    }
    // Tags in group order, their headers, their keys, and the walk.
    Tag* tag = nullptr;
    for (const golden::Tag& wt : want.tags) {
      SCOPED_TRACE(wt.name);
      // Passing null gives the first tag and passing a tag gives the one after it, so the listing
      // must follow the order in which the group names its tags.
      tag = t->nextTag(tag);
      ASSERT_NE(tag, nullptr);
      EXPECT_EQ(tag->name(), wt.name);
      EXPECT_EQ(tag->expressionText(), wt.expression);
      EXPECT_EQ(tag->filterText(), wt.filter);
      EXPECT_EQ(tag->unique(), wt.unique);
      EXPECT_EQ(tag->descending(), wt.descending);
      EXPECT_EQ(tag->file().header().signature, wt.signature);
      EXPECT_EQ(tag->keyLength(), wt.keyLength);
      EXPECT_EQ(tag->keyDecimals(), wt.keyDecimals);
      EXPECT_EQ(tag->file().header().maxKeys, wt.maxKeys);
      EXPECT_EQ(tag->file().header().halfKeys, wt.halfKeys);
      // A cursor of the test's own walks the file in stored order, whatever the tag's direction,
      // and leaves the tag's own cursor alone.
      NtxCursor c(tag->file());
      int rc = c.first();
      for (const golden::Key& k : wt.keys) {
        ASSERT_EQ(rc, kEngineOk);
        EXPECT_EQ(c.key(), k.key);
        EXPECT_EQ(c.recno(), k.recno);
        rc = c.next();
      }
      // This also covers a tag without keys: the loop does not run and first() itself must have
      // returned kEof.
      EXPECT_EQ(rc, kEof);
      // Walking the table through the tag: the file order, or backwards.
      std::vector<golden::Key> order = wt.keys;
      // A descending tag is stored ascending and read from the back, so keys listed for records 4,
      // 7, 2 are walked as 2, 7, 4.
      if (wt.descending) std::reverse(order.begin(), order.end());
      if (!wt.logical.empty()) {
        ASSERT_EQ(order.size(), wt.logical.size());
        for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i].recno, wt.logical[i].recno);
      }
      t->select(tag);
      // From here the table's own navigation is tested: top and skip forwards to kEof, then bottom
      // and skip backwards.
      rc = t->top();
      for (const golden::Key& k : order) {
        ASSERT_EQ(rc, kEngineOk);
        EXPECT_EQ(t->recordNumber(), static_cast<int32_t>(k.recno));
        rc = t->skip();
      }
      EXPECT_EQ(rc, kEof);
      rc = t->bottom();
      for (auto it = order.rbegin(); it != order.rend(); ++it) {
        ASSERT_EQ(rc, kEngineOk);
        EXPECT_EQ(t->recordNumber(), static_cast<int32_t>(it->recno));
        rc = t->skip(-1);
      }
      // Stepping back past the first record gives kBof. With no keys the loop does not run, and
      // bottom() has already answered kEof.
      EXPECT_EQ(rc, order.empty() ? kEof : kBof);
    }
    // No tag may follow the last one listed. If none is listed, tag is still null and this asks
    // that the table has no tags at all.
    EXPECT_EQ(t->nextTag(tag), nullptr);
    std::string problem;
    EXPECT_EQ(t->check(&problem), kEngineOk) << problem;
    EXPECT_EQ(env.close(t), kEngineOk);
  }
  // Reading changed nothing.
  MemoryStorage original;
  // The folder is read from disk a second time, because the first copy is the one the table worked
  // on.
  loadFolder(original, dir, "");
  for (const auto& [name, node] : original.nodes()) {
    EXPECT_EQ(storage.read(name), node->bytes) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, GoldenTest, ::testing::Values("types", "deep", "layouts"));

// The empty layouts, created from their field and tag lists, equal the
// reference's files except the last-update date.
TEST(GoldenCreate, EmptyLayoutsMatchTheReferenceBytes) {
  fs::path dir = fs::path(QUILLON_FIXTURE_DIR) / "layouts";
  MemoryStorage reference;
  loadFolder(reference, dir, "");
  for (const golden::Table& want : golden::readExpect((dir / "EXPECT.txt").string())) {
    // rfind with position 0 matches at the start only, so this is a prefix test.
    if (want.file.rfind("empty/", 0) != 0) continue;
    SCOPED_TRACE(want.file);
    MemoryStorage storage;
    CODE4 env(storage);
    Field4info fields(env);
    for (const golden::Field& f : want.fields) fields.add(f.name, f.type, f.length, f.decimals);
    Tag4info tags(env);
    for (const golden::Tag& t : want.tags) {
      tags.add(t.name, t.expression, t.filter, t.unique ? 25 : 0, t.descending);
    }
    // Dropping the six characters of "empty/" turns "empty/A.DBF" into "A.DBF". Cutting the last
    // four then gives "A", and the group is "A.CGP".
    std::string name = want.file.substr(6);
    Table* t = env.create(name, fields, &tags);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(env.close(t), kEngineOk);
    std::string base = name.substr(0, name.size() - 4);
    std::vector<std::string> files = {name, base + ".CGP"};
    for (const golden::Tag& tg : want.tags) files.push_back(tg.file);
    for (const std::string& f : files) {
      std::string ours = storage.read(f);
      std::string theirs = reference.read("empty/" + f);
      ASSERT_FALSE(theirs.empty()) << f;
      // Equal sizes are settled before the bytes are touched, so the copy of bytes 1 to 3 below
      // stays inside both strings.
      ASSERT_EQ(ours.size(), theirs.size()) << f;
      if (f == name) {
        for (int i = 1; i <= 3; ++i) ours[i] = theirs[i];  // the date
      }
      // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole binary files.
      EXPECT_TRUE(ours == theirs) << f;
    }
  }
}

}  // namespace
}  // namespace quillon
