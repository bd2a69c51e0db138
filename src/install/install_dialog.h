#pragma once
// InstallDialog: asks for the boot drive and the target directory.
//
// 9 x 70 at row 5, column 5 of the screen, light green, framed with double
// lines and titled "Velmora Installer". Two required entry fields edit the
// caller's buffers: the boot drive (element 200, 3 columns, up to 2
// characters) and the target directory (element 201, 62 columns, up to 143
// characters), then the buttons Ok (0) and Cancel (3). The focus starts on
// the boot drive. run() answers 0 for Ok (the buffers then hold what was
// typed) or 3 for Cancel and Esc; Ok with a blank field keeps the dialog
// open on that field.
//
// REQUIRES: the buffers outlive the dialog and hold kDriveSize and
// kTargetSize characters with their terminators.

#include <cstdint>
#include <memory>

#include "tui/char_buffer_field.h"
#include "tui/modal_dialog.h"

namespace quillon {

class InstallDialog : public ModalDialog {
 public:
  static constexpr int16_t kDriveSize = 3;
  static constexpr int16_t kTargetSize = 144;
  static constexpr int16_t kDriveId = 200;
  static constexpr int16_t kTargetId = 201;

  InstallDialog(WinContainer* owner, char* bootDrive, char* targetDirectory);
  ~InstallDialog() override;

  bool isA(std::string_view name) const override;

 private:
  // The data fields the entry fields edit; owned here and deleted after them.
  std::unique_ptr<CharBufferField> drive_;
  std::unique_ptr<CharBufferField> target_;
};

}  // namespace quillon
