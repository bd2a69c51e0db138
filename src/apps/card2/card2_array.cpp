/*
 * Keeps a card list restricted to one card file and prints single cards through a script named in
 * the profile. The current file name and the list's query are changed together in selectFile, and
 * GetTempObject copies that name into new cards so that they appear in the list they were added
 * from. Printing runs as a chain of steps, each of which ends the job with a message or silently
 * when it cannot go on.
 */
#include "apps/card2/card2_array.h"

#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "apps/card2/card2_dialog.h"
#include "apps/card2/card_file_query.h"
#include "print/fill_from_record.h"
#include "print/print_opts.h"
#include "print/print_page.h"
#include "print/print_script.h"
#include "tables/status_note.h"
#include "tui/message_box.h"
#include "xbase/table.h"

namespace quillon {

namespace {

constexpr const char* kPrintTitle = "Card Print";

}  // namespace

Card2Array::Card2Array(WinContainer* parent, Card2* work, Table* table,
                       const BrowseEnvironment& env)
    : CardArray(parent, work, table, std::make_unique<Card2>(work ? work->GroupNumber() : 0)),
      env_(env) {
  selectFile(kNotFiled, /*reselectNow=*/false);
}

bool Card2Array::isA(std::string_view name) const {
  return name == "Card2Array" || CardArray::isA(name);
}

std::unique_ptr<DbObject> Card2Array::GetTempObject() {
  auto card = std::make_unique<Card2>(work() ? work()->GroupNumber() : 0);
  card->cardFile.SetString(file_.c_str());
  return card;
}

std::unique_ptr<DbfDialog> Card2Array::createEditDialog() {
  return std::make_unique<Card2Dialog>(parentWindow(), work2(), "Edit Card", /*newRecord=*/false);
}

bool Card2Array::selectFile(std::string_view name, bool reselectNow) {
  const std::string wanted = CardFileName(name);
  const std::string query = CardFileQuery(wanted);
  // An empty query is the sign that the name cannot be put into one. Returning before file_ is
  // assigned keeps the name and the query in step.
  if (query.empty()) {
    messageBox(parentWindow(), kUnquotableCardFile, "Select File", buttons::Ok);
    return false;
  }
  file_ = wanted;
  setQuery(query.c_str(), reselectNow);
  return true;
}

bool Card2Array::printRow(int32_t row, RttiObject* options) {
  if (options == nullptr || !options->isA("PrintOpts") || table() == nullptr) return false;
  PrintOpts& opts = static_cast<PrintOpts&>(*options);
  // Has to succeed before fillFromRecord below, which takes its values from work() and
  // dereferences it without a check. A row that cannot be reached prints nothing.
  if (goToRow(row) != 0) return true;
  const std::string alias(table()->alias());
  const char* spec = env_.readProfile(alias.c_str(), "PRINTSPEC");
  if (spec == nullptr || *spec == '\0') {
    messageBox(parentWindow(), "Profile missing printspec", kPrintTitle, buttons::Ok);
    return true;
  }
  auto page = std::make_unique<PrintPage>(opts);
  if (const int16_t rc = runScript(*page, spec); rc != 0) {
    char text[96];
    // The 40-character cut keeps the message inside the buffer: 28 fixed characters, at most 6 for
    // the number and 40 of the script name make 74 and a terminator.
    std::snprintf(text, sizeof text, "Error %d processing printspec=%.40s", rc, spec);
    messageBox(parentWindow(), text, kPrintTitle, buttons::Ok);
    return true;
  }
  // Comes after the script has run, because the script is what puts the placeholders on the page.
  fillFromRecord(*page, *work(), alias.c_str());
  const char* destination = opts.destinationName(parentWindow());
  if (destination == nullptr) return true;
  int16_t printed = 0;
  {
    // The inner block removes the note before an error box can open. Without a parent window, or
    // without memory for the note, the page is still printed.
    std::unique_ptr<StatusNote> note(
        parentWindow() != nullptr ? new (std::nothrow) StatusNote(parentWindow()) : nullptr);
    if (note != nullptr) note->show("Writing page");
    printed = page->print(destination);
  }
  if (printed != 0) {
    messageBox(parentWindow(), "An error occurred while printing", kPrintTitle, buttons::Ok);
  }
  return true;
}

}  // namespace quillon
