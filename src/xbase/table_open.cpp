// Opening and closing a table and its companion files.
#include <cerrno>
#include <cstring>

#include "platform/dos_path.h"
#include "xbase/code4.h"
#include "xbase/group_file.h"
#include "xbase/name_compare.h"
#include "xbase/table.h"

namespace quillon {

// The alias is the file name without folder or last extension, in upper case: "data/people.dbf"
// gives "PEOPLE". A dot in first place does not count as an extension, so ".dbf" stays whole.
Table::Table(CODE4& env, std::unique_ptr<StorageFile> file, std::string path)
    : env_(&env), file_(std::make_unique<CachedFile>(std::move(file))), path_(std::move(path)) {
  size_t slash = path_.find_last_of("/\\");
  std::string base = path_.substr(slash == std::string::npos ? 0 : slash + 1);
  size_t dot = base.rfind('.');
  if (dot != std::string::npos && dot > 0) base.resize(dot);
  alias_ = upperName(base);
}

Table::~Table() = default;

// Hands back what the environment returns, so callers can report and return in one statement. The
// table's path is added to each message, and an empty detail is passed as null.
int Table::report(int code, const char* what, const std::string& detail) const {
  return env_->error(code, what, path_.c_str(), detail.empty() ? nullptr : detail.c_str());
}

void Table::setAlias(std::string_view alias) { alias_ = upperName(alias.substr(0, 10)); }

std::string Table::companionPath(std::string_view path, std::string_view extension) const {
  return env_->storage().resolve(replaceExtension(path, extensionLike(path_, extension)));
}

// Reads the header, builds the fields, opens the memo file and settles the journal, in that order,
// stopping at the first error. Index groups are not opened here.
int Table::load() {
  uint8_t prefix[32];
  size_t got = 0;
  uint64_t size = 0;
  if (file_->read(0, prefix, 32, &got) != 0 || file_->size(&size) != 0) {
    return report(kErrRead, "Reading the table header");
  }
  std::string bytes(reinterpret_cast<char*>(prefix), got);
  if (got == 32) {
    // The length is stored low byte first: bytes 0x61 and 0x01 give 0x0161, which is 353.
    uint16_t headerLength = static_cast<uint16_t>(prefix[8] | (prefix[9] << 8));
    if (headerLength > 32) {
      bytes.resize(headerLength);
      if (file_->read(0, bytes.data(), headerLength, &got) != 0) {
        return report(kErrRead, "Reading the table header");
      }
      // A file that ends early yields fewer bytes than its header claims. Cutting to what was read
      // keeps the parser from seeing filler zeros as header data.
      bytes.resize(got);
    }
  }
  if (const char* why = parseDbfHeader(bytes, &header_)) {
    return report(kErrData, "Not a valid table file", why);
  }
  // The sum is done in 64 bits, as count times length can pass 32. A 97-byte header with 10
  // records of 20 needs 297 bytes, and a longer file is accepted.
  uint64_t needed = header_.headerLength +
                    static_cast<uint64_t>(header_.recordCount) * header_.recordLength;
  // The count stops at INT32_MAX - 1 because the end position is the count plus one and must still
  // fit a signed 32-bit record number.
  if (needed > size || header_.recordCount > static_cast<uint32_t>(INT32_MAX - 1)) {
    return report(kErrData, "Table file shorter than its record count");
  }
  for (size_t i = 0; i < header_.fields.size(); ++i) {
    fields_.push_back(std::make_unique<Field>(*this, static_cast<int>(i), header_.fields[i]));
    fieldByName_.emplace(header_.fields[i].name, static_cast<int>(i));
  }
  record_.assign(header_.recordLength, ' ');
  // This points into record_'s storage, so the buffer has to have its final size first. Resizing
  // it later would leave the pointer dangling.
  exprRecord_ = record_.data();
  if (header_.hasMemo()) {
    std::string memoPath = companionPath(path_, "DBT");
    std::unique_ptr<StorageFile> memo;
    StorageMode mode = readOnly_ ? StorageMode::kRead : StorageMode::kReadWrite;
    int err = env_->storage().open(memoPath, mode, &memo);
    if (err != 0) {
      return env_->error(err == ENOENT ? kErrNotFound : kErrOpen, "Opening the memo file",
                         memoPath.c_str(), std::strerror(err));
    }
    if (env_->exclusive() && memo->lockExclusive() != 0) {
      return env_->error(kErrOpen, "Memo file in use by another program", memoPath.c_str());
    }
    memo_ = std::make_unique<MemoFile>(std::move(memo));
  }
  dirtyMarked_ = header_.dirty();
  if (!readOnly_) {
    Storage& storage = env_->storage();
    journal_ = std::make_unique<RecordJournal>(storage, storage.resolve(journalPathFor(path_)),
                                               env_->exclusive());
    // A dirty mark means the last session did not finish cleanly, so a journalled record may have
    // to be put back before any record is read.
    if (dirtyMarked_) {
      if (int rc = replayJournal()) return rc;
    } else {
      journal_->discard();  // left by a crash after the last clean flush: of no use
    }
  }
  // A loaded table starts past its last record with a blank buffer. Callers move to a record
  // themselves.
  setEof();
  return kEngineOk;
}

// Puts back the one record whose overwriting may have been cut short. It writes a full image at a
// fixed offset, so running it again after another interruption gives the same bytes.
int Table::replayJournal() {
  bool found = false;
  uint64_t offset = 0;
  std::string image;
  if (int e = journal_->read(&found, &offset, &image)) {
    return report(kErrRead, "Reading the record journal",
                  journal_->path() + ": " + std::strerror(e));
  }
  if (!found) return kEngineOk;  // torn: the write over the record had not begun
  // Only a whole record of this table is written; anything else is not its entry.
  const uint64_t start = header_.headerLength;
  const uint64_t end = start + static_cast<uint64_t>(header_.recordCount) * header_.recordLength;
  // With a 97-byte header and 20-byte records, offset 137 is the start of record 3 and is
  // accepted. Offset 140 lies 3 bytes into that record, so the entry is ignored.
  if (image.size() != header_.recordLength || offset < start || offset + image.size() > end ||
      (offset - start) % header_.recordLength != 0) {
    return kEngineOk;
  }
  // The sync brings the record to storage before anything later can replace or discard the journal
  // entry.
  if (file_->write(offset, image.data(), image.size()) != 0 || file_->sync() != 0) {
    return report(kErrWrite, "Writing the record journal's record", journal_->path());
  }
  return kEngineOk;
}

// With reportMissing false an absent group counts as success and leaves *out null, so such a
// caller has to test the pointer too. The index joins the table's list only after all its tags
// have opened, so a failure leaves the list as it was.
int Table::openGroup(std::string_view path, bool reportMissing, Index** out) {
  *out = nullptr;
  Storage& storage = env_->storage();
  std::string groupPath = storage.resolve(path);
  std::unique_ptr<StorageFile> group;
  int err = storage.open(groupPath, StorageMode::kRead, &group);
  if (err != 0) {
    if (err == ENOENT && !reportMissing) return kEngineOk;  // a table without tags
    return env_->error(err == ENOENT ? kErrNotFound : kErrOpen, "Opening the index group",
                       groupPath.c_str(), std::strerror(err));
  }
  if (env_->exclusive() && group->lockExclusive() != 0) {
    return env_->error(kErrOpen, "Index group in use by another program", groupPath.c_str());
  }
  uint64_t size = 0;
  group->size(&size);
  // The limit is checked before the buffer is allocated, so a wrong file cannot demand a huge one.
  if (size > 65536) return env_->error(kErrIndex, "Index group file too long", groupPath.c_str());
  std::string text(size, '\0');
  size_t got = 0;
  if (group->read(0, text.data(), text.size(), &got) != 0) {
    return env_->error(kErrRead, "Reading the index group", groupPath.c_str());
  }
  text.resize(got);
  auto index = std::make_unique<Index>(groupPath);
  // The index takes over the open group file, which therefore stays open as long as the index
  // does.
  index->holdGroupFile(std::move(group));
  bool lower = lowerCaseExtension(groupPath);
  for (const std::string& name : parseGroupFile(text)) {
    // Names are files beside the group; a path could reach any index file.
    if (name.find_first_of("/\\:") != std::string::npos || name == "." || name == "..") {
      return env_->error(kErrIndex, "Index group names a file outside its folder",
                         groupPath.c_str(), name.c_str());
    }
    std::string ntx = storage.resolve(tagFilePath(groupPath, name, lower));
    if (int rc = openTag(*index, ntx, name)) return rc;
  }
  indexes_.push_back(std::move(index));
  *out = indexes_.back().get();
  return kEngineOk;
}

// Opens one index file and adds its tag to the given index. The tag is added last, after its
// expression has been bound to the table, so a tag that fails never appears in the index.
int Table::openTag(Index& index, std::string_view ntxPath, std::string_view name) {
  Storage& storage = env_->storage();
  std::string p(ntxPath);
  std::unique_ptr<StorageFile> file;
  int err = storage.open(p, readOnly_ ? StorageMode::kRead : StorageMode::kReadWrite, &file);
  if (err != 0) {
    return env_->error(err == ENOENT ? kErrNotFound : kErrOpen, "Opening an index file",
                       p.c_str(), std::strerror(err));
  }
  if (env_->exclusive() && file->lockExclusive() != 0) {
    return env_->error(kErrOpen, "Index file in use by another program", p.c_str());
  }
  std::unique_ptr<NtxFile> ntx;
  // Starts as an empty text so that the error calls below have a valid string even if no reason is
  // set.
  const char* why = "";
  if (int rc = NtxFile::open(std::move(file), &ntx, &why)) {
    return env_->error(rc, "Not a correct index file", p.c_str(), why);
  }
  // The tag's name is the one listed, without a directory or extension.
  std::string tagName(name);
  size_t slash = tagName.find_last_of("/\\");
  if (slash != std::string::npos) tagName.erase(0, slash + 1);
  // The cut is at the first dot, unlike the table's alias, which loses only its last extension:
  // "idx/A.B.NTX" becomes "A".
  size_t dot = tagName.find('.');
  if (dot != std::string::npos) tagName.resize(dot);
  auto tag = std::make_unique<Tag>(*this, tagName, p, std::move(ntx));
  tag->setUniqueMode(env_->uniqueMode());
  if (int rc = tag->bind(&why)) {
    return env_->error(rc, "Index expression not valid for the table", p.c_str(), why);
  }
  index.tags().push_back(std::move(tag));
  return kEngineOk;
}

// An NTX path becomes an index of its own with a single tag. Any other path is read as a group
// file. Null means an error has been met on the way.
Index* Table::openIndex(std::string_view path) {
  std::string p(path);
  size_t slash = p.find_last_of("/\\");
  size_t dot = p.rfind('.');
  // A dot in a folder name is no extension: "data.old/names" has none and gets CGP, while
  // "data.old/names.ntx" has NTX.
  bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  std::string ext = hasExtension ? upperName(p.substr(dot + 1)) : "";
  if (ext == "NTX") {
    auto index = std::make_unique<Index>(env_->storage().resolve(p));
    if (openTag(*index, index->path(), p) != kEngineOk) return nullptr;
    indexes_.push_back(std::move(index));
    Index* opened = indexes_.back().get();
    // The table may have changed while its indexes were closed, so the tag is rebuilt. Only
    // negative codes are failures. The stale flag stays set here, so further files opened this way
    // are rebuilt as well.
    if (indexesStale_ && rebuildTag(*opened->tags().front()) < 0) return nullptr;
    return opened;
  }
  if (!hasExtension) p = replaceExtension(p, "CGP");
  Index* index = nullptr;
  // Here the caller asked for the group by name, so a missing file is an error.
  if (openGroup(p, true, &index) != kEngineOk) return nullptr;
  if (indexesStale_) {
    for (auto& tag : index->tags()) {
      if (rebuildTag(*tag) < 0) return nullptr;
    }
    // The group named after the table is the one a clean open rebuilds.
    if (index->path() == companionPath(path_, "CGP")) indexesStale_ = false;
  }
  return index;
}

// The flush comes first, while the tags are still there to take a pending change. The selected tag
// belongs to one of the indexes and is dropped before they are destroyed.
int Table::closeIndexes() {
  if (int rc = flush()) return rc;
  selected_ = nullptr;
  indexes_.clear();
  indexesStale_ = true;
  return kEngineOk;
}

// The files are released even when the flush fails, and its code is returned. Afterwards the table
// has no file and can no longer be read.
int Table::closeFiles() {
  int rc = flush();
  // Once the mark is cleared nothing needs the journal; a table closed
  // uncleanly keeps it for the next open.
  if (journal_ && rc == kEngineOk && !header_.dirty()) journal_->discard();
  journal_.reset();
  indexes_.clear();
  memo_.reset();
  file_.reset();
  return rc;
}

// Numbers run from 1 here, and anything outside the range gives null. The accessors further down
// that take an index count from 0.
Field* Table::field(int number) {
  if (number < 1 || number > fieldCount()) return nullptr;
  return fields_[number - 1].get();
}

Field* Table::field(std::string_view name) {
  int i = fieldIndex(name);
  return i < 0 ? nullptr : fields_[i].get();
}

// Indexes are searched in the order they were opened, so of two tags with the same name the
// earlier one is found.
Tag* Table::tag(std::string_view name) const {
  for (const auto& index : indexes_) {
    for (const auto& t : index->tags()) {
      if (namesEqual(t->name(), name)) return t.get();
    }
  }
  return nullptr;
}

// The flag carries over from one index to the next. With tags A and B in one and C in another,
// null gives A, B gives C, and C gives null, as does a tag not in the list.
Tag* Table::nextTag(const Tag* tag) const {
  bool take = tag == nullptr;
  for (const auto& index : indexes_) {
    for (const auto& t : index->tags()) {
      if (take) return t.get();
      if (t.get() == tag) take = true;
    }
  }
  return nullptr;
}

// The mirror of nextTag: null gives the last tag, while the first tag or one not in the list gives
// null.
Tag* Table::previousTag(const Tag* tag) const {
  Tag* before = nullptr;
  for (const auto& index : indexes_) {
    for (const auto& t : index->tags()) {
      if (t.get() == tag) return before;
      before = t.get();
    }
  }
  return tag == nullptr ? before : nullptr;
}

int Table::fieldIndex(std::string_view name) const {
  auto it = fieldByName_.find(upperName(name));
  return it == fieldByName_.end() ? -1 : it->second;
}

// These three do not check the index, so it has to come from fieldIndex() or a loop within the
// field count, and -1 must be caught first.
char Table::fieldType(int index) const { return fields_[index]->type(); }
int Table::fieldLength(int index) const { return fields_[index]->length(); }
int Table::fieldDecimals(int index) const { return fields_[index]->decimals(); }

// The view points into whichever record exprRecord_ names, normally the current buffer and the
// stored record while an index cursor is being placed. Loading another record changes the bytes
// under it.
std::string_view Table::fieldBytes(int index) const {
  const DbfField& f = header_.fields[index];
  return {exprRecord_ + f.offset, static_cast<size_t>(f.length)};
}

int Table::memoText(int index, std::string* text) const {
  text->clear();
  // A memo set but not yet written is held in pendingMemo_ and hides the stored one. When the
  // stored record is being evaluated it is passed over, so that the result matches what is on
  // file.
  if (!exprStored_) {
    auto it = pendingMemo_.find(index);
    if (it != pendingMemo_.end()) {
      *text = it->second;
      return kEngineOk;
    }
  }
  return readMemo(header_.fields[index].name, fieldBytes(index), text);
}

int Table::readMemo(const std::string& field, std::string_view bytes, std::string* text) const {
  text->clear();
  int64_t block = memoBlockOf(bytes);
  if (block < 0) return report(kErrRead, "Memo field holds no block number", field);
  // Block 0 means the field has no memo, so the text stays empty and that is no error. A negative
  // value means the field could not be read as a block number.
  if (block == 0 || !memo_) return kEngineOk;
  if (int rc = memo_->read(static_cast<uint32_t>(block), text)) {
    return report(rc, "Reading a memo", field + " at block " + std::to_string(block));
  }
  return kEngineOk;
}

// The first byte of a record is its deletion mark. Past the end the buffer is all blanks, so the
// answer there is false.
bool Table::deleted() const { return exprRecord_[0] == '*'; }

const ExprSource* Table::findAlias(std::string_view alias) const { return env_->table(alias); }

}  // namespace quillon
