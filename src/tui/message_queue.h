#pragma once
// MessageQueue: a circular buffer of owned messages. One slot always stays
// free to tell a full queue from an empty one, so n slots hold at most
// n - 1 messages. Messages still queued are deleted with the queue.

#include <cstdint>
#include <memory>
#include <vector>

#include "tui/msg.h"

namespace quillon {

class MessageQueue {
 public:
  // REQUIRES: slots >= 1.
  explicit MessageQueue(int16_t slots);

  // Appends m; false when the queue is full, and m is then deleted.
  bool put(std::unique_ptr<Msg> m);
  // The oldest message, or null when the queue is empty.
  std::unique_ptr<Msg> take();

  int16_t count() const { return count_; }
  bool empty() const { return count_ == 0; }
  // The number of slots; one fewer messages fit.
  int16_t capacity() const { return capacity_; }

 private:
  std::vector<std::unique_ptr<Msg>> slots_;
  int16_t count_ = 0;
  int16_t capacity_;
  int16_t read_ = 0;
  int16_t write_ = 0;
};

}  // namespace quillon
