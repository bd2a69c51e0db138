// dbftool: see dbftool.h.
#include <iostream>
#include <string>
#include <vector>

#include "dbftool/dbftool.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  quillon::ToolIo io{std::cin, std::cout, std::cerr};
  int status = quillon::runDbftool(args, io);
  std::cout.flush();
  return status;
}
