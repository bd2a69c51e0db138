// quillon_notice: appends the About notice to a quillon executable, or
// replaces the one appended before (about_trailer.h). Run by the build after
// every link of quillon, and again after anything that rewrites the
// executable (strip, install).
//
//   quillon_notice EXECUTABLE NOTICE-FILE

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/file_system.h"
#include "shell/about_trailer.h"

int main(int argc, char** argv) {
  using namespace quillon;
  if (argc != 3) {
    std::fprintf(stderr, "usage: quillon_notice EXECUTABLE NOTICE-FILE\n");
    return 2;
  }
  std::string text;
  if (int rc = readFile(argv[2], &text); rc != 0) {
    std::fprintf(stderr, "quillon_notice: %s: %s\n", argv[2], std::strerror(rc));
    return 1;
  }
  if (text.find('\0') != std::string::npos) {
    std::fprintf(stderr, "quillon_notice: %s: the notice holds a NUL byte\n", argv[2]);
    return 1;
  }
  if (int rc = appendAboutNotice(argv[1], text); rc != 0) {
    std::fprintf(stderr, "quillon_notice: %s: %s\n", argv[1], std::strerror(rc));
    return 1;
  }
  return 0;
}
