#pragma once
// printList: the current list of a record manager printed page by page.
//
// Asks the print options for the destination (owned by owner; a cancelled
// file-name prompt prints nothing), shows "Printing to %.16s" in a status
// note on owner, and puts the list's row texts one per line on pages made
// from the options, without the colour byte of lists that have a marker
// column, each cut at the page width. A full page is printed and cleared;
// the last, partly filled page is printed after the last row. A list
// without rows prints nothing. There is no heading, no column titles and
// no page number.
//
// The destination is opened at the first page and stays open for the
// job, so a printer command takes the whole list as one job. When a page
// cannot be written the job stops after it (pages written stay written)
// and "An error occurred while printing" is shown once (title "Print
// List").
//
// Answers false without a list or without a destination, else true.

namespace quillon {

class DbObjArray;
class PrintOpts;
class WinContainer;

// owner may be null (the prompts then go to the running screen and no note
// is shown).
bool printList(PrintOpts& options, WinContainer* owner, DbObjArray* list);

}  // namespace quillon
