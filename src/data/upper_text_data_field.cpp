/*
 * Capitalises each string before the text field stores it.
 */
#include "data/upper_text_data_field.h"

#include <string>

namespace quillon {

bool UpperTextDataField::isA(std::string_view name) const {
  return name == "UpperTextDataField" || TextDataField::isA(name);
}

int16_t UpperTextDataField::SetString(const char* text) {
  // Null skips the capitalising, because building a std::string from a null pointer is undefined.
  if (text == nullptr) return TextDataField::SetString(nullptr);
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return TextDataField::SetString(upper.c_str());
}

}  // namespace quillon
