/*
 * Turns keys, commands and list notices into calls on the record list and updates the window from
 * the answers. The browse keys only post a command, and the work happens when that command reaches
 * handleCommand. A moved notice sent after an edit can come back to handleData, where remembered
 * serials keep a notice from acting twice. The constructor and setSource give the same list to
 * list_ and to the base window, and the two must stay in step.
 */
#include "data/record_list_window.h"

#include <algorithm>
#include <memory>

#include "platform/keys.h"
#include "tui/list_msg.h"

namespace quillon {

RecordListWindow::RecordListWindow(WinContainer* parent, int16_t rows, int16_t columns,
                                   int16_t top, int16_t left, DbObjArray* list,
                                   const char* title)
    : ListWindow(parent, rows, columns, top, left, list, title), list_(list) {}

RecordListWindow::~RecordListWindow() = default;

bool RecordListWindow::isA(std::string_view name) const {
  return name == "RecordListWindow" || ListWindow::isA(name);
}

void RecordListWindow::redrawChanged() {
  refreshRows();
  notifyMoved();
}

bool RecordListWindow::handleCommand(CommandMsg& m) {
  if (list_ == nullptr) return false;
  switch (m.command()) {
    case cmd::Update:
      if (list_->editRow(selectedIndex())) redrawChanged();
      return true;
    case cmd::New: {
      const int32_t row = list_->appendRecord();
      // A negative row means that no record was added. Returning here also skips appendAgain, so a
      // series of new records ends.
      if (row < 0) return true;
      // The row may be highlighted already while its text is new, so this case redraws without
      // relying on a change of selection.
      if (selectedIndex() == row) {
        redrawChanged();
      } else {
        setSelection(row);  // redraws and notifies
      }
      if (list_->appendAgain()) {
        // Posting the command instead of looping lets this call return before the next record is
        // asked for.
        postMessage(std::make_unique<CommandMsg>(cmd::New, m.target()));
      }
      return true;
    }
    case cmd::Delete:
      if (list_->deleteRow(selectedIndex()) && refreshRows()) notifyMoved();
      return true;
    case cmd::Print: {
      RttiObject* options = m.object();
      if (options == nullptr || !options->isA("PrintOpts")) return true;
      return list_->printRow(selectedIndex(), options);
    }
    default:
      return ListWindow::handleCommand(m);
  }
}

bool RecordListWindow::handleKey(KeyBMsg& m) {
  if (list_ == nullptr) return ListWindow::handleKey(m);
  int16_t command = -1;
  switch (m.key()) {
    case key::Insert:
      command = cmd::New;
      break;
    case key::Delete:
      command = cmd::Delete;
      break;
    case 'E':
    case 'e':
      command = cmd::Update;
      break;
    default:
      return ListWindow::handleKey(m);
  }
  return postMessage(std::make_unique<CommandMsg>(command, m.target()));
}

bool RecordListWindow::seenBefore(uint32_t serial) {
  // Until eight serials are stored, the unused places hold 0 and must not be compared, or a first
  // message with serial 0 would count as seen.
  const size_t known = std::min(takenCount_, kRemembered);
  for (size_t i = 0; i < known; ++i) {
    if (taken_[i] == serial) return true;
  }
  // The count keeps growing and its remainder picks the place: the ninth serial, at count 8, goes
  // to place 0 over the oldest.
  taken_[takenCount_ % kRemembered] = serial;
  ++takenCount_;
  return false;
}

bool RecordListWindow::handleData(Msg& m) {
  // The serial is stored before any handling, because an edit below can broadcast further notices
  // before this one is offered again. The check also precedes the type test, so messages of other
  // kinds take up places too.
  if (seenBefore(m.serial())) return false;
  if (list_ == nullptr || !m.isA("ListMsg")) return true;
  const auto& notice = static_cast<const ListMsg&>(m);
  if (notice.operation() == listnotice::Chosen && notice.target() == this) {
    if (list_->editRow(notice.selected())) redrawChanged();
  } else if (notice.operation() == listnotice::Moved && notice.source() != nullptr &&
             notice.source()->isA("DbObjArray")) {
    if (list_->onRowNotice(notice.source(), notice.selected())) reset();
  }
  return true;
}

void RecordListWindow::setSource(ListSource* source, const char* title) {
  // The isA test is what makes the static_cast below valid.
  if (source == nullptr || !source->isA("DbObjArray")) return;
  list_ = static_cast<DbObjArray*>(source);
  ListWindow::setSource(source, title);
}

void RecordListWindow::drawItem(std::string_view text) {
  if (list_ == nullptr || !list_->hasMarkerColumn() || text.empty()) {
    ListWindow::drawItem(text);
    return;
  }
  // The attribute is saved here and put back at the end, so that the next row does not inherit
  // this row's colour.
  const uint8_t remembered = attribute();
  uint8_t rowAttribute = static_cast<uint8_t>(text.front());
  // Flipping the bit works in both directions: marker 4 is drawn as 12, and marker 12 as 4.
  if (remembered == attr::LightBlue) rowAttribute ^= 0x08;
  setAttribute(rowAttribute);
  ListWindow::drawItem(text.substr(1));
  setAttribute(remembered);
}

}  // namespace quillon
