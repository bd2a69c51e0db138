/*
 * Hands a message loop its next message, reading the keyboard only once take() has come back null.
 */
#include "tui/next_message.h"

#include <new>

#include "platform/keyboard.h"
#include "platform/keys.h"

namespace quillon {

std::unique_ptr<Msg> nextMessage(MessageQueue& queue, bool& insertMode) {
  if (std::unique_ptr<Msg> queued = queue.take()) return queued;
  const int16_t k = readKey(true);
  if (k == key::Insert) insertMode = !insertMode;
  // nothrow turns a failed allocation into null instead of an exception.
  return std::unique_ptr<Msg>(new (std::nothrow) KeyBMsg(k, nullptr, insertMode));
}

}  // namespace quillon
