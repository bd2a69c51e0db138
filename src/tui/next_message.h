#pragma once
// Where a top-level container's loop gets its next message: the oldest
// queued one, otherwise a key read from the keyboard (waiting for it).
// Insert flips the reader's insert mode before the key message is made, so
// every key message carries the mode in force after it.

#include <memory>

#include "tui/message_queue.h"
#include "tui/msg.h"

namespace quillon {

// Null only if a key message could not be allocated.
std::unique_ptr<Msg> nextMessage(MessageQueue& queue, bool& insertMode);

}  // namespace quillon
