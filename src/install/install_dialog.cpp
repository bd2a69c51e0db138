/*
 * Builds a modal form over two caller buffers. Each buffer is wrapped in a data field owned by the
 * dialog, and an entry field is attached to each. The data fields are made in the initializer
 * list, so they exist before the entry fields take raw pointers to them.
 */
#include "install/install_dialog.h"

#include "install/install_ui.h"
#include "tui/button.h"
#include "tui/cell.h"
#include "tui/text_entry_field.h"

namespace quillon {

namespace {
constexpr uint8_t kLightGreen = 0x0A;
}  // namespace

InstallDialog::InstallDialog(WinContainer* owner, char* bootDrive, char* targetDirectory)
    : ModalDialog(owner, 9, 70, 5, 5),
      drive_(std::make_unique<CharBufferField>(kDriveId, bootDrive, kDriveSize, false)),
      target_(std::make_unique<CharBufferField>(kTargetId, targetDirectory, kTargetSize, false)) {
  setAttribute(kLightGreen);
  clear();
  // A string_view promises no terminator, so the title is copied before c_str().
  const std::string title(InstallUi::kTitle);
  setTitle(title.c_str());
  drawFrame(box::DoubleH, box::DoubleV);

  writeAt(2, 2, "Drive letter of boot disk:", attr::Green);
  writeAt(3, 2, "Target drive/directory:", attr::Green);
  drive_->setRequired(true);
  target_->setRequired(true);
  // No pointer to these four controls is kept; they are reached through the dialog's list of
  // children, which the destructor empties.
  new TextEntryField(this, 1, 3, 2, 29, drive_.get());
  new TextEntryField(this, 1, 62, 4, 2, target_.get());
  new Button(cmd::Ok, this, 8, 6, 27, "~O~k");
  new Button(cmd::Cancel, this, 8, 6, 37, "~C~ancel");
  selectById(kDriveId);
}

InstallDialog::~InstallDialog() {
  // The entry fields go first: they refer to the data fields.
  deleteChildren();
}

bool InstallDialog::isA(std::string_view name) const {
  return name == "InstallDialog" || ModalDialog::isA(name);
}

}  // namespace quillon
