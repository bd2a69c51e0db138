#pragma once
// Test support: dbftool run in-process on string streams, and fixture
// tables copied into a temporary folder (the fixtures stay untouched).

#include <filesystem>
#include <fstream>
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

}  // namespace quillon::testing
