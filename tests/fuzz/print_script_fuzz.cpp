// Runs arbitrary bytes as a print script on a page, renders a long value
// into every placeholder it left, and prints the page. Besides not
// crashing, the result must be 0 or -1 and every placeholder well formed.

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/print_stream.h"
#include "print/print_item.h"
#include "print/print_page.h"
#include "print/print_script.h"

namespace {

// Writes the input to a script file and runs it on two fresh pages of different size, checking,
// filling and printing each in turn. A script that returns -1 goes through the same steps, so the
// placeholders it left before failing must be valid too.
bool wellFormedName(const char* name) {
  const size_t n = std::strlen(name);
  if (n == 0 || n > quillon::PrintItem::kMaxName) return false;
  for (size_t i = 0; i < n; ++i) {
    // The cast matters: isalnum is undefined for a negative char, which a byte above 127 can be.
    if (!std::isalnum(static_cast<unsigned char>(name[i])) && name[i] != '_') return false;
  }
  return true;
}

void check(const quillon::PrintPage& page) {
  for (const quillon::PrintItem& item : page.items()) {
    if (!wellFormedName(item.alias()) || !wellFormedName(item.field())) std::abort();
    if (item.width() < 0 || item.width() > quillon::PrintItem::kMaxWidth) std::abort();
    if (item.row() < 0 || item.column() < 0) std::abort();
    const int16_t a = item.alignment();
    if (a != quillon::align::Plain && a != quillon::align::Centred && a != quillon::align::Right) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static quillon::TemporaryDirectory dir("print_script_fuzz");
  const std::string script = dir / "IN.SPC";
  {
    // The inner scope ends the File's life before runScript gets the path, and truncating drops
    // the bytes of a longer earlier input.
    quillon::File f;
    if (f.openHost(script, quillon::OpenMode::kCreateTruncate) != 0) return 0;
    f.write(0, data, size);
  }
  static const std::string value(100, 'v');
  // The 100-character value is wider than both the 40-column and the 1-column page, so rendering
  // also meets text that cannot fit.
  for (const auto& [lines, columns] : {std::pair<int16_t, int16_t>{12, 40}, {1, 1}}) {
    quillon::PrintPage page(lines, columns);
    const int16_t result = quillon::runScript(page, script.c_str());
    if (result != 0 && result != -1) std::abort();
    check(page);
    for (const quillon::PrintItem& item : page.items()) item.render(page, value);
    quillon::PrintStream out(quillon::PrintCharset::kUtf8);
    if (out.open("/dev/null") != 0 || page.print(out) != 0) std::abort();
  }
  return 0;
}
