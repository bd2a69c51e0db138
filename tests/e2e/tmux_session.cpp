/*
 * Runs a program in a pane of a private tmux server and controls it by spawning one tmux client
 * for each command. Everything goes through tmux(), which builds the arguments and environment,
 * runs the client to its end and returns its status and output. start has to come before the other
 * calls, as it creates the session they address through kTarget. The waits poll the captured
 * screen, a tmux format or the program's entries under /proc until a condition holds or a deadline
 * passes. The destructor stops the server, then turns the sanitizer reports into test failures.
 */
#include "tmux_session.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace quillon::e2e {

namespace {

constexpr milliseconds kPollInterval(20);
// One fixed session name is enough, since each TmuxSession has a server of its own.
const char* const kTarget = "e2e";

// The process id keeps apart test programs running side by side, the counter the sessions within
// one of them.
std::string uniqueSocketName() {
  static std::atomic<int> counter{0};
  return "quillon-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

// tmux's names for the keys the scenarios use.
std::string tmuxKeyName(std::string_view name) {
  struct Name {
    std::string_view ours;
    const char* tmux;
  };
  static constexpr Name names[] = {
      {"Esc", "Escape"}, {"Insert", "IC"}, {"Delete", "DC"}, {"PgUp", "PPage"},
      {"PgDn", "NPage"}, {"Backspace", "BSpace"}, {"Enter", "Enter"}, {"Tab", "Tab"},
      {"BTab", "BTab"}, {"Up", "Up"}, {"Down", "Down"}, {"Left", "Left"}, {"Right", "Right"},
      {"Home", "Home"}, {"End", "End"}, {"Space", "Space"},
  };
  for (const Name& n : names) {
    if (n.ours == name) return n.tmux;
  }
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F' && name[1] >= '1' && name[1] <= '9') {
    return std::string(name);
  }
  if (name.size() == 5 && name.substr(0, 4) == "Alt-") {
    // Lower case matters: Alt-X becomes M-x, which arrives as ESC x, while M-X would arrive as ESC
    // X.
    return std::string("M-") + static_cast<char>(std::tolower(static_cast<unsigned char>(name[4])));
  }
  if (name.size() == 6 && name.substr(0, 5) == "Ctrl-") {
    return std::string("C-") + static_cast<char>(std::tolower(static_cast<unsigned char>(name[5])));
  }
  // tmux's own modified names pass through: C-Up, M-1, S-F3.
  if (name.size() > 2 && (name[0] == 'C' || name[0] == 'M' || name[0] == 'S') && name[1] == '-') {
    return std::string(name);
  }
  // Empty tells sendKeys that this is no key name, and it types the string instead.
  return {};
}

}  // namespace

TmuxSession::TmuxSession(TmuxOptions options)
    : options_(std::move(options)), socket_(uniqueSocketName()) {
  std::string pattern = "/tmp/quillon-e2e-sanitizer-XXXXXX";
  // mkdtemp fills in the X's in place. If it fails, sanitizerLogs_ stays empty, and both the
  // log_path options and the search for reports are skipped.
  if (::mkdtemp(pattern.data()) != nullptr) sanitizerLogs_ = pattern;
}

TmuxSession::~TmuxSession() {
  // Comes first, because reportSanitizerLogs removes the directory the program's reports are
  // written to.
  tmux({"kill-server"});
  // The server leaves its socket behind: $TMUX_TMPDIR (or /tmp)/tmux-UID/NAME.
  const char* dir = std::getenv("TMUX_TMPDIR");
  const std::string base = dir != nullptr && *dir != '\0' ? dir : "/tmp";
  ::unlink((base + "/tmux-" + std::to_string(::getuid()) + "/" + socket_).c_str());
  reportSanitizerLogs();
}

void TmuxSession::reportSanitizerLogs() {
  if (sanitizerLogs_.empty()) return;
  // With an error_code, a directory that cannot be opened gives an empty loop instead of an
  // exception, which would end the test program when thrown out of the destructor.
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(sanitizerLogs_, ignored)) {
    std::ifstream in(entry.path());
    std::stringstream report;
    report << in.rdbuf();
    // Not fatal, so the loop goes on and each report file gets its own failure.
    ADD_FAILURE() << "sanitizer report " << entry.path().filename().string() << ":\n"
                  << report.str();
  }
  std::filesystem::remove_all(sanitizerLogs_, ignored);
}

TmuxSession::Result TmuxSession::tmux(std::vector<std::string> args) {
  // -L selects this session's server; -f /dev/null keeps the user's tmux configuration from
  // changing keys or layout.
  args.insert(args.begin(), {QUILLON_TMUX, "-L", socket_, "-f", "/dev/null"});
  std::vector<char*> argv;
  // argv points into the strings of args, so args must not change from here until the spawn.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  // The server takes its environment from the first command, and hands it
  // to the program: a small, fixed one.
  std::vector<std::string> env = {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
  for (const char* name : {"PATH", "HOME", "USER", "TMPDIR", "TMUX_TMPDIR"}) {
    if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
  }
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
    if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
  }
  for (const std::string& e : options_.environment) {
    // The prefix includes the '=', so HOME= replaces HOME but leaves a longer name that starts
    // with HOME.
    const std::string prefix = e.substr(0, e.find('=') + 1);
    std::erase_if(env, [&](const std::string& old) { return old.starts_with(prefix); });
    env.push_back(e);
  }
  // Reports go to files of the session, whatever else the options say; the
  // libraries' own leaks are left out.
  auto addOption = [&env](const std::string& variable, const std::string& option) {
    const std::string prefix = variable + "=";
    auto it = std::find_if(env.begin(), env.end(),
                           [&](const std::string& e) { return e.starts_with(prefix); });
    if (it == env.end()) it = env.insert(env.end(), prefix);
    // The option is appended because the sanitizers let a later setting win: with
    // ASAN_OPTIONS=detect_leaks=1 the result is ASAN_OPTIONS=detect_leaks=1:log_path=DIR/asan.
    // This has to run after the session's own variables are merged, or they would replace it.
    if (it->size() > prefix.size()) *it += ":";
    *it += option;
  };
  if (!sanitizerLogs_.empty()) {
    addOption("ASAN_OPTIONS", "log_path=" + sanitizerLogs_ + "/asan");
    addOption("UBSAN_OPTIONS", "log_path=" + sanitizerLogs_ + "/ubsan");
  }
  addOption("LSAN_OPTIONS", "print_suppressions=0:suppressions=" QUILLON_SOURCE_DIR
                                "/tests/e2e/lsan.supp");
  std::vector<char*> envp;
  // Taken only now that env is complete: another insertion could move the strings and leave these
  // pointers dangling.
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  int out[2];
  if (::pipe(out) != 0) return {-1, std::strerror(errno)};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // The child carries these out in the order they are added, so the pipe must be copied to stdout
  // and stderr before its own descriptors are closed.
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, out[1], 2);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  pid_t pid = 0;
  // posix_spawn does not search PATH, so QUILLON_TMUX has to be a path. It returns the error
  // number itself, which is why strerror below gets spawned and not errno.
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  Result result{-1, {}};
  if (spawned != 0) {
    ::close(out[0]);
    result.output = std::string("cannot run tmux: ") + std::strerror(spawned);
    return result;
  }
  char buffer[4096];
  // The pipe is emptied before waitpid: a client with more output than the pipe holds would block
  // on writing and never exit. The end of input comes only once the write ends are closed, the
  // parent's copy included.
  for (;;) {
    ssize_t n = ::read(out[0], buffer, sizeof buffer);
    if (n > 0) {
      result.output.append(buffer, static_cast<size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(out[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A client killed by a signal gives -1, as does one that could not be started.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

testing::AssertionResult TmuxSession::start(const std::vector<std::string>& argv) {
  // One call carries all the commands, with each ";" an argument of its own, because a server
  // without sessions exits and would lose its options. They are set before new-session so that the
  // pane starts with them. remain-on-exit keeps the dead pane for waitForExit to ask about, and
  // turning the status line off leaves all the rows to the program.
  std::vector<std::string> args = {
      "start-server", ";",
      "set-option", "-g", "default-terminal", options_.term, ";",
      "set-option", "-g", "remain-on-exit", "on", ";",
      "set-option", "-g", "status", "off", ";",
      // A dead pane's notice scrolls the screen up a line: keep what leaves it.
      "set-option", "-g", "history-limit", "1000", ";",
      "new-session", "-d", "-s", kTarget,
      "-x", std::to_string(options_.columns), "-y", std::to_string(options_.rows)};
  if (!options_.workingDirectory.empty()) {
    args.insert(args.end(), {"-c", options_.workingDirectory});
  }
  // Ends new-session's own options, so that a dash in the program's arguments is not read as one
  // of them.
  args.push_back("--");
  args.insert(args.end(), argv.begin(), argv.end());
  Result r = tmux(args);
  if (r.status != 0) return testing::AssertionFailure() << "tmux new-session failed: " << r.output;
  // The session exists now, but the program may not have drawn anything yet; callers wait for its
  // text.
  return testing::AssertionSuccess();
}

void TmuxSession::sendKeys(std::initializer_list<std::string_view> keys) {
  for (std::string_view k : keys) {
    std::string name = tmuxKeyName(k);
    if (name.empty()) {
      type(k);
    } else {
      tmux({"send-keys", "-t", kTarget, name});
    }
  }
}

void TmuxSession::type(std::string_view text) {
  // -l sends the characters themselves, so "Enter" is five letters and not a key; -- allows text
  // that begins with a dash.
  tmux({"send-keys", "-t", kTarget, "-l", "--", std::string(text)});
}

void TmuxSession::sendBytes(std::string_view bytes) {
  std::vector<std::string> args = {"send-keys", "-t", kTarget, "-H"};
  char hex[4];
  // Unsigned, so that 0xE2 prints as e2; a negative char would be widened to ffffffe2 and cut off
  // by the small buffer.
  for (unsigned char c : bytes) {
    std::snprintf(hex, sizeof hex, "%02x", c);
    args.push_back(hex);
  }
  tmux(args);
}

std::string TmuxSession::capture() { return tmux({"capture-pane", "-p", "-t", kTarget}).output; }

std::string TmuxSession::captureWithHistory() {
  return tmux({"capture-pane", "-p", "-S", "-", "-t", kTarget}).output;
}

std::string TmuxSession::captureWithColors() {
  return tmux({"capture-pane", "-p", "-e", "-t", kTarget}).output;
}

bool TmuxSession::pollScreen(bool withHistory, const std::function<bool(const std::string&)>& done,
                             milliseconds timeout, std::string& screen) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    screen = withHistory ? captureWithHistory() : capture();
    // Checked before the deadline, so the screen is looked at least once even with a timeout of
    // zero.
    if (done(screen)) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

testing::AssertionResult TmuxSession::waitForText(std::string_view text, milliseconds timeout) {
  std::string screen;
  auto found = [&](const std::string& s) { return s.find(text) != std::string::npos; };
  // The history is searched too, since the notice of a dead pane can push the top line off the
  // screen. Text from earlier that has scrolled away therefore counts as found.
  if (pollScreen(true, found, timeout, screen)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "\"" << text << "\" did not appear within "
                                     << timeout.count() << " ms; the screen:\n" << screen;
}

testing::AssertionResult TmuxSession::waitForNoText(std::string_view text, milliseconds timeout) {
  std::string screen;
  auto gone = [&](const std::string& s) { return s.find(text) == std::string::npos; };
  // The visible screen only: a line that has scrolled off would stay in the history and never be
  // gone.
  if (pollScreen(false, gone, timeout, screen)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "\"" << text << "\" still on the screen after "
                                     << timeout.count() << " ms:\n" << screen;
}

int TmuxSession::waitForExit(milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // "1:0:" after exit(0), "1::15" after death by SIGTERM.
    std::string state = query("#{pane_dead}:#{pane_dead_status}:#{pane_dead_signal}");
    const size_t first = state.find(':');
    const size_t second = state.find(':', first + 1);
    if (first != std::string::npos && second != std::string::npos && state.substr(0, first) == "1") {
      // "1:0:" gives status "0" and returns 0; "1::15" gives an empty status and signal "15", and
      // returns 128 + 15 = 143.
      const std::string status = state.substr(first + 1, second - first - 1);
      const std::string signal = state.substr(second + 1);
      if (!status.empty()) return std::stoi(status);
      if (!signal.empty()) return 128 + std::stoi(signal);
      // The terminal closed, but tmux has not collected the status. Debian's
      // tmux (built with libutempter) can miss the SIGCHLD and leave the
      // program a zombie for ever; a SIGCHLD of our own makes it look again.
      const int server = std::atoi(query("#{pid}").c_str());
      // atoi gives 0 when the answer is no number, and kill with 0 would signal the test's own
      // process group.
      if (server > 0) ::kill(server, SIGCHLD);
    }
    if (std::chrono::steady_clock::now() >= deadline) return -1;
    std::this_thread::sleep_for(kPollInterval);
  }
}

std::string TmuxSession::query(std::string_view format) {
  // The line end is removed so that callers can compare the answer or build a /proc path from it.
  // stderr shares the pipe, so a failed query returns tmux's message.
  std::string out = tmux({"display-message", "-p", "-t", kTarget, std::string(format)}).output;
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

uint64_t TmuxSession::bytesRead() {
  std::ifstream io("/proc/" + query("#{pane_pid}") + "/io");
  // The file holds pairs such as "rchar: 5120", read as a name and then its value. The result is 0
  // when the file cannot be opened, for instance after the process is gone.
  for (std::string name; io >> name;) {
    uint64_t value = 0;
    io >> value;
    if (name == "rchar:") return value;
  }
  return 0;
}

// atLeast is a total, not an increase: callers add to an earlier bytesRead. Alt-H and "bank" need
// 6 more, two for ESC h and four letters.
testing::AssertionResult TmuxSession::waitForBytesRead(uint64_t atLeast, milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  uint64_t read = bytesRead();
  while (read < atLeast) {
    if (std::chrono::steady_clock::now() >= deadline) {
      return testing::AssertionFailure() << "the program read " << read << " bytes, not "
                                         << atLeast;
    }
    std::this_thread::sleep_for(milliseconds(10));
    read = bytesRead();
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult TmuxSession::waitUntilIdle(milliseconds timeout) {
  const std::string proc = "/proc/" + query("#{pane_pid}");
  // wchan names the kernel function the process sleeps in; one with "poll" in its name means it is
  // waiting for input and not computing or reading a file.
  const auto waitingForInput = [&proc] {
    std::ifstream wchan(proc + "/wchan");
    std::string where;
    wchan >> where;
    return where.find("poll") != std::string::npos;
  };
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  uint64_t last = bytesRead();
  int quiet = 0;
  while (quiet < 3) {
    if (std::chrono::steady_clock::now() >= deadline) {
      return testing::AssertionFailure() << "the program did not settle waiting for input";
    }
    std::this_thread::sleep_for(milliseconds(20));
    const uint64_t now = bytesRead();
    // Three samples in a row must find it waiting with nothing read since the last one; a single
    // miss starts the count again. With 20 ms between samples, success takes at least 60 ms.
    quiet = now == last && waitingForInput() ? quiet + 1 : 0;
    last = now;
  }
  return testing::AssertionSuccess();
}

void TmuxSession::resize(int columns, int rows) {
  // Does not wait for the program to redraw, so callers follow it with a wait for the text they
  // expect.
  tmux({"resize-window", "-t", kTarget, "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

}  // namespace quillon::e2e
