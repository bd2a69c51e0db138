/*
 * Drives a table list manager window the way a user does and checks the list, the buttons, the
 * table and the saved settings. The fixture opens a manager on the screen; keys and commands then
 * go through the screen's own message handling, so routing and focus are tested too. Dialogs run
 * inside the call that opens them, so the keys that answer them must be queued with press before
 * that call. In the same way loadProfile must come before openManager, because saved settings are
 * applied while the window opens.
 */
#include "tables/table_list_mgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tables/browse_test_support.h"
#include "tui/button.h"
#include "tui/list_test_support.h"
#include "xbase/index.h"

namespace quillon::testing {
namespace {

struct Placed {
  int16_t command;
  int16_t column;
};

// The buttons of w from left to right, with where they stand.
std::vector<Placed> buttonsOf(const TableListMgr& w, int16_t* row = nullptr) {
  std::vector<Placed> out;
  // The walk starts at whichever child has the focus and is ended by the count, not by a null
  // pointer. The order found therefore depends on the focus, which is why the result is sorted by
  // column.
  Window* child = w.currentChild();
  for (int16_t n = w.childCount(); n > 0; --n, child = child->previous()) {
    if (!child->isA("Button")) continue;
    out.push_back({static_cast<Button*>(child)->id(), child->area().left});
    // One value is enough because the buttons share a row. Without a button *row keeps the
    // caller's value, such as -1.
    if (row != nullptr) *row = child->area().top;
  }
  std::sort(out.begin(), out.end(),
            [](const Placed& a, const Placed& b) { return a.column < b.column; });
  return out;
}

class TableListMgrTest : public BrowseTest {
 protected:
  // Runs configure between construction and open, since the flags it sets decide what open builds.
  // The answer of open goes to result_, and the window is returned even when open failed.
  ContactManager* openManager(const char* name = "CONTACTS") {
    auto* m = new ContactManager(browseEnv(), &screen_, name);  // owned by screen_
    configure(*m);
    result_ = m->open("Contacts");
    return m;
  }
  std::function<void(ContactManager&)> configure = [](ContactManager&) {};
  // Answers whether the message was taken. It is sent to the screen rather than to the manager, so
  // it takes the path of a real key.
  bool dispatchKey(int16_t k) {
    KeyBMsg m(k, nullptr, true);
    return screen_.handleMessage(m);
  }
  bool dispatchCommand(WIN0* target, int16_t c) {
    CommandMsg m(c, target);
    return screen_.handleMessage(m);
  }

  int16_t result_ = 0;
};

TEST_F(TableListMgrTest, GeometryAndTheButtonRow) {
  people();
  struct Case {
    const char* name;
    bool withNew;
    bool withDelete;
    std::vector<Placed> buttons;
  };
  // Buttons stand 9 columns apart from column 8, so the seventh is at 8 + 6 * 9 = 62. One left out
  // leaves no gap: without New, Delete moves from 26 to 17.
  const Case cases[] = {
      {"all seven",
       true,
       true,
       {{cmd::Update, 8},
        {cmd::New, 17},
        {cmd::Delete, 26},
        {cmd::Pack, 35},
        {cmd::View, 44},
        {cmd::Print, 53},
        {cmd::Close, 62}}},
      {"New left out: the others close up",
       false,
       true,
       {{cmd::Update, 8},
        {cmd::Delete, 17},
        {cmd::Pack, 26},
        {cmd::View, 35},
        {cmd::Print, 44},
        {cmd::Close, 53}}},
      {"New and Delete left out",
       false,
       false,
       {{cmd::Update, 8}, {cmd::Pack, 17}, {cmd::View, 26}, {cmd::Print, 35}, {cmd::Close, 44}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The lambda refers to this round's c, so it must be replaced before each openManager call.
    configure = [&](ContactManager& m) {
      m.withNew = c.withNew;
      m.withDelete = c.withDelete;
    };
    ContactManager* m = openManager();
    EXPECT_EQ(result_, 0);
    EXPECT_EQ(m->rows(), 23);
    EXPECT_EQ(m->columns(), 78);
    EXPECT_EQ(m->top(), 1);
    EXPECT_EQ(m->left(), 1);
    EXPECT_STREQ(m->title(), "Contacts");
    EXPECT_EQ(cellCharacter(m->cellAt(0, 3)), 0xCD);

    ASSERT_NE(m->listWindow(), nullptr);
    const Window::Area list = m->listWindow()->area();
    EXPECT_EQ(list.top, 1);
    EXPECT_EQ(list.left, 2);
    // From top 1 the list ends at row 20, directly above the buttons in row 21.
    EXPECT_EQ(list.bottom - list.top, 19);
    EXPECT_EQ(list.right - list.left, 74);
    EXPECT_EQ(m->recordList(), m->list);

    int16_t row = -1;
    const std::vector<Placed> buttons = buttonsOf(*m, &row);
    // Has to stop the test on a mismatch, as the loop below indexes both vectors with one counter.
    ASSERT_EQ(buttons.size(), c.buttons.size());
    for (size_t i = 0; i < buttons.size(); ++i) {
      EXPECT_EQ(buttons[i].command, c.buttons[i].command) << i;
      EXPECT_EQ(buttons[i].column, c.buttons[i].column) << i;
    }
    EXPECT_EQ(row, 21);
    // The focus starts on the list.
    EXPECT_EQ(m->currentChild(), m->listWindow());
    // Deleted by hand so that the next case does not open over this window.
    delete m;
  }
}

TEST_F(TableListMgrTest, WithoutTableOrListOnlyCloseIsShown) {
  people();
  struct Case {
    const char* name;
    const char* window;
    bool failList;
  };
  // Two separate failures with the same result: the table cannot be found, or the table is there
  // but its list is not made.
  const Case cases[] = {{"no such table", "NOSUCH", false}, {"no list", "CONTACTS", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    configure = [&](ContactManager& m) { m.failList = c.failList; };
    ContactManager* m = openManager(c.window);
    EXPECT_EQ(result_, -1);
    EXPECT_EQ(m->listWindow(), nullptr);
    EXPECT_EQ(m->recordList(), nullptr);
    const std::vector<Placed> buttons = buttonsOf(*m);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0].command, cmd::Close);
    EXPECT_EQ(buttons[0].column, 8);
    // Commands for the list are not taken.
    EXPECT_FALSE(dispatchCommand(m, cmd::Update));
    delete m;
  }
}

TEST_F(TableListMgrTest, NamesAreCutTo11Characters) {
  // Never opened, so no table is needed. Of the 16 letters the first 11, up to K, remain.
  ContactManager m(browseEnv(), &screen_, "ABCDEFGHIJKLMNOP");
  EXPECT_STREQ(m.name(), "ABCDEFGHIJK");
}

TEST_F(TableListMgrTest, KeysMoveTheFocusAndScrollTheListFromAnyControl) {
  people();
  ContactManager* m = openManager();
  // A record manager's own button after open, as "~S~mmry" is added:
  // the focus stays on the list, and Tab reaches the button last.
  ASSERT_NE(m->addButton("~S~mmry", 105), nullptr);
  // Close stands at 62, the added button one step on at 71, and the next free column is 71 + 9 =
  // 80.
  EXPECT_EQ(m->nextButtonColumn(), 62 + 18);
  screen_.paint();
  RecordListWindow* list = m->listWindow();
  EXPECT_EQ(m->currentChild(), list);
  ASSERT_EQ(list->selectedIndex(), 0);

  // The focus runs in a ring: list, Update, New and so on to Close, then the added button 105,
  // then the list again. Left and Right step between buttons just as Tab does.
  EXPECT_TRUE(dispatchKey(key::Tab));
  ASSERT_TRUE(m->currentChild()->isA("Button"));
  EXPECT_EQ(static_cast<Button*>(m->currentChild())->id(), cmd::Update);
  EXPECT_TRUE(dispatchKey(key::Right));
  EXPECT_EQ(static_cast<Button*>(m->currentChild())->id(), cmd::New);
  EXPECT_TRUE(dispatchKey(key::Left));
  EXPECT_TRUE(dispatchKey(key::ShiftTab));
  EXPECT_EQ(m->currentChild(), list);
  EXPECT_TRUE(dispatchKey(key::ShiftTab));
  EXPECT_EQ(static_cast<Button*>(m->currentChild())->id(), 105);
  EXPECT_TRUE(dispatchKey(key::ShiftTab));
  EXPECT_EQ(static_cast<Button*>(m->currentChild())->id(), cmd::Close);

  // With a button focused, the cursor keys still move the list.
  EXPECT_TRUE(dispatchKey(key::Down));
  EXPECT_TRUE(dispatchKey(key::Down));
  EXPECT_EQ(list->selectedIndex(), 2);
  EXPECT_TRUE(dispatchKey(key::Up));
  EXPECT_EQ(list->selectedIndex(), 1);
  // The list has four rows, 0 to 3, so a page down from row 1 stops at the last one.
  EXPECT_TRUE(dispatchKey(key::PageDown));
  EXPECT_EQ(list->selectedIndex(), 3);
  EXPECT_TRUE(dispatchKey(key::PageUp));
  EXPECT_EQ(list->selectedIndex(), 0);
  EXPECT_FALSE(dispatchKey('x'));
  EXPECT_EQ(static_cast<Button*>(m->currentChild())->id(), cmd::Close);
}

TEST_F(TableListMgrTest, EnterOnARowOpensOneDialog) {
  people();
  ContactManager* m = openManager();
  screen_.paint();
  ASSERT_EQ(m->listWindow()->selectedIndex(), 0);
  press(key::Esc);  // cancels the dialog
  EXPECT_TRUE(dispatchKey(key::Enter));
  EXPECT_EQ(m->list->editDialogs, 1);
  EXPECT_TRUE(everShown("Update Contact"));
  // Only one key was queued, so a second dialog would have had to read beyond it.
  EXPECT_EQ(keys_.overruns(), 0);
}

TEST_F(TableListMgrTest, RecordCommandsReachTheListFromTheButtons) {
  people();
  ContactManager* m = openManager();
  screen_.paint();
  dispatchKey(key::Tab);  // a button has the focus
  press(key::Esc);
  EXPECT_TRUE(dispatchCommand(m, cmd::Update));
  EXPECT_EQ(m->list->editDialogs, 1);
  press(key::Esc);
  EXPECT_TRUE(dispatchCommand(m, cmd::New));
  EXPECT_EQ(m->list->newDialogs, 1);
  // Answers the question that Delete asks. The cancelled New added nothing, so the four rows
  // become three.
  press(key::alt('y'));
  EXPECT_TRUE(dispatchCommand(m, cmd::Delete));
  EXPECT_EQ(m->list->rowCount(), 3);
}

TEST_F(TableListMgrTest, PackRemovesDeletedRecordsUnderTheNotes) {
  // The table holds five records, one of them already marked deleted; that is the one Pack
  // removes.
  Table* t = people();
  ContactManager* m = openManager();
  screen_.paint();
  // Opening the window may already have counted resets, so counting starts here.
  m->list->resets = 0;

  // Declining must leave both the table and the list untouched.
  press(key::alt('n'));
  EXPECT_TRUE(dispatchCommand(m, cmd::Pack));
  EXPECT_TRUE(everShown("Remove deleted records from table?"));
  EXPECT_TRUE(everShown("Are you sure?"));
  EXPECT_EQ(t->recordCount(), 5);
  EXPECT_EQ(m->list->resets, 0);

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);  // the second round has nothing to remove
    display_.clearLog();
    m->list->resets = 0;
    bool reselectingShown = false;
    press(key::alt('y'));
    // The rebuild runs while the second note is on the display.
    m->list->onResetTotals = [&] { reselectingShown = display_.contains("Reselecting records"); };
    EXPECT_TRUE(dispatchCommand(m, cmd::Pack));
    // The hook refers to a local of this round and must not outlive it.
    m->list->onResetTotals = nullptr;
    EXPECT_EQ(t->recordCount(), 4);
    EXPECT_EQ(m->list->resets, 1);
    EXPECT_TRUE(reselectingShown);
    bool compressingShown = false;
    // This note has been replaced by the time Pack returns, so it is looked for in the log of
    // writes instead of on the display.
    for (const HeadlessDisplay::Write& w : display_.writes()) {
      if (w.text.find("Compressing & Reindexing") != std::string::npos) compressingShown = true;
    }
    EXPECT_TRUE(compressingShown);
    EXPECT_EQ(names(*m->list), (std::vector<std::string>{"Abel", "Bert", "Emil", "Cara"}));
    // The focus is back on the list and the note is gone.
    EXPECT_EQ(m->currentChild(), m->listWindow());
    // The list and seven buttons; a ninth child would be a note left behind.
    EXPECT_EQ(m->childCount(), 8);
  }
}

TEST_F(TableListMgrTest, CloseRemovesTheWindow) {
  people();
  ContactManager* m = openManager();
  const int16_t before = screen_.childCount();
  EXPECT_TRUE(dispatchCommand(m, cmd::Close));
  EXPECT_EQ(screen_.childCount(), before - 1);
}

// ---- saved view settings

TEST_F(TableListMgrTest, SavedSettingsShapeTheList) {
  people();
  loadProfile(
      "[CONTACTS]\n"
      "QUERY=\"CITY<>'Paris'\"\n"
      "TAG4=conta1\n"
      "FIELDS=2,1\n");
  // The query drops Emil from the four rows, tag CONTA1 puts the rest in name order, and fields
  // 2,1 place the city before the name. The tag is found although the profile spells it in lower
  // case.
  ContactManager* m = openManager();
  ASSERT_EQ(result_, 0);
  DbObjectArray& list = *m->list;
  ASSERT_NE(list.sortTag(), nullptr);
  EXPECT_EQ(list.sortTag()->name(), "CONTA1");
  EXPECT_STREQ(list.queryText(), "CITY<>'Paris'");
  EXPECT_EQ(names(list), (std::vector<std::string>{"Abel", "Bert", "Cara"}));
  EXPECT_EQ(std::string(list.rowText(0)), "Berlin        Abel      ");
  // The saved fields were in place before any row was read, so the defaults were never asked for.
  EXPECT_EQ(m->list->defaults, 0);
}

TEST_F(TableListMgrTest, SavedFieldsInAnyOrderAndSkippingUnknownNumbers) {
  people();
  // Blanks around a number are accepted and an unknown number such as 9 is dropped silently, but
  // an empty item at the start, middle or end is an error.
  struct Case {
    const char* fields;
    std::vector<int16_t> shown;  // field numbers
    bool error;
  };
  // After an error the list keeps its default fields, NAME and CITY.
  const Case cases[] = {
      {"1,3,2", {1, 3, 2}, false}, {" 2, 5", {2, 5}, false}, {"2,9,1", {2, 1}, false},
      {"1,,2", {1, 2}, true},      {"1,2,", {1, 2}, true},   {",1", {1, 2}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    snapshots_.snapshots.clear();
    loadProfile(std::string("[CONTACTS]\nFIELDS=\"") + c.fields + "\"\n");
    if (c.error) press(key::Enter);  // Ok in the message
    ContactManager* m = openManager();
    EXPECT_EQ(everShown("Error in profile, \"FIELDS\""), c.error);
    EXPECT_EQ(everShown("TableListMgr"), c.error);
    // The message took exactly the one Enter, and no message appeared where none was expected.
    EXPECT_TRUE(keys_.empty());
    std::vector<int16_t> shown;
    for (const DataField* f : m->list->displayFields()) shown.push_back(f->fieldNumber());
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(m->list->defaults, c.error ? 1 : 0);
    delete m;
  }
}

TEST_F(TableListMgrTest, AnEmptyTableDoesNotApplySavedFields) {
  createContacts({});
  loadProfile("[CONTACTS]\nFIELDS=2\n");
  // Without a first record loadSavedFields returns before it touches the display fields, yet
  // opening still succeeds.
  ContactManager* m = openManager();
  EXPECT_EQ(result_, 0);
  EXPECT_TRUE(m->list->displayFields().empty());
}

TEST_F(TableListMgrTest, AnUnknownTagIsIgnored) {
  people();
  loadProfile("[CONTACTS]\nTAG4=NOSUCH\n");
  ContactManager* m = openManager();
  ASSERT_NE(m->list->sortTag(), nullptr);
  EXPECT_EQ(m->list->sortTag()->name(), "CONTA2");  // the table's last tag
  EXPECT_FALSE(everShown("NOSUCH"));
}

TEST_F(TableListMgrTest, ARefusedSavedQueryIsShownAndForgotten) {
  people();
  // The query lacks its right-hand side. The saved fields must survive its removal.
  loadProfile("[CONTACTS]\nQUERY=\"CITY=\"\nFIELDS=1\n");
  press(key::Enter);
  ContactManager* m = openManager();
  EXPECT_TRUE(everShown("Invalid Expression"));
  EXPECT_FALSE(m->list->queryActive());
  EXPECT_EQ(m->list->rowCount(), 4);
  EXPECT_EQ(savedValue("CONTACTS", "QUERY"), "<missing>");  // emptied
  EXPECT_EQ(savedValue("CONTACTS", "FIELDS"), "1");
}

TEST_F(TableListMgrTest, ASavedQueryIsCutTo119Characters) {
  people();
  // The first 119 characters select Berlin; the whole text selects nothing.
  const std::string query = "CITY='Berlin'" + std::string(106, ' ') + ".AND. .F.";
  loadProfile("[CONTACTS]\nQUERY=\"" + query + "\"\n");
  ContactManager* m = openManager();
  EXPECT_TRUE(m->list->queryActive());
  EXPECT_EQ(names(*m->list), std::vector<std::string>{"Abel"});
}

}  // namespace
}  // namespace quillon::testing
