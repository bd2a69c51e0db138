// The card manager as a person uses it: started through the run command on
// a fresh profile, cards are added in two card files and one left in no
// file, the files are switched through View (the quick list learns the new
// names and writes them back when the window closes), the list is printed
// as a list and as labels on a shipped sheet, one card through the shipped
// card layout, all to LPT1 mapped to a file; a restart shows the file
// selected last. dbftool then checks the tables, exports the cards as
// vCards and imports them into a second table.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "manager_steps.h"
#include "quillon_home.h"
#include "tmux_session.h"

namespace quillon::e2e {
namespace {

struct CardEntry {
  const char* company;
  const char* contact;
  const char* phone;  // digits, typed through the template
  const char* street;
  const char* city;
  const char* state;
  const char* zip;
};

// Waits until the file holds text.
testing::AssertionResult waitForFileText(const fs::path& path, const std::string& text) {
  for (int i = 0; i < 250; ++i) {
    if (readFile(path).find(text) != std::string::npos) return testing::AssertionSuccess();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return testing::AssertionFailure() << path << " does not hold \"" << text << "\":\n"
                                     << readFile(path);
}

class CardE2eTest : public QuillonHomeTest {
 protected:
  fs::path lpt1() const { return root_ / "lpt1.out"; }

  // New, the card's fields, Append: the list shows the company.
  static void addCard(TmuxSession& tmux, const CardEntry& c) {
    tmux.sendKeys({"Alt-N"});
    ASSERT_TRUE(tmux.waitForText("New Card"));
    tmux.type(c.company);
    tmux.sendKeys({"Tab"});
    tmux.type(c.contact);
    tmux.sendKeys({"Tab"});
    tmux.type(c.phone);
    tmux.sendKeys({"Tab", "Tab"});  // past Phone(2)
    tmux.type(c.street);
    tmux.sendKeys({"Tab"});
    tmux.type(c.city);
    tmux.sendKeys({"Tab"});
    tmux.type(c.state);
    tmux.sendKeys({"Tab"});
    tmux.type(c.zip);
    tmux.sendKeys({"Alt-A"});
    ASSERT_TRUE(tmux.waitForNoText("New Card"));
    ASSERT_TRUE(tmux.waitForText(c.company));
  }
  // View, "Select records shown in list", a file name typed in the
  // Select File dialog.
  static void selectFile(TmuxSession& tmux, const char* typed, const char* title) {
    tmux.sendKeys({"Alt-V"});
    ASSERT_TRUE(tmux.waitForText("Set View Options"));
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitForText("Select File"));
    tmux.type(typed);
    tmux.sendKeys({"Alt-O"});
    ASSERT_TRUE(tmux.waitForText(title));
  }
  // Print, the choice of what, and Ok in the Print Options dialog (LPT1).
  static void print(TmuxSession& tmux, bool currentList) {
    ASSERT_TRUE(openPrintOptions(tmux, currentList));
    tmux.sendKeys({"Alt-O"});
    ASSERT_TRUE(tmux.waitForNoText("Print Options"));
  }
};

const CardEntry kAcme = {"Acme Corp", "Jane Doe", "2125551234", "1 Main St", "Springfield", "IL",
                         "627011234"};
const CardEntry kBolt = {"Bolt Ltd", "Bob Bolt", "3125550000", "9 Oak Ave", "Chicago", "IL",
                         "60601"};
const CardEntry kCara = {"Cara Home", "Cara", "4155550199", "3 Elm Rd", "Oakland", "CA", "94601"};
const CardEntry kDent = {"Dent Shared", "Dan Dent", "2015550123", "7 Bay St", "Newark", "NJ",
                         "07101"};

TEST_F(CardE2eTest, CardFilesPrintingRestartAndVcards) {
  environment_ = {"QUILLON_LPT1=" + lpt1().string()};
  TmuxSession& tmux = start();
  ASSERT_TRUE(tmux.waitForText("[ CARD ]"));
  tmux.sendKeys({"Alt-A"});
  ASSERT_TRUE(tmux.waitForText("MultiFile Card Mgr (NOTFILED)"));
  ASSERT_TRUE(tmux.waitForText("0 of 0 records selected"));

  // Two cards in BUSINESS, a name typed in lower case.
  selectFile(tmux, "business", "MultiFile Card Mgr (BUSINESS)");
  addCard(tmux, kBolt);
  addCard(tmux, kAcme);
  ASSERT_TRUE(tmux.waitForText("(212)555-1234 x"));
  std::string screen = tmux.capture();
  EXPECT_LT(rowOf(screen, "Acme Corp"), rowOf(screen, "Bolt Ltd")) << "sorted by company";

  // One in PERSONAL, and one that belongs to no file: its File entry is
  // cleared in the edit dialog.
  selectFile(tmux, "Personal", "MultiFile Card Mgr (PERSONAL)");
  ASSERT_TRUE(tmux.waitForText("0 of 2 records selected"));
  addCard(tmux, kCara);
  addCard(tmux, kDent);
  ASSERT_TRUE(tmux.waitForText("2 of 4 records selected"));
  tmux.sendKeys({"Alt-U"});  // the new card, Dent Shared, is highlighted
  ASSERT_TRUE(tmux.waitForText("Edit Card"));
  ASSERT_TRUE(tmux.waitForText("Company:  Dent Shared"));
  ASSERT_TRUE(tmux.waitForText("File: PERSONAL"));
  tmux.sendKeys({"Tab"});
  for (int i = 0; i < 8; ++i) tmux.sendKeys({"Delete"});
  tmux.sendKeys({"Alt-U"});
  ASSERT_TRUE(tmux.waitForNoText("Edit Card"));

  // Back to BUSINESS, picked from the quick list: its cards and Dent's.
  tmux.sendKeys({"Alt-V"});
  ASSERT_TRUE(tmux.waitForText("Set View Options"));
  tmux.sendKeys({"Enter"});
  ASSERT_TRUE(tmux.waitForText("Select File"));
  ASSERT_TRUE(tmux.waitForText("PERSONAL"));
  tmux.sendKeys({"Enter", "Enter"});  // BUSINESS, the first of BUSINESS, NOTFILED, PERSONAL
  ASSERT_TRUE(tmux.waitForText("MultiFile Card Mgr (BUSINESS)"));
  ASSERT_TRUE(tmux.waitForText("3 of 4 records selected"));
  screen = tmux.capture();
  for (const char* company : {"Acme Corp", "Bolt Ltd", "Dent Shared"}) {
    EXPECT_NE(screen.find(company), std::string::npos) << company << "\n" << screen;
  }
  EXPECT_EQ(screen.find("Cara Home"), std::string::npos) << screen;

  // The list as a list.
  print(tmux, /*currentList=*/true);
  ASSERT_TRUE(tmux.waitForText("Do you wish to print labels?"));
  tmux.sendKeys({"Alt-N"});
  ASSERT_TRUE(waitForFileText(lpt1(), "    Dent Shared"));
  std::string printed = readFile(lpt1());
  EXPECT_NE(printed.find("\r\n\r\n\r\n\r\n    Acme Corp"), std::string::npos) << printed;
  EXPECT_NE(printed.find("    Bolt Ltd"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("Cara Home"), std::string::npos) << printed;
  const size_t listed = printed.size();

  // As labels on the second shipped sheet, 2 across: the three cards on
  // one sheet ending in a form feed.
  print(tmux, /*currentList=*/true);
  ASSERT_TRUE(tmux.waitForText("Do you wish to print labels?"));
  tmux.sendKeys({"Alt-Y"});
  ASSERT_TRUE(tmux.waitForText("Label Layout"));
  ASSERT_TRUE(tmux.waitForText("A4 3x8 63.5x33.9mm"));
  tmux.sendKeys({"Alt-N"});
  ASSERT_TRUE(tmux.waitForText("A4 2x7 99.1x38.1mm"));
  tmux.sendKeys({"Alt-O"});
  ASSERT_TRUE(tmux.waitForNoText("Label Layout"));
  ASSERT_TRUE(waitForFileText(lpt1(), "\f"));
  printed = readFile(lpt1()).substr(listed);
  EXPECT_EQ(printed.back(), '\f');
  const std::vector<std::string> sheet = printedLines(printed);
  ASSERT_EQ(sheet.size(), 4u + 7 * 9) << printed;
  // Four lines of offset and the label's own first line blank; then the
  // company two columns in, Bolt's 40 columns on; Dent's a label lower.
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(sheet[i], std::string(82, ' ')) << i;
  EXPECT_EQ(sheet[5].rfind("  Acme Corp" + std::string(31, ' ') + "Bolt Ltd", 0), 0u) << sheet[5];
  EXPECT_EQ(sheet[8], "  Springfield IL 62701-1234" + std::string(15, ' ') + "Chicago     IL 60601" +
                          std::string(20, ' '));
  EXPECT_EQ(sheet[14].rfind("  Dent Shared  ", 0), 0u) << sheet[14];
  const size_t labelled = readFile(lpt1()).size();

  // The highlighted card through the shipped card layout: Up, whichever
  // control has the focus, moves the list to its first row.
  tmux.sendKeys({"Up", "Up", "Up"});
  print(tmux, /*currentList=*/false);
  ASSERT_TRUE(waitForFileText(lpt1(), "Company Card"));
  printed = readFile(lpt1()).substr(labelled);
  EXPECT_NE(printed.find("Company:  Acme Corp"), std::string::npos) << printed;
  EXPECT_NE(printed.find("File: BUSINESS"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Phone(1): (212)555-1234  "), std::string::npos) << printed;
  EXPECT_NE(printed.find("Zipcode:  62701-1234"), std::string::npos) << printed;

  // Closing the window writes the names it learnt into the quick list.
  tmux.sendKeys({"Alt-C"});
  ASSERT_TRUE(tmux.waitForNoText("MultiFile Card Mgr"));
  EXPECT_EQ(readFile(dataDir() / "CARDFILE.LST"), "BUSINESS\r\nNOTFILED\r\nPERSONAL\r\n");
  EXPECT_NE(readFile(profilePath()).find("FILE=BUSINESS\r\n"), std::string::npos);
  tmux.sendKeys({"Alt-X"});
  ASSERT_EQ(tmux.waitForExit(), 0);

  // Again: the file selected last, without a question.
  TmuxSession& again = start();
  ASSERT_TRUE(again.waitForText("[ CARD ]"));
  again.sendKeys({"Alt-A"});
  ASSERT_TRUE(again.waitForText("MultiFile Card Mgr (BUSINESS)"));
  ASSERT_TRUE(again.waitForText("3 of 4 records selected"));
  again.sendKeys({"Alt-X"});
  ASSERT_EQ(again.waitForExit(), 0);

  // The tables are sound.
  const std::string cards = (dataDir() / "CARD2.DBF").string();
  for (const char* name : {"CARD2.DBF", "LABELSU.DBF"}) {
    const ToolRun check = dbftool({"check", (dataDir() / name).string()});
    EXPECT_EQ(check.status, 0) << name << ": " << check.output;
  }

  // The cards as vCards, and into a second card table.
  const ToolRun vcards = dbftool({"export", cards, "--vcard"});
  ASSERT_EQ(vcards.status, 0) << vcards.output;
  EXPECT_NE(vcards.output.find("ORG:Acme Corp\r\nTEL;TYPE=work;PREF=1:(212)555-1234\r\n"),
            std::string::npos)
      << vcards.output;
  EXPECT_NE(vcards.output.find("CATEGORIES:BUSINESS\r\n"), std::string::npos) << vcards.output;
  const fs::path vcf = root_ / "cards.vcf";
  {
    std::ofstream out(vcf, std::ios::binary);
    out << vcards.output;
  }
  const std::string second = (root_ / "OTHER.DBF").string();
  const ToolRun created = dbftool(
      {"create", second, "KEYTHIS:C:8", "DATECRT:D", "DATEUPDT:D", "COMPANY:C:30",
       "CONTACT:C:25", "PHONE1:C:15", "PHONE2:C:15", "STREET:C:30", "CITY:C:20", "STATE:C:2",
       "ZIPCODE:C:9", "NOTES:C:60", "CRDFILE:C:8", "--tag", "OTHER1=KEYTHIS:unique"});
  ASSERT_EQ(created.status, 0) << created.output;
  const ToolRun imported = dbftool({"import", second, "--vcard"}, vcf);
  ASSERT_EQ(imported.status, 0) << imported.output;
  EXPECT_NE(imported.output.find("appended 4 cards"), std::string::npos) << imported.output;
  const ToolRun original = dbftool({"export", cards, "--tag", "CARD24"});
  const ToolRun copy = dbftool({"export", second});
  for (const char* text : {"Acme Corp,Jane Doe,2125551234,,1 Main St,Springfield,IL,627011234,,"
                           "BUSINESS",
                           "Dent Shared,Dan Dent,2015550123,,7 Bay St,Newark,NJ,07101,,\r\n",
                           "Cara Home,Cara,4155550199,,3 Elm Rd,Oakland,CA,94601,,PERSONAL"}) {
    EXPECT_NE(original.output.find(text), std::string::npos) << text << "\n" << original.output;
    EXPECT_NE(copy.output.find(text), std::string::npos) << text << "\n" << copy.output;
  }
  EXPECT_EQ(dbftool({"check", second}).status, 0);
}

}  // namespace
}  // namespace quillon::e2e
