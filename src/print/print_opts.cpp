/*
 * Answers where a print job goes: a port's device name is built from the destination code, while a
 * file name is asked for on each call.
 */
#include "print/print_opts.h"

#include <cstring>

#include "tui/input_box.h"
#include "tui/modal_dialog.h"

namespace quillon {

bool PrintOpts::isA(std::string_view name) const {
  return name == "PrintOpts" || RttiObject::isA(name);
}

int16_t PrintOpts::margin(int16_t i) const {
  // The enum runs from 0 to 3, so this test also keeps the index inside margins_.
  return i >= kTop && i <= kBottom ? margins_[i] : int16_t{0};
}

bool PrintOpts::setDestination(char code) {
  if (code < '1' || code > kFileDestination) return false;
  destination_ = code;
  return true;
}

const char* PrintOpts::destinationName(WinContainer* owner) {
  if (destination_ != kFileDestination) {
    // Index 3 follows "LPT", so code '2' gives "LPT2".
    deviceName_[3] = destination_;
    deviceName_[4] = '\0';
    return deviceName_;
  }
  // The box edits a copy: a cancelled prompt keeps the last name.
  char answer[kFileNameSize];
  std::memcpy(answer, fileName_, sizeof answer);
  if (inputBox(owner, "Enter file-name for print output", answer,
               static_cast<int16_t>(sizeof answer), false) != cmd::Ok) {
    return nullptr;
  }
  // Reached only after Ok, so fileName_ changes only on a confirmed answer.
  std::memcpy(fileName_, answer, sizeof fileName_);
  fileName_[kFileNameSize - 1] = '\0';
  return fileName_;
}

}  // namespace quillon
