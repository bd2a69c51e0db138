#pragma once
// UpperTextDataField: a text field that keeps its value in capitals. Every
// string it is given is upper-cased (a to z; other bytes stay) before it is
// stored; what Load brings from the table is kept as it stands.

#include "data/text_data_field.h"

namespace quillon {

class UpperTextDataField : public TextDataField {
 public:
  using TextDataField::TextDataField;

  bool isA(std::string_view name) const override;
  int16_t SetString(const char* text) override;
};

}  // namespace quillon
