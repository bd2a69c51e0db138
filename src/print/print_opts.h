#pragma once
// PrintOpts: the run's print options. One per run, a member of the
// program's engine environment; every print job reads them and the Print
// Options dialog (print_options_dialog.h) is their only writer. They are
// not saved between runs.
//
//   destination    '1' to '4': LPT1 to LPT4; '5': a file     initially '1'
//   file name      the last file name entered (at most 59)    ""
//   lines per page physical page length                       66
//   columns        physical page width                        80
//   margins        top, left, right, bottom                   4 each
//   form feed      end pages with a form feed (0x0C) instead
//                  of the bottom margin                       off
// Only the destination, the lines per page and the columns change after
// construction.
//
// isA is true for "PrintOpts".

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tui/rtti_object.h"

namespace quillon {

class WinContainer;

class PrintOpts : public RttiObject {
 public:
  enum Margin : int16_t { kTop = 0, kLeft = 1, kRight = 2, kBottom = 3 };
  static constexpr char kFileDestination = '5';
  static constexpr size_t kFileNameSize = 60;  // 59 characters and a terminator

  PrintOpts() = default;

  bool isA(std::string_view name) const override;

  // Margin i (kTop, kLeft, kRight, kBottom); 0 for any other i.
  int16_t margin(int16_t i) const;
  // Takes code '1' to '5' (true); any other code is refused (false) and
  // changes nothing.
  bool setDestination(char code);
  // The destination of the next job. For '5' asks for the file name
  // ("Enter file-name for print output", pre-filled with the last name, at
  // most 59 characters) in an input box owned by owner: the confirmed name
  // becomes the file name and is the answer; a cancelled box answers null
  // and keeps the last name. For '1' to '4' the device name "LPT1" to
  // "LPT4". The text lives until the next call.
  const char* destinationName(WinContainer* owner);

  char destination() const { return destination_; }
  const char* fileName() const { return fileName_; }
  int16_t linesPerPage() const { return linesPerPage_; }
  int16_t columns() const { return columns_; }
  bool formFeed() const { return formFeed_; }
  void setLinesPerPage(int16_t lines) { linesPerPage_ = lines; }
  void setColumns(int16_t columns) { columns_ = columns; }

 private:
  char destination_ = '1';
  char fileName_[kFileNameSize] = {};
  char deviceName_[6] = "LPT";
  int16_t linesPerPage_ = 66;
  int16_t columns_ = 80;
  int16_t margins_[4] = {4, 4, 4, 4};
  bool formFeed_ = false;
};

}  // namespace quillon
