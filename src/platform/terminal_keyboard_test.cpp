/*
 * Drives TerminalKeyboard over two pipes, so that each test decides which bytes arrive and when.
 * The fixture's callbacks count wakes and closes; a test sends bytes, from a second thread where
 * they should arrive during a wait, then checks the keys and the counts. Such a thread is joined
 * before the test sends more itself. The table at the end checks escapeDelayFrom without a
 * keyboard.
 */
#include "platform/terminal_keyboard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/keys.h"

namespace quillon {
namespace {

using Clock = std::chrono::steady_clock;

long msSince(Clock::time_point start) {
  return static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// A keyboard reading from a pipe the test writes to, with a second pipe as
// its wake descriptor.
class PipeKeyboard : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::pipe(input_), 0);
    ASSERT_EQ(::pipe(wake_), 0);
  }
  void TearDown() override {
    for (int fd : {input_[0], input_[1], wake_[0], wake_[1]}) {
      if (fd >= 0) ::close(fd);
    }
  }

  TerminalKeyboard make(int escapeDelayMs = 25, std::function<bool(int16_t)> accept = {}) {
    TerminalKeyboard::Options o;
    o.accept = std::move(accept);
    o.input = input_[0];
    o.wake = wake_[0];
    o.escapeDelayMs = escapeDelayMs;
    o.onWake = [this] {
      char c;
      // Takes one byte per wake, so wakes_ counts the bytes written and the pipe is empty again
      // afterwards.
      if (::read(wake_[0], &c, 1) == 1) ++wakes_;
    };
    o.onInputClosed = [this] { ++closes_; };
    return TerminalKeyboard(o);
  }

  void send(const std::string& bytes) {
    ASSERT_EQ(::write(input_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void closeInput() {
    ::close(input_[1]);
    // Keeps TearDown from closing the same descriptor number twice.
    input_[1] = -1;
  }

  int input_[2] = {-1, -1};
  int wake_[2] = {-1, -1};
  int wakes_ = 0;
  int closes_ = 0;
};

TEST_F(PipeKeyboard, NoKeyPendingAnswersAtOnce) {
  TerminalKeyboard kb = make(100);
  auto start = Clock::now();
  EXPECT_EQ(kb.readKey(false), key::None);
  // The limit lies well below the escape delay of 100 ms, so waiting that delay by mistake would
  // fail here.
  EXPECT_LT(msSince(start), 50);  // neither blocks nor waits the escape delay
}

TEST_F(PipeKeyboard, SeveralKeysInOneRead) {
  TerminalKeyboard kb = make();
  send("a\x1b[A\r\x7f\x1bOP\x1b[1;5C" "b");
  // The key::None before 'b' answers the sequence ESC [1;5C, which is consumed whole: None does
  // not prove that nothing is pending.
  const int16_t expected[] = {'a', key::Up, key::Enter, key::Backspace, key::F1, key::None, 'b'};
  for (int16_t k : expected) EXPECT_EQ(kb.readKey(false), k);
  EXPECT_EQ(kb.readKey(false), key::None);
}

TEST_F(PipeKeyboard, LoneEscapeAfterTheDelay) {
  TerminalKeyboard kb = make(40);
  send("\x1b");
  auto start = Clock::now();
  EXPECT_EQ(kb.readKey(true), key::Esc);
  long ms = msSince(start);
  // A little under the 40 ms asked for, to allow for rounding.
  EXPECT_GE(ms, 35);
  EXPECT_LT(ms, 400);  // generous: a loaded machine oversleeps
  // The same for a meta byte that might have started a UTF-8 character.
  send("\xe1");
  // 0xE1 is 'a' (0x61) with the top bit set, but also the first byte of a three-byte UTF-8
  // character, so even without wait the delay must pass first.
  EXPECT_EQ(kb.readKey(false), key::AltA);
}

TEST_F(PipeKeyboard, SequenceSplitAcrossReads) {
  TerminalKeyboard kb = make(60);
  send("\x1b");
  std::thread late([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    send("[1");
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    send("5~");
  });
  // The buffer grows from ESC to ESC [1 to ESC [15~. Each part starts a new delay of 60 ms, and
  // the pauses of 10 ms stay well inside it.
  EXPECT_EQ(kb.readKey(true), key::F5);
  late.join();
}

TEST_F(PipeKeyboard, WakeIsHandledWhileWaiting) {
  TerminalKeyboard kb = make();
  std::thread events([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(::write(wake_[1], "w", 1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    send("x");
  });
  // One call covers both events: it handles the wake, goes on waiting and returns the later key.
  EXPECT_EQ(kb.readKey(true), 'x');
  events.join();
  EXPECT_EQ(wakes_, 1);
  // Without wait, a wake is handled and the answer is still "no key".
  ASSERT_EQ(::write(wake_[1], "w", 1), 1);
  EXPECT_EQ(kb.readKey(false), key::None);
  EXPECT_EQ(wakes_, 2);
}

TEST_F(PipeKeyboard, ClosedInputDeliversWhatCameAndThenReports) {
  TerminalKeyboard kb = make();
  send("q\x1b");
  closeInput();
  EXPECT_EQ(kb.readKey(true), 'q');
  // The ESC is still incomplete when the next read finds the end of input, which settles it as Esc
  // without a further wait.
  EXPECT_EQ(kb.readKey(true), key::Esc);
  // The close is already known here, but it is reported only once the buffer is empty.
  EXPECT_EQ(closes_, 0);
  EXPECT_EQ(kb.readKey(true), key::None);
  EXPECT_EQ(closes_, 1);
  EXPECT_EQ(kb.readKey(true), key::None);  // never blocks once the input is gone
}

TEST_F(PipeKeyboard, RefusedKeysAreDroppedAsIfTheyHadNotCome) {
  std::vector<int16_t> asked;
  bool taking = false;
  // Both locals are captured by reference, so setting taking later changes the answer of the same
  // keyboard.
  TerminalKeyboard kb = make(25, [&](int16_t k) {
    asked.push_back(k);
    return taking || k == key::alt('x');
  });
  send("ab\x1b[A\x1bx");
  EXPECT_EQ(kb.readKey(false), key::alt('x')) << "the refused keys before it are skipped";
  // Each key is asked about once and in order, including the one that is taken.
  EXPECT_EQ(asked, (std::vector<int16_t>{'a', 'b', key::Up, key::alt('x')}));
  send("q");
  EXPECT_EQ(kb.readKey(false), key::None) << "only refused keys pending";
  std::thread later([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    send("z\x1bx");
  });
  EXPECT_EQ(kb.readKey(true), key::alt('x')) << "a wait goes on past refused keys";
  later.join();
  taking = true;
  send("c");
  EXPECT_EQ(kb.readKey(false), 'c');
}

TEST(EscapeDelay, FromTheEnvironmentValue) {
  struct Case {
    const char* value;
    int ms;
  };
  // Too large a value is capped (1000 gives 100), while a negative or malformed one falls back to
  // 25; zero is valid.
  const Case cases[] = {
      {nullptr, 25}, {"", 25}, {"10", 10}, {"0", 0}, {"100", 100}, {"1000", 100},
      {"-5", 25}, {"abc", 25}, {"12ms", 25},
  };
  for (const Case& c : cases) EXPECT_EQ(escapeDelayFrom(c.value), c.ms) << (c.value ? c.value : "(unset)");
}

}  // namespace
}  // namespace quillon
