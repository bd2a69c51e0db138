#pragma once
// The label formats that ship with the program, written into a new label
// format table at build time from a source in profile form (the profile
// store reads it, profile/profile.h):
//
//   [A4 3x8 63.5x33.9mm]   ; the format name, at most 20 characters
//   OFFS_TOP=3
//   OFFS_LFT=3
//   LAB_WIDE=26
//   LAB_HIGH=8
//   LABS_HOR=3
//   LABS_VER=8
//   DO_FF=T
//
// One section per format, in table order; every key is required and the
// numbers are whole. Each format must pass the checks the Label Layout
// dialog makes (labelLayoutProblems), so the user never meets a shipped
// format the dialog refuses.

#include <string>

namespace quillon {

class CODE4;
class Profile;

// Creates the table at path (which must not exist) and appends source's
// formats. 0 on success; otherwise -1 with *problem naming the section and
// what is wrong (the table may then be incomplete and should be removed).
int writeLabelFormats(const Profile& source, CODE4& env, const char* path, std::string* problem);

}  // namespace quillon
