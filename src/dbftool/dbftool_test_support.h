#pragma once
// Test support: dbftool run in-process on string streams, fixture tables
// copied into a temporary folder (the fixtures stay untouched), and index
// files changed byte by byte to damage them.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "dbftool/dbftool.h"

namespace quillon::testing {

struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

inline ToolRun runTool(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  ToolIo io{in, out, err};
  ToolRun run;
  run.status = runDbftool(args, io);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// Copies every file of the fixture folder `name` (types, deep, layouts)
// into `directory`.
inline void copyFixture(const std::string& name, const std::string& directory) {
  namespace fs = std::filesystem;
  for (const auto& entry : fs::directory_iterator(fs::path(QUILLON_FIXTURE_DIR) / name)) {
    if (entry.is_regular_file()) {
      fs::copy_file(entry.path(), fs::path(directory) / entry.path().filename(),
                    fs::copy_options::overwrite_existing);
    }
  }
}

inline bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

inline std::string readBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Little-endian numbers in a file's bytes.
inline uint16_t u16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}
inline uint32_t u32(const std::string& b, size_t at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
         static_cast<uint8_t>(b[at + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
inline void put16(std::string* b, size_t at, uint16_t v) {
  (*b)[at] = static_cast<char>(v & 0xFF);
  (*b)[at + 1] = static_cast<char>(v >> 8);
}
inline void put32(std::string* b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) (*b)[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// An index file opened for surgery: the root page and its items.
struct Ntx {
  std::string bytes;
  uint32_t root() const { return u32(bytes, 4); }
  uint16_t keyLength() const { return u16(bytes, 14); }
  // Byte offset of item i of the page at `page`.
  size_t item(uint32_t page, int i) const { return page + u16(bytes, page + 2 + 2 * i); }
};

// Reads the index file, lets `change` work on its bytes and writes them back.
inline void editIndex(const std::string& file, const std::function<void(Ntx&)>& change) {
  Ntx ntx{readBytes(file)};
  change(ntx);
  writeBytes(file, ntx.bytes);
}

}  // namespace quillon::testing
