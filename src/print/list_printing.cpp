/*
 * Copies the row texts of a list onto one page buffer, which is printed whenever it is full and
 * once more for the rows left over. An error ends the loop; the first one is kept and reported
 * once the status note is gone.
 */
#include "print/list_printing.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>

#include "data/db_obj_array.h"
#include "print/print_job.h"
#include "print/print_opts.h"
#include "print/print_page.h"
#include "tables/status_note.h"
#include "tui/message_box.h"

namespace quillon {

bool printList(PrintOpts& options, WinContainer* owner, DbObjArray* list) {
  if (list == nullptr) return false;
  const char* destination = options.destinationName(owner);
  if (destination == nullptr) return false;

  PrintPage page(options);
  PrintJob job(destination);
  const int32_t count = list->rowCount();
  const bool marker = list->hasMarkerColumn();
  int16_t error = 0;
  {
    std::unique_ptr<StatusNote> note(owner != nullptr ? new (std::nothrow) StatusNote(owner)
                                                      : nullptr);
    if (note != nullptr) {
      char text[40];
      std::snprintf(text, sizeof text, "Printing to %.16s", destination);
      note->show(text);
    }
    // A page without room for lines never fills: its rows are dropped and
    // one page of margins is printed at the end.
    int32_t line = 0;
    for (int32_t row = 0; error == 0 && row < count; ++row) {
      if (const char* text = list->rowText(row)) {
        // An empty text has no marker byte, and stepping past its terminator would read beyond the
        // string.
        if (marker && *text != '\0') ++text;
        page.putText(text, static_cast<int16_t>(line), 0);
      }
      ++line;
      if (line == page.lines()) {
        error = job.print(page);
        page.clear();
        line = 0;
      }
    }
    // After a failed page line is 0, so no further page is printed, yet the job is still finished.
    if (line > 0) {
      const int16_t last = job.print(page);
      if (error == 0) error = last;
    }
    const int16_t finished = job.finish();
    if (error == 0) error = finished;
  }
  if (error != 0) messageBox(owner, "An error occurred while printing", "Print List", buttons::Ok);
  return true;
}

}  // namespace quillon
