#pragma once
// An open table: the .DBF file, its memo file and its index tags, with one
// record buffer positioned on the current record.
//
// Field writes change only the buffer. The changed record is written, with
// every tag brought up to date, when the table moves to another record, is
// flushed or closed, or when its record lock is released. A write that a
// unique tag refuses (mode 20) leaves the files and every tag exactly as
// they were, puts the buffer back to the stored record and answers 20.
// Changes made at the end of the file, where there is no record, are
// dropped and the write answers kEof.
//
// Positioning (go, top, bottom, skip, seek) follows the selected tag, or
// record-number order without one: 0 positioned; kEof (3) on an empty table
// or past the last record (the buffer is then blank); kBof (2) when a skip
// went before the first record (the table stays on it); seek answers
// kAfter (2) when it stopped on the next greater key.
//
// Crash safety: records reach the file before the header count that makes
// them part of the table, and memo text before the field that points to it.
// A record rewritten in place goes first to the table's journal
// (record_journal.h), so that a write cut off part way is completed by the
// next open. Byte 14 of the header marks a table whose indexes may lag
// behind it; it is set before the first change and cleared when everything
// is written on flush or close. A table opened with the mark set has the
// journal's record written again, then its indexes rebuilt. A clean close
// removes the journal.
//
// Errors are reported through the environment (code4.h) and returned.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "xbase/cached_file.h"
#include "xbase/dbf_header.h"
#include "xbase/expr_source.h"
#include "xbase/field.h"
#include "xbase/index.h"
#include "xbase/memo_file.h"
#include "xbase/record_journal.h"
#include "xbase/storage.h"
#include "xbase/table_definition.h"
#include "xbase/table_expression.h"

namespace quillon {

class CODE4;
class Tag4info;

class Table : public ExprSource {
 public:
  ~Table() override;
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  CODE4& environment() const { return *env_; }
  // The header as read (and as it will be written).
  const DbfHeader& header() const { return header_; }
  // Opened for reading only, because its file may not be written: every
  // write, pack and index build answers kErrPermission.
  bool readOnly() const { return readOnly_; }
  // The table file as found on disk.
  const std::string& path() const { return path_; }

  std::string_view alias() const override { return alias_; }
  // Keeps the first 10 characters, upper-cased.
  void setAlias(std::string_view alias);

  // ---- records
  int32_t recordCount() const override { return static_cast<int32_t>(header_.recordCount); }
  // The current record; recordCount() + 1 at the end of the file.
  int32_t recordNumber() const override { return recno_; }
  bool eof() const { return eof_; }
  bool bof() const { return bof_; }

  int go(int32_t record);
  int top();
  int bottom();
  int skip(int32_t count = 1);
  // Seeks `key` (text as a user types it; see index_key.h) in the selected
  // tag: 0 exact (a shorter text matches the keys it begins), kAfter on the
  // next key, kEof when no key follows, kNoTag without a selected tag.
  int seek(std::string_view key);

  // Starts a new record in a blank buffer; append() writes it as the last
  // record and positions on it. Moving elsewhere first drops it.
  int appendStart();
  int append();
  int appendBlank();

  // Every field of the buffer to blanks (the deletion mark stays).
  void blank();
  // Drops the buffer's changes that are not written yet: the buffer holds
  // the stored record again (an append that was started is dropped, and
  // the table is back on the record it was on before it).
  void revert() { revertBuffer(); }
  void deleteRecord();
  void recall();
  bool deleted() const override;
  // The single-user engine grants every lock. Unlocking writes the changed
  // record and answers the result of that write.
  int lockRecord(int32_t record);
  int unlockRecord();

  // For bulk loads: while on, appended records gather in memory and reach
  // the file together, 64 KiB at a time, each batch before the count that
  // takes it in, instead of each record at once. Anything else done with
  // the table (a move, flush, close, pack, a rebuild, a check, rewriting a
  // gathered record) writes the batch first, and so does turning batching
  // off. A gathered record is in the table (recordCount) but reaches the
  // file only with its batch: a crash loses the batch, never a record
  // written before it. A batch that cannot be written is reported by the
  // call that wrote it, and its records are dropped: the count goes back
  // to the records the file holds and the tags are rebuilt at the next open.
  int setAppendBatching(bool on);
  bool appendBatching() const { return batching_; }

  // Writes the changed record, every changed index page and the header.
  int flush();
  // Removes the records marked deleted, updates the count and rebuilds
  // every tag. The memo file is left as it is.
  int pack();
  // Rebuilds every tag from the records: 0, or the unique mode of a unique
  // tag that left duplicates out.
  int reindex();
  bool changed() const { return changed_; }

  // ---- fields (numbers are 1-based)
  int fieldCount() const override { return static_cast<int>(fields_.size()); }
  Field* field(int number);
  Field* field(std::string_view name);
  // The memo file; null for a table without memo fields.
  MemoFile* memoFile() { return memo_.get(); }

  // ---- tags, in group order over all open indexes
  Tag* tag(std::string_view name) const;
  // The tag after `tag`; the first one after null. Null after the last.
  Tag* nextTag(const Tag* tag) const;
  // The tag before `tag`; the last one before null.
  Tag* previousTag(const Tag* tag) const;
  void select(Tag* tag) { selected_ = tag; }
  Tag* selected() const { return selected_; }
  // Creates a group file at `path` (its extension becomes CGP; empty: named
  // after the table) and one index file per tag beside it, built from the
  // records. Existing files are overwritten unless safety is on.
  Index* createIndex(std::string_view path, const Tag4info& tags);
  // Opens a group file (.CGP), or a single index file (.NTX).
  Index* openIndex(std::string_view path);
  // Writes and closes every open index, for a bulk of appends that costs
  // less as a rebuild than key by key: records written after it keep no tag
  // up to date, and once one is written the table stays marked as not
  // closed cleanly until its own group is opened again (which rebuilds its
  // tags) or the next open does so.
  int closeIndexes();
  // Puts a new, empty index file made from each definition in place of the
  // file at its path, which need not be readable (a damaged header): for
  // tags whose files cannot be opened, before their group is opened and its
  // tags rebuilt (reindex). Every definition is checked before a file is
  // written. The table is marked as not closed cleanly, so that its tags
  // are rebuilt at the next open should the rebuild not follow.
  // REQUIRES: none of the files is open here. Engine codes, reported.
  struct IndexFileDefinition {
    std::string ntxPath;
    TagDefinition definition;
  };
  int replaceIndexFiles(const std::vector<IndexFileDefinition>& files);
  const std::vector<std::unique_ptr<Index>>& indexes() const { return indexes_; }

  // ---- expressions
  // Null when the text does not parse (reported with its code).
  std::unique_ptr<TableExpression> parse(std::string_view text);

  // The engine's own consistency check: the file, every tag's tree, and
  // every tag against the records. 0, or kErrIndex / kErrData with the
  // problem described (not reported through the hook).
  int check(std::string* problem);

  // ---- ExprSource
  int fieldIndex(std::string_view name) const override;
  char fieldType(int index) const override;
  int fieldLength(int index) const override;
  int fieldDecimals(int index) const override;
  std::string_view fieldBytes(int index) const override;
  // A memo that cannot be read is reported through the environment.
  int memoText(int index, std::string* text) const override;
  const ExprSource* findAlias(std::string_view alias) const override;

 private:
  friend class CODE4;
  friend class Field;
  friend class Tag;

  Table(CODE4& env, std::unique_ptr<StorageFile> file, std::string path);
  // Reads and checks the header, opens the memo file, and writes the
  // journal's record again when the table was not closed cleanly.
  int load();
  int replayJournal();
  int openGroup(std::string_view path, bool reportMissing, Index** out);
  // The header of a new index file for `definition`, checked against the
  // table; failures are reported.
  int planIndexHeader(const TagDefinition& definition, NtxHeader* out);
  int writeEmptyIndex(const std::string& target, const NtxHeader& header);
  int openTag(Index& index, std::string_view ntxPath, std::string_view name);
  int closeFiles();
  std::string companionPath(std::string_view path, std::string_view extension) const;

  // The memo a field's stored bytes point to; a failure is reported.
  int readMemo(const std::string& field, std::string_view bytes, std::string* text) const;

  // Records.
  int readRecord(int32_t record, char* out);
  void prefetchRecord(uint32_t record) const;
  int loadRecord(int32_t record);
  void setEof();
  int goEnd(bool first);
  int loadFromCursor(Tag& tag);
  int syncCursor(Tag& tag, bool* onRecord);
  int stepTag(Tag& tag, int32_t count);

  // Writing. settle() drops an append that was started and not finished,
  // writes a changed record and the batch of appended records;
  // settleRecord() leaves the batch.
  int settle();
  int settleRecord();
  int writeBatch();
  int writeRecord();
  void revertBuffer();
  // Before the buffer's first change: keeps the stored record.
  void beginChange();
  // The record as the file holds it: the buffer while nothing is changed.
  const char* storedRecord() const { return changed_ && !appending_ ? stored_.data() : record_.data(); }
  int markDirty();
  int writeHeader(bool clean);
  // Rebuilds `tag` in a new file that replaces its own; kErrMemory when
  // memory runs out.
  int rebuildTag(Tag& tag);
  int buildTag(Tag& tag);
  // Writes the tree of `tag`'s keys over every record into `target`, an
  // index just created or emptied: 0, the unique mode when a unique tag
  // left duplicates out, or a reported error.
  int buildInto(Tag& tag, NtxFile& target);
  int checkAll(std::string* problem);
  int scanRecords(const std::function<int(int32_t)>& visit);

  int report(int code, const char* what, const std::string& detail = "") const;

  // What a write does to one tag.
  struct KeyChange {
    Tag* tag = nullptr;
    bool hadOld = false;
    std::string oldKey;
    bool hasNew = false;
    std::string newKey;
  };

  CODE4* env_;
  std::unique_ptr<CachedFile> file_;  // records read in any order come from its cache
  std::string path_;
  std::string alias_;
  DbfHeader header_;
  std::vector<std::unique_ptr<Field>> fields_;
  std::unordered_map<std::string, int> fieldByName_;
  std::unique_ptr<MemoFile> memo_;
  std::unique_ptr<RecordJournal> journal_;  // null when read-only
  std::vector<std::unique_ptr<Index>> indexes_;
  Tag* selected_ = nullptr;

  std::vector<char> record_;  // the buffer
  std::vector<char> stored_;  // the record as the file holds it, while changed_
  const char* exprRecord_ = nullptr;  // what expressions read
  bool exprStored_ = false;           // reading the stored record
  std::unordered_map<int, std::string> pendingMemo_;
  std::vector<KeyChange> keyChanges_;  // kept between writes for their buffers
  std::vector<char> writeBuffer_;      // an appended record and the end mark
  bool batching_ = false;
  std::vector<char> batch_;            // appended records not written yet
  uint32_t batchFirst_ = 0;            // the record number of the first
  int32_t recno_ = 0;
  bool eof_ = true;
  bool bof_ = false;
  bool changed_ = false;
  bool appending_ = false;
  int32_t beforeAppend_ = 0;

  bool modified_ = false;       // something written this session
  bool dirtyMarked_ = false;    // byte 14 is set in the file
  bool indexesStale_ = false;   // opened unclean without its indexes
  bool readOnly_ = false;
};

}  // namespace quillon
