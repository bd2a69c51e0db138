#pragma once
// Label printing: the rows of a record list printed as address labels,
// several across and down a sheet. What one label shows is the print
// script named by "LABELSPEC", how the labels lie on the sheet is a record
// of the label format table named by "LABELSU" (label_format.h), both in
// the profile section named like the list's table alias.
//
// printLabels, owned by the list's parent window:
//   1. "LABELSPEC" or "LABELSU" missing or empty: "Missing label setup in
//      profile" (title "Label Print"), nothing printed.
//   2. The format table (openFormatTable); when it cannot be had: "Could
//      not open or create file", titled with the "LABELSU" path.
//   3. The Label Layout dialog (label_layout_dialog.h); cancelled: nothing
//      printed. Then the print options' destination; none: nothing.
//   4. The sheets (printLabelSheets). A script that fails shows "Error
//      processing script" (title "Label Print"); when it fails before the
//      first label nothing is printed, and after that once for each label
//      it fails on, whose place stays blank. A sheet that cannot be written
//      is left out and the job goes on; at the end "An error occurred
//      while printing" (title "Label Print") tells of it.
// The format table is closed at the end. The answer is always true.
//
// Sheet: a page of top + down x height lines by left + across x width
// columns, no margins, ending in a form feed when the format says so.
// Labels go across, then down: row r, column c lands at line top + r x
// height, column left + c x width. A label is height lines by width - 1
// columns, so the last column of each place stays blank. A sheet is
// printed once a label was put on it; a list without rows prints nothing.

#include <cstdint>
#include <functional>

#include "print/label_format.h"

namespace quillon {

class BrowseEnvironment;
class DbObject;
class DbObjectArray;

// REQUIRES: record is the object list loads its rows into (its work
// object), bound to list's table when loaded.
bool printLabels(DbObjectArray& list, DbObject& record, const BrowseEnvironment& env);

// What printLabelSheets did.
struct LabelSheetRun {
  int32_t labels = 0;        // labels put on sheets
  int32_t sheets = 0;        // sheets written
  int32_t failedSheets = 0;  // sheets the destination did not take
  int32_t scriptErrors = 0;  // labels left blank by a failing script
};

// Prints every row of list as a label with script (fields from record under
// alias) on sheets of geometry g to destination. scriptFailed, when given,
// is called for each label the script failed on. REQUIRES: g passes
// labelLayoutProblems.
LabelSheetRun printLabelSheets(DbObjectArray& list, DbObject& record, const char* alias,
                               const char* script, const LabelGeometry& g,
                               const char* destination,
                               const std::function<void()>& scriptFailed = {});

}  // namespace quillon
