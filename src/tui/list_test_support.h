#pragma once
// Test support for list windows: a surrounding window that records the list
// notices it is offered, and readers of what a list shows.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tui/headless_test.h"
#include "tui/list_msg.h"
#include "tui/list_window.h"
#include "tui/screen.h"

namespace quillon {

struct RecordedNotice {
  uint8_t operation;
  int32_t selected;
  std::string title;
  ListSource* source;
  WIN0* target;
};

// The window around the lists: records every list notice it is offered and
// runs onNotice on it.
class NoticeHolder : public Window {
 public:
  using Window::Window;
  bool handleData(Msg& m) override {
    if (!m.isA("ListMsg")) return false;
    auto& n = static_cast<ListMsg&>(m);
    notices.push_back({n.operation(), n.selected(), n.title() != nullptr ? n.title() : "",
                       n.source(), n.target()});
    if (onNotice) onNotice(n);
    return true;
  }
  std::vector<RecordedNotice> notices;
  std::function<void(ListMsg&)> onNotice;
};

// A screen holding a full-screen NoticeHolder, on the headless display.
class ListHolderTest : public HeadlessTest {
 protected:
  Screen screen_;
  NoticeHolder& holder_ = *new NoticeHolder(&screen_, 25, 80, 0, 0);  // owned by screen_
};

// The text of each usable row, trailing blanks removed.
inline std::vector<std::string> shownRows(const ListWindow& w) {
  std::vector<std::string> rows;
  for (int16_t r = w.firstRow(); r <= w.lastRow(); ++r) {
    std::string s = rowOf(w, r).substr(static_cast<size_t>(w.firstColumn()),
                                       static_cast<size_t>(w.usableWidth()));
    s.erase(s.find_last_not_of(' ') + 1);
    rows.push_back(s);
  }
  return rows;
}

// Usable rows (0-based) drawn in the selected-row colour.
inline std::vector<int> highlightedRows(const ListWindow& w) {
  std::vector<int> rows;
  for (int16_t r = w.firstRow(); r <= w.lastRow(); ++r) {
    if (cellAttribute(w.cellAt(r, w.firstColumn())) == attr::LightBlue) {
      rows.push_back(r - w.firstRow());
    }
  }
  return rows;
}

inline bool press(ListWindow& w, int16_t k) {
  KeyBMsg m(k, nullptr, true);
  return w.handleKey(m);
}

// Offers a command to w as the loop would.
inline bool command(WinContainer& w, int16_t c, WIN0* target = nullptr) {
  CommandMsg m(c, target);
  return w.handleMessage(m);
}

}  // namespace quillon
