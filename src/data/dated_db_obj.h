#pragma once
// DatedDbObj: a keyed record with two date stamps after the key: "DATECRT"
// (field 2), the day the record was prepared for appending, and "DATEUPDT"
// (field 3), the day of its last save that wrote a change. Both are
// read-only fields; application columns start at field number 4.
//
// SetAppend makes the key (KeyedDbObj) and on success stamps both dates
// with today; Save of a changed record stamps the update date first. An
// unchanged save leaves both alone (and writes nothing).

#include <string_view>

#include "data/date_data_field.h"
#include "data/keyed_db_obj.h"

namespace quillon {

class DatedDbObj : public KeyedDbObj {
 public:
  explicit DatedDbObj(int16_t groupNumber = 0);

  bool isA(std::string_view name) const override;
  int Save() override;
  int SetAppend(Table* table) override;
  int16_t BaseFieldCount() const override { return 3; }

  // 0: the creation date; any other value: the update date.
  DateDataField& DateField(int which) { return which == 0 ? created_ : updated_; }
  const DateDataField& DateField(int which) const { return which == 0 ? created_ : updated_; }

  // KeyedDbObj's column, then "DATECRT" and "DATEUPDT" (D).
  static void DefineFields(Field4info& fields);
  // KeyedDbObj's tag, then ascending tags on DATECRT and DATEUPDT named
  // from the application name's first 5 characters and 2, 3.
  static void DefineTags(Tag4info& tags, std::string_view applicationName);

 private:
  DateDataField created_;
  DateDataField updated_;
};

}  // namespace quillon
