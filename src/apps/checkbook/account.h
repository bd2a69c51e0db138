#pragma once
// Account: one row of the accounts table, a plain record (neither keyed nor
// dated) of two columns and no index tags:
//
//   1 ACCOUNT_ID  C 12  the account identifier, kept in capitals
//   2 ACCNT_DESC  C 40  its description
//
// SetAppend starts a new record with both fields empty. ErrorText refuses
// an identifier that is blank once trimmed ("Account-Id cannot be blank"),
// and one that holds all three string delimiters of the expression
// language (", ' and ]): no query could name such an account. Identifiers
// need not be unique.

#include <cstdint>
#include <string>
#include <string_view>

#include "data/db_object.h"
#include "data/text_data_field.h"
#include "data/upper_text_data_field.h"

namespace quillon {

class Field4info;

class Account : public DbObject {
 public:
  static constexpr int16_t kIdField = 1;
  static constexpr int16_t kDescriptionField = 2;
  static constexpr int16_t kIdWidth = 12;
  static constexpr int16_t kDescriptionWidth = 40;

  explicit Account(int16_t groupNumber = 0);

  bool isA(std::string_view name) const override;
  // The base step, then both fields empty. The record counts as changed,
  // so that its next Save appends it whatever the fields held before.
  int SetAppend(Table* table) override;
  const char* ErrorText(int16_t* controlId) const override;

  // ACCOUNT_ID without leading and trailing blanks.
  std::string Id() const;
  // Forgets the table without saving (the accounts table is about to be
  // closed).
  void Detach() { Unbind(); }

  UpperTextDataField& IdField() { return id_; }
  TextDataField& DescriptionField() { return description_; }

  // The two columns, for creating the accounts table.
  static void DefineFields(Field4info& fields);

 private:
  UpperTextDataField id_;
  TextDataField description_;
};

// Text without leading and trailing blanks (and tabs).
std::string TrimmedText(std::string_view text);

}  // namespace quillon
