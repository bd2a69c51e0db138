// The disk storage's scattered read against the plain one: the same bytes,
// split over the pieces, up to the end of the file.
#include "xbase/disk_storage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/file_system.h"

namespace quillon {
namespace {

TEST(DiskStorage, ReadsPiecesAsOneReadWould) {
  TemporaryDirectory dir("xbase_disk_storage");
  std::string content;
  for (int i = 0; i < 250; ++i) content.push_back(static_cast<char>('A' + i % 26));
  std::ofstream(dir / "F.DAT", std::ios::binary) << content;
  DiskStorage storage;
  std::unique_ptr<StorageFile> file;
  ASSERT_EQ(storage.open(dir / "F.DAT", StorageMode::kRead, &file), 0);
  for (uint64_t offset : {0u, 50u, 100u, 249u, 250u, 400u}) {
    SCOPED_TRACE(offset);
    std::string pieces[3] = {std::string(100, '.'), std::string(100, '.'), std::string(100, '.')};
    char* into[3] = {pieces[0].data(), pieces[1].data(), pieces[2].data()};
    size_t got = 99;
    ASSERT_EQ(file->readPieces(offset, into, 3, 100, &got), 0);
    const std::string want = offset < content.size() ? content.substr(offset, 300) : "";
    ASSERT_EQ(got, want.size());
    EXPECT_EQ((pieces[0] + pieces[1] + pieces[2]).substr(0, got), want);
  }
}

}  // namespace
}  // namespace quillon
