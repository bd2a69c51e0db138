#pragma once
// PrintService: the print layer as the browse windows reach it
// (tables/browse_printing.h): the run's print options, the Print Options
// dialog (print_options_dialog.h) and list printing (list_printing.h) over
// them. The program's environment holds one beside its print options.

#include "print/print_opts.h"
#include "tables/browse_printing.h"

namespace quillon {

class PrintService : public BrowsePrinting {
 public:
  // REQUIRES: options outlives the service.
  explicit PrintService(PrintOpts& options) : options_(&options) {}

  RttiObject* printOptions() override { return options_; }
  bool confirmPrintOptions(WinContainer* owner) override;
  bool printList(DbObjArray* list, WinContainer* owner) override;

  PrintOpts& options() const { return *options_; }

 private:
  PrintOpts* options_;
};

}  // namespace quillon
