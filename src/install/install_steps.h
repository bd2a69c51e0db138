#pragma once
// The five installation steps and the operations they are made of. Each
// answers 0 or an install_code (install_codes.h); progress and questions go
// through the InstallUi. Paths are program paths (platform/dos_path.h): the
// target directory and the boot drive are DOS-style, the installer's own
// directory is usually a host directory.
//
// REQUIRES: context.profile is loaded.

#include <cstdint>
#include <string>
#include <string_view>

#include "install/install_context.h"

namespace quillon {

class InstallUi;

// Creates the target directory, then each directory of section SUBDIRS below
// it, in file order (entries without a value are skipped). 11 without the
// section.
int16_t SetupSubdirs(InstallUi& ui, const InstallContext& context);
// Installs each file of section FILES ("NAME" or "NAME,SUBDIR"), in file
// order; entries without a value or name are skipped. 11 without the
// section. A failure is also shown as "Error %d installing %.14s".
int16_t SetupFiles(InstallUi& ui, const InstallContext& context);
// A placeholder line; always 0.
int16_t SetupConfig(InstallUi& ui, const InstallContext& context);
// Asks, then appends the target directory to the first PATH line of the
// boot drive's AUTOEXEC.BAT, keeping the old file as AUTOEXEC.000 (or the
// first free number up to .999). A failure after the backup puts the old
// file back.
int16_t SetupAutoExec(InstallUi& ui, const InstallContext& context);
// Writes the file PROFILE/DST in the target directory from the template
// PROFILE/SRC in the installer's directory, every "%PATH%" replaced by the
// target directory. 0 without SRC, 12 with SRC but no DST.
int16_t SetupProfile(InstallUi& ui, const InstallContext& context);

// All five in order, up to the first that fails: its code, or 0. Before
// them the profile's entries are checked (profile_entries.h): 18 when one
// would leave its directory, and then nothing is done.
int16_t runInstallSteps(InstallUi& ui, const InstallContext& context);

// Tells that a path would exceed kMaxPath characters; answers 14.
int16_t refuseLongPath(InstallUi& ui, std::string_view path);

// Makes sure the drive of a DOS-style path is there (the directory of a
// drive no QUILLON_DRIVE_X maps is created when missing). 0; 20 after a line
// naming the variable when it maps the drive to no directory; 6 after a
// line when the drive's directory cannot be created.
int16_t checkDrive(InstallUi& ui, std::string_view path);

// 1 when an ordinary file has the name; 0 when the directory exists or was
// created (after "Creating directory PATH"); 6 when it cannot be created.
int16_t ensureDirectory(InstallUi& ui, std::string_view path);

// Copies installer-directory/name to target[\subdir]\name unless the
// comparison says to leave the file alone. subdir may be empty.
int16_t installFile(InstallUi& ui, const InstallContext& context, std::string_view subdir,
                    std::string_view name);

// 8 when the source is missing; 0 (copy) when the destination is missing or
// the user agrees to replace it; 10 (leave it) when both have the same DOS
// date, time and size, or the user declines.
int16_t compareFiles(InstallUi& ui, std::string_view source, std::string_view destination);

// The replace question for two files and their DOS stamps:
// "Replace DEST (date text) with SOURCE (date text)?".
std::string replaceQuestion(std::string_view destination, uint16_t destinationDate,
                            uint16_t destinationTime, std::string_view source,
                            uint16_t sourceDate, uint16_t sourceTime);

// Copies the file itself into `directory` under its own name, keeping its
// modification time; no command interpreter is involved. 0, or 13 after a
// line that tells why.
int16_t copyToDirectory(InstallUi& ui, std::string_view source, std::string_view directory);

}  // namespace quillon
