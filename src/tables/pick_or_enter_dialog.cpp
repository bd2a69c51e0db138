#include "tables/pick_or_enter_dialog.h"

#include <new>
#include <string>

#include "platform/keys.h"
#include "profile/profile_entry.h"
#include "tui/button.h"
#include "tui/list_msg.h"
#include "tui/message_box.h"

namespace quillon {

PickList::PickList(WinContainer* parent, int16_t rows, int16_t columns, int16_t top,
                   int16_t left, NameList* names, AbsDatField* field)
    : DialogElement(field != nullptr ? field->elementId() : int16_t{-1}, parent, rows, columns,
                    top, left) {
  // The view lets the list window share the source without deleting the
  // caller's name list.
  ListSource* shown = names != nullptr ? new (std::nothrow) NameListView(names) : nullptr;
  list_ = new (std::nothrow)
      ListWindow(this, static_cast<int16_t>(rows - 1), columns, 1, 0, shown, nullptr);
  if (list_ == nullptr) delete shown;
  // Made last, so the entry line is the current child and holds the cursor.
  if (field != nullptr) entry_ = new (std::nothrow) TextEntryField(this, 1, columns, 0, 0, field);
}

bool PickList::isA(std::string_view name) const {
  return name == "PickList" || DialogElement::isA(name);
}

bool PickList::handleMessage(Msg& m) {
  if (m.kind() != msgkind::Key || !m.isA("KeyBMsg")) return DialogElement::handleMessage(m);
  switch (static_cast<KeyBMsg&>(m).key()) {
    case key::Enter:
      // A text in the line that no move in the list has offered to replace
      // is kept: Enter moves on, as in any one-row field, rather than type
      // the highlighted row over what the user typed or the value it held.
      if (!listMoved_ && entry_ != nullptr && !blank(entry_->text())) {
        return entry_->handleMessage(m);
      }
      return list_ != nullptr && list_->handleMessage(m);
    case key::Up:
    case key::Down:
      listMoved_ = true;
      return list_ != nullptr && list_->handleMessage(m);
    case key::Tab:
    case key::ShiftTab:
      return false;
    default:
      listMoved_ = false;
      return entry_ != nullptr && entry_->handleMessage(m);
  }
}

bool PickList::blank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

bool PickList::handleData(Msg& m) {
  if (!m.isA("ListMsg")) return false;
  const auto& notice = static_cast<const ListMsg&>(m);
  // The list broadcasts from this control, whose own turn comes once, after
  // its children's: the row is picked (and the focus moved) once.
  if (notice.target() != list_ || notice.operation() != listnotice::Chosen) return false;
  const char* text =
      notice.source() != nullptr ? notice.source()->rowText(notice.selected()) : nullptr;
  pick(text != nullptr ? std::string(text) : std::string());
  return true;
}

void PickList::pick(std::string_view text) {
  listMoved_ = false;
  if (entry_ != nullptr) {
    picking_ = true;
    lineFull_ = false;
    // Emptied first: a data field longer than the line may hold text the
    // cursor cannot reach.
    entry_->reset();
    entry_->moveTo(0, 0);
    for (char c : text) {
      if (lineFull_) break;
      entry_->putChar(static_cast<uint8_t>(c));
    }
    if (!lineFull_) entry_->clearToEndOfLine();
    picking_ = false;
  }
  cycleFocus(+1);
}

void PickList::setActive(bool on) {
  if (list_ != nullptr) list_->setActive(on);
  // Not the element's colour swap: the cells are the children's, in their
  // own colours. The entry line comes last and keeps the cursor.
  Window::setActive(on);
}

bool PickList::cycleFocus(int16_t direction) {
  if (picking_) {
    // The entry line is full; the pick moves the focus once it is done.
    lineFull_ = true;
    return false;
  }
  return parent() != nullptr && parent()->cycleFocus(direction);
}

bool PickList::selectById(int16_t id) {
  return this->id() == id || (entry_ != nullptr && entry_->id() == id);
}

int16_t PickList::validate() { return entry_ != nullptr ? entry_->validate() : 0; }

PickOrEnterDialog::PickOrEnterDialog(WinContainer* owner, int16_t rows, int16_t columns,
                                     const char* title, NameList* names, AbsDatField* field)
    : ModalDialog(owner, rows, columns, 0, 0), names_(names), field_(field) {
  centreOn(owner, rows, columns, top_, left_);
  setTitle(title);
  drawFrame(box::DoubleH, box::DoubleV);

  const int16_t inner = static_cast<int16_t>(columns - 2);
  pickList_ = new (std::nothrow)
      PickList(this, static_cast<int16_t>(rows - 3), inner, 1, 1, names, field);
  const int16_t half = static_cast<int16_t>(inner / 2);
  const int16_t buttonRow = static_cast<int16_t>(rows - 2);
  new (std::nothrow) Button(cmd::Ok, this, half, buttonRow, 1, "~O~k");
  new (std::nothrow) Button(cmd::Cancel, this, half, buttonRow, static_cast<int16_t>(half + 1),
                            "~C~ancel");
  // The last control made has the focus; the next one is the first made.
  cycleFocus(+1);
}

bool PickOrEnterDialog::isA(std::string_view name) const {
  return name == "PickOrEnterDialog" || ModalDialog::isA(name);
}

int16_t PickOrEnterDialog::run() {
  const int16_t result = ModalDialog::run();
  if (result == cmd::Ok && field_ != nullptr && names_ != nullptr) {
    char text[kMaxAdded + 1] = {};
    field_->GetString(text, static_cast<int16_t>(sizeof text));
    const std::string_view trimmed = trimProfileSpace(text);
    if (!trimmed.empty()) names_->add(std::string(trimmed).c_str());
  }
  return result;
}

}  // namespace quillon
