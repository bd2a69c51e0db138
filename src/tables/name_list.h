#pragma once
// NameList: a short list of texts (names used before: vehicles, charge
// codes, card files), sorted, optionally kept in a text file, and shown in
// list windows as a list source.
//
// The list holds at most `capacity` entries; entries 0 .. count - 1 are in
// use, and an entry may be null (setAt past the end leaves gaps), which
// shows as an empty row. add keeps the list sorted ascending without regard
// to ASCII letter case (a stable sort: equal texts keep their order) and
// refuses a text that is already there in any case. setAt stores at a
// given row without sorting, for lists filled in a fixed order.
//
// File format: plain text, one entry per line, each ended by CR LF, in the
// list's order; a null entry is an empty line. Reading accepts CR LF and LF,
// skips blank lines, trims blanks at both ends and reads at most 79
// characters of a line (the rest of a longer line is dropped); a NUL byte
// ends the text of its line.
//
// Additions to a list that has a file mark it dirty; a dirty list is
// written when it is saved, loaded again or destroyed. The file is replaced
// as a whole (a temporary file renamed into place), so a failed write keeps
// the old file. A file that cannot be written is not saved, and the list is
// no longer dirty: nothing tells the user.
//
// As a list source it reports only chosen rows (not selection moves), and
// reports itself changed from the moment it was emptied (clear) on.
//
// Lifetime: a list window that is handed a NameList as its source shares
// its ownership (the last holder deletes it). An owner that keeps its list
// beyond the window shows it through a NameListView instead.

#include <cstdint>
#include <memory>
#include <string_view>

#include "tui/list_source.h"

namespace quillon {

class NameList : public ListSource {
 public:
  // The longest line read from a file, in characters.
  static constexpr size_t kMaxLine = 79;

  // Room for capacity entries (a negative capacity, or an allocation that
  // fails, gives capacity 0). No file.
  explicit NameList(int16_t capacity);
  // save, then clear.
  ~NameList() override;

  bool isA(std::string_view name) const override;
  int32_t rowCount() const override { return count_; }
  // Entry index; null when index is outside 0 .. count - 1 or the entry is
  // null.
  const char* rowText(int32_t index) override;
  // The changed flag; asking does not clear it.
  bool takeChanged() override { return changed_; }
  // Chosen rows only.
  bool wantsNotice(uint8_t kind) const override;

  // Stores a copy of text (null: a null entry) at index without sorting;
  // the entries between the old count and index become null. Ignored when
  // index is negative or not below the capacity.
  void setAt(int16_t index, const char* text);
  // Stores a copy of text at the end and sorts, marking the list dirty when
  // it has a file. Ignored when text is null, the list is full, or an entry
  // equals text without regard to ASCII letter case.
  void add(const char* text);
  // Saves the list when dirty and forgets the old file name. With a null or
  // empty name the list has no file and 0 is answered. Otherwise the name
  // is kept (a file that cannot be read loads nothing, and the next save
  // creates it) and the file's non-blank lines are appended while there is
  // room, then the list is sorted. Answers the number of entries appended.
  int16_t load(const char* fileName);
  // When dirty: writes every entry to the file and clears the dirty flag,
  // also when the file cannot be written. Answers 0 or the errno of the
  // failed write (nothing is shown).
  int save();
  // Frees every entry; count 0; sets the changed flag.
  void clear();

  int16_t capacity() const { return capacity_; }
  int16_t count() const { return count_; }
  bool isFull() const { return count_ >= capacity_; }
  bool isDirty() const { return dirty_; }
  bool isChanged() const { return changed_; }
  // The file the list is kept in, or null.
  const char* fileName() const { return fileName_.get(); }

 private:
  void sort();
  // Frees the entry and leaves it null.
  void release(int16_t index);

  int16_t capacity_ = 0;
  int16_t count_ = 0;
  bool changed_ = false;
  bool dirty_ = false;
  std::unique_ptr<char[]> fileName_;
  std::unique_ptr<std::unique_ptr<char[]>[]> texts_;
};

// Orders a and b as the name lists sort: byte by byte with A-Z folded to
// a-z; negative, 0 or positive. Null counts as the empty text.
int compareNames(const char* a, const char* b);

// A list source showing a name list without owning it: a list window may
// hold (and delete) the view while the list lives on with its owner.
// REQUIRES: the list outlives the view.
class NameListView : public ListSource {
 public:
  explicit NameListView(NameList* list) : list_(list) {}

  bool isA(std::string_view name) const override;
  int32_t rowCount() const override { return list_->rowCount(); }
  const char* rowText(int32_t index) override { return list_->rowText(index); }
  bool takeChanged() override { return list_->takeChanged(); }
  bool wantsNotice(uint8_t kind) const override { return list_->wantsNotice(kind); }

  NameList* list() const { return list_; }

 private:
  NameList* list_;
};

}  // namespace quillon
