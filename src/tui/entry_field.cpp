/*
 * Connects an edit copy, kept by the derived class, with its data field. Data messages that match
 * the field's numbers are turned into load(), store() and reset() calls, and changed() sends a
 * notice the other way. readOnly_ and required_ are taken once at construction, while the notice
 * settings are asked for at each change.
 */
#include "tui/entry_field.h"

#include <string>

#include "tui/data_msg.h"
#include "tui/message_box.h"

namespace quillon {

EntryField::EntryField(WinContainer* parent, int16_t rows, int16_t columns, int16_t top,
                       int16_t left, AbsDatField* field)
    : DialogElement(field->elementId(), parent, rows, columns, top, left),
      field_(field),
      readOnly_(field->readOnly()),
      required_(field->query(fieldquery::Required)) {
  // Replaces the element's default colours; fieldColor() reads readOnly_, so that member must be
  // set by now.
  setFieldColor(fieldColor());
}

bool EntryField::isA(std::string_view name) const {
  return name == "EntryField" || DialogElement::isA(name);
}

bool EntryField::handleMessage(Msg& m) {
  if (DialogElement::handleMessage(m)) return true;
  if (m.kind() != msgkind::Data || !m.isA("DataBMsg")) return false;
  const auto& data = static_cast<const DataBMsg&>(m);
  if (!field_->Matches(data.groupNumber(), data.fieldNumber())) return false;
  switch (data.operation()) {
    case dataop::Load:
      load();
      return true;
    case dataop::Store:
    case dataop::StoreAndReset:
      if (readOnly_) return true;
      // Storing comes before the reset, or the emptied copy would overwrite the data field.
      if (modified_) store();
      if (data.operation() == dataop::StoreAndReset) {
        reset();
        moveTo(0, 0);
      }
      return true;
    default:
      return false;
  }
}

bool EntryField::refused(const char* text) {
  if (readOnly_) return false;
  const std::string why = field_->RefusalText(text);
  if (why.empty()) return false;
  WinContainer* dialog = root();
  // A field without a root still shows the message, just without a title.
  messageBox(dialog, why.c_str(), dialog != nullptr ? dialog->title() : nullptr, buttons::Ok);
  return true;
}

void EntryField::changed() {
  // Set before the notice goes out, so listeners already find the field modified.
  modified_ = true;
  if (!field_->query(fieldquery::NotifyChanges)) return;
  DataBMsg notice(dataop::Changed, field_->groupNumber(), field_->fieldNumber(), this);
  WinContainer* to = field_->query(fieldquery::NotifyDialog) ? root() : parent();
  if (to != nullptr) to->broadcast(notice);
}

}  // namespace quillon
