/*
 * Each job comes down to one descriptor, fd_, and for a command also a process, child_; together
 * they decide how the other calls behave. Opening closes the previous job, finds out what the
 * target is and sets these members once it has succeeded. From then on child_ picks the plain file
 * write or the pipe write with its time-out, and tells the close whether there is a process to
 * wait for. The caller encodes text first and passes the result to write(), which changes nothing.
 */
#include "platform/print_stream.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "platform/cp437.h"
#include "platform/dos_path.h"
#include "platform/file.h"
#include "platform/file_system.h"

extern char** environ;

namespace quillon {

namespace {

// Holds SIGPIPE back while it lives; a SIGPIPE raised meanwhile (by a write
// into a pipe nobody reads) is taken away before the mask is restored, so
// the write's EPIPE is all that remains of it.
class SigpipeHold {
 public:
  // Notes whether a SIGPIPE was already waiting before the hold, so that the destructor can leave
  // that one to its owner.
  SigpipeHold() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigprocmask(SIG_BLOCK, &pipe_, &saved_);
    sigset_t pending;
    sigpending(&pending);
    pendingBefore_ = sigismember(&pending, SIGPIPE) == 1;
  }
  ~SigpipeHold() {
    sigset_t pending;
    sigpending(&pending);
    if (!pendingBefore_ && sigismember(&pending, SIGPIPE) == 1) {
      // A zero time-out makes sigtimedwait() fetch the pending signal without waiting, and only an
      // interrupted call is repeated.
      const timespec now{0, 0};
      while (sigtimedwait(&pipe_, nullptr, &now) < 0 && errno == EINTR) {
      }
    }
    // This must come last: unblocking SIGPIPE while it is still pending would deliver it at once.
    sigprocmask(SIG_SETMASK, &saved_, nullptr);
  }
  SigpipeHold(const SigpipeHold&) = delete;
  SigpipeHold& operator=(const SigpipeHold&) = delete;

 private:
  sigset_t pipe_;
  sigset_t saved_;
  bool pendingBefore_ = false;
};

// The spawn settings of a command: its input, /dev/null for its output,
// every signal unblocked and the ones the program handles or ignores back
// to their defaults.
class SpawnSetup {
 public:
  explicit SpawnSetup(int input) {
    posix_spawn_file_actions_init(&actions_);
    posix_spawnattr_init(&attr_);
    // The actions run in the child in the order they are added, so standard output has to be
    // /dev/null before standard error is copied from it. The copy made by dup2 does not carry the
    // close-on-exec flag of the pipe end.
    posix_spawn_file_actions_adddup2(&actions_, input, STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions_, STDOUT_FILENO, STDERR_FILENO);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr_, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int s : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH, SIGCHLD, SIGTSTP,
                  SIGTTIN, SIGTTOU}) {
      sigaddset(&defaults, s);
    }
    posix_spawnattr_setsigdefault(&attr_, &defaults);
    // Without these flags the mask and the default set are ignored, and the command would inherit
    // the program's blocked and ignored signals.
    posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  ~SpawnSetup() {
    posix_spawnattr_destroy(&attr_);
    posix_spawn_file_actions_destroy(&actions_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  const posix_spawn_file_actions_t* actions() const { return &actions_; }
  const posix_spawnattr_t* attr() const { return &attr_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attr_;
};

using Clock = std::chrono::steady_clock;

// Rounds down to whole milliseconds and never goes below 0, so 0.4 ms left already counts as
// expired.
int remainingMs(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

PrintCharset printCharsetFromEnvironment() {
  const char* value = std::getenv("QUILLON_PRINT_CHARSET");
  return value != nullptr && equalsIgnoringCase(value, "cp437") ? PrintCharset::kCp437
                                                                 : PrintCharset::kUtf8;
}

PrintStream::PrintStream() : PrintStream(printCharsetFromEnvironment()) {}

PrintStream::PrintStream(PrintCharset charset) : charset_(charset) {}

PrintStream::~PrintStream() { close(); }

int PrintStream::open(std::string_view destination) {
  // A result of 0 means the name is not a port: "LPT1:" goes to port 1, while "LPT10" is treated
  // as a file name.
  if (const int port = printerPortNumber(destination)) return openTarget(printerTarget(port));
  if (destination.empty()) {
    close();
    return ENOENT;
  }
  // A file on a drive of its own default directory makes that directory
  // when it is first needed, as every new file there does.
  if (int e = ensureDriveDirectory(destination)) {
    close();
    return e;
  }
  PrinterTarget file;
  file.kind = PrinterTarget::Kind::kPath;
  file.path = hostPath(destination);
  return openTarget(file);
}

int PrintStream::openTarget(const PrinterTarget& target) {
  // Closing before anything can fail means that a failed open leaves the stream closed, not still
  // tied to the old job.
  close();
  switch (target.kind) {
    case PrinterTarget::Kind::kPath:
      return openPath(target.path);
    case PrinterTarget::Kind::kCommand:
      return startCommand(target);
    case PrinterTarget::Kind::kNone:
      break;
  }
  return ENXIO;
}

int PrintStream::openPath(const std::string& host) {
  if (host.empty()) return ENOENT;
  if (int e = checkFileFault(FileOp::kCreate, host)) return e;
  // Not blocking on the open: a FIFO without a reader fails (ENXIO) instead
  // of waiting for ever. Writes block again, as a printer device's should.
  int fd;
  do {
    fd = ::open(host.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK,
                0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return errno;
  struct stat st;
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    const int e = S_ISDIR(st.st_mode) ? EISDIR : errno;
    ::close(fd);
    return e;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  // The members are set only after every check has passed, so the early returns leave the stream
  // closed. path_ is kept for the fault hook in writeFile().
  fd_ = fd;
  path_ = host;
  return 0;
}

int PrintStream::startCommand(const PrinterTarget& target) {
  if (target.argv.empty()) return ENXIO;
  // posix_spawn() does no PATH search of its own, so the program is looked up here, and a missing
  // one is reported before a pipe exists.
  const std::string program = findExecutable(target.argv.front());
  if (program.empty()) return ENOENT;
  int fds[2];
  // Close-on-exec keeps the write end out of the command; holding it, the command would never see
  // the end of its own input.
  if (::pipe2(fds, O_CLOEXEC) != 0) return errno;
  std::vector<char*> argv;
  // The pointers refer to the words in target.argv, which must stay unchanged until the spawn
  // returns.
  for (const std::string& word : target.argv) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  int e;
  {
    SpawnSetup setup(fds[0]);
    e = ::posix_spawn(&pid, program.c_str(), setup.actions(), setup.attr(), argv.data(), environ);
  }
  ::close(fds[0]);
  // The parent's read end is gone by now, so a command that quits shows up as EPIPE. posix_spawn()
  // returns its error number and does not report it through errno.
  if (e != 0) {
    ::close(fds[1]);
    return e;
  }
  const int flags = ::fcntl(fds[1], F_GETFL);
  // Only the write end stops blocking, so a full pipe gives EAGAIN and writePipe() can wait with a
  // time-out; the command's input still blocks as usual.
  if (flags >= 0) ::fcntl(fds[1], F_SETFL, flags | O_NONBLOCK);
  fd_ = fds[1];
  child_ = pid;
  path_.clear();
  return 0;
}

void PrintStream::encode(std::string_view cp437, std::string& out) const {
  if (charset_ == PrintCharset::kCp437) {
    out.append(cp437);
    return;
  }
  for (char c : cp437) {
    // Plain char may be signed, which would make 0xC4 negative; the cast keeps it at 196. In UTF-8
    // mode a form feed becomes a glyph here, so page and line controls must go straight to
    // write().
    const auto code = static_cast<uint8_t>(c);
    if (code < 0x80 && code >= 0x20) {
      out.push_back(c);
    } else {
      out.append(cp437Utf8(code));
    }
  }
}

int PrintStream::write(std::string_view bytes) {
  if (fd_ < 0) return EBADF;
  return child_ > 0 ? writePipe(bytes) : writeFile(bytes);
}

int PrintStream::writeFile(std::string_view bytes) {
  size_t allowed = bytes.size();
  int fault = checkFileFault(FileOp::kWrite, path_, &allowed);
  if (allowed > bytes.size()) allowed = bytes.size();
  // If the hook allows 10 of 16 bytes without an error, this counts as a full disk: 10 bytes are
  // written and ENOSPC is returned. An error that leaves the allowance at its full size writes
  // nothing.
  if (fault == 0 && allowed < bytes.size()) fault = ENOSPC;
  if (fault != 0 && allowed == bytes.size()) allowed = 0;
  size_t done = 0;
  while (done < allowed) {
    const ssize_t n = ::write(fd_, bytes.data() + done, allowed - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    done += static_cast<size_t>(n);
  }
  return fault;
}

int PrintStream::writePipe(std::string_view bytes) {
  SigpipeHold hold;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return errno;
    // The pipe is full: wait until the command reads on (or gives up).
    pollfd p{fd_, POLLOUT, 0};
    int ready;
    do {
      // The time-out starts afresh for each wait, so it limits a stall and not the whole job. If
      // the reader goes away, poll() returns and the next write reports EPIPE.
      ready = ::poll(&p, 1, timeoutMs_);
    } while (ready < 0 && errno == EINTR);
    if (ready == 0) {
      // The command is killed but not yet collected; child_ stays set so that close() can do that.
      killChild();
      return ETIMEDOUT;
    }
    if (ready < 0) return errno;
  }
  return 0;
}

void PrintStream::killChild() {
  if (child_ > 0) ::kill(child_, SIGKILL);
}

int PrintStream::reapChild() {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs_);
  int status = 0;
  bool killed = false;
  for (;;) {
    // Looks without blocking about every 5 ms until the deadline. After the kill it may block,
    // since SIGKILL cannot be caught or ignored.
    const pid_t got = ::waitpid(child_, &status, killed ? 0 : WNOHANG);
    if (got == child_) break;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {  // reaped elsewhere: the status is not known
      child_ = -1;
      return 0;
    }
    if (remainingMs(deadline) == 0) {
      killChild();
      killed = true;
      continue;
    }
    ::poll(nullptr, 0, 5);
  }
  child_ = -1;
  if (killed) return ETIMEDOUT;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : EIO;
}

int PrintStream::close() {
  if (fd_ < 0) return 0;
  // The pipe is closed before the wait because that is the command's end of input; a command such
  // as cat would otherwise run until the time-out.
  int result = ::close(fd_) == 0 ? 0 : errno;
  fd_ = -1;
  if (child_ > 0) {
    const int ended = reapChild();
    if (result == 0) result = ended;
  }
  path_.clear();
  return result;
}

}  // namespace quillon
