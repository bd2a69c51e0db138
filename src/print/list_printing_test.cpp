/*
 * Prints lists of generated rows through printList and compares the text that arrives with pages
 * built in the test. The fixture maps the port LPT1 to a file in a temporary directory, and
 * listPage gives the expected 66 lines: 4 blank, 58 for rows, 4 blank. The tests go from page
 * breaks and cut rows over file and command destinations to jobs that fail. Keys for prompts and
 * messages are queued before printList is called.
 */
#include "print/list_printing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "data/db_obj_array.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/keys.h"
#include "platform/scoped_env_test_support.h"
#include "print/print_opts.h"
#include "tui/screen.h"
#include "tui/test_dialogs.h"

namespace quillon {
namespace {

// A record list of numbered rows ("Row 1", "Row 2", ...), each after a
// colour byte when it has a marker column.
class NumberedRows : public DbObjArray {
 public:
  NumberedRows(int32_t count, bool marker, std::string suffix = "")
      : DbObjArray(nullptr), count_(count), marker_(marker), suffix_(std::move(suffix)) {}

  int32_t rowCount() const override { return count_; }
  const char* rowText(int32_t index) override {
    if (index < 0 || index >= count_) return nullptr;
    // The text lives in a member, so the pointer answered holds until the next call; printList
    // uses it before asking for another row.
    text_ = marker_ ? "\x07" : "";
    text_ += "Row " + std::to_string(index + 1) + suffix_;
    return text_.c_str();
  }
  bool hasMarkerColumn() const override { return marker_; }
  bool editRow(int32_t) override { return false; }
  int32_t appendRecord() override { return -1; }
  bool deleteRow(int32_t) override { return false; }
  bool onRowNotice(ListSource*, int32_t) override { return false; }

 private:
  int32_t count_;
  bool marker_;
  std::string suffix_;
  std::string text_;
};

// The printed lines of a file (split at CR LF; a form feed stays in its
// line).
std::vector<std::string> printedLines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  // A line end closes a line rather than opening one, so text ending in CR LF gives no empty last
  // entry; an unfinished line is kept below.
  for (size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2) {
    out.push_back(text.substr(start, at - start));
  }
  if (start < text.size()) out.push_back(text.substr(start));
  return out;
}

// The page of the initial options holding rows first .. last (1-based),
// as printed.
std::vector<std::string> listPage(int first, int last) {
  std::vector<std::string> page(4, "");
  // Places past the last row are still printed, as 72 blanks after the margin: listPage(59, 59)
  // has one row and 57 lines of 76 blanks, while the margin lines above and below are empty.
  for (int row = first; row < first + 58; ++row) {
    std::string line = row <= last ? "Row " + std::to_string(row) : "";
    line.resize(72, ' ');
    page.push_back("    " + line);
  }
  for (int i = 0; i < 4; ++i) page.push_back("");
  return page;
}

std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The bytes of a page of the initial options: 4 + 4 line ends around 58
// lines of 4 + 72 characters and a line end.
constexpr uint64_t kPageBytes = 8 * 2 + 58 * (4 + 72 + 2);

class ListPrintingTest : public DialogTest {
 protected:
  std::string printed() const { return fileContent(out_); }
  bool noteShown(const std::string& text) const {
    // The note waits for no key, so it is looked for in what was written to the display and not in
    // the snapshots.
    for (const HeadlessDisplay::Write& w : display_.writes()) {
      if (w.text.find(text) != std::string::npos) return true;
    }
    return false;
  }
  int timesShown(const std::string& text) const {
    int n = 0;
    for (const DisplaySnapshot& s : snapshots_.snapshots) n += s.contains(text) ? 1 : 0;
    return n;
  }

  TemporaryDirectory dir_{"quillon_list_printing"};
  // Member order matters: out_ needs dir_, and lpt1_ needs out_.
  std::string out_ = dir_ / "lpt1.out";
  ScopedEnv lpt1_{"QUILLON_LPT1", out_};
  ScopedEnv charset_{"QUILLON_PRINT_CHARSET", nullptr};
  Screen screen_;
  PrintOpts options_;
};

TEST_F(ListPrintingTest, RowsFillPagesOf58Lines) {
  const struct {
    int32_t rows;
    std::vector<std::string> lines;
  } cases[] = {
      {1, listPage(1, 1)},
      {58, listPage(1, 58)},
      {59, concat(listPage(1, 58), listPage(59, 59))},
      {116, concat(listPage(1, 58), listPage(59, 116))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    removeFile(out_);
    NumberedRows list(c.rows, false);
    EXPECT_TRUE(printList(options_, &screen_, &list));
    EXPECT_EQ(printedLines(printed()), c.lines);
    EXPECT_EQ(printed().find('\f'), std::string::npos);
  }
  EXPECT_TRUE(noteShown("Printing to LPT1"));
  EXPECT_EQ(timesShown("An error occurred while printing"), 0);
}

TEST_F(ListPrintingTest, TheColourByteIsNotPrintedAndLongRowsAreCut) {
  NumberedRows list(2, true, std::string(100, '.'));
  EXPECT_TRUE(printList(options_, &screen_, &list));
  const std::vector<std::string> lines = printedLines(printed());
  ASSERT_EQ(lines.size(), 66u);
  // "Row 1" and 100 dots are 105 characters, of which the page keeps 72: the 5 of the name and 67
  // dots.
  EXPECT_EQ(lines[4], "    Row 1" + std::string(72 - 5, '.'));
  EXPECT_EQ(lines[5], "    Row 2" + std::string(72 - 5, '.'));
}

TEST_F(ListPrintingTest, AnEmptyListPrintsNothingButShowsTheNote) {
  NumberedRows list(0, false);
  EXPECT_TRUE(printList(options_, &screen_, &list));
  EXPECT_FALSE(isFile(out_));
  EXPECT_TRUE(noteShown("Printing to LPT1"));
  EXPECT_EQ(timesShown("An error occurred while printing"), 0);
}

TEST_F(ListPrintingTest, ThePageSizeComesFromTheOptions) {
  options_.setLinesPerPage(20);  // 12 lines a page
  NumberedRows list(13, false);
  EXPECT_TRUE(printList(options_, &screen_, &list));
  const std::vector<std::string> lines = printedLines(printed());
  // Two pages of 20 lines: row 12 is the last on the first, at index 4 + 11 = 15, and row 13
  // starts the second at 20 + 4 = 24.
  ASSERT_EQ(lines.size(), 40u);
  EXPECT_EQ(lines[4], "    Row 1" + std::string(67, ' '));
  EXPECT_EQ(lines[15], "    Row 12" + std::string(66, ' '));
  EXPECT_EQ(lines[24], "    Row 13" + std::string(66, ' '));
  EXPECT_EQ(lines[25], std::string(76, ' '));

  // No room for a line: one page of margins only.
  removeFile(out_);
  // The margins take all 8 lines, 4 + 4, so the line counter, compared after it is raised, never
  // equals the page's 0 lines and no page is printed before the end.
  options_.setLinesPerPage(8);
  EXPECT_TRUE(printList(options_, &screen_, &list));
  EXPECT_EQ(printedLines(printed()), std::vector<std::string>(8, ""));
}

TEST_F(ListPrintingTest, AFileDestinationIsAskedForAndAppendedTo) {
  options_.setDestination(PrintOpts::kFileDestination);
  const std::string file = dir_ / "A-LONG-FILE-NAME.TXT";
  NumberedRows list(1, false);
  for (int job = 0; job < 2; ++job) {
    // The second job types no name and still ends up in the same file, so the prompt has to offer
    // the name entered before.
    keys_.type(job == 0 ? file : "");
    keys_.push(key::Enter);
    keys_.push(key::Enter);
    EXPECT_TRUE(printList(options_, &screen_, &list));
  }
  EXPECT_EQ(printedLines(fileContent(file)), concat(listPage(1, 1), listPage(1, 1)));
  EXPECT_TRUE(noteShown("Printing to " + file.substr(0, 16)));
  EXPECT_FALSE(noteShown("Printing to " + file.substr(0, 17)));
  // The prompt cancelled: nothing printed.
  keys_.push(key::Esc);
  EXPECT_FALSE(printList(options_, &screen_, &list));
  // Still the 2 x 66 lines of the two jobs before.
  EXPECT_EQ(printedLines(fileContent(file)).size(), 132u);
}

TEST_F(ListPrintingTest, WithoutAListNothingHappens) {
  EXPECT_FALSE(printList(options_, &screen_, nullptr));
  EXPECT_TRUE(snapshots_.snapshots.empty());
  EXPECT_FALSE(isFile(out_));
}

TEST_F(ListPrintingTest, ACommandTakesTheWholeListAsOneJob) {
  const std::string spool = dir_ / "spool";
  // A run of the script adds a line to the .jobs file and its input to the file named by its
  // argument. 100 rows make two pages, so a command started once per page would leave two lines.
  ASSERT_EQ(rewriteFile(spool, "#!/bin/sh\necho job >> \"$1.jobs\"\ncat >> \"$1\"\n"), 0);
  ASSERT_EQ(::chmod(spool.c_str(), 0755), 0);
  ScopedEnv lpt2("QUILLON_LPT2", "|" + spool + " " + (dir_ / "spooled"));
  options_.setDestination('2');
  NumberedRows list(100, false);
  EXPECT_TRUE(printList(options_, &screen_, &list));
  EXPECT_EQ(fileContent(dir_ / "spooled.jobs"), "job\n");
  EXPECT_EQ(printedLines(fileContent(dir_ / "spooled")), concat(listPage(1, 58), listPage(59, 100)));
}

TEST_F(ListPrintingTest, FailuresAreReportedOnceAndStopTheJob) {
  const struct {
    const char* name;
    const char* lpt1;        // the port's mapping
    uint64_t diskBytes;      // what the disk takes, 0: no limit
  } cases[] = {
      {"a directory that does not exist", "/nonexistent-quillon-dir/lpt1.out", 0},
      {"a command that fails", "|false", 0},
      {"a command that ends without reading", "|true", 0},
      {"a full disk on the second page", nullptr, kPageBytes + 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    snapshots_.snapshots.clear();
    removeFile(out_);
    ScopedEnv lpt1("QUILLON_LPT1", c.lpt1 != nullptr ? std::string(c.lpt1) : out_);
    FaultPlan plan;
    // A page is 16 + 58 x 78 = 4540 bytes, so a limit of 4640 makes the write fail 100 bytes into
    // the second page.
    if (c.diskBytes > 0) plan.failWritesAfter(c.diskBytes).onlyPaths("lpt1.out");
    ScopedFileFaults faults(c.diskBytes > 0 ? &plan : nullptr);
    // 20000 rows make 345 pages, over 1.5 MB and more than a pipe commonly buffers, so a command
    // that does not read its input is noticed while pages are still being written.
    NumberedRows list(20000, false);
    keys_.push(key::Enter);  // the message's Ok
    EXPECT_TRUE(printList(options_, &screen_, &list));
    EXPECT_EQ(timesShown("An error occurred while printing"), 1);
    EXPECT_TRUE(keys_.empty());
    if (c.diskBytes > 0) {
      // The first page stays written; the job stopped at the second.
      EXPECT_EQ(printed().size(), c.diskBytes);
      // One failed write: no other was tried after it.
      EXPECT_EQ(plan.failures(), 1);
    }
  }
}

}  // namespace
}  // namespace quillon
