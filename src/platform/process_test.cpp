/*
 * Checks both process services against the running test program itself, putting the changed limit
 * back at the end.
 */
#include "platform/process.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

namespace quillon {
namespace {

TEST(Process, FileHandleLimitIsRaisedTowardTheWantedCount) {
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit low = saved;
  // Only the soft limit drops: an unprivileged process could not raise a lowered hard limit again.
  low.rlim_cur = 20;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  EXPECT_EQ(raiseFileHandleLimit(31), 31);
  EXPECT_EQ(raiseFileHandleLimit(25), 31);  // never lowered
  // Past the hard limit it stops at the hard limit.
  if (saved.rlim_max != RLIM_INFINITY && saved.rlim_max < 1000000000) {
    EXPECT_EQ(raiseFileHandleLimit(static_cast<long>(saved.rlim_max) + 100),
              static_cast<long>(saved.rlim_max));
  }
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
}

TEST(Process, ExecutablePathIsAbsolute) {
  std::string path = executablePath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), '/');
  // This ties the test to a binary with platform_tests in its path.
  EXPECT_NE(path.find("platform_tests"), std::string::npos) << path;
}

}  // namespace
}  // namespace quillon
