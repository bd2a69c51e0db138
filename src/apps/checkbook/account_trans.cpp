/*
 * Implements the transaction record: the constructor registers the public fields with the base
 * class, and ErrorText, SignedAmount and the trimmed getters read their values from those fields.
 * DefineFields and DefineTags describe the table, each after the base class has added its own
 * part. The order of registration, the order of the columns and the FieldNumber values have to
 * match, so a new field means a change to all three.
 */
#include "apps/checkbook/account_trans.h"

#include "apps/checkbook/account.h"
#include "xbase/table_definition.h"

namespace quillon {

AccountTrans::AccountTrans(int16_t groupNumber) : DatedDbObj(groupNumber) {
  // The twelve fields go in by FieldNumber, 4 to 15, after the three of the base record.
  for (DataField* f : std::initializer_list<DataField*>{
           &accountId, &recordBy, &transDate, &transType, &documentId, &description, &taxDeduct,
           &userCode, &amount, &voided, &amended, &amendId}) {
    AddField(f);
  }
  transDate.SetToday();
  taxDeduct.SetTrue(false);
  voided.SetTrue(false);
  amended.SetTrue(false);
}

bool AccountTrans::isA(std::string_view name) const {
  return name == "AccountTrans" || DatedDbObj::isA(name);
}

const char* AccountTrans::ErrorText(int16_t* controlId) const {
  if (const char* base = DatedDbObj::ErrorText(controlId)) return base;
  // Zero is refused as well as a negative amount, because the direction of the money is held in
  // transType and not in the sign.
  if (amount.AsDouble() > 0) return nullptr;
  if (controlId != nullptr) *controlId = amount.elementId();
  return "Amount must be greater than 0.00";
}

double AccountTrans::SignedAmount() const {
  if (voided.IsTrue() || amended.IsTrue()) return 0;
  const double value = amount.AsDouble();
  // The length test guards the read of the first byte. Whatever is not '-' counts as an increase:
  // 0.25 gives -0.25 with '-', but 0.25 with '+' or a blank type.
  return transType.Length() > 0 && transType.Bytes()[0] == '-' ? -value : value;
}

namespace {
std::string trimmedValue(const FixedTextDataField& f) {
  // The view takes its size from Length, so the field's bytes need no terminating null.
  return TrimmedText(std::string_view(f.Bytes() ? f.Bytes() : "", static_cast<size_t>(f.Length())));
}
}  // namespace

std::string AccountTrans::AccountId() const { return trimmedValue(accountId); }
std::string AccountTrans::UserCode() const { return trimmedValue(userCode); }

void AccountTrans::DefineFields(Field4info& fields) {
  DatedDbObj::DefineFields(fields);
  fields.add("ACCOUNT_ID", 'C', 12, 0);
  fields.add("RECORD_BY", 'C', 3, 0);
  fields.add("TRANS_DATE", 'D', 8, 0);
  fields.add("TRANS_TYPE", 'C', 1, 0);
  fields.add("DOCUMNT_ID", 'C', 10, 0);
  fields.add("DESCRIPTN", 'C', 40, 0);
  fields.add("TAX_DEDUCT", 'L', 1, 0);
  fields.add("USER_CODE", 'C', 10, 0);
  // The width of 8 includes the decimal point and both decimals, so the largest amount that fits
  // is 99999.99.
  fields.add("AMOUNT", 'N', 8, 2);
  fields.add("VOIDED", 'L', 1, 0);
  fields.add("AMENDED", 'L', 1, 0);
  fields.add("AMEND_ID", 'C', 8, 0);
}

void AccountTrans::DefineTags(Tag4info& tags, std::string_view applicationName) {
  DatedDbObj::DefineTags(tags, applicationName);
  // The field number becomes part of the tag's name, so renumbering a field also renames its tag.
  tags.add(TagName(applicationName, kAccountId), "ACCOUNT_ID");
  tags.add(TagName(applicationName, kTransDate), "TRANS_DATE");
  tags.add(TagName(applicationName, kDocumentId), "DOCUMNT_ID");
  tags.add(TagName(applicationName, kUserCode), "USER_CODE");
}

}  // namespace quillon
