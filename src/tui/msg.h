#pragma once
// Messages: heap objects carrying keys, commands and notifications between
// windows. A message taken from a queue belongs to the loop that took it,
// which deletes it after dispatch; receivers never keep it.
//
//   Msg        serial number, target window, kind
//   KeyBMsg    kind 1: a key from the keyboard
//   CommandMsg kind 2: a command number and its parameters
// List (kind 3) and data (kind 4) notifications derive from Msg elsewhere.

#include <cstdint>
#include <ctime>

#include "tui/rtti_object.h"

namespace quillon {

class WIN0;

namespace msgkind {
constexpr uint8_t Key = 1;
constexpr uint8_t Command = 2;
constexpr uint8_t List = 3;
constexpr uint8_t Data = 4;
}  // namespace msgkind

class Msg : public RttiObject {
 public:
  bool isA(std::string_view name) const override;

  // Taken from a process-wide counter that counts every message created.
  uint32_t serial() const { return serial_; }
  // The window the message is about; may be null. Not owned.
  WIN0* target() const { return target_; }
  void setTarget(WIN0* target) { target_ = target; }
  uint8_t kind() const { return kind_; }

 protected:
  Msg(uint8_t kind, WIN0* target);

 private:
  uint32_t serial_;
  WIN0* target_;
  uint8_t kind_;
};

class KeyBMsg : public Msg {
 public:
  // key: a readKey code; insertMode: the reader's insert mode at that time.
  KeyBMsg(int16_t key, WIN0* target, bool insertMode);
  bool isA(std::string_view name) const override;

  int16_t key() const { return key_; }
  std::time_t time() const { return time_; }
  bool insertMode() const { return insertMode_; }

 private:
  int16_t key_;
  std::time_t time_;
  bool insertMode_;
};

class CommandMsg : public Msg {
 public:
  static constexpr int kParams = 5;

  // All parameters 0 and no attached object.
  explicit CommandMsg(int16_t command, WIN0* target = nullptr);
  bool isA(std::string_view name) const override;

  int16_t command() const { return command_; }
  // REQUIRES: 0 <= i < kParams.
  int16_t param(int i) const { return params_[i]; }
  void setParam(int i, int16_t value) { params_[i] = value; }
  // An object the sender attaches (the print options of a Print command,
  // say); not owned, must outlive the message's dispatch. Null by default.
  RttiObject* object() const { return object_; }
  void setObject(RttiObject* object) { object_ = object; }

 private:
  int16_t command_;
  int16_t params_[kParams] = {};
  RttiObject* object_ = nullptr;
};

}  // namespace quillon

namespace quillon::cmd {
// Commands handled by the window system itself.
constexpr int16_t Exit = 4;   // ends the Screen's message loop
constexpr int16_t Close = 5;  // deletes the target child window
}  // namespace quillon::cmd
