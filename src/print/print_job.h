#pragma once
// PrintJob: the pages of one print job going to one destination (a port
// name or a file, as PrintPage::print takes it). The destination is opened
// when the first page is printed and stays open until finish, so a printer
// command takes the whole job as one, and a job that prints no page opens
// nothing. A destination that cannot be opened is tried again with the
// next page.

#include <cstdint>
#include <string>

#include "platform/print_stream.h"

namespace quillon {

class PrintPage;

class PrintJob {
 public:
  // REQUIRES: destination != nullptr.
  explicit PrintJob(const char* destination) : destination_(destination) {}
  ~PrintJob() { finish(); }
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  // Writes the page: 0, or -1 when the destination cannot be opened or the
  // page cannot be written in full.
  int16_t print(PrintPage& page);
  // Closes the destination (for a command, waits for its end): 0, or -1
  // when that failed. 0 when nothing was opened.
  int16_t finish();

 private:
  std::string destination_;
  PrintStream out_;
};

}  // namespace quillon
