#pragma once
// ListMsg (kind 3): the notice a list window broadcasts from its parent when
// its selection moved (operation listnotice::Moved) or an item was chosen
// (listnotice::Chosen). Its target is the list window that sent it. The
// message lives only for the broadcast: receivers must not keep it or the
// pointers it carries.

#include <cstdint>

#include "tui/list_source.h"
#include "tui/msg.h"

namespace quillon {

class ListMsg : public Msg {
 public:
  // title: the sending window's title (may be null); source: what it shows.
  ListMsg(uint8_t operation, const char* title, ListSource* source, int32_t selected,
          WIN0* target);
  bool isA(std::string_view name) const override;

  uint8_t operation() const { return operation_; }
  const char* title() const { return title_; }
  ListSource* source() const { return source_; }
  // The selected item's index, -1 when none.
  int32_t selected() const { return selected_; }

 private:
  uint8_t operation_;
  const char* title_;
  ListSource* source_;
  int32_t selected_;
};

}  // namespace quillon
