// Damaged and hostile files: each gives an error code through the hook,
// never a crash, a hang or a write outside the file.
#include <gtest/gtest.h>

#include <functional>

#include "xbase/byte_order.h"
#include "xbase/table_test_support.h"

namespace quillon {
namespace {

using Files = std::map<std::string, std::string>;

// Builds a sound table in memory and returns its files by name as the starting point for each
// case. 300 records matter: an index item takes key length + 8 bytes, so that many cannot share
// one 1024-byte page, and the root gets child pages to damage.
Files healthyFiles() {
  MemoryStorage storage;
  CODE4 env(storage);
  Table* t = testing::makePeople(env, "H.DBF");
  for (int i = 0; i < 300; ++i) {
    t->appendStart();
    // 7919 and 1000 share no factor, so the 300 names are distinct and arrive out of order: N0,
    // N919, N838 and so on.
    t->field("NAME")->assign("N" + std::to_string(i * 7919 % 1000));
    t->field("AMOUNT")->assignDouble(i);
    // Every tenth record, the first included, gets a real memo; the case that damages a memo block
    // number relies on record 1 having one.
    t->field("NOTES")->setMemo(i % 10 == 0 ? std::string(600, 'x') : "");
    t->append();
  }
  env.close(t);
  Files files;
  for (const auto& [name, node] : storage.nodes()) files[name] = node->bytes;
  return files;
}

// Both helpers overwrite bytes in place and never lengthen the string, so the 2 or 4 bytes from at
// must already exist.
void put16(std::string& s, size_t at, uint16_t v) { putU16(reinterpret_cast<uint8_t*>(&s[at]), v); }
void put32(std::string& s, size_t at, uint32_t v) { putU32(reinterpret_cast<uint8_t*>(&s[at]), v); }

// Each case damages its own copy of the files, then opens, walks, seeks and checks the table. It
// passes if a failure was reported, each reported code is negative and no file grew noticeably.
TEST(TableDamage, DamagedFilesGiveErrorCodes) {
  const Files healthy = healthyFiles();
  struct Case {
    const char* what;
    std::function<void(Files&)> damage;
  } cases[] = {
      {"table cut to 10 bytes", [](Files& f) { f["H.DBF"].resize(10); }},
      {"header length below one field", [](Files& f) { put16(f["H.DBF"], 8, 20); }},
      {"header length past the file", [](Files& f) { put16(f["H.DBF"], 8, 60000); }},
      {"record length below the fields", [](Files& f) { put16(f["H.DBF"], 10, 5); }},
      {"count past the file", [](Files& f) { put32(f["H.DBF"], 4, 100000); }},
      {"count near 2^32", [](Files& f) { put32(f["H.DBF"], 4, 0xFFFFFFF0u); }},
      {"not a dBASE version", [](Files& f) { f["H.DBF"][0] = 0x30; }},
      {"dBASE IV memo version", [](Files& f) { f["H.DBF"][0] = static_cast<char>(0x8B); }},
      {"unknown field type", [](Files& f) { f["H.DBF"][32 + 11] = 'X'; }},
      {"no descriptor terminator", [](Files& f) { f["H.DBF"][32 * 6] = 'Z'; }},
      {"table cut mid-record", [](Files& f) { f["H.DBF"].resize(f["H.DBF"].size() - 100); }},
      {"memo file missing", [](Files& f) { f.erase("H.DBT"); }},
      {"index file missing", [](Files& f) { f.erase("PAMOUNT.NTX"); }},
      {"group names a path", [](Files& f) { f["H.CGP"] = "PNAME\r\n../x/PAMOUNT\r\n"; }},
      {"index signature", [](Files& f) { put16(f["PNAME.NTX"], 0, 0x55); }},
      {"key length zero", [](Files& f) { put16(f["PNAME.NTX"], 14, 0); }},
      {"key length too long", [](Files& f) { put16(f["PNAME.NTX"], 14, 400); put16(f["PNAME.NTX"], 12, 408); }},
      {"item length not key + 8", [](Files& f) { put16(f["PNAME.NTX"], 12, 30); }},
      {"keys per page beyond a page", [](Files& f) { put16(f["PNAME.NTX"], 18, 200); }},
      {"root outside the file", [](Files& f) { put32(f["PNAME.NTX"], 4, 1u << 30); }},
      {"root not on a page", [](Files& f) { put32(f["PNAME.NTX"], 4, 1500); }},
      {"index cut to its header", [](Files& f) { f["PNAME.NTX"].resize(1024); }},
      {"key expression names no field", [](Files& f) { f["PNAME.NTX"].replace(22, 4, "NAMX"); }},
      {"key expression empty", [](Files& f) { f["PNAME.NTX"][22] = 0; }},
      {"page count above max",
       [](Files& f) { std::string& n = f["PNAME.NTX"]; put16(n, getU32(reinterpret_cast<uint8_t*>(&n[4])), 999); }},
      {"item offset outside the page",
       [](Files& f) { std::string& n = f["PNAME.NTX"]; put16(n, getU32(reinterpret_cast<uint8_t*>(&n[4])) + 2, 1020); }},
      {"child page outside the file",
       [](Files& f) {
         std::string& n = f["PNAME.NTX"];
         uint32_t root = getU32(reinterpret_cast<uint8_t*>(&n[4]));
         // A page starts with its key count, followed at byte 2 by the item offsets, so this reads
         // where the root's first item lies. The item opens with its child page number, which is
         // what gets overwritten.
         uint16_t off = getU16(reinterpret_cast<uint8_t*>(&n[root + 2]));
         put32(n, root + off, 1u << 28);
       }},
      {"page tree loop",
       [](Files& f) {
         std::string& n = f["PNAME.NTX"];
         uint32_t root = getU32(reinterpret_cast<uint8_t*>(&n[4]));
         uint16_t off = getU16(reinterpret_cast<uint8_t*>(&n[root + 2]));
         // The first child of the root is now the root itself, so a descent to the lowest key
         // would circle unless the reader notices.
         put32(n, root + off, root);
       }},
      {"record number beyond the table",
       [](Files& f) {
         std::string& n = f["PAMOUNT.NTX"];
         // 1024 is the first page after the header and 1026 its first item offset. Adding 4 steps
         // over the child page to the record number; 77777 is far above the 300 records.
         put32(n, 1024 + getU16(reinterpret_cast<uint8_t*>(&n[1026])) + 4, 77777);
       }},
      {"memo block past the memo file",
       [](Files& f) {
         std::string& d = f["H.DBF"];
         size_t header = getU16(reinterpret_cast<uint8_t*>(&d[8]));
         // Skips the deletion flag and fields of 10, 9, 8 and 1 bytes, 29 in all, to reach the
         // memo field of record 1. The new text is also 10 characters, so the record keeps its
         // length.
         d.replace(header + 1 + 10 + 9 + 8 + 1, 10, "   9999999");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Files files = healthy;
    c.damage(files);
    MemoryStorage storage;
    for (const auto& [name, bytes] : files) storage.write(name, bytes);
    testing::HookRecorder hook;
    // Keeps the lowest code seen; it stays 0 when no call returned a negative one.
    int worst = 0;
    {
      CODE4 env(storage);
      Table* t = env.open("H.DBF");
      if (t != nullptr) {
        std::string problem;
        for (Tag* tag = t->nextTag(nullptr); tag != nullptr; tag = t->nextTag(tag)) {
          t->select(tag);
          int rc = t->top();
          // The limit of 1000 steps, over three times the record count, ends the walk even if a
          // damaged index keeps handing out records.
          for (int n = 0; rc == kEngineOk && n < 1000; ++n) {
            std::string memo;
            // The memo's result is dropped here; the pass in record order below is the one that
            // counts it.
            t->field("NOTES")->memo(&memo);
            rc = t->skip();
          }
          worst = std::min(worst, rc);
          rc = t->seek("N5");
          worst = std::min(worst, rc);
        }
        // With no tag selected the walk does not depend on an index, so records and memos are
        // reached even when every tag is damaged.
        t->select(nullptr);
        for (int rc = t->top(); rc == kEngineOk; rc = t->skip()) {
          std::string memo;
          worst = std::min(worst, t->field("NOTES")->memo(&memo));
        }
        int rc = t->check(&problem);
        worst = std::min(worst, rc);
      }
    }
    EXPECT_TRUE(!hook.calls.empty() || worst < 0) << "no error was reported";
    for (const auto& call : hook.calls) EXPECT_LT(call.code, 0);
    // Nothing grew beyond the files as they were.
    for (const auto& [name, node] : storage.nodes()) {
      // Sizes are compared with the damaged copy, not the healthy one: an index cut to 1024 bytes
      // may reach 5120. Files that were not in the copy are passed over.
      auto it = files.find(name);
      if (it != files.end()) {
        EXPECT_LE(node->bytes.size(), it->second.size() + 4096) << name;
      }
    }
  }
}

}  // namespace
}  // namespace quillon
