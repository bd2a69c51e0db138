/*
 * Checks the outline parser and the build step on top of it with sources held in strings. The
 * first two tests pin the rows and the markup that good sources give, the next one runs a table of
 * faults and compares the line and a part of the message, and the last calls runHelpBuild on files
 * in a temporary directory, judging it by status, error output and whether the table exists.
 */
#include "shell/help_source.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <string>
#include <vector>

#include "platform/file_system.h"
#include "shell/help_build.h"

namespace quillon {
namespace {

// List keys are handed out when a list gets its first sub-heading: Records becomes L0001 on
// reading Accounts, and Accounts L0002 on reading Adding one. Mileage closes both deeper headings,
// so it is back under L0001.
TEST(HelpSourceTest, HeadingsBecomeListsAndTopics) {
  const std::string source =
      "; a comment\n"
      "\n"
      "# Start here\n"
      "Welcome.\n"
      "# Records\n"
      "## Accounts\n"
      "### Adding one\n"
      "Press Insert.\n"
      "## Mileage\n"
      "Trips.\n"
      "# Last\n"
      "Bye.\n";
  std::vector<HelpSourceItem> items;
  HelpSourceError error;
  ASSERT_TRUE(parseHelpSource(source, &items, &error)) << error.line << ": " << error.message;
  struct Row {
    int line, level;
    const char* header;
    const char* key;
    bool isList;
    const char* listKey;
    const char* text;
  } expected[] = {
      {3, 0, "Start here", "CONTENTS", false, "", "Welcome."},
      {5, 0, "Records", "CONTENTS", true, "L0001", ""},
      {6, 1, "Accounts", "L0001", true, "L0002", ""},
      {7, 2, "Adding one", "L0002", false, "", "Press Insert."},
      {9, 1, "Mileage", "L0001", false, "", "Trips."},
      {11, 0, "Last", "CONTENTS", false, "", "Bye."},
  };
  ASSERT_EQ(items.size(), std::size(expected));
  for (size_t i = 0; i < items.size(); ++i) {
    const Row& e = expected[i];
    EXPECT_EQ(items[i].line, e.line) << i;
    EXPECT_EQ(items[i].level, e.level) << i;
    EXPECT_EQ(items[i].header, e.header) << i;
    EXPECT_EQ(items[i].key, e.key) << i;
    EXPECT_EQ(items[i].isList, e.isList) << i;
    EXPECT_EQ(items[i].listKey, e.listKey) << i;
    EXPECT_EQ(items[i].text, e.text) << i;
  }
}

TEST(HelpSourceTest, TextBecomesMarkup) {
  // Each body goes under one "# T" heading. In the tab case the CR is dropped, the tab turns into
  // a blank, the trailing blanks go, and the leading one comes out escaped.
  struct Case {
    const char* name;
    std::string body;
    std::string text;
  } cases[] = {
      {"lines of a paragraph flow", "one\ntwo\n", "one\ntwo"},
      {"a blank line starts a paragraph", "one\n\n\ntwo\n", "one\\n\\ntwo"},
      {"an indented line stands alone", "Try:\n  AMOUNT > 100\nor this.\n",
       "Try:\\n\\ \\ AMOUNT > 100\\nor this."},
      {"indented lines in a row", "  a\n  b\n", "\\ \\ a\\n\\ \\ b"},
      {"tabs are blanks, trailing blanks go", "\tx  \r\n", "\\ x"},
      {"escapes stay as they are", "\\4red\\7 and \\\\ and \\n", "\\4red\\7 and \\\\ and \\n"},
      {"blank lines at the end are dropped", "x\n\n\n", "x"},
  };
  for (const Case& c : cases) {
    std::vector<HelpSourceItem> items;
    HelpSourceError error;
    ASSERT_TRUE(parseHelpSource("# T\n" + c.body, &items, &error))
        << c.name << ": " << error.message;
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].text, c.text) << c.name;
  }
}

TEST(HelpSourceTest, FaultsNameTheirLine) {
  const std::string tooLong = "Line of text that is long enough. ";
  std::string overfull;
  // One source line whose 23 escapes each end a row. The empty row after the last escape holds no
  // character and is not counted, which gives 23 against a page of 22.
  for (int i = 0; i < 23; ++i) overfull += "row\\n";
  struct Case {
    std::string source;
    int line;
    // Null marks a source that must parse; its line is then not looked at.
    const char* message;  // a part of it
  } cases[] = {
      {"", 0, "no headings"},
      {"; only a comment\n", 1, "no headings"},
      {"text first\n# T\nx\n", 1, "before the first heading"},
      {"# T\nx\n### Too deep\ny\n", 3, "more than one level below"},
      {"#NoBlank\nx\n", 1, "one or more '#'"},
      {"#\n", 1, "one or more '#'"},
      {"# " + std::string(31, 'h') + "\nx\n", 1, "longer than 30"},
      {"# Empty\n# Next\nx\n", 1, "neither text nor sub-headings"},
      {"# Last\n", 1, "neither text nor sub-headings"},
      {"# List\nsome text\n## Child\nx\n", 3, "has text of its own"},
      {"# List\n## Child\nx\n# Other\ny\n", 0, nullptr},
      {"# T\ncaf\xC3\xA9\n", 2, "outside ASCII"},
      {"# T\nbell\a\n", 2, "control character"},
      {"# T\nends in \\\n", 2, "backslash at the end"},
      {"# T\nends in \\\\\\\n", 2, "backslash at the end"},
      {"# T\nC:\\ZOZUZAV\n", 2, "unknown escape \\Z"},
      {"# T\n" + overfull + "\n", 1, "takes 23 lines; the help page holds 22"},
  };
  for (const Case& c : cases) {
    // Starts with one row so that the emptiness check below proves old rows are cleared.
    std::vector<HelpSourceItem> items{HelpSourceItem{}};
    HelpSourceError error;
    const bool ok = parseHelpSource(c.source, &items, &error);
    if (c.message == nullptr) {
      EXPECT_TRUE(ok) << c.source << ": " << error.message;
      continue;
    }
    ASSERT_FALSE(ok) << c.source;
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(error.line, c.line) << c.source << ": " << error.message;
    EXPECT_NE(error.message.find(c.message), std::string::npos) << c.source << ": " << error.message;
  }
  // A heading nested so deep its row would not fit the outline window.
  std::string deep;
  // Titles are 30 wide, so level 19 takes 38 + 4 + 30 = 72 and passes; level 20 takes 74 and is
  // the first refused.
  for (int level = 1; level <= 21; ++level) deep += std::string(level, '#') + " " + std::string(30, 'h') + "\n";
  deep += "x\n";
  std::vector<HelpSourceItem> items;
  HelpSourceError error;
  ASSERT_FALSE(parseHelpSource(deep, &items, &error));
  EXPECT_NE(error.message.find("too deep to fit"), std::string::npos) << error.message;
  EXPECT_EQ(error.line, 21) << "level 20: 40 + 4 + 30 columns";
}

// The build step: a bad source fails with "SOURCE:LINE: error: ...".
TEST(HelpSourceTest, TheBuildStepNamesTheLineOfAFault) {
  TemporaryDirectory dir("help-build");
  const std::string source = dir / "help.txt";
  const std::string table = dir / "HELP.DBF";
  struct Run {
    int status;
    std::string err;
  };
  // Rewrites the source before each call, even when args names other files, and returns the status
  // with the text sent to err. Empty args stand for the usual source and table pair.
  auto run = [&](const std::string& text, std::vector<std::string> args = {}) {
    rewriteFile(source, text);
    if (args.empty()) args = {source, table};
    std::FILE* err = std::tmpfile();
    std::FILE* out = std::tmpfile();
    Run r{runHelpBuild(args, out, err), ""};
    std::rewind(err);
    char buffer[512];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, err)) > 0;) r.err.append(buffer, n);
    std::fclose(err);
    std::fclose(out);
    return r;
  };
  // No heading follows "# Broken", so the fault comes out of finish().
  Run bad = run("# Fine\ntext\n# Broken\n");
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.err, source + ":3: error: \"Broken\" has neither text nor sub-headings\n");
  EXPECT_FALSE(isFile(table));

  Run good = run("# Fine\ntext\n");
  EXPECT_EQ(good.status, 0) << good.err;
  EXPECT_TRUE(isFile(table));
  Run again = run("# Fine\nother text\n");
  EXPECT_EQ(again.status, 0) << "a rebuild replaces the table: " << again.err;

  EXPECT_EQ(run("# Fine\ntext\n", {"--preview", source}).status, 0);
  // Too few arguments give 2; a source file that does not exist gives 1, as a faulty one does.
  EXPECT_EQ(run("", {source}).status, 2) << "usage";
  EXPECT_EQ(run("", {dir / "missing.txt", table}).status, 1);
}

}  // namespace
}  // namespace quillon
