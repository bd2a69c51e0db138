#include "tables/view_options.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tables/browse_test_support.h"
#include "tables/field_selection.h"
#include "tables/sort_selection.h"
#include "xbase/index.h"

namespace quillon::testing {
namespace {

// A record list over a keyed contacts table, for the field selection.
class KeyedContactArray : public DbObjectArray {
 public:
  KeyedContactArray(WinContainer* parent, DbObject* work, Table* table)
      : DbObjectArray(parent, work, table) {}
  std::unique_ptr<DbfDialog> createEditDialog() override { return nullptr; }
  std::unique_ptr<DbfDialog> createNewDialog(DbObject*) override { return nullptr; }
  std::unique_ptr<DbObject> GetTempObject() override { return nullptr; }
  void setDefaultFields() override { addDisplayField(&reader.name); }
  DbObject* readCurrent(Table& table) override {
    reader.Attach(&table);
    return &reader;
  }
  KeyedContact reader;
};

class ViewOptionsTest : public BrowseTest {
 protected:
  // A manager on the profile file as it is on disk now.
  ContactManager* openManager() {
    profile_ = std::make_unique<Profile>(profilePath_.c_str());
    auto* m = new ContactManager(browseEnv(), &screen_, "CONTACTS");  // owned by screen_
    m->open(nullptr);
    screen_.paint();  // the first rows: the default fields are in place
    return m;
  }
  bool view(ContactManager* m) {
    CommandMsg c(cmd::View, m);
    return screen_.handleMessage(c);
  }
  // The keys the next dialogs read.
  void script(std::initializer_list<int16_t> keys) {
    ASSERT_TRUE(keys_.empty());
    for (int16_t k : keys) press(k);
  }
  static std::vector<int16_t> fieldNumbers(const DbObjectArray& list) {
    std::vector<int16_t> out;
    for (const DataField* f : list.displayFields()) out.push_back(f->fieldNumber());
    return out;
  }
};

TEST_F(ViewOptionsTest, TheMenuAnswersItsRows) {
  struct Case {
    std::vector<int16_t> keys;
    int16_t answer;
  };
  const Case cases[] = {
      {{key::Enter}, viewchoice::Records},
      {{key::Down, key::Enter}, viewchoice::Fields},
      {{key::Down, key::Down, key::alt('o')}, viewchoice::Sort},
      {{key::Esc}, viewchoice::Cancelled},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    snapshots_.snapshots.clear();
    for (int16_t k : c.keys) press(k);
    EXPECT_EQ(viewOptionsMenu(&screen_), c.answer);
    ASSERT_FALSE(snapshots_.snapshots.empty());
    const DisplaySnapshot& shown = snapshots_.snapshots.front();
    int row = 0, column = 0;
    ASSERT_TRUE(shown.find("Set View Options", row, column));
    EXPECT_EQ(row, (25 - 8) / 2);
    EXPECT_TRUE(shown.contains("Select records shown in list"));
    EXPECT_TRUE(shown.contains("Select fields shown in list"));
    EXPECT_TRUE(shown.contains("Select field used for sorting records"));
  }
}

TEST_F(ViewOptionsTest, SelectingRecordsSavesTheQueryOrItsRemoval) {
  people();
  loadProfile("[CONTACTS]\nQUERY=\"CITY='Berlin'\"\n");
  ContactManager* m = openManager();
  EXPECT_EQ(names(*m->list), std::vector<std::string>{"Abel"});

  // A query typed elsewhere (as record managers do) is applied and saved.
  EXPECT_TRUE(m->applyQuery("NAME>'C'"));
  EXPECT_EQ(names(*m->list), (std::vector<std::string>{"Emil", "Cara"}));
  EXPECT_EQ(savedValue("CONTACTS", "QUERY"), "NAME>'C'");

  // A refused one is shown and not saved; the list shows every record.
  press(key::Enter);
  EXPECT_FALSE(m->applyQuery("NAME>"));
  EXPECT_TRUE(everShown("Invalid Expression"));
  EXPECT_TRUE(everShown("NAME>"));
  EXPECT_EQ(m->list->rowCount(), 4);
  EXPECT_EQ(savedValue("CONTACTS", "QUERY"), "NAME>'C'");

  // The View menu's first row removes the saved query.
  ASSERT_TRUE(m->applyQuery("NAME>'C'"));
  press(key::Enter);
  EXPECT_TRUE(view(m));
  EXPECT_FALSE(m->list->queryActive());
  EXPECT_EQ(m->list->rowCount(), 4);
  delete m;
  ContactManager* again = openManager();
  EXPECT_FALSE(again->list->queryActive());
  EXPECT_EQ(again->list->rowCount(), 4);
}

TEST_F(ViewOptionsTest, FieldSelectionMovesFieldsAndSavesTheirOrder) {
  people();
  loadProfile("[CONTACTS]\n");
  ContactManager* m = openManager();
  ASSERT_EQ(fieldNumbers(*m->list), (std::vector<int16_t>{1, 2}));  // the defaults

  // The menu's second row, then in the dialog (Available: BORN NOTES
  // MORE; Selected: NAME CITY): NOTES to the end of Selected, and NAME
  // back to Available.
  script({key::Down, key::Enter, key::Down, key::Enter, key::Tab, key::Enter, key::alt('o')});
  EXPECT_TRUE(view(m));
  EXPECT_TRUE(everShown("Select fields for display"));
  EXPECT_EQ(fieldNumbers(*m->list), (std::vector<int16_t>{2, 4}));
  EXPECT_TRUE(m->list->takeChanged());
  EXPECT_EQ(savedValue("CONTACTS", "FIELDS"), "2,4");

  // Cancel changes nothing, and the unchanged fields are written.
  ASSERT_EQ(profile_->setValue("CONTACTS", "FIELDS", "9", profilePath_.c_str()), 0);
  script({key::Down, key::Enter, key::Enter, key::Esc});
  EXPECT_TRUE(view(m));
  EXPECT_EQ(fieldNumbers(*m->list), (std::vector<int16_t>{2, 4}));
  EXPECT_EQ(savedValue("CONTACTS", "FIELDS"), "2,4");

  // Every field moved back: no display fields, nothing written; the rows
  // then ask for the defaults again.
  script({key::Down, key::Enter, key::Tab, key::Enter, key::Enter,
                           key::alt('o')});
  EXPECT_TRUE(view(m));
  EXPECT_TRUE(m->list->displayFields().empty());
  EXPECT_EQ(savedValue("CONTACTS", "FIELDS"), "2,4");
  screen_.paint();
  EXPECT_EQ(fieldNumbers(*m->list), (std::vector<int16_t>{1, 2}));
}

TEST_F(ViewOptionsTest, TheFieldDialogStandsCentredOnTheWindow) {
  people();
  loadProfile("[CONTACTS]\n");
  ContactManager* m = openManager();
  script({key::Esc});
  EXPECT_EQ(selectFields(*m->list), cmd::Cancel);
  ASSERT_FALSE(snapshots_.snapshots.empty());
  const DisplaySnapshot& shown = snapshots_.snapshots.back();
  int row = 0, column = 0;
  ASSERT_TRUE(shown.find("Select fields for display", row, column));
  EXPECT_EQ(row, 1 + (22 - 13) / 2);
  // The dialog's frame starts at the window's left + (78 - 34) / 2.
  EXPECT_EQ(shown.rows[static_cast<size_t>(row)][static_cast<size_t>(1 + 22)],
            static_cast<char>(0xC9));
  EXPECT_TRUE(shown.contains("Available"));
  EXPECT_TRUE(shown.contains("Selected"));
  EXPECT_TRUE(shown.contains("BORN"));
}

TEST_F(ViewOptionsTest, AKeyedRecordNeverOffersItsKey) {
  Field4info fields(env_);
  KeyedContact::DefineFields(fields);
  Tag4info tags(env_);
  KeyedDbObj::DefineTags(tags, "KEYED");
  Table* t = env_.create(pathOf("KEYED.DBF"), fields, &tags);
  ASSERT_NE(t, nullptr);
  KeyedContact work;
  ASSERT_EQ(work.SetAppend(t), 0);
  work.name.SetString("Abel");
  ASSERT_EQ(work.Save(), 0);

  KeyedContactArray list(&screen_, &work, t);
  // Every offered field to Selected, in the order offered.
  script({key::Enter, key::Enter, key::alt('o')});
  EXPECT_EQ(selectFields(list), cmd::Ok);
  EXPECT_EQ(fieldNumbers(list), (std::vector<int16_t>{2, 3}));
  EXPECT_FALSE(everShown("KEYTHIS"));
}

TEST_F(ViewOptionsTest, FieldSelectionOnAnEmptyTableDoesNothing) {
  createContacts({});
  loadProfile("[CONTACTS]\nFIELDS=5\n");
  ContactManager* m = openManager();
  m->list->addDisplayField(&m->list->reader.city);
  script({key::Down, key::Enter});  // the menu only
  EXPECT_TRUE(view(m));
  EXPECT_FALSE(everShown("Select fields for display"));
  EXPECT_EQ(fieldNumbers(*m->list), std::vector<int16_t>{2});
  EXPECT_EQ(savedValue("CONTACTS", "FIELDS"), "2");
}

TEST_F(ViewOptionsTest, SortSelectionHighlightsTheCurrentTagAndSavesTheChoice) {
  people();
  loadProfile("[CONTACTS]\n");
  ContactManager* m = openManager();
  ASSERT_EQ(m->list->sortTag()->name(), "CONTA2");

  // Enter at once takes the highlighted row: the current tag.
  script({key::Down, key::Down, key::Enter, key::Enter});
  EXPECT_TRUE(view(m));
  EXPECT_TRUE(everShown("Select sort expression"));
  EXPECT_EQ(savedValue("CONTACTS", "TAG4"), "CONTA2");

  script({key::Down, key::Down, key::Enter, key::Up, key::Enter});
  EXPECT_TRUE(view(m));
  EXPECT_EQ(m->list->sortTag()->name(), "CONTA1");
  EXPECT_EQ(names(*m->list), (std::vector<std::string>{"Abel", "Bert", "Cara", "Emil"}));
  EXPECT_EQ(savedValue("CONTACTS", "TAG4"), "CONTA1");

  script({key::Down, key::Down, key::Enter, key::Down, key::Esc});
  EXPECT_TRUE(view(m));
  EXPECT_EQ(m->list->sortTag()->name(), "CONTA1");
  EXPECT_EQ(savedValue("CONTACTS", "TAG4"), "CONTA1");
}

TEST_F(ViewOptionsTest, SortSelectionOffersTheFirst16TagsAndNoneWithoutTags) {
  Field4info fields(env_);
  Contact::DefineFields(fields);
  Tag4info tags(env_);
  for (int i = 1; i <= 18; ++i) {
    const std::string n = std::to_string(i);
    tags.add("T" + n, "NAME+'" + n + "'");
  }
  Table* many = env_.create(pathOf("MANY.DBF"), fields, &tags);
  ASSERT_NE(many, nullptr);
  addContact(many, {"Abel", "Berlin"});
  Contact work;
  ContactArray list(&screen_, &work, many);
  // Down far past the end: the last row offered is the 16th tag.
    for (int i = 0; i < 20; ++i) press(key::Down);
  press(key::Enter);
  Tag* chosen = nullptr;
  EXPECT_EQ(selectSortTag(&screen_, *many, list, &chosen), cmd::Ok);
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->name(), "T16");
  EXPECT_EQ(list.sortTag(), chosen);

  Table* bare = createContacts({{"Abel", "Berlin"}}, "BARE", false);
  ContactArray bareList(&screen_, &work, bare);
  script({key::Enter, key::Esc});
  chosen = nullptr;
  EXPECT_EQ(selectSortTag(&screen_, *bare, bareList, &chosen), cmd::Cancel);
  EXPECT_EQ(chosen, nullptr);
}

TEST_F(ViewOptionsTest, EverySettingComesBackInTheNextWindow) {
  people();
  loadProfile("[CONTACTS]\nPATH=whatever\n");
  ContactManager* m = openManager();
  ASSERT_TRUE(m->applyQuery("CITY<>'Paris'"));
  script({key::Down, key::Down, key::Enter, key::Up, key::Enter});
  ASSERT_TRUE(view(m));  // sort by NAME
  script({key::Down, key::Enter, key::Enter, key::alt('o')});
  ASSERT_TRUE(view(m));  // BORN to the end of the fields
  CommandMsg close(cmd::Close, m);
  screen_.handleMessage(close);

  ContactManager* again = openManager();
  EXPECT_STREQ(again->list->queryText(), "CITY<>'Paris'");
  EXPECT_EQ(again->list->sortTag()->name(), "CONTA1");
  EXPECT_EQ(fieldNumbers(*again->list), (std::vector<int16_t>{1, 2, 3}));
  EXPECT_EQ(names(*again->list), (std::vector<std::string>{"Abel", "Bert", "Cara"}));
  EXPECT_EQ(savedValue("CONTACTS", "PATH"), "whatever");
}

}  // namespace
}  // namespace quillon::testing
