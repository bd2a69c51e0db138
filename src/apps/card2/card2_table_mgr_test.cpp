#include "apps/card2/card2_table_mgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/card/card_test_support.h"
#include "apps/card2/card2_array.h"
#include "data/record_list_window.h"
#include "platform/scoped_env_test_support.h"
#include "tui/button.h"

namespace quillon {
namespace {

class Card2TableMgrTest : public testing::CardTest {
 protected:
  void SetUp() override {
    ASSERT_NE(createCards({{"Acme", "PERSONAL"},
                           {"Bolt", "OFFICE"},
                           {"Cole", ""},
                           {"Dent", "NOTFILED"},
                           {"Eger", "HOME"}}),
              nullptr);
  }
  Card2TableMgr& open(const std::string& settings) {
    writeProfile(settings);
    mgr_ = new Card2TableMgr(browseEnvironment(), &screen_, "CARD2");
    mgr_->open(nullptr);
    return *mgr_;
  }
  std::string title() const { return mgr_->title() ? mgr_->title() : "<none>"; }
  std::vector<std::string> companies() { return CardTest::companies(mgr_->cards()); }
  bool profileWritten() const { return isFile(pathOf("QUILLON.bak")); }

  Card2TableMgr* mgr_ = nullptr;  // a child of the screen, which deletes it
};

TEST_F(Card2TableMgrTest, OpensOnTheSavedFileOrNotfiled) {
  const struct {
    const char* settings;
    const char* title;
    std::vector<std::string> companies;
  } cases[] = {
      {"", "MultiFile Card Mgr (NOTFILED)", {"Cole", "Dent"}},
      {"FILE=\r\n", "MultiFile Card Mgr (NOTFILED)", {"Cole", "Dent"}},
      // The saved query is not used; the file's name is read in capitals.
      {"FILE=office\r\nQUERY=COMPANY=\"Acme\"\r\nTAG4=CARD24\r\n", "MultiFile Card Mgr (OFFICE)",
       {"Bolt", "Cole"}},
      // A hand-edited name no query can hold: told, then NOTFILED.
      {"FILE=X\"'[]\r\n", "MultiFile Card Mgr (NOTFILED)", {"Cole", "Dent"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    snapshots_.snapshots.clear();
    const bool unquotable = std::string(c.settings).find('[') != std::string::npos;
    if (unquotable) press(key::Enter);
    Card2TableMgr& mgr = open(c.settings);
    mgr.cards()->setSortTag(mgr.table()->tag("CARD24"), true);
    EXPECT_EQ(title(), c.title);
    EXPECT_EQ(companies(), c.companies);
    EXPECT_FALSE(profileWritten()) << "the profile was written while opening";
    EXPECT_EQ(mgr.quickList(), nullptr);
    EXPECT_EQ(shown("A card file cannot hold"), unquotable);
    EXPECT_TRUE(mgr.isA("Card2TableMgr"));
    delete mgr_;
  }
}

TEST_F(Card2TableMgrTest, WithoutItsTableOnlyCloseIsOffered) {
  writeProfile("");
  Card2TableMgr mgr(browseEnvironment(), &screen_, "NOSUCH");
  EXPECT_EQ(mgr.open(nullptr), -1);
  EXPECT_STREQ(mgr.title(), "MultiFile Card Mgr");
  EXPECT_EQ(mgr.cards(), nullptr);
  EXPECT_FALSE(mgr.applyQuery(nullptr));
}

TEST_F(Card2TableMgrTest, TheQuickListOffersItsNamesAndLearnsNewOnes) {
  writeFile("CARDFILE.LST", "PERSONAL\r\nOFFICE\r\n");
  Card2TableMgr& mgr = open("QUICKLST=" + pathOf("CARDFILE.LST") + "\r\n");
  ASSERT_NE(mgr.quickList(), nullptr);
  EXPECT_EQ(mgr.quickList()->capacity(), 40);
  EXPECT_EQ(mgr.quickList()->count(), 2);

  // A name typed in lower case: shown, saved and learnt in capitals.
  type("home");
  press(key::alt('o'));
  EXPECT_TRUE(mgr.applyQuery(nullptr));
  EXPECT_TRUE(shown("Select File"));
  EXPECT_TRUE(shown("OFFICE"));  // the list's names are offered
  EXPECT_EQ(title(), "MultiFile Card Mgr (HOME)");
  EXPECT_EQ(savedValue("FILE"), "HOME");
  EXPECT_EQ(companies().size(), 2u);  // Eger and Cole

  // Picking a name of the list: OFFICE, the second row now that HOME has
  // joined (HOME, OFFICE, PERSONAL).
  press(key::Down);
  press(key::Enter);
  press(key::Enter);
  EXPECT_TRUE(mgr.applyQuery(nullptr));
  EXPECT_EQ(title(), "MultiFile Card Mgr (OFFICE)");
  EXPECT_EQ(savedValue("FILE"), "OFFICE");

  // The same file again, a blank name and a cancelled dialog change
  // nothing and write nothing.
  std::string before = fileText("QUILLON.INI");
  type("office");
  press(key::alt('o'));
  EXPECT_TRUE(mgr.applyQuery(nullptr));
  press(key::alt('o'));
  EXPECT_TRUE(mgr.applyQuery(nullptr));
  press(key::Esc);
  EXPECT_TRUE(mgr.applyQuery(nullptr));
  EXPECT_EQ(fileText("QUILLON.INI"), before);
  EXPECT_EQ(title(), "MultiFile Card Mgr (OFFICE)");

  // The new name reaches the file when the window goes.
  EXPECT_EQ(fileText("CARDFILE.LST"), "PERSONAL\r\nOFFICE\r\n");
  delete mgr_;
  EXPECT_EQ(fileText("CARDFILE.LST"), "HOME\r\nOFFICE\r\nPERSONAL\r\n");
}

TEST_F(Card2TableMgrTest, AMissingQuickListFileStillTakesATypedName) {
  Card2TableMgr& mgr = open("QUICKLST=" + pathOf("NEW.LST") + "\r\n");
  ASSERT_NE(mgr.quickList(), nullptr);
  EXPECT_EQ(mgr.quickList()->count(), 0);
  type("personal");
  press(key::alt('o'));
  EXPECT_TRUE(mgr.applyQuery(nullptr));
  EXPECT_EQ(title(), "MultiFile Card Mgr (PERSONAL)");
  delete mgr_;
  EXPECT_EQ(fileText("NEW.LST"), "PERSONAL\r\n");
}

TEST_F(Card2TableMgrTest, WithoutAQuickListTheNameIsAskedFor) {
  Card2TableMgr& mgr = open("");
  type("  office ");
  press(key::Enter);
  press(key::Enter);
  EXPECT_TRUE(mgr.applyQuery("COMPANY='ignored'"));
  EXPECT_EQ(title(), "MultiFile Card Mgr (OFFICE)");
  EXPECT_EQ(savedValue("FILE"), "OFFICE");
  EXPECT_EQ(companies().size(), 2u);

  // The View command's first choice selects a file too.
  press(key::Enter);  // "Select records shown in list"
  type("home");
  press(key::Enter);
  press(key::Enter);
  CommandMsg view(cmd::View, &mgr);
  EXPECT_TRUE(mgr.handleCommand(view));
  EXPECT_EQ(title(), "MultiFile Card Mgr (HOME)");
  EXPECT_EQ(savedValue("FILE"), "HOME");

  press(key::Esc);
  EXPECT_TRUE(mgr.applyQuery(nullptr));
  EXPECT_EQ(title(), "MultiFile Card Mgr (HOME)");
}

TEST_F(Card2TableMgrTest, PrintingTheListAsksAboutLabels) {
  Card2TableMgr& mgr = open("");
  // Yes: labels, which here find no label setup.
  press('y');
  press(key::Enter);
  press(key::Enter);
  EXPECT_TRUE(mgr.printList());
  EXPECT_TRUE(shown("Do you wish to print labels?"));
  EXPECT_TRUE(shown("Card2 Print List"));
  EXPECT_TRUE(shown("Missing label setup in profile"));

  // No: the ordinary list, one row a line.
  ScopedEnv lpt("QUILLON_LPT1", pathOf("LPT1.TXT"));
  press('n');
  press(key::Enter);
  EXPECT_TRUE(mgr.printList());
  const std::string printed = fileText("LPT1.TXT");
  EXPECT_NE(printed.find("    Cole"), std::string::npos) << printed;
  EXPECT_NE(printed.find("    Dent"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("Acme"), std::string::npos) << printed;

  // Esc: nothing at all.
  snapshots_.snapshots.clear();
  press(key::Esc);
  EXPECT_TRUE(mgr.printList());
  EXPECT_FALSE(shown("Missing label setup in profile"));
}

}  // namespace
}  // namespace quillon
