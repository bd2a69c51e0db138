#pragma once
// ListSource: what a list window shows. A source answers how many items it
// has, the text of each, an optional status text for the list's bottom frame
// line, whether its items changed since it was last asked, and which notices
// the list window should send about it.
//
// Sources are shared by the list windows that show them (and by whoever else
// holds a ListSourceHolder) through a reference count: the last holder to let
// go deletes the source. A source that no holder ever took belongs to its
// creator.
//
// REQUIRES: a source handed to a holder was allocated with new.

#include <cstdint>

#include "tui/rtti_object.h"

namespace quillon {

// Kinds of list notices (the operation of a ListMsg).
namespace listnotice {
constexpr uint8_t Chosen = 0;  // an item was chosen (Enter, command 14)
constexpr uint8_t Moved = 1;   // the selection moved, or the rows changed
}  // namespace listnotice

class ListSource : public RttiObject {
 public:
  ListSource() = default;
  ListSource(const ListSource&) = delete;
  ListSource& operator=(const ListSource&) = delete;

  bool isA(std::string_view name) const override;

  // Number of items.
  virtual int32_t rowCount() const = 0;
  // Text of item index, or null (beyond the end, or no text). The pointer
  // stays valid until the next call on this source.
  virtual const char* rowText(int32_t index) = 0;
  // A short text for the bottom frame line, or null for none.
  virtual const char* statusText() { return nullptr; }
  // True when the items changed since the last call; asking clears it.
  virtual bool takeChanged() = 0;
  // Whether the list window should broadcast a notice of kind
  // (listnotice::Chosen or listnotice::Moved).
  virtual bool wantsNotice(uint8_t kind) const = 0;

  int16_t referenceCount() const { return references_; }

 private:
  friend class ListSourceHolder;
  void acquire() { ++references_; }
  // Deletes this source when the last reference goes.
  void release();

  int16_t references_ = 0;
};

// Holds one reference to a source (or none). Pointing it at another source
// takes the new reference before giving up the old one, so re-setting the
// same source never deletes it.
class ListSourceHolder {
 public:
  ListSourceHolder() = default;
  explicit ListSourceHolder(ListSource* source) { reset(source); }
  ~ListSourceHolder() { reset(nullptr); }
  ListSourceHolder(const ListSourceHolder&) = delete;
  ListSourceHolder& operator=(const ListSourceHolder&) = delete;

  // Holds source (null for none), releasing the one held before.
  void reset(ListSource* source);
  ListSource* get() const { return source_; }

 private:
  ListSource* source_ = nullptr;
};

}  // namespace quillon
