#pragma once
// Test support for label printing: a label format table on disk with the
// formats given, a small table of addresses with its record list, and a
// profile, in a temporary directory; dialogs run on the headless display
// with the photographing keyboard.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/text_data_field.h"
#include "platform/file_system.h"
#include "print/label_format.h"
#include "print/print_opts.h"
#include "print/print_service.h"
#include "profile/profile.h"
#include "tables/browse_environment.h"
#include "tables/db_object_array.h"
#include "tables/dbf_dialog.h"
#include "tui/screen.h"
#include "xbase/code4.h"
#include "xbase/table.h"
#include "xbase/table_definition.h"
// Last: its template constants would shadow-warn against the engine's
// value types declared after them.
#include "tui/test_dialogs.h"

namespace quillon::testing {

struct FormatSpec {
  std::string name;
  std::string top, left, width, height, across, down;
  std::string formFeed = "T";
};

// NAME C30 and TOWN C20.
class Address : public DbObject {
 public:
  Address() {
    AddField(&name);
    AddField(&town);
  }
  static void DefineFields(Field4info& fields) {
    fields.add("NAME", 'C', 30, 0);
    fields.add("TOWN", 'C', 20, 0);
  }
  TextDataField name{0, 1, 30};
  TextDataField town{0, 2, 20};
};

// The addresses in record order, rows read into a reader of their own.
class AddressList : public DbObjectArray {
 public:
  AddressList(WinContainer* parent, Address* work, Table* table)
      : DbObjectArray(parent, work, table) {}
  std::unique_ptr<DbfDialog> createEditDialog() override { return nullptr; }
  std::unique_ptr<DbfDialog> createNewDialog(DbObject*) override { return nullptr; }
  std::unique_ptr<DbObject> GetTempObject() override { return nullptr; }
  void setDefaultFields() override { addDisplayField(&reader.name); }
  DbObject* readCurrent(Table& table) override {
    reader.Attach(&table);
    return &reader;
  }
  Address reader;
};

class LabelTest : public DialogTest {
 protected:
  LabelTest() = default;
  ~LabelTest() override { setErrorHook(previousHook_); }

  std::string pathOf(std::string_view file) const { return dir_.path() + "/" + std::string(file); }

  // LABELSU.DBF holding the formats, closed again.
  std::string createFormats(const std::vector<FormatSpec>& formats,
                            const std::string& file = "LABELSU.DBF") {
    const std::string path = pathOf(file);
    Table* t = openFormatTable(env_, path.c_str());
    EXPECT_NE(t, nullptr);
    if (t == nullptr) return path;
    for (const FormatSpec& f : formats) {
      EXPECT_EQ(t->appendStart(), 0);
      const std::string* values[] = {&f.name,   &f.top,    &f.left, &f.width,
                                     &f.height, &f.across, &f.down, &f.formFeed};
      for (int i = 0; i < 8; ++i) {
        std::string v = *values[i];
        // Numbers right-aligned, as the engine stores them.
        const int width = t->field(i + 1)->length();
        if (i > 0 && i < 7) v = std::string(static_cast<size_t>(width) - v.size(), ' ') + v;
        t->field(i + 1)->assign(v);
      }
      EXPECT_EQ(t->append(), 0);
    }
    env_.close(t);
    return path;
  }

  // ADDRS.DBF, alias ADDRS, with one address per name ("Name n" and
  // "Town n" when count is given).
  Table* createAddresses(int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back("Name " + std::to_string(i));
    return createAddresses(names);
  }
  Table* createAddresses(const std::vector<std::string>& names) {
    Field4info fields(env_);
    Address::DefineFields(fields);
    Table* t = env_.create(pathOf("ADDRS.DBF"), fields);
    EXPECT_NE(t, nullptr);
    if (t == nullptr) return nullptr;
    t->setAlias("ADDRS");
    int n = 0;
    for (const std::string& name : names) {
      EXPECT_EQ(t->appendStart(), 0);
      t->field(1)->assign(name);
      t->field(2)->assign("Town " + std::to_string(++n));
      EXPECT_EQ(t->append(), 0);
    }
    return t;
  }

  void writeFile(const std::string& name, const std::string& text) {
    std::ofstream(pathOf(name), std::ios::binary) << text;
  }
  std::string readBack(const std::string& name) const {
    std::string text;
    readFile(pathOf(name), &text);
    return text;
  }
  // A profile with the section ADDRS holding `lines`, loaded.
  void writeProfile(const std::string& lines) {
    profilePath_ = pathOf("QUILLON.INI");
    std::ofstream(profilePath_, std::ios::binary) << "[ADDRS]\r\n" << lines;
    profile_ = std::make_unique<Profile>(profilePath_.c_str());
  }
  // The environment over the profile, printing with options.
  BrowseEnvironment browseEnvironment(PrintOpts* options) {
    if (profile_ == nullptr) writeProfile("");
    if (options != nullptr) printing_ = std::make_unique<PrintService>(*options);
    return {env_, *profile_, profilePath_, options != nullptr ? printing_.get() : nullptr};
  }

  bool shown(const std::string& text) const { return timesShown(text) > 0; }
  int timesShown(const std::string& text) const {
    int n = 0;
    for (const DisplaySnapshot& s : snapshots_.snapshots) n += s.contains(text) ? 1 : 0;
    return n;
  }
  void type(const std::string& text) { keys_.type(text); }
  void press(int16_t k) { keys_.push(k); }

  TemporaryDirectory dir_{"quillon_label"};
  ErrorHook previousHook_ = setErrorHook(nullptr);
  CODE4 env_;
  std::string profilePath_;
  std::unique_ptr<Profile> profile_;
  std::unique_ptr<PrintService> printing_;
  Screen screen_;
};

}  // namespace quillon::testing
