/*
 * Keeps owned copies of texts in a fixed array and moves them to and from a text file. Slots from
 * count_ on are null, which lets setAt leave gaps and clear stop at count_. Loaded and added texts
 * go to the end and are then sorted, while the dirty flag, set by add alone, decides whether save
 * writes. Loading and destruction both save first, so additions reach the file they were made for.
 */
#include "tables/name_list.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "platform/dos_path.h"
#include "platform/file_system.h"
#include "platform/text_file.h"
#include "profile/profile_entry.h"

namespace quillon {

namespace {

// A heap copy of text, null when text is null or memory runs out.
std::unique_ptr<char[]> copyText(std::string_view text) {
  std::unique_ptr<char[]> copy(new (std::nothrow) char[text.size() + 1]);
  if (copy) {
    std::memcpy(copy.get(), text.data(), text.size());
    copy[text.size()] = '\0';
  }
  return copy;
}

unsigned char folded(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u + ('a' - 'A')) : u;
}

}  // namespace

int compareNames(const char* a, const char* b) {
  if (a == nullptr) a = "";
  if (b == nullptr) b = "";
  for (;; ++a, ++b) {
    const unsigned char x = folded(*a);
    const unsigned char y = folded(*b);
    // Ends at the first difference or at a common end. For "AB" and "a" the first pair folds to
    // equal, then 'b' against the closing NUL gives 98, so the longer text sorts later.
    if (x != y || x == '\0') return static_cast<int>(x) - static_cast<int>(y);
  }
}

NameList::NameList(int16_t capacity) {
  if (capacity <= 0) return;
  // If this fails, capacity_ stays 0: the list counts as full and setAt refuses every index, so
  // the null array is not indexed.
  texts_.reset(new (std::nothrow) std::unique_ptr<char[]>[static_cast<size_t>(capacity)]);
  if (texts_) capacity_ = capacity;
}

NameList::~NameList() {
  // Must come before clear, which would leave no entries to write.
  save();
  clear();
}

bool NameList::isA(std::string_view name) const {
  return name == "NameList" || ListSource::isA(name);
}

const char* NameList::rowText(int32_t index) {
  if (index < 0 || index >= count_) return nullptr;
  return texts_[static_cast<size_t>(index)].get();
}

bool NameList::wantsNotice(uint8_t kind) const { return kind == listnotice::Chosen; }

void NameList::setAt(int16_t index, const char* text) {
  if (index < 0 || index >= capacity_) return;
  // Entries from count_ on are always null, so the gap needs no filling.
  if (index >= count_) count_ = static_cast<int16_t>(index + 1);
  release(index);
  if (text != nullptr) texts_[static_cast<size_t>(index)] = copyText(text);
}

void NameList::add(const char* text) {
  if (text == nullptr || isFull()) return;
  for (int16_t i = 0; i < count_; ++i) {
    const char* entry = texts_[static_cast<size_t>(i)].get();
    if (entry != nullptr && equalsIgnoringCase(entry, text)) return;
  }
  std::unique_ptr<char[]> copy = copyText(text);
  // Giving up before the dirty flag and the count are touched leaves the list as it was.
  if (!copy) return;
  if (fileName_) dirty_ = true;
  texts_[static_cast<size_t>(count_++)] = std::move(copy);
  sort();
}

int16_t NameList::load(const char* fileName) {
  // Has to run while fileName_ still holds the old name, or the additions would be lost.
  if (dirty_) save();
  fileName_.reset();
  if (fileName == nullptr || *fileName == '\0') return 0;
  fileName_ = copyText(fileName);

  TextReader reader;
  if (reader.open(fileName) != 0) return 0;
  int16_t loaded = 0;
  std::string piece;
  // One more than a line's characters: room for its line feed.
  constexpr size_t kPiece = kMaxLine + 1;
  // Room is tested first, so a full list reads no further line.
  while (!isFull() && reader.readLine(&piece, kPiece)) {
    std::string_view line = piece;
    if (!line.empty() && line.back() == '\n') {
      // A full piece of 80 characters without a line feed is a line of at least 80. One of exactly
      // 79 ends in its line feed and takes the branch above.
      line.remove_suffix(1);
    } else if (piece.size() == kPiece) {
      // A longer line: keep its first characters, drop the rest of it.
      line = line.substr(0, kMaxLine);
      std::string rest;
      // Reads up to the line feed or the end of the file; otherwise the tail would become an entry
      // of its own.
      while (reader.readLine(&rest, kPiece) && !rest.empty() && rest.back() != '\n') {
      }
    }
    // An entry is a C string: a NUL ends its text, and a line that starts
    // with one counts as blank.
    line = trimProfileSpace(line.substr(0, line.find('\0')));
    if (line.empty()) continue;
    std::unique_ptr<char[]> copy = copyText(line);
    if (!copy) break;
    texts_[static_cast<size_t>(count_++)] = std::move(copy);
    ++loaded;
  }
  sort();
  return loaded;
}

int NameList::save() {
  if (!dirty_) return 0;
  dirty_ = false;
  if (!fileName_) return 0;
  std::string text;
  for (int16_t i = 0; i < count_; ++i) {
    if (const char* entry = texts_[static_cast<size_t>(i)].get()) text += entry;
    // A null entry still gets its line, but load skips blank lines, so gaps do not survive a round
    // trip.
    text += '\n';
  }
  return rewriteFile(fileName_.get(), toDosText(text));
}

void NameList::clear() {
  for (int16_t i = 0; i < count_; ++i) release(i);
  count_ = 0;
  changed_ = true;
}

void NameList::sort() {
  // Only the pointers move, so a text returned by rowText stays where it is, though its row may
  // change. Null entries compare as empty and come first.
  std::stable_sort(texts_.get(), texts_.get() + count_,
                   [](const std::unique_ptr<char[]>& a, const std::unique_ptr<char[]>& b) {
                     return compareNames(a.get(), b.get()) < 0;
                   });
}

void NameList::release(int16_t index) { texts_[static_cast<size_t>(index)].reset(); }

bool NameListView::isA(std::string_view name) const {
  return name == "NameListView" || ListSource::isA(name);
}

}  // namespace quillon
