#pragma once
// ChoiceList: a fixed list of choices for a list window. Each string starts
// with a one-character code that is not shown: "5FILE" is the item "FILE"
// with code '5'. The list reports chosen items (Enter) but not selection
// moves, and reports itself changed once, when it is first shown.

#include <cstdint>

#include "tui/list_source.h"

namespace quillon {

class ListWindow;

class ChoiceList : public ListSource {
 public:
  // strings: an array of strings ended by a null pointer (null: no items).
  // REQUIRES: the array and its strings outlive the list; they are not
  // copied or owned.
  explicit ChoiceList(const char* const* strings);

  bool isA(std::string_view name) const override;
  int32_t rowCount() const override { return count_; }
  // The string without its code; null beyond the end. An empty string
  // (no code) shows as an empty item.
  const char* rowText(int32_t index) override;
  bool takeChanged() override;
  // Chosen notices only.
  bool wantsNotice(uint8_t kind) const override;

  // Selects in window the first item whose code is code; false (nothing
  // changed) when there is no window or no such item.
  bool selectByCode(ListWindow* window, char code) const;

 private:
  const char* const* strings_;
  int32_t count_ = 0;
  bool changed_ = true;
};

}  // namespace quillon
