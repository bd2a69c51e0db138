#pragma once
// The key echo test program in a tmux session, with a scratch directory for
// its marker file.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "tmux_session.h"

namespace quillon::e2e {

class KeyEchoTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/quillon-e2e-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    tmux_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  std::string marker() const { return (dir_ / "marker.txt").string(); }
  std::string markerText() const {
    std::ifstream in(marker());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Starts the program directly in the pane and waits for its box.
  TmuxSession& startKeyEcho(TmuxOptions options = {}) {
    tmux_ = std::make_unique<TmuxSession>(std::move(options));
    EXPECT_TRUE(tmux_->start({E2E_KEYECHO, marker()}));
    EXPECT_TRUE(tmux_->waitForText("Ctrl-Q ends"));
    return *tmux_;
  }

  // Starts a shell in the pane, in the scratch directory, with the prompt "prompt> ".
  TmuxSession& startShell() {
    TmuxOptions options;
    options.workingDirectory = dir_.string();
    // Fatal signals reach the program's own handlers, also in a sanitizer
    // build.
    options.environment = {"ASAN_OPTIONS=handle_segv=0:handle_sigbus=0:handle_sigfpe=0"};
    tmux_ = std::make_unique<TmuxSession>(std::move(options));
    EXPECT_TRUE(tmux_->start({"/bin/sh"}));
    tmux_->type("PS1='prompt> '");
    tmux_->sendKeys({"Enter"});
    EXPECT_TRUE(tmux_->waitForText("prompt> "));
    return *tmux_;
  }

  // The program's process id, from its screen.
  int programPid() {
    std::smatch m;
    std::string screen = tmux_->capture();
    if (!std::regex_search(screen, m, std::regex("pid ([0-9]+)"))) return -1;
    return std::stoi(m[1]);
  }

  std::filesystem::path dir_;
  std::unique_ptr<TmuxSession> tmux_;
};

}  // namespace quillon::e2e
