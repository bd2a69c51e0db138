// The block cache against the file beneath it: every read answers what the
// file holds, through writes, failed writes, truncations and failed reads,
// in every cache shape; memory stays in its budget; a file that fits is
// held whole.
#include "xbase/cached_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <numeric>
#include <random>

#include "xbase/memory_storage.h"

namespace quillon {
namespace {

// The file under the cache: counts its reads and fails them on demand.
class ProbeFile : public StorageFile {
 public:
  explicit ProbeFile(std::unique_ptr<StorageFile> file) : file_(std::move(file)) {}
  int read(uint64_t offset, void* buffer, size_t count, size_t* got) override {
    ++reads;
    if (failReads) return EIO;
    return file_->read(offset, buffer, count, got);
  }
  int readPieces(uint64_t offset, char* const* into, size_t pieces, size_t pieceBytes,
                 size_t* got) override {
    ++reads;
    if (failReads) return EIO;
    return file_->readPieces(offset, into, pieces, pieceBytes, got);
  }
  int write(uint64_t offset, const void* data, size_t count) override {
    return file_->write(offset, data, count);
  }
  int size(uint64_t* bytes) override { return file_->size(bytes); }
  int truncate(uint64_t bytes) override { return file_->truncate(bytes); }
  int sync() override { return file_->sync(); }
  int lockExclusive() override { return file_->lockExclusive(); }
  const std::string& path() const override { return file_->path(); }

  int reads = 0;
  bool failReads = false;

 private:
  std::unique_ptr<StorageFile> file_;
};

struct Fixture {
  MemoryStorage storage;
  ProbeFile* probe = nullptr;
  std::unique_ptr<CachedFile> cached;

  Fixture(const std::string& content, size_t budget, size_t blockBytes) {
    storage.write("F.DBF", content);
    std::unique_ptr<StorageFile> file;
    EXPECT_EQ(storage.open("F.DBF", StorageMode::kReadWrite, &file), 0);
    auto p = std::make_unique<ProbeFile>(std::move(file));
    probe = p.get();
    cached = std::make_unique<CachedFile>(std::move(p), budget, blockBytes);
  }
  std::string truth() const { return storage.read("F.DBF"); }
  // What the cache answers for [offset, offset + count).
  std::string read(uint64_t offset, size_t count, int* rc) {
    std::string out(count, '\xEE');
    size_t got = 0;
    *rc = cached->read(offset, out.data(), count, &got);
    out.resize(*rc == 0 ? got : 0);
    return out;
  }
};

std::string randomBytes(std::mt19937& rng, size_t n) {
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>('A' + rng() % 26);
  return s;
}

TEST(CachedFile, ReadsWhatTheFileHoldsThroughEveryChange) {
  struct Shape {
    size_t budget, blockBytes;
  };
  // One block; one set of a few ways; one full set; several sets; the
  // table's own shape.
  const Shape shapes[] = {{16, 16}, {48, 16}, {160, 16}, {16 * 40, 16}, {7 * 9, 7},
                          {4096 * 64, 4096}};
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(::testing::Message() << shape.budget << "/" << shape.blockBytes);
    std::mt19937 rng(static_cast<unsigned>(shape.budget * 31 + shape.blockBytes));
    const size_t block = shape.blockBytes;
    Fixture f(randomBytes(rng, block * 20 + 5), shape.budget, block);
    uint64_t next = 0;  // where a walk in file order goes on
    for (int i = 0; i < 4000; ++i) {
      const std::string before = f.truth();
      const uint64_t size = before.size();
      const int kind = static_cast<int>(rng() % 20);
      int rc = 0;
      if (kind < 8) {
        // A read anywhere, across blocks and past the end; now and then
        // one longer than the read-ahead, or in file order.
        uint64_t offset = rng() % (size + 2 * block);
        size_t count = rng() % (3 * block + 1);
        if (kind == 0) count = block * CachedFile::kReadAheadBlocks + 1 + rng() % block;
        if (kind < 3) {
          offset = next;
          next = (next + count) % (size + 1);
        }
        std::string got = f.read(offset, count, &rc);
        ASSERT_EQ(rc, 0) << i;
        std::string want = offset < size ? before.substr(offset, count) : "";
        ASSERT_EQ(got, want) << "read " << offset << "+" << count << " at step " << i;
      } else if (kind < 14) {
        uint64_t offset = rng() % (size + block);
        std::string data = randomBytes(rng, 1 + rng() % (2 * block));
        const int fault = static_cast<int>(rng() % 6);
        if (fault == 0) f.storage.failWritesAfter(0);
        if (fault == 1) f.storage.setWriteBudget(rng() % (block + 1));
        rc = f.cached->write(offset, data.data(), data.size());
        f.storage.failWritesAfter(-1);
        f.storage.setWriteBudget(UINT64_MAX);
        if (fault == 0) {
          ASSERT_NE(rc, 0);
        } else if (fault != 1) {
          ASSERT_EQ(rc, 0);
        }
      } else if (kind < 15) {
        const bool fail = rng() % 4 == 0;
        if (fail) f.storage.failWritesAfter(0);
        rc = f.cached->truncate(rng() % (size + 2 * block));
        f.storage.failWritesAfter(-1);
        ASSERT_EQ(rc != 0, fail);
      } else if (kind < 16) {
        // A failed read is reported and leaves nothing behind.
        f.probe->failReads = true;
        uint64_t offset = rng() % (size + 1);
        size_t count = 1 + rng() % (2 * block);
        f.read(offset, count, &rc);
        f.probe->failReads = false;
        std::string got = f.read(offset, count, &rc);
        ASSERT_EQ(rc, 0);
        ASSERT_EQ(got, offset < size ? before.substr(offset, count) : "") << i;
      } else {
        // The whole file, as a check of every block held.
        std::string got = f.read(0, static_cast<size_t>(size), &rc);
        ASSERT_EQ(rc, 0);
        ASSERT_EQ(got, before) << "whole file at step " << i;
      }
      ASSERT_LE(f.cached->cachedBytes(), std::max(shape.budget, block));
    }
  }
}

// A walk in file order passes through a small cache; walks that come back
// to the blocks make it grow until the file, which fits the budget, is
// held whole and read no more.
TEST(CachedFile, GrowsToHoldAFileThatIsReadAgain) {
  const size_t block = 64, blocks = 4 * CachedFile::kFirstBlocks, record = 50;
  std::mt19937 rng(7);
  Fixture f(randomBytes(rng, block * blocks), block * blocks, block);
  const std::string truth = f.truth();
  const size_t records = truth.size() / record;
  int rc = 0;
  // In file order the blocks come in a few reads of the read-ahead's size.
  for (size_t r = 0; r < records; ++r) {
    ASSERT_EQ(f.read(r * record, record, &rc), truth.substr(r * record, record));
  }
  EXPECT_LE(f.probe->reads, static_cast<int>(blocks / CachedFile::kReadAheadBlocks) + 2);
  EXPECT_LE(f.cached->cachedBytes(), block * CachedFile::kFirstBlocks);
  // Then in any order, again and again: the file is read while the cache
  // grows, and then no more.
  std::vector<size_t> order(records);
  std::iota(order.begin(), order.end(), 0);
  int reads = -1;
  for (int pass = 0; pass < 8 && reads != f.probe->reads; ++pass) {
    reads = f.probe->reads;
    std::shuffle(order.begin(), order.end(), rng);
    for (size_t r : order) {
      ASSERT_EQ(f.read(r * record, record, &rc), truth.substr(r * record, record));
    }
  }
  EXPECT_EQ(f.probe->reads, reads);
  EXPECT_EQ(f.cached->cachedBytes(), block * blocks);
}

}  // namespace
}  // namespace quillon
