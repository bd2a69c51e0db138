#pragma once
// Test support for the browsing machinery: a small contact record (and a
// keyed one), its table on disk, a record list over it with an edit dialog,
// a table list manager showing it, and a fixture with a headless screen, a
// photographing keyboard, an engine environment and a profile file in a
// temporary directory.

#include <gtest/gtest.h>

// Before tui/test_dialogs.h, whose template constants would otherwise be
// shadowed by the engine's value type names.
#include "xbase/value.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/date_data_field.h"
#include "data/db_object.h"
#include "data/keyed_db_obj.h"
#include "data/record_list_window.h"
#include "data/text_data_field.h"
#include "platform/file_system.h"
#include "platform/keys.h"
#include "profile/profile.h"
#include "tables/browse_environment.h"
#include "tables/db_object_array.h"
#include "tables/dbf_button_bars.h"
#include "tables/dbf_dialog.h"
#include "tables/table_list_mgr.h"
#include "tui/screen.h"
#include "tui/test_dialogs.h"
#include "tui/text_entry_field.h"
#include "xbase/code4.h"
#include "xbase/table.h"
#include "xbase/table_definition.h"

namespace quillon::testing {

// NAME C10, CITY C12, BORN D, NOTES C120, MORE C120: fields 1 to 5.
class Contact : public DbObject {
 public:
  Contact() {
    for (DataField* f : std::initializer_list<DataField*>{&name, &city, &born, &notes, &more}) {
      AddField(f);
    }
  }

  static void DefineFields(Field4info& fields) {
    fields.add("NAME", 'C', 10, 0);
    fields.add("CITY", 'C', 12, 0);
    fields.add("BORN", 'D', 8, 0);
    fields.add("NOTES", 'C', 120, 0);
    fields.add("MORE", 'C', 120, 0);
  }

  int Lock() override { return refuseLock ? kErrLock : DbObject::Lock(); }
  int SetAppend(Table* table) override {
    return refuseAppend ? kNoTag : DbObject::SetAppend(table);
  }
  int Save() override {
    ++saves;
    if (failSaves > 0) {
      --failSaves;
      lastSave = kErrWrite;
      return lastSave;
    }
    lastSave = DbObject::Save();
    return lastSave;
  }
  // A city of "NOWHERE" is refused, pointing at the city's entry field.
  const char* ErrorText(int16_t* controlId) const override {
    if (const char* base = DbObject::ErrorText(controlId)) return base;
    char value[16] = {};
    city.GetString(value, sizeof value);
    if (std::string(value) == "NOWHERE") {
      *controlId = city.elementId();
      return "No such city";
    }
    return nullptr;
  }

  TextDataField name{0, 1, 10};
  TextDataField city{0, 2, 12};
  DateDataField born{0, 3};
  TextDataField notes{0, 4, 120};
  TextDataField more{0, 5, 120};

  bool refuseLock = false;
  bool refuseAppend = false;
  int failSaves = 0;  // the next saves that answer kErrWrite
  int saves = 0;
  int lastSave = 0;
};

// KEYTHIS, then NAME C10 and CITY C12 (fields 2 and 3).
class KeyedContact : public KeyedDbObj {
 public:
  KeyedContact() {
    AddField(&name);
    AddField(&city);
  }
  static void DefineFields(Field4info& fields) {
    KeyedDbObj::DefineFields(fields);
    fields.add("NAME", 'C', 10, 0);
    fields.add("CITY", 'C', 12, 0);
  }
  TextDataField name{0, 2, 10};
  TextDataField city{0, 3, 12};
};

// The record dialog of contacts: NAME and CITY entries, then a bar; the
// focus starts on NAME.
class ContactDialog : public DbfDialog {
 public:
  ContactDialog(WinContainer* parent, Contact* record, bool update)
      : DbfDialog(parent, 7, 32, update ? "Update Contact" : "New Contact", 0, record) {
    nameEntry = new TextEntryField(this, 1, 11, 1, 2, &record->name);
    cityEntry = new TextEntryField(this, 1, 13, 2, 2, &record->city);
    if (update) {
      addUpdateBar(this, buttonRow(), 2);
    } else {
      addAppendBar(this, buttonRow(), 2);
    }
    selectById(record->name.elementId());
  }
  TextEntryField* nameEntry;
  TextEntryField* cityEntry;
};

// A record list over a contacts table: rows are read into its own reader
// record; the display fields default to NAME and CITY.
class ContactArray : public DbObjectArray {
 public:
  ContactArray(WinContainer* parent, Contact* work, Table* table)
      : DbObjectArray(parent, work, table), work_(work) {}

  std::unique_ptr<DbfDialog> createEditDialog() override {
    ++editDialogs;
    if (failEditDialog) return nullptr;
    return std::make_unique<ContactDialog>(parentWindow(), work_, true);
  }
  std::unique_ptr<DbfDialog> createNewDialog(DbObject* record) override {
    ++newDialogs;
    if (failNewDialog) return nullptr;
    lastNew = static_cast<Contact*>(record);
    return std::make_unique<ContactDialog>(parentWindow(), lastNew, false);
  }
  std::unique_ptr<DbObject> GetTempObject() override {
    if (failTempObject) return nullptr;
    auto record = std::make_unique<Contact>();
    record->name.SetString(newName.c_str());
    record->city.SetString(newCity.c_str());
    record->refuseAppend = refuseAppend;
    return record;
  }
  void setDefaultFields() override {
    ++defaults;
    addDisplayField(&reader.name);
    addDisplayField(&reader.city);
  }
  DbObject* readCurrent(Table& table) override {
    ++reads;
    reader.Attach(&table);
    return &reader;
  }
  bool hasMarkerColumn() const override { return marker; }
  bool printRow(int32_t row, RttiObject* options) override {
    printedRows.push_back(row);
    printedWith = options;
    return true;
  }
  std::vector<int32_t> printedRows;
  RttiObject* printedWith = nullptr;
  int resets = 0;
  int accumulated = 0;
  std::function<void()> onResetTotals;
  void resetTotals() override {
    ++resets;
    if (onResetTotals) onResetTotals();
  }
  void accumulate() override { ++accumulated; }

  Contact reader;
  bool marker = false;
  bool failEditDialog = false;
  bool failNewDialog = false;
  bool failTempObject = false;
  bool refuseAppend = false;  // new records refuse SetAppend
  std::string newName = "Newman";
  std::string newCity = "Oslo";
  Contact* lastNew = nullptr;  // valid only while its append runs
  int editDialogs = 0;
  int newDialogs = 0;
  int defaults = 0;
  int reads = 0;

 private:
  Contact* work_;
};

// A table list manager over the contacts table; leaves out the buttons
// asked for.
class ContactManager : public TableListMgr {
 public:
  ContactManager(const BrowseEnvironment& env, WinContainer* parent, const char* name)
      : TableListMgr(env, parent, name) {}

  DbObjectArray* createList() override {
    if (failList) return nullptr;
    list = new ContactArray(this, &work, table());
    return list;
  }
  bool addNewButton() override { return withNew && TableListMgr::addNewButton(); }
  bool addDeleteButton() override { return withDelete && TableListMgr::addDeleteButton(); }

  Contact work;
  ContactArray* list = nullptr;  // owned by the list window
  bool failList = false;
  bool withNew = true;
  bool withDelete = true;
};

struct ContactRow {
  std::string name;
  std::string city;
  bool deleted = false;
  std::string born = "";
};

// A headless 80 x 25 screen, a photographing keyboard, an engine
// environment that refuses duplicate unique keys, and a temporary
// directory holding the tables and a profile.
class BrowseTest : public DialogTest {
 protected:
  BrowseTest() { env_.setUniqueMode(kUniqueRefused); }
  ~BrowseTest() override { setErrorHook(previousHook_); }

  std::string pathOf(const std::string& file) const { return dir_.path() + "/" + file; }

  // The contacts table under alias, with the rows given; tagged: a tag on
  // NAME (alias's first 5 characters and 1) and one on CITY (2).
  Table* createContacts(const std::vector<ContactRow>& rows, const char* alias = "CONTACTS",
                        bool tagged = true) {
    Field4info fields(env_);
    Contact::DefineFields(fields);
    Tag4info tags(env_);
    tags.add(DbObject::MakeTagName(alias, 1), "NAME");
    tags.add(DbObject::MakeTagName(alias, 2), "CITY");
    Table* t = env_.create(pathOf(std::string(alias) + ".DBF"), fields, tagged ? &tags : nullptr);
    EXPECT_NE(t, nullptr);
    if (t == nullptr) return nullptr;
    t->setAlias(alias);
    for (const ContactRow& r : rows) addContact(t, r);
    return t;
  }
  // Cara/Zurich, Abel/Berlin, Bert/Madrid, Dora/Berlin (deleted),
  // Emil/Paris; Cara and Abel have birthdays.
  Table* people(bool tagged = true) {
    return createContacts({{"Cara", "Zurich", false, "19700102"},
                           {"Abel", "Berlin", false, "19811224"},
                           {"Bert", "Madrid"},
                           {"Dora", "Berlin", true},
                           {"Emil", "Paris"}},
                          "CONTACTS", tagged);
  }
  // The NAME of each row of list, in row order.
  std::vector<std::string> names(DbObjectArray& list) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < list.rowCount(); ++i) {
      out.push_back(column(list.table(), list.recordNumberAt(i), 1));
    }
    return out;
  }
  static void addContact(Table* t, const ContactRow& r) {
    EXPECT_EQ(t->appendStart(), 0);
    t->field(1)->assign(r.name);
    t->field(2)->assign(r.city);
    t->field(3)->assign(r.born);
    if (r.deleted) t->deleteRecord();
    EXPECT_EQ(t->append(), 0);
  }
  static std::string column(Table* t, int32_t record, int field) {
    if (t->go(record) != kEngineOk) return "<no record>";
    std::string s(t->field(field)->text());
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }

  // A profile file holding text, loaded.
  Profile& loadProfile(const std::string& text) {
    profilePath_ = pathOf("QUILLON.INI");
    rewriteFile(profilePath_, text);
    profile_ = std::make_unique<Profile>(profilePath_.c_str());
    return *profile_;
  }
  // The environment over the profile (a default one when none was loaded),
  // with printing as its print layer.
  BrowseEnvironment browseEnv(BrowsePrinting* printing = nullptr) {
    if (profile_ == nullptr) loadProfile("[CONTACTS]\n");
    return BrowseEnvironment(env_, *profile_, profilePath_, printing);
  }
  // What the profile file says now, read again from disk.
  std::string savedValue(const char* section, const char* key) const {
    Profile again(profilePath_.c_str());
    const char* v = again.getValue(section, key);
    return v != nullptr ? v : "<missing>";
  }

  // Keys for the dialogs.
  void type(const std::string& text) { keys_.type(text); }
  void press(int16_t k) { keys_.push(k); }
  // Whether any photograph taken while a key was read showed text.
  bool everShown(const std::string& text) const {
    for (const DisplaySnapshot& s : snapshots_.snapshots) {
      if (s.contains(text)) return true;
    }
    return false;
  }
  int timesShown(const std::string& text) const {
    int n = 0;
    for (const DisplaySnapshot& s : snapshots_.snapshots) n += s.contains(text) ? 1 : 0;
    return n;
  }

  TemporaryDirectory dir_{"quillon_browse"};
  ErrorHook previousHook_ = setErrorHook(nullptr);
  CODE4 env_;
  std::string profilePath_;
  std::unique_ptr<Profile> profile_;
  Screen screen_;
};

}  // namespace quillon::testing
