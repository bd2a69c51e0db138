/*
 * Queues key codes and hands them out in order, counting only the waiting reads made after the
 * queue is empty.
 */
#include "platform/scripted_keyboard.h"

#include <cstdio>
#include <cstdlib>

#include "platform/keys.h"

namespace quillon {

namespace {
constexpr int kMaxOverruns = 10000;
}

int16_t ScriptedKeyboard::readKey(bool wait) {
  if (!keys_.empty()) {
    int16_t k = keys_.front();
    keys_.pop_front();
    return k;
  }
  if (!wait) return key::None;
  if (++overruns_ > kMaxOverruns) {
    std::fprintf(stderr, "ScriptedKeyboard: script exhausted %d times; loop never ends\n",
                 overruns_);
    std::abort();
  }
  return key::Esc;
}

void ScriptedKeyboard::type(std::string_view text) {
  // Without the cast, a byte such as 0xE9 would become -23 instead of 233 where char is signed.
  for (char c : text) keys_.push_back(c == '\n' ? key::Enter : static_cast<uint8_t>(c));
}

}  // namespace quillon
