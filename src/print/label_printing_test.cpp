/*
 * Prints small address lists as labels and compares the output, line by line, with where the
 * labels must lie. The first fixture writes a script file, calls printLabelSheets with a geometry
 * given in code and keeps the counts it answers. The second goes through printLabels: its tests
 * write a profile, queue the keys for the dialogs, run the job and read what arrived in the file
 * mapped to the printer port. sheetsOf cuts the printed text back into sheets for both.
 */
#include "print/label_printing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/scoped_env_test_support.h"
#include "print/label_test_support.h"
#include "print/print_opts.h"

namespace quillon {
namespace {

using testing::Address;
using testing::AddressList;

// A printed sheet: its lines without the line ends, and whether a form
// feed ended it.
struct Sheet {
  std::vector<std::string> lines;
  bool formFeed = false;
};

// The sheets of a printed file (CR LF line ends; a form feed ends a sheet;
// lines after the last form feed make a sheet of their own).
std::vector<Sheet> sheetsOf(const std::string& printed) {
  std::vector<Sheet> out;
  Sheet current;
  size_t at = 0;
  while (at < printed.size()) {
    // A form feed is looked for at the start of a line, so it closes the sheet whose last line end
    // came just before it. Two in a row give a second sheet without lines.
    if (printed[at] == '\f') {
      current.formFeed = true;
      out.push_back(current);
      current = Sheet();
      ++at;
      continue;
    }
    const size_t end = printed.find("\r\n", at);
    if (end == std::string::npos) break;
    current.lines.push_back(printed.substr(at, end - at));
    at = end + 2;
  }
  if (!current.lines.empty()) out.push_back(current);
  return out;
}

std::string trimmed(std::string s) {
  // For a string of blanks find_last_not_of answers npos, and npos + 1 wraps to 0, so the whole
  // string is erased.
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

class LabelSheetTest : public testing::LabelTest {
 protected:
  // Prints the list's labels with script to OUT.TXT; what was printed.
  std::string print(AddressList& list, const LabelGeometry& g, const std::string& script,
                    const std::function<void()>& failed = {}) {
    writeFile("LABEL.SPC", script);
    run_ = printLabelSheets(list, work_, "ADDRS", pathOf("LABEL.SPC").c_str(), g,
                            pathOf("OUT.TXT").c_str(), failed);
    return readBack("OUT.TXT");
  }

  Address work_;
  LabelSheetRun run_;
};

TEST_F(LabelSheetTest, LabelsGoAcrossThenDownOneSheetAtATime) {
  Table* t = createAddresses(30);
  ASSERT_NE(t, nullptr);
  AddressList list(&screen_, &work_, t);
  // In order: top, left, width, height, across, down, form feed. A sheet takes 3 x 8 = 24 labels
  // on 8 x 4 = 32 lines, so 30 rows fill one sheet and leave 6 for the second.
  const LabelGeometry g{0, 0, 26, 4, 3, 8, true};
  const std::vector<Sheet> sheets = sheetsOf(print(list, g, "$P0,0(ADDRS:NAME)\n"));
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(run_.sheets, 2);
  EXPECT_EQ(run_.labels, 30);
  for (const Sheet& s : sheets) {
    EXPECT_EQ(s.lines.size(), 32u);
    EXPECT_TRUE(s.formFeed);
  }
  // Sheet 1: 24 labels, row r holding labels 3r + 1 to 3r + 3.
  for (int r = 0; r < 8; ++r) {
    SCOPED_TRACE(r);
    std::string expected = "Name " + std::to_string(3 * r + 1);
    // Padding to 26 and then to 52 puts the next name at the left edge of its place; trimmed()
    // takes off blanks at the end only, so the gaps between labels are compared too.
    expected.resize(26, ' ');
    expected += "Name " + std::to_string(3 * r + 2);
    expected.resize(52, ' ');
    expected += "Name " + std::to_string(3 * r + 3);
    EXPECT_EQ(trimmed(sheets[0].lines[static_cast<size_t>(4 * r)]), expected);
    for (int l = 1; l < 4; ++l) EXPECT_EQ(trimmed(sheets[0].lines[static_cast<size_t>(4 * r + l)]), "");
  }
  // Sheet 2: the last 6 in its first two rows; the rest is blank.
  EXPECT_EQ(trimmed(sheets[1].lines[0]).substr(0, 7), "Name 25");
  EXPECT_EQ(trimmed(sheets[1].lines[0]).substr(52), "Name 27");
  EXPECT_EQ(trimmed(sheets[1].lines[4]).substr(52), "Name 30");
  for (size_t l = 5; l < 32; ++l) EXPECT_EQ(trimmed(sheets[1].lines[l]), "") << l;
}

TEST_F(LabelSheetTest, AnEmptyListPrintsNothing) {
  Table* t = createAddresses(0);
  ASSERT_NE(t, nullptr);
  AddressList list(&screen_, &work_, t);
  print(list, {0, 0, 26, 4, 3, 8, true}, "$P0,0(ADDRS:NAME)\n");
  EXPECT_EQ(run_.sheets, 0);
  EXPECT_FALSE(std::filesystem::exists(pathOf("OUT.TXT")));
}

TEST_F(LabelSheetTest, OffsetsFormFeedAndTheEdgesOfALabel) {
  Table* t = createAddresses({"A company name longer than the label is", "Short"});
  ASSERT_NE(t, nullptr);
  AddressList list(&screen_, &work_, t);
  // The first sheet has a top offset of 2 and two rows of 4 lines, 10 lines in all; the second has
  // one row of 4 lines.
  const struct {
    LabelGeometry g;
    size_t lines;
    bool formFeed;
  } cases[] = {
      {{2, 3, 25, 4, 2, 2, true}, 2 + 2 * 4, true},
      {{0, 0, 25, 4, 2, 1, false}, 4, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.g.top);
    std::filesystem::remove(pathOf("OUT.TXT"));
    const std::string printed = print(list, c.g, "$P0,1(ADDRS:NAME)\n$P20,2(ADDRS:TOWN)\n");
    const std::vector<Sheet> sheets = sheetsOf(printed);
    ASSERT_EQ(sheets.size(), 1u);
    const Sheet& s = sheets[0];
    EXPECT_EQ(s.formFeed, c.formFeed);
    // No form feed: the sheet ends after its last line, with no more.
    ASSERT_GE(printed.size(), 2u);
    EXPECT_EQ(printed.substr(printed.size() - (c.formFeed ? 1 : 2)), c.formFeed ? "\f" : "\r\n");
    ASSERT_EQ(s.lines.size(), c.lines);
    const size_t top = static_cast<size_t>(c.g.top);
    for (size_t l = 0; l < top; ++l) EXPECT_EQ(trimmed(s.lines[l]), "") << "top offset " << l;
    const std::string& name = s.lines[top + 1];
    const size_t left = static_cast<size_t>(c.g.left);
    EXPECT_EQ(name.substr(0, left), std::string(left, ' '));
    // The long name is cut at the label's last column (24), which leaves
    // the separating column blank before the next label.
    EXPECT_EQ(name.substr(left, 25), "A company name longer th ");
    EXPECT_EQ(name.substr(left + 25, 5), "Short");
    // The town from column 20 runs into the label edge as well.
    EXPECT_EQ(s.lines[top + 2].substr(left + 20, 5), "Town ");
    // "Town" takes columns 20 to 23; its number would fall into column 25, which belongs to the
    // next label.
    EXPECT_EQ(s.lines[top + 2].substr(left + 24, 1), " ");
  }
}

TEST_F(LabelSheetTest, ALabelTheScriptFailsOnStaysBlankAndPrintingGoesOn) {
  Table* t = createAddresses(4);
  ASSERT_NE(t, nullptr);
  AddressList list(&screen_, &work_, t);
  // The script is broken for the first label only: mended when it fails.
  int failures = 0;
  // The callback replaces the script file while the job runs. Label 1 fails on $X, and labels 2 to
  // 4 can print only when the file is read again after the failure.
  const std::string printed = print(list, {0, 0, 25, 4, 2, 2, true}, "$X0,0(ADDRS:NAME)\n", [&] {
    ++failures;
    writeFile("LABEL.SPC", "$P0,0(ADDRS:NAME)\n");
  });
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(run_.scriptErrors, 1);
  // The blank place is not counted as a label but still uses up its position, so Name 2 stays in
  // the second column.
  EXPECT_EQ(run_.labels, 3);
  const std::vector<Sheet> sheets = sheetsOf(printed);
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(trimmed(sheets[0].lines[0]), std::string(25, ' ') + "Name 2");
  EXPECT_EQ(trimmed(sheets[0].lines[4]), "Name 3" + std::string(19, ' ') + "Name 4");
}

TEST_F(LabelSheetTest, ASheetTheDestinationRefusesIsCounted) {
  Table* t = createAddresses(3);
  ASSERT_NE(t, nullptr);
  AddressList list(&screen_, &work_, t);
  writeFile("LABEL.SPC", "$P0,0(ADDRS:NAME)\n");
  // With one label to a sheet, three rows make three sheets, and the directory no/dir does not
  // exist. The job goes on past a refused sheet, and labels also counts those whose sheet was
  // never written.
  const LabelSheetRun run = printLabelSheets(list, work_, "ADDRS", pathOf("LABEL.SPC").c_str(),
                                             {0, 0, 25, 4, 1, 1, true},
                                             pathOf("no/dir/OUT.TXT").c_str());
  EXPECT_EQ(run.sheets, 0);
  EXPECT_EQ(run.failedSheets, 3);
  EXPECT_EQ(run.labels, 3);
}

// Runs the whole of printLabels over five addresses and a format of 2 x 2 labels, so a job needs
// two sheets. Tests call settings() before run(), which hands over the profile loaded by then.
class PrintLabelsTest : public testing::LabelTest {
 protected:
  void SetUp() override {
    table_ = createAddresses(5);
    ASSERT_NE(table_, nullptr);
    list_ = std::make_unique<AddressList>(&screen_, &work_, table_);
    formats_ = createFormats({{"Two by two", "0", "0", "25", "4", "2", "2", "T"}});
    writeFile("LABEL.SPC", "$P0,0(ADDRS:NAME)\n");
  }
  void settings(const std::string& lines) { writeProfile(lines); }
  std::string setup() const {
    return "LABELSPEC=" + pathOf("LABEL.SPC") + "\r\nLABELSU=" + formats_ + "\r\n";
  }
  bool run() {
    options_.setDestination('1');
    return printLabels(*list_, work_, browseEnvironment(&options_));
  }

  Table* table_ = nullptr;
  // Declared before list_, which is built over it, so that the list is destroyed first.
  Address work_;
  std::unique_ptr<AddressList> list_;
  std::string formats_;
  PrintOpts options_;
  ScopedEnv lpt_{"QUILLON_LPT1", pathOf("LPT1.TXT")};
};

TEST_F(PrintLabelsTest, TheLabelsOfTheListOnTheChosenFormat) {
  settings(setup());
  // Keys are queued ahead because run() returns only after the dialog has ended; Alt+O accepts the
  // layout.
  press(key::alt('o'));
  EXPECT_TRUE(run());
  EXPECT_TRUE(shown("Label Layout"));
  EXPECT_TRUE(shown("Two by two"));
  const std::vector<Sheet> sheets = sheetsOf(readBack("LPT1.TXT"));
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(trimmed(sheets[1].lines[0]), "Name 5");
  EXPECT_TRUE(env_.tables().size() == 1) << "the format table is closed";
}

TEST_F(PrintLabelsTest, WhatStopsAJobBeforeItPrints) {
  writeFile("BROKEN.DBF", "this is no table");
  // The first command is good and the second line is not, so the script fails partway through the
  // first label, and still nothing may be printed.
  writeFile("BAD.SPC", "$P0,0(ADDRS:NAME)\nnot a command\n");
  const std::string label = "LABELSPEC=" + pathOf("LABEL.SPC") + "\r\n";
  const struct {
    std::string settings;
    // The keys the case needs and no more: Enter closes a message, and Alt+O comes first where the
    // dialog is reached before the script fails.
    std::vector<int16_t> keys;
    const char* message;  // and its title
    const char* title;
  } cases[] = {
      {"", {key::Enter}, "Missing label setup in profile", "Label Print"},
      {label, {key::Enter}, "Missing label setup in profile", "Label Print"},
      {label + "LABELSU=\r\n", {key::Enter}, "Missing label setup in profile", "Label Print"},
      {"LABELSU=" + formats_ + "\r\n", {key::Enter}, "Missing label setup in profile",
       "Label Print"},
      {label + "LABELSU=" + pathOf("BROKEN.DBF") + "\r\n", {key::Enter},
       "Could not open or create file", "BROKEN.DBF"},
      {"LABELSPEC=" + pathOf("BAD.SPC") + "\r\nLABELSU=" + formats_ + "\r\n",
       {key::alt('o'), key::Enter}, "Error processing script", "Label Print"},
      {"LABELSPEC=" + pathOf("NONE.SPC") + "\r\nLABELSU=" + formats_ + "\r\n",
       {key::alt('o'), key::Enter}, "Error processing script", "Label Print"},
      // The dialog cancelled.
      {setup(), {key::Esc}, "Label Layout", "Label Layout"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    settings(c.settings);
    // shown() and timesShown() search the collected snapshots, so those of the case before have to
    // go first.
    snapshots_.snapshots.clear();
    for (int16_t k : c.keys) press(k);
    EXPECT_TRUE(run());
    EXPECT_TRUE(shown(c.message));
    EXPECT_TRUE(shown(c.title));
    EXPECT_EQ(timesShown("Error processing script"),
              std::string(c.message) == "Error processing script" ? 1 : 0)
        << "a script that fails at once is told of once";
    EXPECT_FALSE(std::filesystem::exists(pathOf("LPT1.TXT"))) << "nothing is printed";
    EXPECT_EQ(env_.tables().size(), 1u) << "the format table is closed";
    EXPECT_TRUE(keys_.empty());
  }
  // A file that cannot be opened as a table must not be replaced by a new one.
  EXPECT_EQ(readBack("BROKEN.DBF"), "this is no table");
}

TEST_F(PrintLabelsTest, AMissingFormatTableIsCreatedAndItsFirstFormatFilledIn) {
  const std::string fresh = pathOf("FRESH.DBF");
  settings("LABELSPEC=" + pathOf("LABEL.SPC") + "\r\nLABELSU=" + fresh + "\r\n");
  type("Mine");
  // Typing starts in the name; Tab moves on to top, left, width, height, across and down in turn,
  // which gives 2 x 9 places of 30 columns by 5 lines.
  for (const char* number : {"0", "0", "30", "5", "2", "9"}) {
    press(key::Tab);
    type(number);
  }
  press(key::alt('o'));
  EXPECT_TRUE(run());
  const std::vector<Sheet> sheets = sheetsOf(readBack("LPT1.TXT"));
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(sheets[0].lines.size(), 45u);  // 9 rows of 5 lines
  EXPECT_FALSE(sheets[0].formFeed);       // DO_FF left blank
  EXPECT_EQ(trimmed(sheets[0].lines[0]), "Name 1" + std::string(24, ' ') + "Name 2");
  // Opening the table again shows that the typed format was stored as its one record.
  Table* created = openFormatTable(env_, fresh.c_str());
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->recordCount(), 1);
  env_.close(created);
}

}  // namespace
}  // namespace quillon
