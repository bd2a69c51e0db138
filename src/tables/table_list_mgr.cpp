// The table list manager: geometry, opening, buttons, commands, keys and
// Pack. The view settings are in table_list_mgr_view.cpp.
#include "tables/table_list_mgr.h"

#include <cstring>
#include <memory>
#include <new>

#include "data/record_list_window.h"
#include "platform/keys.h"
#include "tables/browse_printing.h"
#include "tables/db_object_array.h"
#include "tables/engine_error_scope.h"
#include "tables/print_what.h"
#include "tables/status_note.h"
#include "tables/view_options.h"
#include "tui/button.h"
#include "tui/message_box.h"
#include "xbase/code4.h"
#include "xbase/table.h"

namespace quillon {

// Only sizes the window and keeps the name. The rest waits for open, because virtual calls made
// from this constructor would not reach a record manager's overrides.
TableListMgr::TableListMgr(const BrowseEnvironment& env, WinContainer* parent, const char* name)
    : Window(parent, static_cast<int16_t>(parent->lastRowIndex() - 1),
             static_cast<int16_t>(parent->lastColumnIndex() - 1), 1, 1),
      env_(env) {
  // name_ starts zeroed and has one character more than is copied, so a name cut to 11 still ends
  // in a zero.
  if (name != nullptr) std::strncpy(name_, name, kMaxName);
}

TableListMgr::~TableListMgr() = default;

bool TableListMgr::isA(std::string_view name) const {
  return name == "TableListMgr" || Window::isA(name);
}

// Works in a fixed order: layout, list, list window, buttons, settings, focus. Each later step
// relies on the earlier ones, and a failure to get the table, the list or its window skips
// straight to the Close button.
int16_t TableListMgr::open(const char* title) {
  buttonRow_ = static_cast<int16_t>(lastRowIndex() - 1);
  // Seven buttons take 7 * 8 + 6 = 62 columns; in a window 78 wide the first starts at (78 - 62) /
  // 2 = 8.
  const int rowWidth = buttonCount_ * kButtonWidth + buttonCount_ - 1;
  nextButtonColumn_ = static_cast<int16_t>((lastColumnIndex() + 1 - rowWidth) / 2);
  if (title != nullptr) setTitle(title);
  drawFrame(box::DoubleH, box::DoubleV);

  int16_t result = -1;
  table_ = env_.engine().table(name_);
  DbObjectArray* list = table_ != nullptr ? createList() : nullptr;
  if (list != nullptr) {
    listWindow_ = createListWindow(static_cast<int16_t>(lastRowIndex() - 3),
                                   static_cast<int16_t>(lastColumnIndex() - 3), 1, 2, list);
    // A list no window took is still the creator's.
    if (listWindow_ == nullptr && list->referenceCount() == 0) delete list;
    // Makes the list the newest child, so the first button follows it in the ring. Stays null when
    // no list window was made.
    newest_ = listWindow_;
  }
  if (listWindow_ != nullptr) {
    // Calls through member pointers are still virtual, so overrides run here. The column moves
    // only on true, which is why a button left out leaves no gap.
    for (bool (TableListMgr::*add)() : {&TableListMgr::addUpdateButton,
                                        &TableListMgr::addNewButton,
                                        &TableListMgr::addDeleteButton}) {
      if ((this->*add)()) nextButtonColumn_ = static_cast<int16_t>(nextButtonColumn_ + kButtonStep);
    }
    addButton("Pac~k~", cmd::Pack);
    addButton("~V~iew", cmd::View);
    addButton("~P~rint", cmd::Print);
    // The query, sort tag and fields are all set before the single reselect, so the list is built
    // once with all of them in effect.
    loadQuery(*list);
    loadSortTag(*list);
    loadSavedFields(*list);
    list->reselect();
    result = 0;
  }
  // Added on failure too, so that the user can still close the window.
  addButton("~C~lose", cmd::Close);
  if (listWindow_ != nullptr) focusOn(listWindow_);
  return result;
}

bool TableListMgr::addUpdateButton() { return placeButton("~U~pdate", cmd::Update) != nullptr; }

bool TableListMgr::addNewButton() { return placeButton("~N~ew", cmd::New) != nullptr; }

bool TableListMgr::addDeleteButton() { return placeButton("~D~elete", cmd::Delete) != nullptr; }

Button* TableListMgr::placeButton(const char* label, int16_t command) {
  // A new child goes into the ring just before the current child and takes
  // the focus. Made while the newest child is current, the ring keeps the
  // order of creation (which Tab follows); then the focus goes back.
  Window* focus = currentChild();
  // The newest child may have been removed since; then the button is simply placed relative to the
  // current child.
  if (newest_ != nullptr && contains(newest_, false)) focusOn(newest_);
  auto* button = new (std::nothrow)
      Button(command, this, kButtonWidth, buttonRow_, nextButtonColumn_, label);
  if (button != nullptr) newest_ = button;
  // Also runs when the allocation failed, since the focus may already have been moved above.
  if (focus != nullptr) focusOn(focus);
  return button;
}

Button* TableListMgr::addButton(const char* label, int16_t command) {
  Button* button = placeButton(label, command);
  nextButtonColumn_ = static_cast<int16_t>(nextButtonColumn_ + kButtonStep);
  return button;
}

RecordListWindow* TableListMgr::createListWindow(int16_t rows, int16_t columns, int16_t row,
                                                 int16_t column, DbObjectArray* list) {
  return new (std::nothrow) RecordListWindow(this, rows, columns, row, column, list, nullptr);
}

// static_cast checks nothing at run time, so the isA test has to come first.
DbObjectArray* TableListMgr::recordList() const {
  if (listWindow_ == nullptr) return nullptr;
  ListSource* source = listWindow_->source();
  return source != nullptr && source->isA("DbObjectArray") ? static_cast<DbObjectArray*>(source)
                                                            : nullptr;
}

void TableListMgr::focusOn(Window* child) {
  // Bounded by the number of children, so a child that is not in the ring cannot make this loop
  // forever.
  for (int16_t n = childCount(); n > 0 && currentChild() != child; --n) cycleFocus(+1);
}

// The record commands go straight to the list window, whichever control has the focus, and answer
// false without one. Pack and Print answer true even when the user declines, because the command
// was still dealt with.
bool TableListMgr::handleCommand(CommandMsg& m) {
  switch (m.command()) {
    case cmd::Update:
    case cmd::New:
    case cmd::Delete:
      return listWindow_ != nullptr && listWindow_->handleCommand(m);
    case cmd::Pack:
      return pack();
    case cmd::View:
      return viewOptions();
    case cmd::Print:
      return print(m);
    default:
      return Window::handleCommand(m);
  }
}

bool TableListMgr::handleKey(KeyBMsg& m) {
  switch (m.key()) {
    case key::Tab:
    case key::Right:
      cycleFocus(+1);
      return true;
    case key::Left:
    case key::ShiftTab:
      cycleFocus(-1);
      return true;
    case key::Up:
    case key::Down:
    case key::PageUp:
    case key::PageDown:
      return listWindow_ != nullptr && listWindow_->handleKey(m);
    default:
      // Ends here without asking Window::handleKey.
      return false;
  }
}

bool TableListMgr::pack() {
  if (messageBox(parent(), "Remove deleted records from table?", "Are you sure?",
                 buttons::Yes | buttons::No) != cmd::Yes) {
    return true;
  }
  if (table_ == nullptr) return true;
  // Declared before the note and so destroyed after it: the scope spans the packing, the
  // reselecting and the removal of the note.
  EngineErrorScope scope(table_);
  // The note is optional; if it cannot be allocated, the work goes on without it.
  std::unique_ptr<StatusNote> note(new (std::nothrow) StatusNote(this));
  if (note != nullptr) note->show("Compressing & Reindexing");
  table_->pack();
  if (DbObjectArray* list = recordList()) {
    if (note != nullptr) note->show("Reselecting records");
    // Packing removes records and renumbers those after them, so the list must be selected again
    // before it is used.
    list->reselect();
  }
  return true;
}

bool TableListMgr::viewOptions() {
  switch (viewOptionsMenu(parent())) {
    case viewchoice::Records:
      // Null clears the query and rebuilds the list. applyQuery is virtual, so an override has to
      // expect this null.
      return applyQuery(nullptr);
    case viewchoice::Fields:
      return chooseFields();
    case viewchoice::Sort:
      return chooseSort();
    default:
      return true;
  }
}

// Asks what to print, then for the options, and prints only after both answers. The selected item
// is printed by the list window, the whole list by the print layer.
bool TableListMgr::print(CommandMsg& m) {
  const int16_t what = choosePrintWhat();
  // Tests for the two printable answers instead of the cancelled one, so any other value from an
  // override also prints nothing.
  if (what != kPrintSelectedItem && what != kPrintCurrentList) return true;
  if (!confirmPrintOptions()) return true;
  if (what == kPrintSelectedItem) {
    if (listWindow_ == nullptr) return true;
    // The options travel with the command, so they are attached before the same message is passed
    // on.
    m.setObject(env_.printOptions());
    return listWindow_->handleCommand(m);
  }
  printList();
  return true;
}

int16_t TableListMgr::choosePrintWhat() {
  switch (printWhatMenu(parent())) {
    case printchoice::SelectedItem:
      return kPrintSelectedItem;
    case printchoice::CurrentList:
      return kPrintCurrentList;
    default:
      return kPrintCancelled;
  }
}

bool TableListMgr::confirmPrintOptions() {
  BrowsePrinting* printing = env_.printing();
  // Without a print layer this is false, which stops print before either kind of output.
  return printing != nullptr && printing->confirmPrintOptions(parent());
}

bool TableListMgr::printList() {
  BrowsePrinting* printing = env_.printing();
  // Tested again here because printList can also be called directly, without the questions.
  if (printing == nullptr || listWindow_ == nullptr || listWindow_->recordList() == nullptr) {
    return false;
  }
  return printing->printList(listWindow_->recordList(), parent());
}

const char* TableListMgr::readSetting(const char* key) const {
  // name_ serves as both table alias and profile section, so the settings are looked up under the
  // cut name.
  return env_.readProfile(name_, key);
}

int16_t TableListMgr::writeSetting(const char* key, const char* value) const {
  return env_.writeProfile(name_, key, value);
}

}  // namespace quillon
