/*
 * Runs profileFileName over a table of command lines and program paths and compares the exact
 * string it returns, so none of the named files has to exist.
 */
#include "shell/profile_name.h"

#include <gtest/gtest.h>

#include <vector>

namespace quillon {
namespace {

TEST(ProfileFileName, Rules) {
  struct Case {
    const char* name;
    // The size of this list becomes argc, so a list of one element is a run without a profile
    // argument. No terminating null pointer is stored.
    std::vector<const char*> argv;
    const char* programPath;
    const char* profile;
  } cases[] = {
      {"argument used unchanged", {"quillon", "data/mine"}, "/opt/quillon/quillon", "data/mine"},
      {"argument keeps its own extension", {"quillon", "C:\\Q\\A.CFG"}, "/opt/q/quillon",
       "C:\\Q\\A.CFG"},
      {"extension replaced", {"QUILLON.EXE"}, "C:\\DIR\\NAME.EXE", "C:\\DIR\\NAME.INI"},
      {"no extension: INI added", {"quillon"}, "/opt/quillon/bin/quillon",
       "/opt/quillon/bin/quillon.INI"},
      {"dotted directory is not cut", {"quillon"}, "/home/ann/app.d/quillon",
       "/home/ann/app.d/quillon.INI"},
      {"last dot of the file name", {"quillon"}, "/opt/quillon.1.0", "/opt/quillon.1.INI"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(profileFileName(static_cast<int>(c.argv.size()), c.argv.data(), c.programPath),
              c.profile)
        << c.name;
  }
}

}  // namespace
}  // namespace quillon
