/*
 * Prints a small page through a job whose directory is missing at first, then reads the file back.
 */
#include "print/print_job.h"

#include <gtest/gtest.h>

#include "platform/file_system.h"
#include "print/print_page.h"

namespace quillon {
namespace {

TEST(PrintJob, OpensItsDestinationAtTheFirstPageAndRetriesAFailedOpen) {
  TemporaryDirectory dir("quillon_print_job");
  const std::string file = dir / "later/OUT.TXT";
  PrintPage page(1, 3);
  page.putText("abc", 0, 0);
  {
    PrintJob nothing(file.c_str());
    EXPECT_EQ(nothing.finish(), 0);
  }
  PrintJob job(file.c_str());
  EXPECT_EQ(job.print(page), -1);  // no such directory yet
  ASSERT_EQ(createDirectory(dir / "later"), 0);
  EXPECT_EQ(job.print(page), 0);
  EXPECT_EQ(job.print(page), 0);
  EXPECT_EQ(job.finish(), 0);
  // Two pages in one file show that the second print continued the open stream instead of starting
  // the file again.
  EXPECT_EQ(fileContent(file), "abc\r\n\fabc\r\n\f");
}

}  // namespace
}  // namespace quillon
