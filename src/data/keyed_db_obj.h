#pragma once
// KeyedDbObj: a record whose first column, "KEYTHIS" (character, 8), holds
// a generated key of 8 base-36 digits (record_key.h), indexed by a unique
// tag named after the table's alias: its first 5 characters and "1".
//
// SetAppend gives a new record the key one greater than the greatest key
// in the table at that moment ("00000000" in an empty table). The unique
// tag (under unique mode 20) is what refuses a duplicate when two records
// are prepared before either is saved. Results besides those of
// DbObject::SetAppend: 80 when the table has no key tag (no key is made),
// -720 when the greatest key is malformed, or the engine's code while
// positioning. The table's selected tag is the same afterwards.
//
// The key field is read-only, field number 1, not trimmed.

#include <string_view>

#include "data/db_object.h"
#include "data/text_data_field.h"

namespace quillon {

class Field4info;
class Tag4info;

class KeyedDbObj : public DbObject {
 public:
  explicit KeyedDbObj(int16_t groupNumber = 0);

  bool isA(std::string_view name) const override;
  int SetAppend(Table* table) override;
  int16_t BaseFieldCount() const override { return 1; }

  TextDataField& KeyField() { return key_; }
  const TextDataField& KeyField() const { return key_; }

  // "KEYTHIS" C 8.
  static void DefineFields(Field4info& fields);
  // The unique (mode 20) ascending tag on KEYTHIS, named from the
  // application name: its first 5 characters and "1".
  static void DefineTags(Tag4info& tags, std::string_view applicationName);

 private:
  // Positions on the greatest key and makes the next one.
  int GenerateKey(Table& table);

  TextDataField key_;
};

}  // namespace quillon
