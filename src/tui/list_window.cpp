/*
 * Draws a scrolling list from a source and turns keys, commands and paints into selection changes
 * and notices. Keys and setSelection store a wanted index that may lie outside the list;
 * refreshRows then clamps it, scrolls and redraws. The notice goes out only after that, so
 * receivers see the corrected index. A reset draws nothing itself: it marks a refresh as due, and
 * the next paint carries it out.
 */
#include "tui/list_window.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/keys.h"
#include "tui/list_msg.h"

namespace quillon {

ListWindow::ListWindow(WinContainer* parent, int16_t rows, int16_t columns, int16_t top,
                       int16_t left, ListSource* source, const char* title)
    : Window(parent, rows, columns, top, left) {
  // Non-virtual on purpose: a derived class's override is not built yet.
  ListWindow::setSource(source, title);
}

ListWindow::~ListWindow() { holder_.reset(nullptr); }

bool ListWindow::isA(std::string_view name) const {
  return name == "ListWindow" || Window::isA(name);
}

int16_t ListWindow::drawFrame(uint8_t h, uint8_t v) {
  const int16_t result = Window::drawFrame(h, v);
  const char* status = source() != nullptr ? source()->statusText() : nullptr;
  if (status != nullptr && hasCells()) {
    const size_t length = std::strlen(status);
    const size_t width = static_cast<size_t>(columns());
    // Half of an odd remainder rounds down: a width of 30 and a length of 3 leave 27 columns, so
    // the text starts at column 13.
    const int16_t column = length < width ? static_cast<int16_t>((width - length) / 2) : 0;
    writeAt(lastRowIndex(), column, std::string_view(status, std::min(length, width)),
            attr::Green);
  }
  return result;
}

void ListWindow::setActive(bool on) {
  if (on != isActive()) {
    drawFrame(on ? box::DoubleH : box::SingleH, on ? box::DoubleV : box::SingleV);
  }
  Window::setActive(on);
}

void ListWindow::paint() {
  const bool due = needsRefresh_;
  // When a refresh is due the source is not asked here; refreshRows takes the change flag itself,
  // so the same change does not cause a second redraw at the next paint.
  if (due || (source() != nullptr && source()->takeChanged())) {
    const bool corrected = refreshRows();
    if (corrected || due) {
      // Cleared before the notice goes out: a receiver may call setSource, whose reset sets the
      // flag again, and clearing it afterwards would lose that refresh.
      needsRefresh_ = false;
      notifyMoved();
    }
    markDirty();
  }
  Window::paint();
}

bool ListWindow::handleCommand(CommandMsg& m) {
  switch (m.command()) {
    case cmd::Choose:
      return notifyChosen();
    case cmd::Redraw:
      // Sends no notice. A refresh that was due stays due, so the next paint still redraws and
      // reports the selection.
      refreshRows();
      return true;
    case cmd::ResetList:
      reset();
      return true;
    default:
      return Window::handleCommand(m);
  }
}

bool ListWindow::handleKey(KeyBMsg& m) {
  // Also true between a reset and the next refresh, even when the source has items.
  if (selected_ < 0) return false;
  const int64_t n = count();
  const int64_t page = std::max<int16_t>(usableHeight(), 1);
  // Held in 64 bits so that adding a page to an index near INT32_MAX cannot overflow before the
  // clamp below.
  int64_t to = selected_;
  switch (m.key()) {
    case key::Enter:
      return notifyChosen();
    case key::Up:
      if (selected_ == 0) return false;
      to -= 1;
      break;
    case key::Down:
      if (selected_ + int64_t{1} >= n) return false;
      to += 1;
      break;
    case key::PageUp:
      if (selected_ == 0) return false;
      // May go below zero: from item 3 with a page of 10 this gives -7, which is stored as -1 and
      // which refreshRows turns into item 0.
      to -= page;
      break;
    case key::PageDown:
      if (selected_ >= n - 1) return false;
      to += page;
      break;
    case key::Home:
      to = 0;
      break;
    default:
      return false;
  }
  // refreshRows clamps the new selection into the list.
  selected_ = static_cast<int32_t>(std::clamp<int64_t>(to, -1, INT32_MAX));
  refreshRows();
  notifyMoved();
  return true;
}

void ListWindow::setSource(ListSource* source, const char* title) {
  holder_.reset(source);
  setTitle(title);
  reset();
}

int32_t ListWindow::selectedIndex() const { return selected_; }

void ListWindow::setSelection(int32_t index) {
  if (index == selected_) return;
  selected_ = index;
  refreshRows();
  notifyMoved();
}

bool ListWindow::notifyMoved() { return notify(listnotice::Moved); }

bool ListWindow::notifyChosen() { return notify(listnotice::Chosen); }

bool ListWindow::notify(uint8_t kind) {
  ListSource* src = source();
  if (src == nullptr || !src->wantsNotice(kind)) return false;
  WinContainer* to = parent();
  if (to != nullptr) {
    // A receiver may give this window another source and title; the
    // notice's source and title must live until every receiver has seen it.
    ListSourceHolder keep(src);
    const std::string titleNow = title() != nullptr ? title() : "";
    ListMsg notice(kind, title() != nullptr ? titleNow.c_str() : nullptr, src, selected_, this);
    to->broadcast(notice);
  }
  // Also true without a parent: the answer is what the source wants, not whether anyone received
  // the notice.
  return true;
}

void ListWindow::reset() {
  topItem_ = 0;
  selected_ = -1;
  needsRefresh_ = true;
}

int32_t ListWindow::count() const {
  return source() != nullptr ? std::max<int32_t>(source()->rowCount(), 0) : 0;
}

bool ListWindow::refreshRows() {
  const bool active = isActive();
  drawFrame(active ? box::DoubleH : box::SingleH, active ? box::DoubleV : box::SingleV);

  ListSource* src = source();
  if (src != nullptr) src->takeChanged();
  const int32_t n = count();

  bool corrected = false;
  // In an empty list a selection of -1 becomes 0 here and n - 1 = -1 just below, so it ends where
  // it began but still counts as corrected.
  if (selected_ < 0) {
    selected_ = 0;
    corrected = true;
  }
  if (selected_ >= n) {
    selected_ = n - 1;
    corrected = true;
  }

  const int32_t height = std::max<int16_t>(usableHeight(), 1);
  if (selected_ < 0) {
    topItem_ = 0;
  } else {
    if (selected_ < topItem_) topItem_ = selected_;
    // Scrolls no further than needed: with 10 rows, item 0 on top and item 10 selected, the top
    // becomes 10 - 10 + 1 = 1.
    if (int64_t{topItem_} + height <= selected_) topItem_ = selected_ - height + 1;
  }

  const size_t width = static_cast<size_t>(
      std::clamp<int>(usableWidth() - 1, 0, kMaxTextWidth));
  const int16_t first = firstRow();
  const int16_t rowsShown = usableHeight();
  setAttribute(attr::LightGrey);
  for (int16_t k = 0; k < rowsShown; ++k) {
    moveTo(static_cast<int16_t>(first + k), firstColumn());
    const int64_t item = int64_t{topItem_} + k;
    if (item < n) {
      const char* text = src->rowText(static_cast<int32_t>(item));
      if (item == selected_) setAttribute(attr::LightBlue);
      drawItem(text != nullptr ? std::string_view(text, strnlen(text, width))
                               : std::string_view());
      setAttribute(attr::LightGrey);
    } else {
      clearToEndOfLine();
    }
  }
  const int16_t cursorAt =
      selected_ < 0 ? 0 : static_cast<int16_t>(selected_ - topItem_);
  moveTo(static_cast<int16_t>(first + cursorAt), firstColumn());
  markDirty();
  return corrected;
}

void ListWindow::drawItem(std::string_view text) {
  if (!hasCells()) return;
  const int16_t row = cursorRow();
  const int16_t column = cursorColumn();
  const int room = std::max(lastColumn() - column + 1, 0);
  const size_t n = std::min(text.size(), static_cast<size_t>(room));
  writeAt(row, column, text.substr(0, n), attribute());
  if (moveTo(row, static_cast<int16_t>(column + n)) == 0) clearToEndOfLine();
}

}  // namespace quillon
