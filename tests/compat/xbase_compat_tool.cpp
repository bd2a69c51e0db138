// The engine's side of the compatibility tests.
//
//   xbase_compat_tool write DIR   writes COMPAT.DBF with its memo, group and
//                                 index files through the engine, plus what
//                                 they must hold, from the values it stored:
//                                 COMPAT.tsv (records) and <TAG>.order (each
//                                 tag's keys in index order)
//   xbase_compat_tool dump FILE   prints a table as the engine reads it, in
//                                 the same TSV form
//
// TSV: deleted flag (0/1), then every field; bytes outside 0x20..0x7E and
// the backslash as \xNN. Character fields without trailing blanks; numbers
// as stored, trimmed; dates CCYYMMDD or empty; logicals T or F; memos their
// text.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "xbase/code4.h"
#include "xbase/table.h"
#include "xbase/table_definition.h"

namespace quillon {
namespace {

std::string escape(std::string_view s) {
  std::string out;
  for (unsigned char c : s) {
    if (c < 0x20 || c > 0x7E || c == '\\') {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

std::string trim(std::string_view s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return "";
  size_t b = s.find_last_not_of(' ');
  return std::string(s.substr(a, b - a + 1));
}

// Character fields lose trailing blanks only, as every reader gives them.
std::string trimRight(std::string_view s) {
  size_t b = s.find_last_not_of(' ');
  return b == std::string_view::npos ? "" : std::string(s.substr(0, b + 1));
}

struct Row {
  std::string name;   // C12
  std::string amount; // N10.2 text
  std::string qty;    // N5
  std::string born;   // D
  bool active;
  std::string notes;
  bool deleted = false;
};

std::string fixed(double v, int width, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, v);
  return buf;
}

Row makeRow(int i) {
  Row r;
  static const char* words[] = {"Smith", "brown", "AB", "m\x81ller", "Zed", " lead", "O'Neil", "abc"};
  r.name = std::string(words[i % 8]) + std::to_string((i * 7919) % 1000);
  r.amount = fixed(((i * 7919) % 200000 - 100000) / 100.0, 10, 2);
  r.qty = fixed((i * 31) % 19999 - 9999, 5, 0);
  r.born = i % 11 == 0 ? "" : std::to_string(1900 + i % 150) + (i % 12 < 9 ? "0" : "") +
                                   std::to_string(i % 12 + 1) + (i % 28 < 9 ? "0" : "") +
                                   std::to_string(i % 28 + 1);
  r.active = i % 3 == 0;
  static const size_t lengths[] = {0, 5, 510, 511, 512, 1024, 1500};
  size_t n = lengths[i % 7];
  for (size_t k = 0; k < n; ++k) r.notes.push_back(static_cast<char>(k % 70 == 69 ? '\n' : 'a' + (i + k) % 26));
  return r;
}

void store(Table* t, const Row& r) {
  t->field("NAME")->assign(r.name);
  t->field("AMOUNT")->assign(r.amount);
  t->field("QTY")->assign(r.qty);
  t->field("BORN")->assign(r.born);
  t->field("ACTIVE")->assign(r.active ? "T" : "F");
  t->field("NOTES")->setMemo(r.notes);
}

std::string rowLine(const Row& r) {
  return std::string(r.deleted ? "1" : "0") + "\t" + escape(trimRight(r.name)) + "\t" + trim(r.amount) +
         "\t" + trim(r.qty) + "\t" + r.born + "\t" + (r.active ? "T" : "F") + "\t" + escape(r.notes);
}

int write(const std::string& dir) {
  CODE4 env;
  env.setSafety(false);
  Field4info fields(env);
  fields.add("NAME", 'C', 12, 0);
  fields.add("AMOUNT", 'N', 10, 2);
  fields.add("QTY", 'N', 5, 0);
  fields.add("BORN", 'D', 8, 0);
  fields.add("ACTIVE", 'L', 1, 0);
  fields.add("NOTES", 'M', 10, 0);
  Tag4info tags(env);
  tags.add("CNAME", "NAME");
  tags.add("CAMOUNT", "AMOUNT");
  tags.add("CQTY", "QTY", "", 0, true);
  tags.add("CBORN", "BORN");
  Table* t = env.create(dir + "/COMPAT.DBF", fields, &tags);
  if (t == nullptr) return 1;
  std::vector<Row> rows;
  const int count = 2500;  // three-level trees
  for (int i = 0; i < count; ++i) {
    rows.push_back(makeRow(i));
    if (t->appendStart() != kEngineOk) return 1;
    store(t, rows.back());
    if (t->append() != kEngineOk) return 1;
  }
  // Changes move keys through the trees; some rows are marked deleted.
  for (int i = 0; i < count; i += 7) {
    rows[i] = makeRow(i * 13 + 5);
    if (t->go(i + 1) != kEngineOk) return 1;
    store(t, rows[i]);
  }
  for (int i = 3; i < count; i += 10) {
    rows[i].deleted = true;
    if (t->go(i + 1) != kEngineOk) return 1;
    t->deleteRecord();
  }
  if (env.close(t) != kEngineOk) return 1;

  std::ofstream tsv(dir + "/COMPAT.tsv", std::ios::binary);
  for (const Row& r : rows) tsv << rowLine(r) << "\n";
  // Each tag's order from the stored values: by key, equal keys by record.
  auto order = [&](const char* name, auto key, bool descending) {
    std::vector<int> recs(rows.size());
    for (size_t i = 0; i < recs.size(); ++i) recs[i] = static_cast<int>(i);
    std::stable_sort(recs.begin(), recs.end(), [&](int a, int b) { return key(rows[a]) < key(rows[b]); });
    if (descending) std::reverse(recs.begin(), recs.end());
    std::ofstream out(dir + "/" + name + ".order", std::ios::binary);
    for (int r : recs) out << r + 1 << "\n";
  };
  order("CNAME", [](const Row& r) { return (r.name + std::string(12, ' ')).substr(0, 12); }, false);
  order("CAMOUNT", [](const Row& r) { return std::stod(r.amount); }, false);
  order("CQTY", [](const Row& r) { return std::stod(r.qty); }, true);
  order("CBORN", [](const Row& r) { return r.born.empty() ? std::string(8, ' ') : r.born; }, false);
  return 0;
}

int dump(const std::string& path) {
  CODE4 env;
  env.setAutoOpen(false);
  Table* t = env.open(path);
  if (t == nullptr) return 1;
  for (int rc = t->top(); rc == kEngineOk; rc = t->skip()) {
    std::string line = t->deleted() ? "1" : "0";
    for (int i = 1; i <= t->fieldCount(); ++i) {
      Field* f = t->field(i);
      std::string v;
      switch (f->type()) {
        case 'M':
          if (f->memo(&v) != kEngineOk) return 1;
          v = escape(v);
          break;
        case 'L': v = f->isTrue() ? "T" : "F"; break;
        case 'D': v = trim(f->text()); break;
        case 'N': v = trim(f->text()); break;
        default: v = escape(trimRight(f->text())); break;
      }
      line += "\t" + v;
    }
    std::cout << line << "\n";
  }
  return env.close(t) == kEngineOk ? 0 : 1;
}

}  // namespace
}  // namespace quillon

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "write") return quillon::write(argv[2]);
  if (argc == 3 && std::string(argv[1]) == "dump") return quillon::dump(argv[2]);
  std::cerr << "usage: xbase_compat_tool write DIR | dump FILE\n";
  return 2;
}
