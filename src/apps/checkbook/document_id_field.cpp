/*
 * Zero-fills the number at the end of a document id on its way into the field. SetString passes
 * non-null text through Normalised at the field's length and leaves capitals, storage and the
 * result code to the base class.
 */
#include "apps/checkbook/document_id_field.h"

namespace quillon {
namespace {
// Exclusive bound: a width of 23 is still filled, 24 is not.
constexpr int16_t kMaxNormalisedWidth = 24;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

bool DocumentIdField::isA(std::string_view name) const {
  return name == "DocumentIdField" || UpperTextDataField::isA(name);
}

int16_t DocumentIdField::SetString(const char* text) {
  if (text == nullptr) return UpperTextDataField::SetString(nullptr);
  return UpperTextDataField::SetString(Normalised(text, Length()).c_str());
}

std::string DocumentIdField::Normalised(std::string_view text, int16_t width) {
  if (width >= kMaxNormalisedWidth || text.empty()) return std::string(text);
  std::string_view rest = text;
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
  // Text that already fills the width goes on unchanged, so the base class can cut and report it.
  // This also keeps the unsigned width - rest.size() below from wrapping.
  if (rest.empty() || rest.size() >= static_cast<size_t>(width)) return std::string(text);
  size_t digits = 0;
  while (digits < rest.size() && isDigit(rest[rest.size() - 1 - digits])) ++digits;
  if (digits == 0) return std::string(text);
  const size_t prefix = rest.size() - digits;
  std::string out(rest.substr(0, prefix));
  // For chk12 at width 10, rest has 5 characters and the prefix 3, so 5 zeros go between chk and
  // 12.
  out.append(static_cast<size_t>(width) - rest.size(), '0');
  out += rest.substr(prefix);
  return out;
}

}  // namespace quillon
