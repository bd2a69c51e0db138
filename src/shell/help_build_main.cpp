// quillon_help: builds the help table from its outline source (help_build.h).

#include <cstdio>
#include <string>
#include <vector>

#include "shell/help_build.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return quillon::runHelpBuild(args, stdout, stderr);
}
