/*
 * Flattens the tree of lists into a vector of record numbers, walking the key tag with an explicit
 * stack, and renders a row by loading its record again. One cursor and one table position serve
 * all of this, so what the cursor holds lasts only until the next call that visits a row. A change
 * of open state is saved first and the rows are then rebuilt from it. State the table refuses goes
 * into two maps, which take precedence over the columns from then on.
 */
#include "shell/help_list.h"

#include <algorithm>
#include <cstring>

#include "data/data_result.h"
#include "xbase/code4.h"
#include "xbase/engine_result.h"
#include "xbase/table.h"

namespace quillon {

namespace {

// A row indented this far or further is shown empty.
constexpr int32_t kMaxIndent = 74;

}  // namespace

HelpList::HelpList(Table* table)
    : table_(table), writable_(table != nullptr && !table->readOnly()) {
  Rebuild();
}

HelpList::~HelpList() = default;

bool HelpList::takeChanged() {
  const bool was = changed_ != 0;
  changed_ = 0;
  return was;
}

int HelpList::Rebuild() {
  // Cleared before the checks, so a missing table or tag leaves an empty outline rather than stale
  // rows. An error later in the build keeps the rows gathered so far.
  rowCount_ = 0;
  rows_.clear();
  currentRow_ = -1;
  changed_ = 1;  // the list window redraws even when the outline is now empty
  if (table_ == nullptr) return kNotBound;
  Tag* tag = table_->tag(HelpItem::KeyTagName(table_->alias()));
  if (tag == nullptr) return kNoTag;
  table_->select(tag);
  return buildRows();
}

int HelpList::seekList(const std::string& key) {
  // Padded to the column, so that the seek matches the whole key only.
  std::string padded = key;
  // Key "B1" is sought as "B1" and six blanks; unpadded, it could also match "B1X".
  if (padded.size() < static_cast<size_t>(HelpItem::kKeyWidth)) {
    padded.resize(HelpItem::kKeyWidth, ' ');
  }
  return table_->seek(padded);
}

bool HelpList::onPath(const std::vector<ListOnPath>& path, const std::string& key,
                      const std::string& listKey) const {
  // The list being built is not on the path, which holds only the lists above it, so it is
  // compared separately.
  if (listKey == key) return true;
  return std::any_of(path.begin(), path.end(),
                     [&](const ListOnPath& p) { return p.key == listKey; });
}

// Moves to the next row in outline order. When the next record has another key, the list is
// finished: the table returns to the row that opened it and the loop skips on from there. After
// B2, for instance, it goes back to B and then steps to C. Several lists may end in one call.
int HelpList::advance(std::vector<ListOnPath>& path, std::string& key) {
  for (;;) {
    const int rc = table_->skip(1);
    if (rc < 0) return rc;
    if (rc == 0 && !table_->eof()) {
      if (int load = cursor_.Attach(table_)) return load;
      if (cursor_.Key() == key) return 0;
    }
    // List `key` is done: carry on after the row that opened it.
    if (path.empty()) return kEof;
    key = path.back().key;
    const int32_t opener = path.back().record;
    path.pop_back();
    if (int back = table_->go(opener)) return back < 0 ? back : kEof;
  }
}

int HelpList::buildRows() {
  std::vector<ListOnPath> path;
  std::string key = HelpItem::kContentsKey;
  if (int rc = seekList(key)) return rc;
  if (int rc = cursor_.Attach(table_)) return rc;
  if (cursor_.Key() != key) return 0;
  for (;;) {
    // The cursor holds a row of list `key`.
    if (rowCount_ >= kMaxRows) return 0;
    const int32_t record = cursor_.RecordNumber();
    rows_.push_back(record);
    // Taken before the count rises, so it is this row's index. If several rows are marked, the
    // last one wins.
    if (cursorIsSelected()) currentRow_ = rowCount_;
    ++rowCount_;
    if (cursor_.IsList() && cursorIsOpen()) {
      const std::string sub = cursor_.ListKey();
      if (!sub.empty() && !onPath(path, key, sub)) {
        const int rc = seekList(sub);
        // Only a negative code is an error; a positive one means the key was not found.
        if (rc < 0) return rc;
        bool entered = false;
        if (rc == 0 && !table_->eof()) {
          if (int load = cursor_.Attach(table_)) return load;
          entered = cursor_.Key() == sub;
        }
        if (entered) {
          path.push_back(ListOnPath{key, record});
          key = sub;
          // The cursor already holds the first row of the sub-list, so advance must not run here
          // or that row would be lost.
          continue;
        }
        // An open list without rows shows nothing under it; the rows after
        // it follow.
        if (int back = table_->go(record)) return back;
      }
    }
    const int rc = advance(path, key);
    if (rc == kEof) return 0;
    if (rc != 0) return rc;
  }
}

bool HelpList::GoToRow(int32_t row) {
  if (table_ == nullptr || row < 0 || row >= rowCount_) return false;
  return table_->go(rows_[static_cast<size_t>(row)]) == 0 && cursor_.Attach(table_) == 0;
}

bool HelpList::IsTopic(int32_t row) { return GoToRow(row) && !cursor_.IsList(); }

bool HelpList::LoadTopic(int32_t row) { return IsTopic(row) && cursor_.FetchText() == 0; }

const char* HelpList::rowText(int32_t row) {
  rowText_[0] = '\0';
  if (!GoToRow(row)) return rowText_;
  // Level 36 gives 72 blanks, which with the marker leaves room for 3 header characters in 79.
  // Level 37 gives 74 and an empty row. Negative levels count as 0.
  const int32_t indent = 2 * std::max<int32_t>(cursor_.Level(), 0);
  if (indent >= kMaxIndent) return rowText_;
  std::string text(static_cast<size_t>(indent), ' ');
  text += !cursor_.IsList() ? "<*> " : cursorIsOpen() ? "[-] " : "[+] ";
  text += cursor_.Header();
  const size_t n = std::min(text.size(), sizeof rowText_ - 1);
  std::memcpy(rowText_, text.data(), n);
  rowText_[n] = '\0';
  // The buffer is shared: the next call overwrites the text returned here.
  return rowText_;
}

void HelpList::ToggleOpen(int32_t row) {
  if (!GoToRow(row) || !cursor_.IsList()) return;
  writeOpen(!cursorIsOpen());
  Rebuild();
}

void HelpList::SetOpen(int32_t row, bool open) {
  if (!GoToRow(row) || !cursor_.IsList()) return;
  writeOpen(open);
  Rebuild();
}

void HelpList::SetCurrent(int32_t row) {
  if (row == currentRow_ || row < 0 || row >= rowCount_) return;
  // With no current row this is -1, GoToRow refuses it and nothing is cleared.
  if (GoToRow(currentRow_)) writeSelected(false);
  if (GoToRow(row) && !cursorIsSelected()) writeSelected(true);
  currentRow_ = row;
}

bool HelpList::cursorIsOpen() const {
  const auto it = unsavedOpen_.find(cursor_.RecordNumber());
  return it != unsavedOpen_.end() ? it->second : cursor_.IsOpen();
}

bool HelpList::cursorIsSelected() const {
  const auto it = unsavedSelected_.find(cursor_.RecordNumber());
  return it != unsavedSelected_.end() ? it->second : cursor_.IsSelected();
}

void HelpList::writeOpen(bool open) {
  writeState(open, &HelpItem::SetOpen, unsavedOpen_);
}

void HelpList::writeSelected(bool selected) {
  writeState(selected, &HelpItem::SetSelected, unsavedSelected_);
}

void HelpList::writeState(bool value, void (HelpItem::*set)(bool),
                          std::unordered_map<int32_t, bool>& unsaved) {
  const int32_t record = cursor_.RecordNumber();
  if (writable_) {
    (cursor_.*set)(value);
    if (saveCursor()) {
      // The table now holds the value, so an older one kept in memory must not hide it.
      unsaved.erase(record);
      return;
    }
  }
  unsaved[record] = value;
}

bool HelpList::saveCursor() {
  // The outline's state is not worth a message box per key: a table that
  // cannot be written keeps its state in memory from here on.
  CODE4& env = table_->environment();
  const bool displayOff = env.errorDisplayOff();
  env.setErrorDisplayOff(true);
  int rc = cursor_.Save();
  // Nothing to save means the record already has this value, which is as good as written.
  const bool saved = rc == 0 || rc == kNothingToSave;
  if (!saved) {
    writable_ = false;
    // Done while error display is still off, so a failing reload is silent too.
    cursor_.Reload();  // drops the change the table did not take
  }
  env.setErrorDisplayOff(displayOff);
  // Clears the refused write's code so that later engine calls do not find it.
  env.setErrorCode(0);
  return saved;
}

}  // namespace quillon
