/*
 * Runs the parser on small argument lists and compares what it sorted out, or the exact text of
 * its refusal.
 */
#include "dbftool/command_line.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

const std::vector<OptionSpec> kOptions = {{"tag", true}, {"deleted", false}};

TEST(CommandLine, OptionsAnywhereValuesEitherWay) {
  ParsedArgs a;
  // The first --tag takes A from the next argument, the second carries B itself. After -- the
  // words --tag and -1 are plain positionals.
  ASSERT_EQ(parseArgs({"T", "--tag", "A", "X", "--tag=B", "--deleted", "--", "--tag", "-1"},
                      kOptions, &a),
            "");
  EXPECT_EQ(a.positional, (std::vector<std::string>{"T", "X", "--tag", "-1"}));
  EXPECT_EQ(a.values("tag"), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(*a.value("tag"), "B");
  EXPECT_TRUE(a.has("deleted"));
  EXPECT_FALSE(a.help);
  // The same object is parsed into again, which works because parseArgs resets it first.
  ASSERT_EQ(parseArgs({"-h"}, kOptions, &a), "");
  EXPECT_TRUE(a.help);
}

TEST(CommandLine, Refusals) {
  struct Case {
    std::vector<std::string> args;
    const char* why;
  };
  const Case cases[] = {
      {{"--query", "X"}, "unknown option --query"},
      {{"-x"}, "unknown option -x"},
      {{"T", "--tag"}, "--tag needs a value"},
      {{"--deleted=yes"}, "--deleted takes no value"},
  };
  for (const Case& c : cases) {
    ParsedArgs a;
    EXPECT_EQ(parseArgs(c.args, kOptions, &a), c.why);
  }
}

}  // namespace
}  // namespace quillon
