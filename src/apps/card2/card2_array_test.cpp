/*
 * Exercises the multi-file card list from selection through editing to printing. Each test fills a
 * table from the same four cards, builds a Card2Array over it and reads the visible companies back
 * in row order. Dialog and message-box keys are queued before the call that needs them. The
 * printing tests point the printer port at a file through an environment variable, so the output,
 * or its absence, can be checked on disk.
 */
#include "apps/card2/card2_array.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "apps/card/card_test_support.h"
#include "apps/card2/card_file_query.h"
#include "platform/scoped_env_test_support.h"
#include "print/print_opts.h"
#include "tables/dbf_dialog.h"
#include "xbase/index.h"

namespace quillon {
namespace {

class Card2ArrayTest : public testing::CardTest {
 protected:
  // Acme and Bolt in PERSONAL, Cole unfiled, Dent in OFFICE.
  Table* cards() {
    // Records are numbered in this order, from 1 for Acme to 4 for Dent, so a card that a test
    // adds becomes record 5.
    return createCards({{"Acme", "PERSONAL", "Ann"},
                        {"Bolt", "PERSONAL"},
                        {"Cole", ""},
                        {"Dent", "OFFICE"}});
  }
};

TEST_F(Card2ArrayTest, ANewListShowsNotfiledAndTheUnfiledCards) {
  Table* t = cards();
  ASSERT_NE(t, nullptr);
  ASSERT_GT(addCard(t, {"Eger", "NOTFILED"}), 0);
  Card2 work;
  Card2Array list(&screen_, &work, t, browseEnvironment());
  // The constructor sets the NOTFILED query without rebuilding the rows. This call comes before
  // the list is read and brings the query into effect.
  list.setSortTag(t->tag("CARD24"), true);
  EXPECT_EQ(list.cardFile(), kNotFiled);
  EXPECT_EQ(companies(&list), (std::vector<std::string>{"Cole", "Eger"}));
  EXPECT_TRUE(list.isA("Card2Array"));
  EXPECT_TRUE(list.isA("CardArray"));

  ASSERT_TRUE(list.selectFile("Personal"));
  EXPECT_EQ(list.cardFile(), "PERSONAL");
  // Cole has no file and so stays in view, while Eger, whose file is literally NOTFILED, drops
  // out. That gives 3 of the 5 cards.
  EXPECT_EQ(companies(&list), (std::vector<std::string>{"Acme", "Bolt", "Cole"}));
  // The status line counts every card of the table.
  EXPECT_STREQ(list.statusText(), "3 of 5 records selected");
}

TEST_F(Card2ArrayTest, NewCardsJoinTheCurrentFileAndEditingMovesThem) {
  Table* t = cards();
  ASSERT_NE(t, nullptr);
  Card2 work;
  Card2Array list(&screen_, &work, t, browseEnvironment());
  // Sorting on COMPANY fixes the row numbers used below: once Abel is added, it is row 0 although
  // it is record 5.
  list.setSortTag(t->tag("CARD24"), false);
  ASSERT_TRUE(list.selectFile("PERSONAL"));

  std::unique_ptr<DbObject> fresh = list.GetTempObject();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(static_cast<Card2&>(*fresh).CardFile(), "PERSONAL");

  // A new card through the New Card dialog (no file entry there).
  type("Abel");
  press(key::alt('a'));
  EXPECT_EQ(list.appendRecord(), 0);
  EXPECT_TRUE(shown("New Card"));
  EXPECT_FALSE(shown("File:"));
  ASSERT_EQ(t->recordCount(), 5);
  EXPECT_EQ(column(t, 5, "CRDFILE"), "PERSONAL");
  EXPECT_EQ(companies(&list), (std::vector<std::string>{"Abel", "Acme", "Bolt", "Cole"}));

  // Moving it to OFFICE in the edit dialog takes it out of the list.
  snapshots_.snapshots.clear();
  // One Tab leads from COMPANY to the file entry. Eight Deletes clear it whatever it holds, as a
  // file name has at most 8 characters, which PERSONAL uses up.
  press(key::Tab);
  for (int i = 0; i < 8; ++i) press(key::Delete);
  type("office");
  press(key::alt('u'));
  EXPECT_TRUE(list.editRow(0));
  EXPECT_TRUE(shown("Edit Card"));
  EXPECT_TRUE(shown("File:"));
  EXPECT_EQ(column(t, 5, "CRDFILE"), "OFFICE");
  EXPECT_EQ(companies(&list), (std::vector<std::string>{"Acme", "Bolt", "Cole"}));

  // A card whose file is cleared belongs to every file's view.
  snapshots_.snapshots.clear();
  press(key::Tab);
  for (int i = 0; i < 8; ++i) press(key::Delete);
  press(key::alt('u'));
  // Abel has left the list, so row 0 is now Acme, which is record 1.
  EXPECT_TRUE(list.editRow(0));
  EXPECT_EQ(column(t, 1, "CRDFILE"), "");
  ASSERT_TRUE(list.selectFile("OFFICE"));
  // Abel and Dent are filed in OFFICE; Acme, just cleared, and Cole appear because they have no
  // file.
  EXPECT_EQ(companies(&list), (std::vector<std::string>{"Abel", "Acme", "Cole", "Dent"}));
}

TEST_F(Card2ArrayTest, PrintingOneCardThroughThePrintSpec) {
  Table* t = cards();
  ASSERT_NE(t, nullptr);
  const std::string out = pathOf("LPT1.TXT");
  ScopedEnv lpt("QUILLON_LPT1", out);
  // The placeholders name a field as alias:field, and the lower-case card2:crdfile must work as
  // well. The :2 after CONTACT cuts Ann to "An", which is checked below.
  writeFile("CARD.SPC", "; one card\n[0,0,30,3]\n$P2,1(CARD2:COMPANY)\n$R29,1(card2:crdfile)\n"
                        "$P2,2(CARD2:CONTACT:2)\n");
  writeFile("BAD.SPC", "@2,1:fine\n#what\n");
  // The length is given because the text contains a zero byte: without it the string would end
  // after the 6 characters "@2,1:x" instead of taking all 9.
  writeFile("BIN.SPC", std::string("@2,1:x\0y\n", 9));
  const std::string missing = pathOf("NONE.SPC");
  const struct {
    std::string settings;
    const char* message;  // "" when the card is printed
  } cases[] = {
      {"", "Profile missing printspec"},
      {"PRINTSPEC=\r\n", "Profile missing printspec"},
      {"PRINTSPEC=" + missing + "\r\n", "Error -1 processing printspec="},
      {"PRINTSPEC=" + pathOf("BAD.SPC") + "\r\n", "Error -1 processing printspec="},
      {"PRINTSPEC=" + pathOf("BIN.SPC") + "\r\n", "Error -1 processing printspec="},
      {"PRINTSPEC=" + pathOf("CARD.SPC") + "\r\n", ""},
  };
  PrintOpts options;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    // Removes the output of an earlier case, so that the file's existence tells about this case
    // alone.
    std::filesystem::remove(out);
    writeProfile(c.settings);
    Card2 work;
    // Built after writeProfile, because browseEnvironment hands the list the profile that exists
    // at that moment.
    Card2Array list(&screen_, &work, t, browseEnvironment());
    ASSERT_TRUE(list.selectFile("PERSONAL"));
    snapshots_.snapshots.clear();
    // Enter closes the message box. It is queued only when a box is expected, since an unused key
    // would be left for a later dialog.
    if (*c.message != '\0') press(key::Enter);
    EXPECT_TRUE(list.printRow(0, &options));
    if (*c.message != '\0') {
      EXPECT_TRUE(shown(c.message));
      EXPECT_TRUE(shown("Card Print"));
      EXPECT_FALSE(std::filesystem::exists(out)) << "nothing is printed";
      continue;
    }
    // The initial options: 4 blank lines, then the card 4 columns in.
    const std::string printed = fileText("LPT1.TXT");
    const std::string rule(29, '\xC4');
    EXPECT_NE(printed.find("\r\n\r\n\r\n\r\n    \xE2\x94\x8C"), std::string::npos) << printed;
    // COMPANY is placed at column 2 and the frame at column 0, which leaves one blank between them
    // after the 4-column margin.
    EXPECT_NE(printed.find("    \xE2\x94\x82 Acme"), std::string::npos) << printed;
    EXPECT_NE(printed.find("PERSONAL \xE2\x94\x82"), std::string::npos) << printed;
    EXPECT_NE(printed.find("\xE2\x94\x82 An "), std::string::npos) << printed;
  }
  // Rows that are not there print nothing, and without print options the
  // list declines.
  EXPECT_TRUE(Card2Array(&screen_, nullptr, t, browseEnvironment()).printRow(7, &options));
  Card2 work;
  EXPECT_FALSE(Card2Array(&screen_, &work, t, browseEnvironment()).printRow(0, nullptr));
}

TEST_F(Card2ArrayTest, ADestinationThatFailsIsReported) {
  Table* t = cards();
  ASSERT_NE(t, nullptr);
  // The directory does not exist, so the output file cannot be created and print has to report a
  // failure.
  ScopedEnv lpt("QUILLON_LPT1", pathOf("no/such/dir/OUT.TXT"));
  writeFile("CARD.SPC", "$P0,0(CARD2:COMPANY)\n");
  writeProfile("PRINTSPEC=" + pathOf("CARD.SPC") + "\r\n");
  Card2 work;
  Card2Array list(&screen_, &work, t, browseEnvironment());
  PrintOpts options;
  press(key::Enter);
  EXPECT_TRUE(list.printRow(0, &options));
  // The note is gone before the error box waits for a key, so it is looked for among the display's
  // writes and not in the photographed screens.
  EXPECT_TRUE(written("Writing page"));
  EXPECT_TRUE(shown("An error occurred while printing"));
}

}  // namespace
}  // namespace quillon
