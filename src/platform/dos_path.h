#pragma once
// Program paths: the DOS-style or POSIX paths that profiles, scripts and
// users give, and the host paths the file services open.
//
// A program path may use backslashes and a drive letter. Backslashes become
// slashes. "X:" maps to the directory named by QUILLON_DRIVE_X, or without it
// to $XDG_DATA_HOME/quillon/drive_x ($HOME/.local/share/quillon/drive_x when
// XDG_DATA_HOME is unset or not absolute). "C:" and "C:\" are that directory
// itself, "C:\DIR\F" lies below it, and the drive-relative "C:F" is relative to
// it as well (there is no current directory per drive). POSIX paths pass
// unchanged.
//
// DOS names are case-insensitive: a component that does not exist with its
// exact spelling is matched without regard to ASCII letter case against the
// entries of its directory. The exact spelling wins; among several entries
// that differ only by case the first in byte order is taken. A component with
// no match keeps the spelling as written (so new files get the name as
// written), and so does everything after it.
//
// Every file service of this folder takes program paths and resolves them
// with hostPath(); hostPath() of a host path it produced answers the same.

#include <string>
#include <string_view>

namespace quillon {

// Whether two names are equal without regard to ASCII letter case: A-Z and
// a-z match, every other byte compares exactly (the rule for DOS names).
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// The drive letter of a DOS-style path (C:\X gives 'C', as written), or 0
// when it has none.
char driveLetterOf(std::string_view path);

// The environment variable that maps drive `letter`: "QUILLON_DRIVE_C".
std::string driveVariable(char letter);
// Whether that variable is set and not empty.
bool driveIsMapped(char letter);

// The host directory of drive `letter` (A-Z or a-z), without a trailing
// slash. Nothing is created (see ensureDriveDirectory() in file_system.h).
std::string driveDirectory(char letter);

// The lexical part of the mapping: backslashes to slashes and the drive
// letter to its directory. Looks at nothing on disk.
std::string mapDosPath(std::string_view path);

// mapDosPath() followed by the case-insensitive lookup: the host path to use
// for opening, creating, renaming or deleting. "" stays "".
std::string hostPath(std::string_view path);

// `path` with the extension of its file-name part replaced by `extension`
// (given without the dot): the text from the last "." of the file-name part
// on is replaced by "." and `extension`; a file-name part without a "." gets
// "." and `extension` appended. Dots in directory names (before the last "/",
// "\" or drive colon) are never cut, nor is a leading dot of the file name
// (".quillonrc" becomes ".quillonrc.bak"). Works on the text only.
std::string replaceExtension(std::string_view path, std::string_view extension);

}  // namespace quillon
