#pragma once
// RecordListWindow: the list window of record lists (db_obj_array.h). It
// turns the browse commands into calls on its record list and redraws:
//
//   22 Update  editRow(highlighted row); on true refreshRows, notifyMoved
//   17 New     appendRecord(); a row >= 0 becomes the highlighted row,
//              refreshRows, notifyMoved; then, while appendAgain answers
//              true, command 17 is posted again to the same target
//   12 Delete  deleteRow(highlighted row); on true refreshRows, and when
//              that had to correct the selection, notifyMoved
//   26 Print   printRow(highlighted row, options) when the command carries
//              an object that isA "PrintOpts" (CommandMsg::object); the
//              list's answer. Without such an object it is taken (true) and
//              nothing is printed.
// Every other command goes to the ListWindow. Without a record list no
// command is taken.
//
// Keys (with a record list): Insert posts 17, Delete posts 12, "E" or "e"
// posts 22, each as a new command message with the key's target; every
// other key goes to the ListWindow.
//
// Notices (ListMsg) offered to handleData:
//   Chosen sent by this window: editRow(that row), redrawn as for Update;
//   Moved whose source isA "DbObjArray": onRowNotice(source, row); on true
//   this window is reset so that it reloads its rows.
// A container offers a broadcast to its current child twice (once in the
// broadcast over its children, once when it handles the message itself), so
// each notice acts once: the window remembers the last notices it took (a
// notice may arrive again after the ones its own handling broadcast) and
// declines one when it is offered again. Declining the repeat lets the window
// around the list handle the notice in its own handleData as it would with
// the focus anywhere else.
//
// Row drawing: when the record list hasMarkerColumn, the first byte of each
// row text is the attribute the row is drawn in; on the highlighted row
// (drawn in attribute 9) its intensity bit is flipped.
//
// The record list is shared with the window's other holders through the
// list source's reference count.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/db_obj_array.h"
#include "tui/list_window.h"

namespace quillon::cmd {
constexpr int16_t Update = 22;
constexpr int16_t New = 17;
constexpr int16_t Delete = 12;
constexpr int16_t Print = 26;
}  // namespace quillon::cmd

namespace quillon {

class RecordListWindow : public ListWindow {
 public:
  // The ListWindow with list as its source. list may be null.
  RecordListWindow(WinContainer* parent, int16_t rows, int16_t columns, int16_t top,
                   int16_t left, DbObjArray* list, const char* title);
  ~RecordListWindow() override;

  bool isA(std::string_view name) const override;
  bool handleCommand(CommandMsg& m) override;
  bool handleKey(KeyBMsg& m) override;
  bool handleData(Msg& m) override;
  // Takes source only when it isA "DbObjArray"; any other source (or null)
  // is ignored and the window keeps its list.
  void setSource(ListSource* source, const char* title) override;
  void drawItem(std::string_view text) override;

  DbObjArray* recordList() const { return list_; }

 private:
  // After a record changed: the rows again, and the notice that they moved.
  void redrawChanged();
  // True when the notice with serial was taken before; otherwise it is
  // remembered as taken now.
  bool seenBefore(uint32_t serial);

  static constexpr size_t kRemembered = 8;

  DbObjArray* list_ = nullptr;
  // Serials of the notices taken last, the oldest overwritten first.
  std::array<uint32_t, kRemembered> taken_ = {};
  size_t takenCount_ = 0;
};

}  // namespace quillon
