// Fuzzed bytes as a table with its memo file and one index: open, walk in
// record and tag order, read every field and memo, seek, check, write a
// record and close. Nothing may crash, hang or trip a sanitizer.
//
// Input: u32 length of the table bytes, u32 length of the memo bytes, the
// table, the memo, and the rest as the index file (lengths are clipped to
// what is there).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "xbase/code4.h"
#include "xbase/memory_storage.h"
#include "xbase/table.h"

using namespace quillon;

namespace {

uint32_t take32(const uint8_t*& p, size_t& n) {
  if (n < 4) return 0;
  uint32_t v;
  std::memcpy(&v, p, 4);
  p += 4;
  n -= 4;
  return v;
}

std::string takeBytes(const uint8_t*& p, size_t& n, uint32_t want) {
  size_t k = std::min<size_t>(want, n);
  std::string s(reinterpret_cast<const char*>(p), k);
  p += k;
  n -= k;
  return s;
}

void readAll(Table* t) {
  std::string memo;
  for (int i = 1; i <= t->fieldCount(); ++i) {
    Field* f = t->field(i);
    (void)f->text();
    (void)f->value();
    f->memo(&memo);
  }
}

void walk(Table* t) {
  int steps = 0;
  for (int rc = t->top(); rc == kEngineOk && steps < 5000; rc = t->skip(), ++steps) readAll(t);
  steps = 0;
  for (int rc = t->bottom(); rc == kEngineOk && steps < 5000; rc = t->skip(-1), ++steps) readAll(t);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint8_t* p = data;
  size_t n = size;
  uint32_t dbfLength = take32(p, n);
  uint32_t memoLength = take32(p, n);
  MemoryStorage storage;
  storage.write("F.DBF", takeBytes(p, n, dbfLength));
  storage.write("F.DBT", takeBytes(p, n, memoLength));
  storage.write("T.NTX", takeBytes(p, n, static_cast<uint32_t>(n)));
  storage.write("F.CGP", "T\r\n");
  storage.setWriteBudget(1 << 20);
  setErrorHook(nullptr);
  CODE4 env(storage);
  Table* t = env.open("F.DBF");
  if (t == nullptr) {
    env.setAutoOpen(false);
    t = env.open("F.DBF");
    if (t == nullptr) return 0;
    t->openIndex("T.NTX");
  }
  walk(t);
  for (Tag* tag = t->nextTag(nullptr); tag != nullptr; tag = t->nextTag(tag)) {
    t->select(tag);
    walk(t);
    for (const char* key : {"", "A", "0", "19700101", "-5", "zzzzzzzz"}) t->seek(key);
  }
  std::string problem;
  t->check(&problem);
  // Writing into what was read.
  if (t->appendBlank() == kEngineOk && t->fieldCount() > 0) {
    t->field(1)->assign("FUZZ");
    t->deleteRecord();
    t->flush();
  }
  t->select(nullptr);
  if (t->recordCount() < 2000) t->pack();
  env.close(t);
  return 0;
}
