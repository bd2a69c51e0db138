// Lays arbitrary bytes out as a help topic's text, on an area whose size the
// first two bytes choose, and as a help outline source. Besides not
// crashing: every run stays inside the area, is non-empty and at most
// kMaxRun long, and runs never overlap.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "shell/help_source.h"
#include "shell/help_text_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quillon;
  if (size < 2) return 0;
  const int16_t width = static_cast<int16_t>(data[0] % 100);
  const int16_t height = static_cast<int16_t>(data[1] % 40);
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

  const HelpTextLayout layout = layoutHelpText(text, width, height, 7);
  std::vector<bool> used(static_cast<size_t>(width) * static_cast<size_t>(height), false);
  for (const HelpTextRun& run : layout.runs) {
    if (run.text.empty() || run.text.size() > kMaxRun || run.row < 0 || run.row >= height ||
        run.column < 0 || run.column + static_cast<int>(run.text.size()) > width) {
      std::abort();
    }
    for (size_t i = 0; i < run.text.size(); ++i) {
      const size_t cell = static_cast<size_t>(run.row) * static_cast<size_t>(width) +
                          static_cast<size_t>(run.column) + i;
      if (used[cell]) std::abort();
      used[cell] = true;
    }
  }
  if (layout.rowsUsed > height || layout.finalAttribute > 15) std::abort();

  std::vector<HelpSourceItem> items;
  HelpSourceError error;
  if (parseHelpSource(text, &items, &error) && items.empty()) std::abort();
  return 0;
}
