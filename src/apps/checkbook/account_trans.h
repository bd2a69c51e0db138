#pragma once
// AccountTrans: one money transaction of an account, a dated keyed record
// (KEYTHIS, DATECRT, DATEUPDT first), then:
//
//    4 ACCOUNT_ID C 12   account it belongs to (capitals)
//    5 RECORD_BY  C 3    initials of whoever recorded it (capitals)
//    6 TRANS_DATE D 8    transaction date
//    7 TRANS_TYPE C 1    "+" increase, "-" decrease
//    8 DOCUMNT_ID C 10   cheque or document number (DocumentIdField)
//    9 DESCRIPTN  C 40   description
//   10 TAX_DEDUCT L 1    tax deductible
//   11 USER_CODE  C 10   user-defined category code (capitals)
//   12 AMOUNT     N 8.2  amount, always positive
//   13 VOIDED     L 1    voided
//   14 AMENDED    L 1    superseded by another transaction
//   15 AMEND_ID   C 8    KEYTHIS of the superseding transaction
//
// Tags (besides the dated keyed record's): one ascending, non-unique tag
// on each of ACCOUNT_ID, TRANS_DATE, DOCUMNT_ID and USER_CODE, named from
// the application name's first five characters and the field number
// (CHCKB4, CHCKB6, CHCKB8, CHCKB11 for CHCKBK).
//
// A new object is dated today, not tax deductible, not voided, not amended.
// ErrorText refuses an AMOUNT not greater than 0.

#include <cstdint>
#include <string>
#include <string_view>

#include "apps/checkbook/document_id_field.h"
#include "data/date_data_field.h"
#include "data/dated_db_obj.h"
#include "data/decimal_data_field.h"
#include "data/logical_data_field.h"
#include "data/text_data_field.h"
#include "data/upper_text_data_field.h"

namespace quillon {

class AccountTrans : public DatedDbObj {
 public:
  enum FieldNumber : int16_t {
    kAccountId = 4,
    kRecordBy,
    kTransDate,
    kTransType,
    kDocumentId,
    kDescription,
    kTaxDeduct,
    kUserCode,
    kAmount,
    kVoided,
    kAmended,
    kAmendId,
  };

  explicit AccountTrans(int16_t groupNumber = 0);

  bool isA(std::string_view name) const override;
  int16_t BaseFieldCount() const override { return kAmendId; }
  const char* ErrorText(int16_t* controlId) const override;

  // 0 when voided or amended; otherwise AMOUNT, negative for a "-" type.
  double SignedAmount() const;
  // ACCOUNT_ID / USER_CODE without leading and trailing blanks.
  std::string AccountId() const;
  std::string UserCode() const;

  static void DefineFields(Field4info& fields);
  static void DefineTags(Tag4info& tags, std::string_view applicationName);
  // The name of the tag on a field, for the table's alias.
  static std::string TagName(std::string_view alias, int16_t field) {
    return MakeTagName(alias, field);
  }

  UpperTextDataField accountId{GroupNumber(), kAccountId, 12};
  UpperTextDataField recordBy{GroupNumber(), kRecordBy, 3};
  DateDataField transDate{GroupNumber(), kTransDate};
  TextDataField transType{GroupNumber(), kTransType, 1};
  DocumentIdField documentId{GroupNumber(), kDocumentId, 10};
  TextDataField description{GroupNumber(), kDescription, 40};
  LogicalDataField taxDeduct{GroupNumber(), kTaxDeduct};
  UpperTextDataField userCode{GroupNumber(), kUserCode, 10};
  DecimalDataField amount{GroupNumber(), kAmount, 8, 2};
  LogicalDataField voided{GroupNumber(), kVoided};
  LogicalDataField amended{GroupNumber(), kAmended};
  TextDataField amendId{GroupNumber(), kAmendId, 8};
};

}  // namespace quillon
