#pragma once
// Index tags and the groups they are opened in.
//
// A Tag is one Clipper index file: its tree, its key expression and its FOR
// filter, parsed against the table, and its flags. Keys are stored
// ascending; a descending tag is walked backwards. A unique tag under mode
// 20 refuses a write that would duplicate a key; under mode 25 the record is
// written and its duplicate key left out of that tag.
//
// An Index is a group file (.CGP) with the tags it lists, or one index file
// opened on its own.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/expression.h"
#include "xbase/ntx_cursor.h"
#include "xbase/ntx_file.h"
#include "xbase/storage.h"

namespace quillon {

class Table;

class Tag {
 public:
  Tag(Table& table, std::string name, std::string path, std::unique_ptr<NtxFile> file);
  ~Tag();

  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  const std::string& expressionText() const { return file_->header().expression; }
  const std::string& filterText() const { return file_->header().filter; }
  bool unique() const { return file_->header().unique; }
  // 20 or 25 for a unique tag, 0 otherwise.
  int uniqueMode() const { return unique() ? uniqueMode_ : 0; }
  void setUniqueMode(int mode) { uniqueMode_ = mode; }
  bool descending() const { return file_->header().descending; }
  char keyType() const { return keyType_; }
  int keyLength() const { return file_->header().keyLength; }
  int keyDecimals() const { return file_->header().keyDecimals; }

  // Parses the key and filter against the table. Engine code; *why names
  // the part that failed.
  int bind(const char** why);
  // The key of the record expressions currently read; *included is false
  // when the filter leaves the record out (the key is still given).
  int keyOf(std::string* key, bool* included);
  // A user's seek text as key bytes.
  int seekKey(std::string_view text, std::string* key) const;

  NtxFile& file() { return *file_; }
  NtxCursor& cursor() { return cursor_; }
  // Takes `file` (rebuilt, now under the tag's path) in place of its own.
  void replaceFile(std::unique_ptr<NtxFile> file) {
    file_ = std::move(file);
    cursor_ = NtxCursor(*file_);
  }

 private:
  Table* table_;
  std::string name_;
  std::string path_;
  std::unique_ptr<NtxFile> file_;
  std::unique_ptr<Expression> key_;
  std::unique_ptr<Expression> filter_;
  NtxCursor cursor_;
  char keyType_ = 'C';
  int uniqueMode_ = 25;
};

class Index {
 public:
  explicit Index(std::string path) : path_(std::move(path)) {}
  // Keeps the group file open (and so its lock) while the index is open.
  void holdGroupFile(std::unique_ptr<StorageFile> file) { groupFile_ = std::move(file); }
  // The group file, or the index file of an index opened on its own.
  const std::string& path() const { return path_; }
  std::vector<std::unique_ptr<Tag>>& tags() { return tags_; }
  const std::vector<std::unique_ptr<Tag>>& tags() const { return tags_; }

 private:
  std::string path_;
  std::unique_ptr<StorageFile> groupFile_;
  std::vector<std::unique_ptr<Tag>> tags_;
};

}  // namespace quillon
