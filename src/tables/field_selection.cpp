#include "tables/field_selection.h"

#include <cstring>
#include <new>
#include <vector>

#include "data/data_field.h"
#include "data/db_object.h"
#include "tables/db_object_array.h"
#include "tables/engine_error_scope.h"
#include "tui/button.h"
#include "tui/list_msg.h"
#include "tui/list_window.h"
#include "tui/message_box.h"
#include "tui/modal_dialog.h"
#include "xbase/table.h"

namespace quillon {

namespace {

constexpr int16_t kMaxOffered = 24;  // field numbers 1 .. 24
constexpr size_t kNameLength = 14;

// A field offered for display: its number and its column name.
struct FieldEntry {
  uint8_t number;
  char name[kNameLength + 1];
};

// One side of the dialog; its rows are the entries' names.
class FieldEntryList : public ListSource {
 public:
  FieldEntryList() { entries_.reserve(24); }

  int32_t rowCount() const override { return static_cast<int32_t>(entries_.size()); }
  const char* rowText(int32_t index) override {
    return index >= 0 && index < rowCount() ? entries_[static_cast<size_t>(index)].name
                                            : nullptr;
  }
  bool takeChanged() override {
    const bool was = changed_;
    changed_ = false;
    return was;
  }
  bool wantsNotice(uint8_t kind) const override { return kind == listnotice::Chosen; }

  void add(const FieldEntry& entry) {
    entries_.push_back(entry);
    changed_ = true;
  }
  // Removes and answers entry index. REQUIRES: 0 <= index < rowCount().
  FieldEntry take(int32_t index) {
    const FieldEntry entry = entries_[static_cast<size_t>(index)];
    entries_.erase(entries_.begin() + index);
    changed_ = true;
    return entry;
  }
  // The index of the entry for field number, -1 when there is none.
  int32_t find(int16_t number) const {
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].number == number) return static_cast<int32_t>(i);
    }
    return -1;
  }
  const std::vector<FieldEntry>& entries() const { return entries_; }

 private:
  std::vector<FieldEntry> entries_;
  bool changed_ = true;
};

class FieldSelectionDialog : public ModalDialog {
 public:
  FieldSelectionDialog(WinContainer* owner, FieldEntryList* available, FieldEntryList* selected)
      : ModalDialog(owner, 14, 34, 0, 0), available_(available), selected_(selected) {
    centreOn(owner, 14, 34, top_, left_);
    setTitle("Select fields for display");
    drawFrame(box::DoubleH, box::DoubleV);
    availableWindow_ = new (std::nothrow) ListWindow(this, 11, 16, 1, 1, available, "Available");
    selectedWindow_ = new (std::nothrow) ListWindow(this, 11, 16, 1, 17, selected, "Selected");
    new (std::nothrow) Button(cmd::Ok, this, 8, 12, 2, "~O~k");
    new (std::nothrow) Button(cmd::Cancel, this, 8, 12, 12, "~C~ancel");
    // The last control made has the focus; the next one is the first made.
    cycleFocus(+1);
  }

  bool isA(std::string_view name) const override {
    return name == "FieldSelectionDialog" || ModalDialog::isA(name);
  }

  // A chosen row moves its field to the end of the other side. The lists
  // broadcast from this dialog, the top of the tree: one offer each.
  bool handleData(Msg& m) override {
    if (!m.isA("ListMsg")) return false;
    const auto& notice = static_cast<const ListMsg&>(m);
    if (notice.operation() != listnotice::Chosen) return false;
    FieldEntryList* from = nullptr;
    FieldEntryList* to = nullptr;
    if (notice.target() == availableWindow_ && availableWindow_ != nullptr) {
      from = available();
      to = selected();
    } else if (notice.target() == selectedWindow_ && selectedWindow_ != nullptr) {
      from = selected();
      to = available();
    } else {
      return false;
    }
    const int32_t row = notice.selected();
    if (from != nullptr && row >= 0 && row < from->rowCount()) to->add(from->take(row));
    return true;
  }

  FieldEntryList* available() const { return static_cast<FieldEntryList*>(available_.get()); }
  FieldEntryList* selected() const { return static_cast<FieldEntryList*>(selected_.get()); }

 private:
  // Held here too, so the lists outlive their windows until the dialog goes.
  ListSourceHolder available_;
  ListSourceHolder selected_;
  ListWindow* availableWindow_ = nullptr;
  ListWindow* selectedWindow_ = nullptr;
};

}  // namespace

int16_t selectFields(DbObjectArray& list) {
  Table* table = list.table();
  if (table == nullptr) return cmd::Cancel;
  DbObject* record = nullptr;
  {
    EngineErrorScope scope(table);
    if (table->top() != kEngineOk) return cmd::Cancel;
    record = list.readCurrent(*table);
  }
  if (record == nullptr) return cmd::Cancel;

  auto* available = new (std::nothrow) FieldEntryList;
  auto* selected = new (std::nothrow) FieldEntryList;
  if (available == nullptr || selected == nullptr) {
    delete available;
    delete selected;
    return cmd::Cancel;
  }
  const bool keyed = record->isA("KeyedDbObj");
  for (int16_t number = 1; number <= kMaxOffered; ++number) {
    if (number == 1 && keyed) continue;  // the generated key
    const char* name = record->FieldName(number);
    if (name == nullptr || *name == '\0') continue;
    FieldEntry entry{static_cast<uint8_t>(number), {}};
    std::strncpy(entry.name, name, kNameLength);
    available->add(entry);
  }
  for (const DataField* shown : list.displayFields()) {
    const int32_t at = available->find(shown->fieldNumber());
    if (at >= 0) selected->add(available->take(at));
  }

  FieldSelectionDialog dialog(list.parentWindow(), available, selected);
  if (dialog.run() != cmd::Ok) return cmd::Cancel;
  list.clearDisplayFields();
  for (const FieldEntry& entry : dialog.selected()->entries()) {
    list.addDisplayField(record->FindField(entry.number));
  }
  list.setChanged();
  return cmd::Ok;
}

}  // namespace quillon
