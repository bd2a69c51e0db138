/*
 * Collects raw input bytes in one buffer and cuts keys off its front. readKey hands the buffer to
 * parseKey and calls fill when it is empty or holds only the start of a sequence; fill polls the
 * input and the wake descriptor and appends what it reads. The end of input is remembered, so
 * buffered keys still come out before the owner is told.
 */
#include "platform/terminal_keyboard.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/key_parser.h"
#include "platform/keys.h"

namespace quillon {

namespace {
constexpr int kDefaultEscapeDelayMs = 25;
constexpr int kMaxEscapeDelayMs = 100;
}  // namespace

int escapeDelayFrom(const char* value) {
  if (value == nullptr || *value == '\0') return kDefaultEscapeDelayMs;
  char* end = nullptr;
  long ms = std::strtol(value, &end, 10);
  // Text after the number rejects the whole value: "12ms" gives 25, not 12.
  if (*end != '\0' || ms < 0) return kDefaultEscapeDelayMs;
  return ms > kMaxEscapeDelayMs ? kMaxEscapeDelayMs : static_cast<int>(ms);
}

TerminalKeyboard::TerminalKeyboard(Options options) : options_(std::move(options)) {}

TerminalKeyboard::Input TerminalKeyboard::fill(int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
  for (;;) {
    pollfd fds[2] = {{options_.input, POLLIN, 0}, {options_.wake, POLLIN, 0}};
    int wait = timeoutMs;
    if (timeoutMs > 0) {
      // Only the rest of the time is waited after an interruption: 10 ms into a delay of 25, at
      // most 15 remain.
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      wait = left.count() > 0 ? static_cast<int>(left.count()) : 0;
    }
    // Without a callback the descriptor is not polled, so readKey may call onWake unchecked on
    // Woken.
    const bool watchWake = options_.wake >= 0 && options_.onWake;
    int n = ::poll(fds, watchWake ? 2 : 1, wait);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Input::Closed;
    }
    if (n == 0) return Input::Timeout;
    if (watchWake && (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      return Input::Woken;
    }
    if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) == 0) continue;
    // REQUIRES: room in the buffer. A read of zero bytes would return 0 and pass for the end of
    // input.
    ssize_t got = ::read(options_.input, buffer_ + length_, sizeof buffer_ - length_);
    if (got > 0) {
      length_ += static_cast<size_t>(got);
      return Input::Bytes;
    }
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    return Input::Closed;  // end of input, or the terminal is gone (EIO)
  }
}

int16_t TerminalKeyboard::readKey(bool wait) {
  for (;;) {
    if (detached_) return key::None;
    if (length_ > 0) {
      KeyParse p = parseKey(buffer_, length_, closed_, options_.utf8);
      if (p.status == KeyParse::Status::Incomplete && length_ < sizeof buffer_) {
        // The start of a sequence: give the rest a moment to arrive.
        Input got = fill(options_.escapeDelayMs);
        if (got == Input::Bytes) continue;
        if (got == Input::Woken) {
          options_.onWake();
          continue;
        }
        if (got == Input::Closed) closed_ = true;
      }
      // Timed out, closed or buffer full: parsed again as final, so a lone ESC becomes Esc.
      if (p.status == KeyParse::Status::Incomplete) p = parseKey(buffer_, length_, true, options_.utf8);
      std::memmove(buffer_, buffer_ + p.consumed, length_ - p.consumed);
      length_ -= p.consumed;
      if (options_.accept && !options_.accept(p.key)) {
        // Without wait, refused keys are skipped only while bytes remain in the buffer.
        if (!wait && length_ == 0) return key::None;
        continue;
      }
      return p.key;
    }
    if (closed_) {
      // Nothing more will come. The owner decides how the program ends; a
      // caller that goes on reading gets "no key".
      if (options_.onInputClosed) options_.onInputClosed();
      return key::None;
    }
    switch (fill(wait ? -1 : 0)) {
      case Input::Bytes:
        break;
      // Polls again after the callback, which may have detached the keyboard; the loop checks that
      // first.
      case Input::Woken:
        options_.onWake();
        break;
      case Input::Timeout:
        if (!wait) return key::None;
        break;
      case Input::Closed:
        closed_ = true;
        break;
    }
  }
}

}  // namespace quillon
