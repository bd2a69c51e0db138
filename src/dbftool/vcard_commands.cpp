/*
 * Moves cards between a card table and vCard text. Export walks the table and writes a vCard for
 * each record that is kept. Import reads its input twice: checkCards tests every card while
 * copying the input to a spool, and appendCards reads that copy and writes the records. The checks
 * that can refuse an import, of the table, the input and the supply of keys, come before the first
 * append. Both directions find their fields through CardColumns, which refers to the open table's
 * fields.
 */
#include "dbftool/vcard_commands.h"

#include <cstring>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "data/record_key.h"
#include "dbftool/card_vcard.h"
#include "dbftool/count_text.h"
#include "dbftool/input_problems.h"
#include "dbftool/input_spool.h"
#include "dbftool/record_walk.h"
#include "dbftool/table_session.h"
#include "dbftool/vcard.h"
#include "platform/clock.h"
#include "xbase/engine_result.h"
#include "xbase/field.h"
#include "xbase/index.h"
#include "xbase/name_compare.h"
#include "xbase/table.h"

namespace quillon {

namespace {

constexpr const char* kImport = "dbftool import: ";
constexpr size_t kListedNotes = 20;

// The value of a record key as a number (base 36), and back.
uint64_t keyValue(std::string_view key) {
  uint64_t v = 0;
  for (char c : key) v = v * 36 + static_cast<uint64_t>(c <= '9' ? c - '0' : c - 'A' + 10);
  return v;
}
constexpr uint64_t kKeyValues = 2821109907456ULL;  // 36 to the 8th

// The greatest KEYTHIS of the table (deleted records too), "" for an
// empty table: through a tag on KEYTHIS when there is one, else by
// reading every record. The table's selected tag is kept.
int greatestKey(Table& table, const Field& key, std::string* out) {
  out->clear();
  Tag* selected = table.selected();
  Tag* byKey = nullptr;
  for (Tag* t = table.nextTag(nullptr); t != nullptr; t = table.nextTag(t)) {
    if (namesEqual(t->expressionText(), "KEYTHIS")) byKey = t;
  }
  int rc = kEngineOk;
  if (byKey != nullptr) {
    table.select(byKey);
    rc = table.bottom();
    if (rc == kEngineOk) *out = std::string(key.text());
  } else {
    table.select(nullptr);
    for (rc = table.top(); rc == kEngineOk; rc = table.skip(1)) {
      const std::string k(key.text());
      // Comparing as text gives the numeric order, because keys have one width and digits sort
      // before capitals.
      if (k > *out) *out = k;
    }
  }
  // Restored before the result is looked at, so a failed read keeps the caller's tag as well.
  table.select(selected);
  // kEof is the normal end of the walk, and also what an empty table gives; other codes are passed
  // on.
  return rc == kEngineOk || rc == kEof ? kEngineOk : rc;
}

void listNotes(const std::vector<std::string>& notes, size_t total, ToolIo& io) {
  for (const std::string& n : notes) io.err << kImport << "note: " << n << "\n";
  if (total > notes.size()) io.err << kImport << "note: ... and " << total - notes.size() << " more\n";
}

// The first reading: every card checked, the input copied to the spool.
int checkCards(const CardColumns& columns, InputSpool& spool, ToolIo& io, size_t* cards) {
  // Whatever the reader takes from this stream is copied to the spool on the way, so standard
  // input needs to be read only once.
  std::istream tee(spool.tee(io.in));
  VcardReader reader(tee);
  InputProblems problems;
  std::vector<std::string> notes;
  size_t noteCount = 0;
  Vcard card;
  CardValues values;
  int got = 0;
  while ((got = reader.next(&card)) > 0) {
    std::vector<std::string> found, told;
    if (vcardToCard(card, columns, &values, &found, &told)) ++*cards;
    for (std::string& f : found) problems.add(card.line, std::move(f));
    noteCount += told.size();
    for (std::string& t : told) {
      // Only the first 20 notes are stored while noteCount goes on: 25 notes list 20 and then "and
      // 5 more".
      if (notes.size() < kListedNotes) notes.push_back(std::move(t));
    }
  }
  // Malformed input ends the reading. The copy is then incomplete, but it is not needed, as the
  // problem added here refuses the input below.
  if (got < 0) {
    problems.add(reader.line(), reader.error() + " (the rest of the input was not read)");
  } else if (int err = spool.finish()) {
    io.err << kImport << "cannot keep a copy of the input: " << std::strerror(err)
           << "; nothing was written\n";
    return kExitFailure;
  }
  if (problems.count() == 0 && *cards == 0) {
    io.err << kImport << "no vCard in the input; nothing was written\n";
    return kExitProblems;
  }
  if (problems.count() > 0) {
    problems.list(io, kImport);
    io.err << kImport << "input refused; nothing was written\n";
    return kExitProblems;
  }
  // Notes appear only for accepted input; a refusal lists its problems alone.
  listNotes(notes, noteCount, io);
  return kExitOk;
}

// The second reading, of the copy: every card appended with its key and
// stamps.
int appendCards(Table& table, const CardColumns& columns, const InputSpool& spool, size_t cards,
                std::string key, ToolIo& io) {
  std::ifstream in(spool.path(), std::ios::binary);
  VcardReader reader(in);
  for (Tag* t = table.nextTag(nullptr); t != nullptr; t = table.nextTag(t)) {
    // A duplicate key then comes back from the append as kUniqueRefused, which the message below
    // names.
    if (t->unique()) t->setUniqueMode(kUniqueRefused);
  }
  // Taken once, so all cards of one import carry the same date even when it runs past midnight.
  const std::string today = todayDate();
  Vcard card;
  CardValues values;
  std::vector<std::string> problems, notes;
  size_t appended = 0;
  int got = 0;
  while ((got = reader.next(&card)) > 0) {
    // The first reading listed these; here they are only dropped.
    problems.clear();
    notes.clear();
    int rc = vcardToCard(card, columns, &values, &problems, &notes) ? kEngineOk : kErrRead;
    if (rc == kEngineOk) rc = table.appendStart();
    if (rc == kEngineOk) {
      // key holds the last key given. An empty table starts at kFirstRecordKey; after "00000009"
      // comes "0000000A".
      key = key.empty() ? std::string(kFirstRecordKey) : NextRecordKey(key);
      columns.key->assign(key);
      columns.created->assign(today);
      columns.updated->assign(today);
      for (const auto& [field, stored] : values.fields) field->assign(stored);
      rc = table.append();
    }
    if (rc != kEngineOk) {
      io.err << kImport << "line " << card.line << ": the card could not be appended"
             << (rc == kUniqueRefused ? " (a unique key exists)" : "") << "; "
             << counted(appended, "card") << " before it " << wasOrWere(appended)
             << " appended\n";
      return kExitFailure;
    }
    ++appended;
  }
  // A copy that ends early looks like a normal end to the reader, so the count is compared with
  // that of the first reading.
  if (got < 0 || appended != cards) {
    io.err << kImport << "the copy of the input could not be read again; "
           << counted(appended, "card") << " " << wasOrWere(appended) << " appended\n";
    return kExitFailure;
  }
  if (table.flush() != kEngineOk) return kExitFailure;
  io.out << "appended " << counted(appended, "card") << " to " << table.path() << "\n";
  return kExitOk;
}

}  // namespace

int exportVcards(TableSession& session, TableExpression* query, ToolIo& io) {
  Table& table = session.table();
  CardColumns columns;
  if (std::string why = findCardColumns(table, false, &columns); !why.empty()) {
    io.err << "dbftool export: " << session.displayPath(table.path())
           << " is not a card table: " << why << "\n";
    return kExitFailure;
  }
  std::string buffer;
  const int rc = walkRecords(table, [&]() -> int {
    // Deleted records are left out before the query runs, so a query cannot fail on one.
    if (table.deleted()) return kEngineOk;
    if (query != nullptr) {
      bool keep = false;
      if (int e = query->evaluateLogical(&keep)) return e;
      if (!keep) return kEngineOk;
    }
    buffer += cardToVcard(columns);
    // Cards are collected into blocks of about 64 KB, so memory does not grow with the table.
    if (buffer.size() >= 65536) {
      io.out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
      buffer.clear();
      if (!io.out) return kErrWrite;
    }
    return kEngineOk;
  });
  // Writes the last partial block, also after a failed walk, so that the cards before the failing
  // record still come out.
  io.out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
  if (rc != kEngineOk) {
    if (rc != kErrWrite) io.err << "dbftool export: stopped at record " << table.recordNumber() << "\n";
    return kExitFailure;
  }
  return session.close();
}

int importVcards(const ParsedArgs& args, ToolIo& io) {
  TableSession session(io);
  if (int rc = session.open(args.positional[0], TableSession::Access::kWrite)) return rc;
  Table& table = session.table();
  CardColumns columns;
  // true also demands the key and stamp fields that an import fills in; export passes false and
  // does without them.
  if (std::string why = findCardColumns(table, true, &columns); !why.empty()) {
    io.err << kImport << session.displayPath(table.path()) << " is not a card table: " << why
           << "; nothing was written\n";
    return kExitFailure;
  }
  std::string key;
  if (greatestKey(table, *columns.key, &key) != kEngineOk) return kExitFailure;
  if (!key.empty() && !IsRecordKey(key)) {
    io.err << kImport << "the greatest KEYTHIS of the table, \"" << key
           << "\", is not a record key, so no key can follow it; nothing was written\n";
    return kExitFailure;
  }
  ImportWorkspace workspace;
  if (int rc = workspace.open(io)) return rc;
  InputSpool& spool = workspace.spool();
  size_t cards = 0;
  if (int rc = checkCards(columns, spool, io, &cards)) return rc;
  // Value of the first key to be given; the last is next + cards - 1 and must stay below
  // kKeyValues. After "ZZZZZZZY" one card still fits, two are refused.
  const uint64_t next = key.empty() ? 0 : keyValue(key) + 1;
  if (next + cards > kKeyValues) {
    io.err << kImport << "the table's record keys would run out after \"" << key
           << "\"; nothing was written\n";
    return kExitFailure;
  }
  if (int rc = appendCards(table, columns, spool, cards, key, io)) return rc;
  return session.close();
}

}  // namespace quillon
