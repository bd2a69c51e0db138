#pragma once
// BrowsePrinting: what the table list manager's Print command needs of the
// print layer, which lies above the browsing layer: the run's print
// options, the Print Options dialog over them and the printing of a list.
// The program's environment supplies one (print/print_service.h) through
// BrowseEnvironment; without one, Print prints nothing.

#include "tui/rtti_object.h"

namespace quillon {

class DbObjArray;
class WinContainer;

class BrowsePrinting {
 public:
  virtual ~BrowsePrinting() = default;

  // The run's print options (an object that isA "PrintOpts"), attached to
  // "Print selected item" for the record list's printRow.
  virtual RttiObject* printOptions() = 0;
  // The Print Options dialog, owned by owner; true when confirmed.
  virtual bool confirmPrintOptions(WinContainer* owner) = 0;
  // Prints the rows of list page by page, the prompts and messages owned
  // by owner; true when printing ran (false without a list, or when no
  // destination was given).
  virtual bool printList(DbObjArray* list, WinContainer* owner) = 0;
};

}  // namespace quillon
