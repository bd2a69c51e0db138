/*
 * Numbers each message as it is built and answers isA by trying a class's own name before handing
 * the question to its base.
 */
#include "tui/msg.h"

namespace quillon {

namespace {
// Plain integer without locking, so messages are to be made on one thread.
uint32_t g_nextSerial = 0;
}

Msg::Msg(uint8_t kind, WIN0* target) : serial_(g_nextSerial++), target_(target), kind_(kind) {}

bool Msg::isA(std::string_view name) const { return name == "Msg" || RttiObject::isA(name); }

KeyBMsg::KeyBMsg(int16_t key, WIN0* target, bool insertMode)
    : Msg(msgkind::Key, target), key_(key), time_(std::time(nullptr)), insertMode_(insertMode) {}

bool KeyBMsg::isA(std::string_view name) const { return name == "KeyBMsg" || Msg::isA(name); }

CommandMsg::CommandMsg(int16_t command, WIN0* target)
    : Msg(msgkind::Command, target), command_(command) {}

bool CommandMsg::isA(std::string_view name) const {
  return name == "CommandMsg" || Msg::isA(name);
}

}  // namespace quillon
