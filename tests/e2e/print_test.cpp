// Printing as a person uses it, in the account manager: the current list to
// LPT1 mapped to a file, page by page; to a file whose name is typed, twice;
// with 20 lines a page; to ports mapped to commands that fail or stop
// reading; and to an unmapped port, which is not ready. The list is 900
// transactions, imported with dbftool after a first run made the tables.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "manager_steps.h"
#include "quillon_home.h"
#include "tmux_session.h"

namespace quillon::e2e {
namespace {

constexpr int kRows = 900;

// A file's lines split at CR LF.
std::vector<std::string> fileLines(const fs::path& path) { return printedLines(readFile(path)); }

// Waits until the file has at least `lines` printed lines.
testing::AssertionResult waitForLines(const fs::path& path, size_t lines) {
  size_t have = 0;
  for (int i = 0; i < 250; ++i) {
    have = fileLines(path).size();
    if (have >= lines) return testing::AssertionSuccess();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return testing::AssertionFailure() << path << " has " << have << " lines, not " << lines;
}

// The document number of transaction i (from 0), in the list's date order.
std::string documentOf(int i) {
  char id[16];
  std::snprintf(id, sizeof id, "CHK%07d", i + 1);
  return id;
}

// Checks that lines [from, from + pages * (top + body + bottom)) are pages
// of body lines after 4 blank ones and before 4 more, holding the list's
// rows from row `first` on, and answers the row after the last.
int checkPages(const std::vector<std::string>& lines, size_t from, int body, int first) {
  int row = first;
  size_t at = from;
  while (row < kRows) {
    if (at + 8 + static_cast<size_t>(body) > lines.size()) {
      ADD_FAILURE() << "the pages end at line " << at << " before row " << row;
      return row;
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(lines[at++], "") << "top margin, line " << at;
    for (int i = 0; i < body; ++i, ++at) {
      const std::string& line = lines[at];
      EXPECT_EQ(line.size(), 76u) << "line " << at;
      if (row < kRows) {
        EXPECT_EQ(line.rfind("    ", 0), 0u) << line;
        EXPECT_NE(line.find(documentOf(row)), std::string::npos) << "line " << at << ": " << line;
        ++row;
      } else {
        EXPECT_EQ(line, std::string(76, ' '));
      }
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(lines[at++], "") << "bottom margin, line " << at;
  }
  return row;
}

class PrintE2eTest : public QuillonHomeTest {
 protected:
  fs::path lpt1() const { return root_ / "lpt1.out"; }

  // The first run makes the tables and the account BANK; then dbftool adds
  // the transactions, one a day from 2020/01/01.
  void prepareTransactions() {
    TmuxSession& first = start();
    ASSERT_TRUE(first.waitForText("[CHECKB]"));
    ASSERT_TRUE(addFirstAccount(first, "bank", "Main account"));
    first.sendKeys({"Alt-X"});
    ASSERT_EQ(first.waitForExit(), 0);

    const fs::path csv = root_ / "trans.csv";
    {
      std::ofstream out(csv, std::ios::binary);
      out << "KEYTHIS,ACCOUNT_ID,TRANS_DATE,TRANS_TYPE,DOCUMNT_ID,USER_CODE,AMOUNT\n";
      const std::chrono::sys_days start = std::chrono::year{2020} / 1 / 1;
      for (int i = 0; i < kRows; ++i) {
        const std::chrono::year_month_day day{start + std::chrono::days{i}};
        char line[128];
        std::snprintf(line, sizeof line, "%08d,BANK,%04d%02u%02u,-,%s,RENT,%d.00\n", i,
                      static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                      static_cast<unsigned>(day.day()), documentOf(i).c_str(), i + 1);
        out << line;
      }
    }
    const ToolRun imported = dbftool({"import", (dataDir() / "CHCKBK.DBF").string()}, csv);
    ASSERT_EQ(imported.status, 0) << imported.output;
  }

  // Dismisses the message box showing text.
  void dismiss(TmuxSession& tmux, const char* text) {
    ASSERT_TRUE(tmux.waitForText(text));
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitForNoText(text));
  }
};

TEST_F(PrintE2eTest, TheCurrentListToPortsFilesAndCommands) {
  environment_ = {"QUILLON_LPT1=" + lpt1().string(), "QUILLON_LPT3=|false",
                  "QUILLON_LPT4=|head -c 1"};
  prepareTransactions();
  if (HasFatalFailure()) return;
  TmuxSession& tmux = start();
  ASSERT_TRUE(tmux.waitForText("[CHECKB]"));
  tmux.sendKeys({"Alt-H"});
  ASSERT_TRUE(tmux.waitForText("Account Manager (BANK)"));
  ASSERT_TRUE(tmux.waitForText(documentOf(0)));

  // The current list to LPT1 with the initial options: 16 pages of 58
  // rows, 66 lines each, no form feed.
  ASSERT_TRUE(openPrintOptions(tmux, /*currentList=*/true));
  tmux.sendKeys({"Enter"});  // LPT1, the first destination
  ASSERT_TRUE(tmux.waitForNoText("Print Options"));
  const size_t onePrint = 16 * 66;
  ASSERT_TRUE(waitForLines(lpt1(), onePrint));
  std::vector<std::string> lines = fileLines(lpt1());
  EXPECT_EQ(lines.size(), onePrint);
  EXPECT_EQ(checkPages(lines, 0, 58, 0), kRows);
  EXPECT_EQ(readFile(lpt1()).find('\f'), std::string::npos);

  // The selected item: the account manager prints nothing for one row.
  ASSERT_TRUE(openPrintOptions(tmux, /*currentList=*/false));
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForNoText("Print Options"));

  // To a file named by hand, twice: the second job is appended, after the
  // name offered again.
  const fs::path list = dataDir() / "drive_c" / "LIST.TXT";
  for (int job = 1; job <= 2; ++job) {
    ASSERT_TRUE(openPrintOptions(tmux, /*currentList=*/true));
    if (job == 1) tmux.sendKeys({"Down", "Down", "Down", "Down"});  // FILE
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitForText("Enter file-name for print output"));
    if (job == 1) tmux.type("C:\\LIST.TXT");
    if (job == 2) {
      EXPECT_TRUE(tmux.waitForText("C:\\LIST.TXT"));
    }
    tmux.sendKeys({"Enter", "Enter"});
    ASSERT_TRUE(tmux.waitForNoText("Enter file-name for print output"));
    ASSERT_TRUE(waitForLines(list, onePrint * static_cast<size_t>(job)));
  }
  lines = fileLines(list);
  EXPECT_EQ(lines.size(), 2 * onePrint);
  EXPECT_EQ(checkPages(lines, onePrint, 58, 0), kRows);
  EXPECT_EQ(fileLines(lpt1()).size(), onePrint);  // nothing more on LPT1

  // 20 lines a page on LPT1: pages of 12 rows, 20 lines each.
  ASSERT_TRUE(openPrintOptions(tmux, /*currentList=*/true));
  tmux.sendKeys({"Home", "Tab"});
  tmux.type("20");
  tmux.sendKeys({"Alt-O"});
  ASSERT_TRUE(tmux.waitForNoText("Print Options"));
  const size_t pagesOf12 = (kRows + 11) / 12;
  ASSERT_TRUE(waitForLines(lpt1(), onePrint + pagesOf12 * 20));
  lines = fileLines(lpt1());
  EXPECT_EQ(lines.size(), onePrint + pagesOf12 * 20);
  EXPECT_EQ(checkPages(lines, onePrint, 12, 0), kRows);

  // A command that fails, and one that stops reading after one byte: the
  // job is reported, and the program goes on.
  for (const char* port : {"LPT3", "LPT4"}) {
    SCOPED_TRACE(port);
    ASSERT_TRUE(openPrintOptions(tmux, /*currentList=*/true));
    tmux.sendKeys({"Home", "Down", "Down"});
    if (std::string(port) == "LPT4") tmux.sendKeys({"Down"});
    tmux.sendKeys({"Enter"});
    dismiss(tmux, "An error occurred while printing");
  }

  // The unmapped LPT2 is not ready: the dialog stays until cancelled.
  ASSERT_TRUE(openPrintOptions(tmux, /*currentList=*/true));
  tmux.sendKeys({"Home", "Down", "Enter"});
  dismiss(tmux, "Error: printer not ready");
  EXPECT_TRUE(tmux.waitForText("Print Options"));
  EXPECT_TRUE(tmux.waitForText("LNS: 20"));
  tmux.sendKeys({"Esc"});
  ASSERT_TRUE(tmux.waitForNoText("Print Options"));

  EXPECT_EQ(fileLines(lpt1()).size(), onePrint + pagesOf12 * 20);
  tmux.sendKeys({"Alt-X"});
  EXPECT_EQ(tmux.waitForExit(), 0);
}

// A relative file name lands in the directory the user started the program
// from, not wherever the run command keeps its build.
TEST_F(PrintE2eTest, ARelativeFileNameLandsInTheStartingDirectory) {
  prepareTransactions();
  if (HasFatalFailure()) return;
  TmuxSession& tmux = start();
  ASSERT_TRUE(tmux.waitForText("[CHECKB]"));
  tmux.sendKeys({"Alt-H"});
  ASSERT_TRUE(tmux.waitForText(documentOf(0)));
  ASSERT_TRUE(openPrintOptions(tmux, /*currentList=*/true));
  tmux.sendKeys({"Down", "Down", "Down", "Down", "Enter"});  // FILE
  ASSERT_TRUE(tmux.waitForText("Enter file-name for print output"));
  tmux.type("RELATIVE.TXT");
  tmux.sendKeys({"Enter", "Enter"});
  ASSERT_TRUE(tmux.waitForNoText("Enter file-name for print output"));
  EXPECT_TRUE(waitForLines(root_ / "RELATIVE.TXT", 16 * 66));
  EXPECT_FALSE(fs::exists(kSourceDir / "RELATIVE.TXT"));
  tmux.sendKeys({"Alt-X"});
  EXPECT_EQ(tmux.waitForExit(), 0);
}

}  // namespace
}  // namespace quillon::e2e
