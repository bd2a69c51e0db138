/*
 * Serves a null-terminated array of strings as list rows. The first character of each string is a
 * code that selectByCode() searches for, and the rest is the text shown. Only the array pointer is
 * kept, so the strings must outlive the list.
 */
#include "tui/choice_list.h"

#include "tui/list_window.h"

namespace quillon {

ChoiceList::ChoiceList(const char* const* strings) : strings_(strings) {
  if (strings_ == nullptr) return;
  while (strings_[count_] != nullptr && count_ < INT32_MAX) ++count_;
}

bool ChoiceList::isA(std::string_view name) const {
  return name == "ChoiceList" || ListSource::isA(name);
}

const char* ChoiceList::rowText(int32_t index) {
  if (index < 0 || index >= count_) return nullptr;
  const char* s = strings_[index];
  // An empty string has no code to skip, and s + 1 would point past its terminator.
  return s[0] == '\0' ? s : s + 1;
}

bool ChoiceList::takeChanged() {
  // Reading the flag also clears it, so one change is reported once.
  const bool was = changed_;
  changed_ = false;
  return was;
}

bool ChoiceList::wantsNotice(uint8_t kind) const { return kind == listnotice::Chosen; }

bool ChoiceList::selectByCode(ListWindow* window, char code) const {
  if (window == nullptr || strings_ == nullptr) return false;
  // With a repeated code the first row wins.
  for (int32_t i = 0; i < count_; ++i) {
    if (strings_[i][0] == code) {
      window->setSelection(i);
      return true;
    }
  }
  return false;
}

}  // namespace quillon
