#pragma once
// A fresh home for quillon scenarios: a temporary directory with its own
// HOME and XDG directories, and quillon started in tmux through the README's
// run command (or directly) the way a user starts it.

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tmux_session.h"

namespace quillon::e2e {

namespace fs = std::filesystem;

// From the build, not __FILE__: a compiler cache may make that relative.
inline const fs::path kSourceDir = QUILLON_SOURCE_DIR;
inline const fs::path kRunScript = kSourceDir / "scripts" / "run.sh";

inline std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The lines of a captured screen.
inline std::vector<std::string> screenLines(const std::string& screen) {
  std::vector<std::string> out;
  std::istringstream in(screen);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// The lines of printed text, each ended by CR LF (what follows the last
// CR LF, a form feed say, is no line).
inline std::vector<std::string> printedLines(const std::string& printed) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t at; (at = printed.find("\r\n", start)) != std::string::npos; start = at + 2) {
    out.push_back(printed.substr(start, at - start));
  }
  return out;
}

// The row (from 0) of the first line holding text, -1 when none does.
inline int rowOf(const std::string& screen, const std::string& text) {
  const std::vector<std::string> all = screenLines(screen);
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].find(text) != std::string::npos) return static_cast<int>(i);
  }
  return -1;
}

struct ToolRun {
  int status;
  std::string output;
};

// A program with its arguments (no shell), reading input (a file; none
// when empty): its exit status and output.
inline ToolRun runProgram(const std::string& program, const std::vector<std::string>& args,
                          const fs::path& input = {}) {
  std::string command = "'" + program + "'";
  for (const std::string& a : args) command += " '" + a + "'";
  if (!input.empty()) command += " < '" + input.string() + "'";
  command += " 2>&1";
  ToolRun run{-1, ""};
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

inline ToolRun dbftool(const std::vector<std::string>& args, const fs::path& input = {}) {
  return runProgram(E2E_DBFTOOL, args, input);
}

class QuillonHomeTest : public testing::Test {
 protected:
  // prefix: the start of the temporary directory's path.
  explicit QuillonHomeTest(std::string prefix = "/tmp/quillon-e2e-")
      : prefix_(std::move(prefix)) {}

  void SetUp() override {
    std::string pattern = prefix_ + "XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "home");
  }
  void TearDown() override {
    tmux_.reset();
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  fs::path configDir() const { return root_ / "config" / "quillon"; }
  fs::path dataDir() const { return root_ / "data" / "quillon"; }
  fs::path profilePath() const { return configDir() / "QUILLON.INI"; }

  // Starts argv (the run script when empty) in tmux with this home; the run
  // script runs the quillon built with the tests instead of building one.
  // options: the terminal (size, TERM), variables of its own and the
  // working directory (the temporary directory when not given).
  TmuxSession& start(const std::vector<std::string>& argv = {}, TmuxOptions options = {}) {
    options.environment.insert(options.environment.end(),
                               {"HOME=" + (root_ / "home").string(),
                                "XDG_CONFIG_HOME=" + (root_ / "config").string(),
                                "XDG_DATA_HOME=" + (root_ / "data").string(),
                                std::string("QUILLON_PROGRAM=") + E2E_QUILLON});
    options.environment.insert(options.environment.end(), environment_.begin(),
                               environment_.end());
    if (options.workingDirectory.empty()) options.workingDirectory = root_.string();
    tmux_ = std::make_unique<TmuxSession>(std::move(options));
    EXPECT_TRUE(tmux_->start(argv.empty() ? std::vector<std::string>{kRunScript.string()} : argv));
    return *tmux_;
  }

  fs::path root_;
  // Added to the program's environment by start(): "NAME=value".
  std::vector<std::string> environment_;
  std::unique_ptr<TmuxSession> tmux_;

 private:
  std::string prefix_;
};

}  // namespace quillon::e2e
