/*
 * Keeps messages in a ring where put advances write_ and take advances read_; equal indexes mean
 * an empty queue.
 */
#include "tui/message_queue.h"

#include <utility>

namespace quillon {

MessageQueue::MessageQueue(int16_t slots)
    : slots_(static_cast<size_t>(slots > 0 ? slots : 1)),
      capacity_(static_cast<int16_t>(slots_.size())) {}

bool MessageQueue::put(std::unique_ptr<Msg> m) {
  if (!m) return false;
  const int16_t next = static_cast<int16_t>((write_ + 1) % capacity_);
  // With 4 slots, read_ at 0 and write_ at 3, next wraps to 0 and a fourth message is refused.
  if (next == read_) return false;
  slots_[static_cast<size_t>(write_)] = std::move(m);
  write_ = next;
  ++count_;
  return true;
}

std::unique_ptr<Msg> MessageQueue::take() {
  if (read_ == write_) return nullptr;
  std::unique_ptr<Msg> m = std::move(slots_[static_cast<size_t>(read_)]);
  read_ = static_cast<int16_t>((read_ + 1) % capacity_);
  --count_;
  return m;
}

}  // namespace quillon
