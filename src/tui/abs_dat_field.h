#pragma once
// AbsDatField: what an entry field needs of the value it edits. The entry
// field never owns the value; it reads it as text (GetString), writes it
// back as text (SetString) and asks the data field about its shape.
//
// Group number and field number identify the data field in data messages
// (data_msg.h). The read-only flag means the value may be shown but not
// edited.
//
// Implemented by the table fields of the record objects and by
// CharBufferField (a plain character buffer).

#include <cstdint>
#include <string>

#include "tui/entry_template.h"
#include "tui/rtti_object.h"

namespace quillon {

namespace fieldquery {
constexpr int16_t HasValue = 0;       // the field has an initial value to show
constexpr int16_t Required = 1;       // a blank value is not acceptable
constexpr int16_t NotifyDialog = 2;   // change notices go to the whole dialog
constexpr int16_t NotifyChanges = 3;  // change notices are wanted at all
}  // namespace fieldquery

class AbsDatField : public RttiObject {
 public:
  AbsDatField() = default;
  AbsDatField(bool readOnly, int16_t groupNumber, int16_t fieldNumber)
      : readOnly_(readOnly), groupNumber_(groupNumber), fieldNumber_(fieldNumber) {}

  bool isA(std::string_view name) const override;

  // A share of the field's input template, or null when it has none.
  virtual TemplateRef templateRef() const { return nullptr; }
  // The id of the entry field bound to this data field.
  virtual int16_t elementId() const = 0;
  // One of the fieldquery kinds; false here for all of them.
  virtual bool query(int16_t kind) const;
  // True when groupNumber is this field's group number and fieldNumber is
  // -1 or this field's number.
  virtual bool Matches(int16_t groupNumber, int16_t fieldNumber) const;
  // Maximum number of characters of the value as text.
  virtual int16_t Length() const = 0;
  // Decimal places of a numeric value; 0 here.
  virtual int16_t Decimals() const { return 0; }
  // Writes the value as text: at most size - 1 characters and a terminator
  // (nothing when size < 1). Answers the number of characters written.
  virtual int16_t GetString(char* buffer, int16_t size) const = 0;
  // Takes text (null: empty) as the new value; 0, or a negative code when
  // the value was refused or cut.
  virtual int16_t SetString(const char* text) = 0;
  // Why text cannot become the value: a message for the user that names
  // it ("2026/02/31 is not a valid date"); empty when it can. An entry
  // field asks before its value is taken, and keeps the dialog open on a
  // refusal. Empty here.
  virtual std::string RefusalText(const char* text) const;

  bool readOnly() const { return readOnly_; }
  void setReadOnly(bool on) { readOnly_ = on; }
  int16_t groupNumber() const { return groupNumber_; }
  int16_t fieldNumber() const { return fieldNumber_; }
  void setNumbers(int16_t groupNumber, int16_t fieldNumber) {
    groupNumber_ = groupNumber;
    fieldNumber_ = fieldNumber;
  }

 protected:
  bool readOnly_ = false;
  int16_t groupNumber_ = -1;
  int16_t fieldNumber_ = -1;
};

}  // namespace quillon
