#pragma once
// The installer's result codes. A step answers 0 or the code of its first
// failure; that code ends the installation and is the exit status, and line
// `code` of install.msg explains it to the user.

#include <cstdint>

namespace quillon::install_code {

constexpr int16_t kOk = 0;
constexpr int16_t kFileInTheWay = 1;         // a file has the name of a directory to create
constexpr int16_t kNoAutoExec = 3;           // no AUTOEXEC.BAT on the boot drive
constexpr int16_t kBackupUnreadable = 4;     // the AUTOEXEC.BAT backup cannot be read
constexpr int16_t kCannotCreate = 5;         // a new AUTOEXEC.BAT or the profile cannot be written
constexpr int16_t kCannotMakeDirectory = 6;  // a directory cannot be created
constexpr int16_t kNoBackupName = 7;         // AUTOEXEC.000 to .999 all taken
constexpr int16_t kSourceMissing = 8;        // a distribution file or the template is missing
constexpr int16_t kLeaveAlone = 10;          // inside the file step only: keep the file
constexpr int16_t kSectionMissing = 11;      // no SUBDIRS or FILES section
constexpr int16_t kNoDestination = 12;       // PROFILE has SRC but no DST
constexpr int16_t kCopyFailed = 13;          // a file could not be copied
constexpr int16_t kPathTooLong = 14;         // a path longer than kMaxPath characters
constexpr int16_t kNameTooLong = 15;         // a FILES name longer than kMaxFileName characters
constexpr int16_t kAutoExecLineTooLong = 16; // the changed PATH line would be too long
constexpr int16_t kTemplateLineTooLong = 17; // a profile line would be too long
constexpr int16_t kLeavesItsDirectory = 18;  // an entry points outside the target or distribution
constexpr int16_t kNoProfileBackupName = 19; // the old profile: .000 to .999 all taken
constexpr int16_t kNoDriveDirectory = 20;    // QUILLON_DRIVE_X names no directory

// Exit status of a run that ends before the steps (start-up failure, Cancel).
constexpr int kNotStarted = 1;

}  // namespace quillon::install_code

namespace quillon {

// Length limits of the texts the installer builds, without the terminator.
constexpr int kMaxPath = 143;          // every path the steps form
constexpr int kMaxFileName = 39;       // the name part of a FILES entry
constexpr int kMaxAutoExecLine = 511;  // an AUTOEXEC.BAT line with its line end
constexpr int kMaxTemplateLine = 255;  // a profile line with its line end

}  // namespace quillon
