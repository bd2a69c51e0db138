/*
 * Opens the stream on demand, sends pages through it in turn and closes it in finish.
 */
#include "print/print_job.h"

#include "print/print_page.h"

namespace quillon {

int16_t PrintJob::print(PrintPage& page) {
  if (!out_.isOpen() && out_.open(destination_) != 0) return -1;
  return page.print(out_);
}

int16_t PrintJob::finish() { return out_.close() == 0 ? int16_t{0} : int16_t{-1}; }

}  // namespace quillon
