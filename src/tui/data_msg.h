#pragma once
// DataBMsg (kind 4): a data notification addressed to the entry fields of
// one data group. A field takes it when its data field matches the group
// number and the field number (-1: every field of the group).
//
// Operations:
//   Load            each matching field reloads its value from its data field
//   Store           each matching field stores a modified value
//   StoreAndReset   the same, then empties the field
//   Changed         a field's value has changed (sent by the field itself,
//                   target = the field; other listeners react to it)

#include <cstdint>

#include "tui/msg.h"

namespace quillon {

namespace dataop {
constexpr uint8_t Load = 0;
constexpr uint8_t Store = 1;
constexpr uint8_t StoreAndReset = 2;
constexpr uint8_t Changed = 3;
}  // namespace dataop

class DataBMsg : public Msg {
 public:
  DataBMsg(uint8_t operation, int16_t groupNumber, int16_t fieldNumber, WIN0* target = nullptr);
  bool isA(std::string_view name) const override;

  uint8_t operation() const { return operation_; }
  int16_t groupNumber() const { return groupNumber_; }
  int16_t fieldNumber() const { return fieldNumber_; }

 private:
  uint8_t operation_;
  int16_t groupNumber_;
  int16_t fieldNumber_;
};

}  // namespace quillon
