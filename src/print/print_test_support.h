#pragma once
// Test support for print pages: what a page shows, line by line.

#include <string>
#include <vector>

#include "print/print_page.h"

namespace quillon {

// Line i of the page cut of its trailing blanks.
inline std::string shownLine(const PrintPage& page, int16_t i) {
  std::string l(page.line(i));
  l.erase(l.find_last_not_of(' ') + 1);
  return l;
}

// Every line of the page, each cut of its trailing blanks.
inline std::vector<std::string> shownLines(const PrintPage& page) {
  std::vector<std::string> out;
  for (int16_t i = 0; i < page.lines(); ++i) out.push_back(shownLine(page, i));
  return out;
}

}  // namespace quillon
