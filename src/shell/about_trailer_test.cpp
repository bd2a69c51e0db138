/*
 * Tests the trailer format on files built byte by byte, then the append function against the exact
 * content it should leave. The image used holds binary bytes, so that a notice can be told from
 * program data.
 */
#include "shell/about_trailer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/file_system.h"

namespace quillon {
namespace {

// Encodes the offset independently of the code under test, lowest byte first.
std::string offsetBytes(uint32_t offset) {
  std::string s;
  for (int shift = 0; shift < 32; shift += 8) s += static_cast<char>((offset >> shift) & 0xFF);
  return s;
}

// The explicit length keeps the embedded NULs, at which a plain literal would end. The last four
// of the 24 bytes, a space and three NULs, read as offset 32, past the trailer position 20, so the
// bare image has no notice.
const std::string kImage = std::string("\x7F" "ELF\0\0\x01\x02 image bytes \0\0\0\0", 24);

TEST(AboutTrailer, Reading) {
  TemporaryDirectory dir;
  // This is 24; the seven letters of QUILLON then put the trailer at 31, so at + 7 is the lowest
  // offset refused as too large.
  const uint32_t at = static_cast<uint32_t>(kImage.size());
  struct Case {
    const char* name;
    std::string content;
    bool found;
    std::string text;
  } cases[] = {
      {"a good trailer", kImage + "QUILLON\nline two" + offsetBytes(at), true, "QUILLON\nline two"},
      {"offset 0", kImage + "QUILLON" + offsetBytes(0), false, ""},
      {"offset at the trailer", kImage + "QUILLON" + offsetBytes(at + 7), false, ""},
      {"offset beyond the file", kImage + "QUILLON" + offsetBytes(0x7FFFFFFF), false, ""},
      {"an image without a notice", kImage, false, ""},
      {"shorter than a trailer", "abc", false, ""},
      {"empty file", "", false, ""},
  };
  for (const Case& c : cases) {
    const std::string p = dir / "quillon";
    ASSERT_EQ(rewriteFile(p, c.content), 0);
    std::string text = "unchanged";
    EXPECT_EQ(readAboutNotice(p, &text), c.found) << c.name;
    if (c.found) {
      EXPECT_EQ(text, c.text) << c.name;
    }
  }
  std::string text;
  EXPECT_FALSE(readAboutNotice(dir / "missing", &text));
}

TEST(AboutTrailer, AppendingReplacesAnEarlierNotice) {
  TemporaryDirectory dir;
  const std::string p = dir / "quillon";
  ASSERT_EQ(rewriteFile(p, kImage), 0);

  ASSERT_EQ(appendAboutNotice(p, "QUILLON 1\nfirst"), 0);
  EXPECT_EQ(fileContent(p), kImage + "QUILLON 1\nfirst" + offsetBytes(24));

  // Again (a rebuild without a relink, or after install): replaced, not doubled.
  ASSERT_EQ(appendAboutNotice(p, "QUILLON 2\nsecond, longer"), 0);
  // The offset is 24 again: the new text starts where the first one did, not after its trailer.
  EXPECT_EQ(fileContent(p), kImage + "QUILLON 2\nsecond, longer" + offsetBytes(24));
  std::string text;
  ASSERT_TRUE(readAboutNotice(p, &text));
  EXPECT_EQ(text, "QUILLON 2\nsecond, longer");
}

TEST(AboutTrailer, BinaryTailIsNotMistakenForANotice) {
  // The last four bytes happen to point into the image, but what they point
  // at is binary: it is kept, and the notice goes after it.
  TemporaryDirectory dir;
  const std::string p = dir / "quillon";
  // The image is now 28 bytes with its trailer position at 24, so offset 4 passes the range check.
  // Byte 4 is a NUL, which the character check refuses, and the notice starts at 28.
  const std::string image = kImage + offsetBytes(4);
  ASSERT_EQ(rewriteFile(p, image), 0);
  ASSERT_EQ(appendAboutNotice(p, "QUILLON"), 0);
  const auto at = static_cast<uint32_t>(image.size());
  EXPECT_EQ(fileContent(p), image + "QUILLON" + offsetBytes(at));
}

TEST(AboutTrailer, AppendingToAMissingFileFails) {
  TemporaryDirectory dir;
  // Opening for reading and writing is expected to fail here, not to create the file.
  EXPECT_NE(appendAboutNotice(dir / "missing", "QUILLON"), 0);
}

}  // namespace
}  // namespace quillon
