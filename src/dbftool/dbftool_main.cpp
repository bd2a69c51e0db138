// dbftool: see dbftool.h.
#include <iostream>
#include <string>
#include <vector>

#include "dbftool/dbftool.h"
#include "dbftool/fd_output.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  // Standard output goes through a buffer on descriptor 1, which outputWritten() can ask why a
  // write failed.
  quillon::FdOutputBuffer standardOutput(1);
  std::ostream out(&standardOutput);
  quillon::ToolIo io{std::cin, out, std::cerr};
  return quillon::runDbftool(args, io);
}
