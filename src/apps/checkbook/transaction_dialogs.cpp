#include "apps/checkbook/transaction_dialogs.h"

#include <cstdio>
#include <new>
#include <string>

#include "apps/checkbook/account_trans.h"
#include "data/shared_templates.h"
#include "platform/keys.h"
#include "tables/dbf_button_bars.h"
#include "tui/cell.h"
#include "tui/choice_list.h"
#include "tui/list_msg.h"
#include "tui/list_window.h"
#include "tui/numeric_entry_field.h"
#include "tui/text_entry_field.h"

namespace quillon {

namespace {

// The type items: the code is what TRANS_TYPE keeps.
const char* const kTypeItems[] = {"+Increase", "-Decrease", nullptr};
constexpr int16_t kTypeItemCount = 2;

constexpr int16_t kNewBarRow = 10;

// The stamp as the date entry shows it ("CCYY/MM/DD").
std::string shownDate(const DateDataField& date) {
  char raw[9] = {};
  date.GetString(raw, sizeof raw);
  TemplateRef shape = dateTemplate();
  return shape ? shape->format(raw) : std::string(raw);
}

const char* trueFalse(const LogicalDataField& flag) { return flag.IsTrue() ? "True" : "False"; }

}  // namespace

// The type list. A list window always has a selected item once it is
// drawn, so the selection alone does not tell whether a type was chosen:
// that takes a matching TRANS_TYPE or a key the list takes. Until then no
// item is highlighted, so the dialog never shows a type that is not stored.
class TypeList : public ListWindow {
 public:
  using ListWindow::ListWindow;

  bool handleKey(KeyBMsg& m) override {
    // Enter with nothing chosen only moves on to the next control.
    if (m.key() == key::Enter && !chosen_) return ListWindow::handleKey(m);
    // Chosen before the list redraws its rows for the move.
    const bool before = chosen_;
    chosen_ = true;
    const bool taken = ListWindow::handleKey(m);
    if (!taken) chosen_ = before;
    return taken;
  }
  void drawItem(std::string_view text) override {
    if (!chosen_) setAttribute(attr::LightGrey);
    ListWindow::drawItem(text);
  }
  void choose(int32_t item) {
    chosen_ = true;
    setSelection(item);
    refreshRows();
  }
  void forgetChoice() {
    chosen_ = false;
    refreshRows();
  }
  // The chosen item, -1 when none was chosen.
  int32_t choice() const { return chosen_ ? selectedIndex() : -1; }

 private:
  bool chosen_ = false;
};

TransactionEditDialog::TransactionEditDialog(WinContainer* parent, int16_t rows,
                                             const char* title, AccountTrans* record,
                                             int16_t rowOffset)
    : DbfDialog(parent, rows, kColumns, title, record ? record->GroupNumber() : 0, record),
      trans_(record) {
  if (record == nullptr) return;
  const auto row = [rowOffset](int r) { return static_cast<int16_t>(r + rowOffset); };
  const uint8_t label = attribute();
  writeAt(row(2), 9, "Date:", label);
  writeAt(row(3), 3, "DocumentId:", label);
  writeAt(row(4), 7, "Amount:", label);
  writeAt(row(5), 4, "User Code:", label);
  writeAt(row(6), 2, "Description:", label);
  writeAt(row(8), 5, "Initials:", label);
  writeAt(row(8), 21, "Tax Deductible:", label);

  // In creation order, which is the order Tab and Enter follow.
  const int16_t dateWidth = static_cast<int16_t>(record->transDate.InputLength() + 1);
  new (std::nothrow) TextEntryField(this, 1, dateWidth, row(2), 15, &record->transDate);
  if (auto* types = new (std::nothrow) ChoiceList(kTypeItems)) {
    typeList_ = new (std::nothrow) TypeList(this, 4, 11, row(2), 31, types, "Type");
    if (typeList_ == nullptr) delete types;
  }
  new (std::nothrow) TextEntryField(this, 1, 11, row(3), 15, &record->documentId);
  new (std::nothrow) NumericEntryField(this, 1, 9, row(4), 17, &record->amount);
  new (std::nothrow) TextEntryField(this, 1, 11, row(5), 15, &record->userCode);
  new (std::nothrow) TextEntryField(this, 1, 40, row(7), 2, &record->description);
  new (std::nothrow) TextEntryField(this, 1, 4, row(8), 15, &record->recordBy);
  new (std::nothrow) TextEntryField(this, 1, 2, row(8), 37, &record->taxDeduct);
}

bool TransactionEditDialog::isA(std::string_view name) const {
  return name == "TransactionEditDialog" || DbfDialog::isA(name);
}

bool TransactionEditDialog::handleCommand(CommandMsg& m) {
  if (m.command() == cmd::Ok && trans_ != nullptr && typeList_ != nullptr) {
    const int32_t chosen = typeList_->choice();
    if (chosen >= 0 && chosen < kTypeItemCount) trans_->transType.SetString(kTypeItems[chosen]);
  }
  const bool handled = DbfDialog::handleCommand(m);
  // Undo brought the stored values back into the entries; the type list
  // follows them, or the next confirm would store the undone type.
  if (handled && m.command() == cmd::Undo) selectRecordType();
  return handled;
}

void TransactionEditDialog::selectRecordType() {
  if (trans_ == nullptr) return;
  selectType(trans_->transType.Length() > 0 ? trans_->transType.Bytes()[0] : '\0');
}

bool TransactionEditDialog::handleData(Msg& m) {
  if (!m.isA("ListMsg") || typeList_ == nullptr) return DbfDialog::handleData(m);
  const auto& notice = static_cast<const ListMsg&>(m);
  if (notice.target() != typeList_ || notice.operation() != listnotice::Chosen) {
    return DbfDialog::handleData(m);
  }
  // The list broadcasts from this dialog, the top of the tree: once here.
  cycleFocus(+1);
  return true;
}

ListWindow* TransactionEditDialog::typeList() const { return typeList_; }

bool TransactionEditDialog::selectType(char code) {
  for (int16_t i = 0; i < kTypeItemCount; ++i) {
    if (kTypeItems[i][0] == code) {
      if (typeList_ != nullptr) typeList_->choose(i);
      return true;
    }
  }
  if (typeList_ != nullptr) typeList_->forgetChoice();
  return false;
}

void TransactionEditDialog::focusDate() {
  if (trans_ != nullptr) selectById(trans_->transDate.elementId());
}

NewTransactionDialog::NewTransactionDialog(WinContainer* parent, AccountTrans* record)
    : TransactionEditDialog(parent, kRows, "New Transaction", record, 0) {
  addAppendBar(this, kNewBarRow, (kColumns - kAppendBarWidth) / 2);
  selectType('-');
  focusDate();
}

bool NewTransactionDialog::isA(std::string_view name) const {
  return name == "NewTransactionDialog" || TransactionEditDialog::isA(name);
}

TransactionDialog::TransactionDialog(WinContainer* parent, AccountTrans* record)
    : TransactionEditDialog(parent, kRows, "View/Update Transaction", record, 3) {
  if (record != nullptr) {
    const uint8_t label = attribute();
    char text[40];
    std::snprintf(text, sizeof text, "Created: %s", shownDate(record->DateField(0)).c_str());
    writeAt(2, 2, text, label);
    std::snprintf(text, sizeof text, "Updated: %s", shownDate(record->DateField(1)).c_str());
    writeAt(3, 2, text, label);
    std::snprintf(text, sizeof text, " Voided: %s", trueFalse(record->voided));
    writeAt(2, 24, text, label);
    std::snprintf(text, sizeof text, "Amended: %s", trueFalse(record->amended));
    writeAt(3, 24, text, label);
    selectRecordType();
  }
  addUpdateBar(this, buttonRow(), (kColumns - kUpdateBarWidth) / 2);
  focusDate();
}

bool TransactionDialog::isA(std::string_view name) const {
  return name == "TransactionDialog" || TransactionEditDialog::isA(name);
}

}  // namespace quillon
