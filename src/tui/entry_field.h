#pragma once
// EntryField: the base of the one-row editing controls. It is bound to a
// data field (not owned, must outlive it) and keeps an edit copy of the
// value, which goes back to the data field at the dialog's Ok check
// (validate), on a store data message, or never (Cancel).
//
// The element id is the data field's elementId. Editable fields are yellow,
// read-only ones brown, in both focus states: the cursor shows the focus.
//
// Data messages (DataBMsg) whose group and field number the data field
// matches: Load reloads the edit copy; Store stores a modified copy;
// StoreAndReset also empties the field; Changed is left to other listeners.
// A read-only field takes Store messages without storing.
//
// validate refuses, with the data field's message, a value the data field
// refuses (AbsDatField::RefusalText); read-only fields are not asked.
//
// changed() marks the field modified and, when the data field wants change
// notices, broadcasts a Changed message with the field as target to the
// whole dialog or only to the field's parent, as the data field asks.

#include <cstdint>

#include "tui/abs_dat_field.h"
#include "tui/dialog_element.h"

namespace quillon {

class EntryField : public DialogElement {
 public:
  // REQUIRES: field != nullptr.
  EntryField(WinContainer* parent, int16_t rows, int16_t columns, int16_t top, int16_t left,
             AbsDatField* field);

  bool isA(std::string_view name) const override;
  // The container handling, then data messages.
  bool handleMessage(Msg& m) override;

  // 0 acceptable, -1 not (keeps the dialog open).
  int16_t validate() override = 0;
  // Shows the edit copy.
  virtual void display() = 0;
  // Edit copy := the data field's text; not modified.
  virtual void load() = 0;
  // The data field's value := the edit copy; not modified.
  virtual void store() = 0;
  // Empties the edit copy.
  virtual void reset() = 0;
  // Modified, and the change notice.
  virtual void changed();

  AbsDatField* dataField() const { return field_; }
  bool readOnly() const { return readOnly_; }
  bool required() const { return required_; }
  bool modified() const { return modified_; }

 protected:
  // The field's colour when its value is not negative.
  uint8_t fieldColor() const { return readOnly_ ? attr::Brown : attr::Yellow; }
  // Both colours at once (fields do not change colour with the focus).
  void setFieldColor(uint8_t color) { setColors(color, color); }
  // For validate: true when the field is editable and the data field
  // refuses text (RefusalText); its message is then shown over the
  // dialog, titled with the dialog's title.
  bool refused(const char* text);

  AbsDatField* field_;
  bool readOnly_;
  bool required_;
  bool modified_ = false;
};

}  // namespace quillon
