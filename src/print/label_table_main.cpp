// quillon_label_table SOURCE TABLE: writes the shipped label formats of
// SOURCE (shipped_label_formats.h) into the new label format table TABLE,
// replacing a table left by an earlier build. A fault in the source ends
// the build, naming its section.
#include <cstdio>
#include <string>

#include "print/shipped_label_formats.h"
#include "profile/profile.h"
#include "xbase/code4.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: quillon_label_table SOURCE TABLE\n");
    return 2;
  }
  quillon::Profile source(argv[1]);
  if (source.sectionCount() == 0) {
    std::fprintf(stderr, "%s: cannot read the label formats\n", argv[1]);
    return 2;
  }
  std::remove(argv[2]);
  quillon::CODE4 env;
  std::string problem;
  if (quillon::writeLabelFormats(source, env, argv[2], &problem) != 0) {
    std::fprintf(stderr, "%s: %s\n", argv[1], problem.c_str());
    std::remove(argv[2]);
    return 1;
  }
  return 0;
}
