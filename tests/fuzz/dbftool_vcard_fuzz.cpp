// Reads arbitrary bytes as vCards and turns each card into the values of a
// card table (in memory). Besides not crashing: every value found fits its
// field exactly, and escaping a value and undoing it gives it back.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "dbftool/card_vcard.h"
#include "dbftool/vcard.h"
#include "xbase/code4.h"
#include "xbase/field.h"
#include "xbase/memory_storage.h"
#include "xbase/table.h"
#include "xbase/table_definition.h"

namespace {

// Feeds the fuzzer's bytes to a vCard reader and converts each card against the columns of one
// table, built on the first call and kept for later ones. The table serves for its column lookup
// and field lengths: no record is appended here, and the converted values sit in a local object
// that is checked and dropped.
struct CardTable {
  CardTable() : env(storage) {
    quillon::Field4info fields(env);
    for (const auto& [name, type, length] : std::vector<std::tuple<const char*, char, int>>{
             {"KEYTHIS", 'C', 8},  {"DATECRT", 'D', 8}, {"DATEUPDT", 'D', 8}, {"COMPANY", 'C', 30},
             {"CONTACT", 'C', 25}, {"PHONE1", 'C', 15}, {"PHONE2", 'C', 15},  {"STREET", 'C', 30},
             {"CITY", 'C', 20},    {"STATE", 'C', 2},   {"ZIPCODE", 'C', 9},  {"NOTES", 'C', 60},
             {"CRDFILE", 'C', 8}}) {
      fields.add(name, type, length, 0);
    }
    table = env.create("CARD2.DBF", fields);
    if (table == nullptr || !quillon::findCardColumns(*table, true, &columns).empty()) std::abort();
  }
  // Declared before env because members are built in declaration order and env's constructor takes
  // this storage.
  quillon::MemoryStorage storage;
  quillon::CODE4 env;
  quillon::Table* table = nullptr;
  quillon::CardColumns columns;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CardTable* cards = new CardTable();
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::istringstream in(input);
  quillon::VcardReader reader(in);
  quillon::Vcard card;
  // Takes at most 64 cards from one input; a zero or negative result from next ends the loop
  // sooner.
  for (int n = 0; n < 64 && reader.next(&card) > 0; ++n) {
    quillon::CardValues values;
    std::vector<std::string> problems, notes;
    const bool ok = quillon::vcardToCard(card, cards->columns, &values, &problems, &notes);
    // Success and an empty problem list must go together; notes do not count.
    if (ok != problems.empty()) std::abort();
    for (const auto& [field, stored] : values.fields) {
      if (stored.size() != static_cast<size_t>(field->length())) std::abort();
    }
    for (const quillon::VcardProperty& p : card.properties) {
      const std::string text = quillon::vcardUnescape(p.value);
      // Compares with the unescaped text, not p.value, since two spellings can mean the same: \n
      // and \N are both a line break. Texts holding a carriage return are exempt.
      if (text.find('\r') == std::string::npos &&
          quillon::vcardUnescape(quillon::vcardEscape(text)) != text) {
        std::abort();
      }
    }
  }
  return 0;
}
