// dbftool info: what a table holds, as its header and index files say.
#include <algorithm>
#include <cstdio>
#include <ostream>

#include "dbftool/commands.h"
#include "dbftool/cp437_text.h"
#include "dbftool/table_session.h"
#include "xbase/table.h"

namespace quillon {
namespace {

// Text already at or over the width comes back whole, so a long entry pushes its line out instead
// of losing its end.
std::string padded(std::string text, size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

void printFields(Table& table, std::ostream& out) {
  out << "fields    " << table.fieldCount() << "\n";
  // Fields are numbered from 1, so the last number is fieldCount() itself.
  for (int i = 1; i <= table.fieldCount(); ++i) {
    Field& f = *table.field(i);
    char line[64];
    std::snprintf(line, sizeof line, "  %-10s %c %5d %2d\n", f.name().c_str(), f.storedType(),
                  f.length(), f.decimals());
    out << line;
  }
}

// Collects the tags first because the column widths depend on the longest name and expression,
// which must be known before the first line is written. The starting widths 4 and 3 are minimums:
// names A and CUSTOMER give a name column of 8.
void printTags(Table& table, const TableSession& session, std::ostream& out) {
  std::vector<Tag*> tags;
  for (Tag* t = table.nextTag(nullptr); t != nullptr; t = table.nextTag(t)) tags.push_back(t);
  out << "tags      " << tags.size() << "\n";
  size_t nameWidth = 4, keyWidth = 3;
  for (Tag* t : tags) {
    nameWidth = std::max(nameWidth, t->name().size());
    keyWidth = std::max(keyWidth, cp437ToUtf8(t->expressionText()).size());
  }
  for (Tag* t : tags) {
    // The dash is padded to six characters, the length of "unique", which keeps the paths that
    // follow aligned.
    out << "  " << padded(t->name(), nameWidth) << "  "
        << padded(cp437ToUtf8(t->expressionText()), keyWidth) << "  "
        << (t->unique() ? "unique" : "-     ") << "  " << session.displayPath(t->path());
    if (t->descending()) out << "  descending";
    if (!t->filterText().empty()) out << "  for " << cp437ToUtf8(t->filterText());
    out << "\n";
  }
}

}  // namespace

int runInfo(const ParsedArgs& args, ToolIo& io) {
  TableSession session(io);
  if (int rc = session.open(args.positional[0], TableSession::Access::kRead)) return rc;
  Table& table = session.table();
  const DbfHeader& h = table.header();
  // One buffer serves several lines, so each is written out before the next snprintf() overwrites
  // it.
  char line[96];
  io.out << "table     " << session.displayPath(table.path()) << "\n";
  std::snprintf(line, sizeof line, "version   0x%02X%s\n", h.version,
                h.hasMemo() ? " (with memo file)" : "");
  io.out << line;
  if (!session.files().memo.empty()) io.out << "memo      " << session.files().memo << "\n";
  // The header keeps the year as an offset from 1900: 99 prints as 1999, 124 as 2024.
  std::snprintf(line, sizeof line, "updated   %04d-%02d-%02d\n", 1900 + h.date[0], h.date[1],
                h.date[2]);
  io.out << line;
  io.out << "records   " << table.recordCount() << "\n";
  std::snprintf(line, sizeof line, "layout    header %u bytes, record %u bytes\n",
                static_cast<unsigned>(h.headerLength), static_cast<unsigned>(h.recordLength));
  io.out << line;
  printFields(table, io.out);
  printTags(table, session, io.out);
  return session.close();
}

}  // namespace quillon
