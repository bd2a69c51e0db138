/*
 * Implements the two-column accounts record: the constructor registers its fields, SetAppend
 * blanks them for a new row, and ErrorText checks the identifier as Id returns it. DefineFields
 * adds the columns in the order of kIdField and kDescriptionField, so the numbers and that order
 * must change together.
 */
#include "apps/checkbook/account.h"

#include "apps/checkbook/account_query.h"
#include "xbase/table_definition.h"

namespace quillon {

Account::Account(int16_t groupNumber)
    : DbObject(groupNumber),
      id_(groupNumber, kIdField, kIdWidth),
      description_(groupNumber, kDescriptionField, kDescriptionWidth) {
  AddField(&id_);
  AddField(&description_);
}

bool Account::isA(std::string_view name) const {
  return name == "Account" || DbObject::isA(name);
}

int Account::SetAppend(Table* table) {
  // A non-zero code from the base step is passed on before either field is touched.
  if (int rc = DbObject::SetAppend(table)) return rc;
  id_.SetString("");
  description_.SetString("");
  // Fields that were blank already would leave the record unchanged, and
  // Save would then append nothing.
  MarkChanged();
  return 0;
}

const char* Account::ErrorText(int16_t* controlId) const {
  if (const char* base = DbObject::ErrorText(controlId)) return base;
  const std::string id = Id();
  const char* message = nullptr;
  // Id has already trimmed the text, so an identifier made only of blanks is empty here.
  if (id.empty()) {
    message = "Account-Id cannot be blank";
  } else if (!AccountQueryPossible(id)) {
    message = kUnquotableAccountId;
  }
  if (message != nullptr && controlId != nullptr) *controlId = id_.elementId();
  return message;
}

std::string Account::Id() const {
  // One byte more than the column is wide, for the terminating null.
  char buffer[kIdWidth + 1];
  id_.GetString(buffer, sizeof buffer);
  return TrimmedText(buffer);
}

void Account::DefineFields(Field4info& fields) {
  fields.add("ACCOUNT_ID", 'C', kIdWidth, 0);
  fields.add("ACCNT_DESC", 'C', kDescriptionWidth, 0);
}

std::string TrimmedText(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t");
  // A non-blank character exists by now, so last is valid: " a b " gives first 1 and last 3, hence
  // the 3 characters "a b".
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace quillon
