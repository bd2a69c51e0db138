#pragma once
// Test support: a dated keyed record with one field of each kind, its
// table created through the engine in a temporary directory, and raw
// access to the table's columns.

#include <gtest/gtest.h>

#include <string>

#include "data/date_data_field.h"
#include "data/dated_db_obj.h"
#include "data/decimal_data_field.h"
#include "data/logical_data_field.h"
#include "data/long_data_field.h"
#include "data/memo_data_field.h"
#include "data/phone_data_field.h"
#include "data/text_data_field.h"
#include "data/upper_text_data_field.h"
#include "data/zip_data_field.h"
#include "platform/file_system.h"
#include "xbase/code4.h"
#include "xbase/table.h"
#include "xbase/table_definition.h"

namespace quillon::testing {

// KEYTHIS, DATECRT, DATEUPDT, then one column per field kind.
class SampleRecord : public DatedDbObj {
 public:
  explicit SampleRecord(int16_t group = 0) : DatedDbObj(group) {
    for (DataField* f : {static_cast<DataField*>(&name), static_cast<DataField*>(&code),
                         static_cast<DataField*>(&born), static_cast<DataField*>(&zip),
                         static_cast<DataField*>(&phone), static_cast<DataField*>(&active),
                         static_cast<DataField*>(&amount), static_cast<DataField*>(&count),
                         static_cast<DataField*>(&notes)}) {
      AddField(f);
    }
  }
  int16_t BaseFieldCount() const override { return 12; }

  static void DefineFields(Field4info& fields) {
    DatedDbObj::DefineFields(fields);
    fields.add("NAME", 'C', 10, 0);
    fields.add("CODE", 'C', 5, 0);
    fields.add("BORN", 'D', 8, 0);
    fields.add("ZIP", 'C', 9, 0);
    fields.add("PHONE", 'C', 15, 0);
    fields.add("ACTIVE", 'L', 1, 0);
    fields.add("AMOUNT", 'N', 8, 2);
    fields.add("COUNT", 'N', 6, 0);
    fields.add("NOTES", 'M', 10, 0);
  }
  static void DefineTags(Tag4info& tags, std::string_view application) {
    DatedDbObj::DefineTags(tags, application);
    tags.add(MakeTagName(application, 4), "NAME");
  }

  TextDataField name{GroupNumber(), 4, 10};
  UpperTextDataField code{GroupNumber(), 5, 5};
  DateDataField born{GroupNumber(), 6};
  ZipDataField zip{GroupNumber(), 7};
  PhoneDataField phone{GroupNumber(), 8};
  LogicalDataField active{GroupNumber(), 9};
  DecimalDataField amount{GroupNumber(), 10, 8, 2};
  LongDataField count{GroupNumber(), 11, 6};
  MemoDataField notes{GroupNumber(), 12};
};

// A disk environment over a fresh temporary directory; unique tags refuse
// duplicates (mode 20), as the program sets it.
class RecordTest : public ::testing::Test {
 protected:
  RecordTest() { env_.setUniqueMode(kUniqueRefused); }

  std::string pathOf(std::string_view file) const { return dir_.path() + "/" + std::string(file); }

  // The sample table, its tags named from the file's base name.
  Table* createSample(std::string_view base = "SAMPLE") {
    Field4info fields(env_);
    SampleRecord::DefineFields(fields);
    Tag4info tags(env_);
    SampleRecord::DefineTags(tags, base);
    return env_.create(pathOf(std::string(base) + ".DBF"), fields, &tags);
  }
  // Closes and opens the table again: what the files hold.
  Table* reopen(Table* t) {
    const std::string path = t->path();
    env_.close(t);
    return env_.open(path);
  }
  // Appends a record straight through the engine with the given key.
  static int appendRaw(Table* t, std::string_view key, std::string_view name = "") {
    if (int rc = t->appendStart()) return rc;
    t->field(1)->assign(key);
    t->field(4)->assign(name);
    return t->append();
  }
  // The bytes of a column of record n.
  static std::string column(Table* t, int32_t record, int field) {
    if (t->go(record) != kEngineOk) return "<no record>";
    return std::string(t->field(field)->text());
  }

  TemporaryDirectory dir_{"quillon_data"};
  CODE4 env_;
};

}  // namespace quillon::testing
