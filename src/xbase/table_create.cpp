// Creating tables and index groups.
#include <cerrno>
#include <cstring>

#include "platform/dos_path.h"
#include "xbase/code4.h"
#include "xbase/group_file.h"
#include "xbase/name_compare.h"
#include "xbase/ntx_tree.h"
#include "xbase/table.h"
#include "xbase/table_definition.h"

namespace quillon {
namespace {

// Adds .DBF when the last part of the path has no dot. The search starts after the last slash,
// backslash or colon, so a dot in a folder name does not count: "old.v1/people" is searched from
// position 7 and becomes "old.v1/people.DBF", while "people.dat" stays as given.
std::string withTableExtension(std::string_view path) {
  std::string p(path);
  size_t slash = p.find_last_of("/\\:");
  if (p.find('.', slash == std::string::npos ? 0 : slash + 1) == std::string::npos) p += ".DBF";
  return p;
}

}  // namespace

// Works in the order check, write, put in place, load, index: no file is made until the layout,
// name clashes and open tables have been checked. Failure gives nullptr; on success the
// environment takes the table over through adopt() and the caller gets a plain pointer.
Table* CODE4::create(std::string_view path, const Field4info& fields, const Tag4info* tags) {
  std::string p = storage_->resolve(withTableExtension(path));
  std::vector<DbfField> layout;
  for (const FieldDefinition& d : fields.fields()) {
    DbfField f;
    f.name = d.name;
    f.type = d.type;
    f.length = d.length;
    f.decimals = d.decimals;
    layout.push_back(std::move(f));
  }
  DbfHeader header;
  // A null result means the fields are acceptable, otherwise it is the reason as text. The header
  // passed in here decides hasMemo() below, so this call has to come first.
  if (const char* why = layoutFields(&layout, &header)) {
    error(kErrCreate, "Field definitions not valid", p.c_str(), why);
    return nullptr;
  }
  todayHeaderDate(header.date);
  std::string memoPath;
  if (header.hasMemo()) {
    memoPath = storage_->resolve(replaceExtension(p, extensionLike(p, "DBT")));
  }
  // The memo file counts too: a leftover memo of that name stops the create even when the table
  // file itself is gone.
  if (safety_ && (storage_->exists(p) || (!memoPath.empty() && storage_->exists(memoPath)))) {
    error(kErrCreate, "File exists", p.c_str());
    return nullptr;
  }
  // This matters with safety off, when an existing file may be replaced: a table open in this
  // environment must not have its file swapped underneath it.
  if (table(p) != nullptr) {
    error(kErrCreate, "Table is open", p.c_str());
    return nullptr;
  }
  // Under safety a file of the name stops the create; without it the new
  // file is made beside the old one and takes its place once written.
  auto createFile = [&](const std::string& name, std::unique_ptr<StorageFile>* out,
                        std::string* temporaryName) {
    // temporaryName stays empty on this path. The code below reads an empty name as "the file
    // already has its final name", so no rename follows.
    if (safety_) return storage_->open(name, StorageMode::kCreateNew, out);
    return storage_->createBeside(name, out, temporaryName);
  };
  std::unique_ptr<StorageFile> file;
  std::string temporary;
  if (int err = createFile(p, &file, &temporary)) {
    error(kErrCreate, "Creating a table", p.c_str(), std::strerror(err));
    return nullptr;
  }
  // The name the file has on disk right now, which is the one to remove on failure. Removing p
  // instead would delete the old table when safety is off.
  const std::string made = temporary.empty() ? p : temporary;
  if (exclusive_ && file->lockExclusive() != 0) {
    file.reset();
    if (!temporary.empty()) storage_->remove(temporary);
    error(kErrCreate, "Table in use by another program", p.c_str());
    return nullptr;
  }
  std::string bytes = encodeDbfHeader(header);
  // 0x1A is the dBASE end-of-file mark; with no records yet it directly follows the header.
  bytes.push_back(0x1A);
  int err = file->write(0, bytes.data(), bytes.size());
  // With safety off, the memo file is finished and renamed before the table is, so a new table
  // with memo fields does not take its name ahead of its memo file.
  if (err == 0 && !memoPath.empty()) {
    std::unique_ptr<StorageFile> memoFile;
    std::string memoTemporary;
    err = createFile(memoPath, &memoFile, &memoTemporary);
    // Cleanup sits inside this branch because a failed create made nothing here: a file found
    // under that name then belongs to someone else and must stay.
    if (err == 0) {
      // initialize() gives an engine code, but err is passed to strerror later, so a failure is
      // turned into the errno value EIO.
      err = MemoFile(std::move(memoFile)).initialize() == kEngineOk ? 0 : EIO;
      if (err == 0 && !memoTemporary.empty()) {
        err = storage_->replace(memoTemporary, memoPath);
      }
      if (err != 0) storage_->remove(memoTemporary.empty() ? memoPath : memoTemporary);
    }
    if (err != 0) {
      file.reset();
      storage_->remove(made);
      error(kErrCreate, "Creating a memo file", memoPath.c_str(), std::strerror(err));
      return nullptr;
    }
  }
  if (err == 0 && !temporary.empty()) {
    // The contents are synced before the rename, so the table's name does not come to point at
    // data that has not been written out.
    err = file->sync();
    if (err == 0) err = storage_->replace(temporary, p);
  }
  if (err != 0) {
    file.reset();
    storage_->remove(made);
    error(kErrCreate, "Writing a new table", p.c_str(), std::strerror(err));
    return nullptr;
  }
  std::unique_ptr<Table> t(new Table(*this, std::move(file), p));
  if (t->load() != kEngineOk) return nullptr;
  Table* created = adopt(std::move(t));
  // An empty tag list is treated like none, and no group file is made. Otherwise the group takes
  // the table's base name, as in cards.dbf with cards.cgp.
  if (tags != nullptr && tags->size() > 0) {
    if (created->createIndex(p, *tags) == nullptr) {
      // A table whose tags could not be made is not left behind: the next
      // create under safety would otherwise fail on the files of this one.
      close(created);
      storage_->remove(p);
      if (!memoPath.empty()) storage_->remove(memoPath);
      return nullptr;
    }
  }
  return created;
}

// Checks one tag definition against this table and turns it into an index header without touching
// a file. *out is assigned only after every check has passed. Both createIndex and
// replaceIndexFiles rely on it to reject bad definitions up front.
int Table::planIndexHeader(const TagDefinition& d, NtxHeader* out) {
  const std::string& name = d.name;
  // The tag name becomes the index file's base name, so a separator would lead to another folder
  // and a dot would be mixed up with the extension.
  if (name.empty() || name.find_first_of("/\\.") != std::string::npos) {
    return report(kErrCreate, "Tag name not valid", name);
  }
  std::unique_ptr<Expression> key;
  const ExprOptions& options = env_->exprOptions();
  int rc = Expression::parse(*this, d.expression, &key, options);
  if (rc != kExprOk) return env_->error(rc, exprErrorMessage(rc), d.expression.c_str(), name.c_str());
  char type = key->keyType();
  // A logical key is refused, and the key length must lie in 1 to kNtxMaxKeyLength. The limits on
  // the texts differ: the expression must be shorter than kNtxExpressionSize, while a filter may
  // be exactly kNtxMaxFilterLength long.
  if (type == 0 || type == 'L' || key->keyLength() < 1 || key->keyLength() > kNtxMaxKeyLength ||
      d.expression.size() >= static_cast<size_t>(kNtxExpressionSize)) {
    return report(kErrCreate, "Key expression cannot be an index key", d.expression);
  }
  if (!d.filter.empty()) {
    std::unique_ptr<Expression> filter;
    rc = Expression::parse(*this, d.filter, &filter, options);
    if (rc != kExprOk) return env_->error(rc, exprErrorMessage(rc), d.filter.c_str(), name.c_str());
    if (!filter->isLogical() || d.filter.size() > static_cast<size_t>(kNtxMaxFilterLength)) {
      return report(kErrCreate, "Expecting logical result.", d.filter);
    }
  }
  *out = makeNtxHeader(key->keyLength(), key->keyDecimals(), d.expression, d.filter, d.unique != 0,
                       d.descending);
  return kEngineOk;
}

// Puts an empty index file in place of each target, leaving the keys to a later rebuild. All
// definitions and paths are checked in a first pass, so a bad last entry stops the call before the
// first file is replaced. headers and targets run parallel to files.
int Table::replaceIndexFiles(const std::vector<IndexFileDefinition>& files) {
  if (int rc = settle()) return rc;
  if (readOnly_) return report(kErrPermission, "Table opened read-only");
  Storage& storage = env_->storage();
  std::vector<NtxHeader> headers(files.size());
  std::vector<std::string> targets;
  for (size_t i = 0; i < files.size(); ++i) {
    if (int rc = planIndexHeader(files[i].definition, &headers[i])) return rc;
    targets.push_back(storage.resolve(files[i].ntxPath));
    for (const auto& index : indexes_) {
      for (const auto& t : index->tags()) {
        // An open index is refused here, whereas createIndex drops it from the table and carries
        // on.
        if (t->path() == targets[i]) return report(kErrCreate, "Index file is open", targets[i]);
      }
    }
  }
  // Until the tags are rebuilt the new files hold no keys: the mark makes
  // the next open rebuild them should this run end first.
  if (int rc = markDirty()) return rc;
  for (size_t i = 0; i < files.size(); ++i) {
    if (int rc = writeEmptyIndex(targets[i], headers[i])) return rc;
  }
  return kEngineOk;
}

int Table::writeEmptyIndex(const std::string& target, const NtxHeader& header) {
  Storage& storage = env_->storage();
  // The new file is written beside the old one under a name nobody else
  // holds (created, never opened through a link), then renamed over it.
  std::string temp;
  std::unique_ptr<StorageFile> file;
  if (int err = storage.createBeside(target, &file, &temp)) {
    return report(kErrCreate, "Creating an index file", target + ": " + std::strerror(err));
  }
  std::unique_ptr<NtxFile> ntx;
  int rc = NtxFile::create(std::move(file), header, &ntx);
  if (rc == kEngineOk) rc = ntx->flush();
  if (rc == kEngineOk) rc = ntx->sync();
  // The file object is released before the rename or removal below, both of which go by name.
  ntx.reset();
  if (rc != kEngineOk) {
    storage.remove(temp);
    return report(rc, "Writing a new index file", temp);
  }
  if (int e = storage.replace(temp, target)) {
    storage.remove(temp);
    return report(kErrCreate, "Replacing an index file", target + ": " + std::strerror(e));
  }
  return kEngineOk;
}

Index* Table::createIndex(std::string_view path, const Tag4info& definitions) {
  Storage& storage = env_->storage();
  bool lower = lowerCaseExtension(path_);
  std::string group(path.empty() ? std::string_view(path_) : path);
  group = storage.resolve(replaceExtension(group, extensionLike(path_, "CGP")));
  if (settle() != kEngineOk) return nullptr;
  if (readOnly_) {
    report(kErrPermission, "Table opened read-only");
    return nullptr;
  }
  // Check every definition before touching a file.
  struct Planned {
    // Points into the caller's definitions, which must stay unchanged until this call returns.
    const TagDefinition* def;
    std::string ntxPath;
    NtxHeader header;
  };
  std::vector<Planned> plan;
  std::vector<std::string> names;
  for (const TagDefinition& d : definitions.tags()) {
    NtxHeader h;
    if (planIndexHeader(d, &h) != kEngineOk) return nullptr;
    std::string ntx = storage.resolve(tagFilePath(group, d.name, lower));
    plan.push_back({&d, ntx, h});
    names.push_back(d.name);
  }
  // All targets are checked before the loop below drops open indexes, so a refusal leaves the
  // table's indexes as they were.
  if (env_->safety()) {
    for (const Planned& p : plan) {
      if (storage.exists(p.ntxPath)) {
        report(kErrCreate, "File exists", p.ntxPath);
        return nullptr;
      }
    }
    if (storage.exists(group)) {
      report(kErrCreate, "File exists", group);
      return nullptr;
    }
  }
  // Files of this group or these tags that are open here are replaced.
  for (auto it = indexes_.begin(); it != indexes_.end();) {
    bool replaced = (*it)->path() == group;
    for (const auto& t : (*it)->tags()) {
      // One matching tag file is enough to drop the whole index it belongs to, together with its
      // other tags.
      for (const Planned& p : plan) replaced = replaced || t->path() == p.ntxPath;
    }
    if (replaced) {
      for (const auto& t : (*it)->tags()) {
        // The tag is destroyed with its index, so a selection of it must be cleared first or
        // selected_ would dangle.
        if (selected_ == t.get()) selected_ = nullptr;
      }
      it = indexes_.erase(it);
    } else {
      ++it;
    }
  }
  // Every file is made new beside its target and takes its place only when
  // all of them are complete.
  std::vector<std::string> temporaries;
  auto discard = [&]() {
    for (const std::string& t : temporaries) storage.remove(t);
  };
  auto index = std::make_unique<Index>(group);
  for (Planned& p : plan) {
    std::unique_ptr<StorageFile> file;
    std::string temporary;
    int err = storage.createBeside(p.ntxPath, &file, &temporary);
    if (err == 0) temporaries.push_back(temporary);
    if (err == 0 && env_->exclusive()) err = file->lockExclusive();
    if (err != 0) {
      index.reset();
      file.reset();
      discard();
      report(kErrCreate, "Creating an index file", p.ntxPath + ": " + std::strerror(err));
      return nullptr;
    }
    std::unique_ptr<NtxFile> ntx;
    if (int rc = NtxFile::create(std::move(file), p.header, &ntx)) {
      index.reset();
      discard();
      report(rc, "Writing a new index file", p.ntxPath);
      return nullptr;
    }
    // The tag is given its final path although its file still has the temporary name.
    auto tag = std::make_unique<Tag>(*this, p.def->name, p.ntxPath, std::move(ntx));
    int mode = p.def->unique;
    // The header records just whether keys are unique; the mode is set here. 20 and 25 are taken
    // as given, while 0 or 1 falls back to the environment's mode.
    tag->setUniqueMode(mode == kUniqueRefused || mode == kUniqueSkipped ? mode : env_->uniqueMode());
    const char* why = "";
    int rc = tag->bind(&why);
    if (rc != kEngineOk) {
      report(rc, "Index expression not valid for the table", why);
    } else if (recordCount() > 0) {
      rc = markDirty();
      if (rc == kEngineOk) {
        try {
          rc = buildInto(*tag, tag->file());
        } catch (const std::bad_alloc&) {
          rc = report(kErrMemory, "Out of memory building an index", tag->name());
        }
      }
    }
    if (rc >= 0 && (rc = tag->file().flush()) == kEngineOk) rc = tag->file().sync();
    if (rc < 0) {
      tag.reset();
      index.reset();
      discard();
      if (rc != kErrMemory) report(rc, "Writing a new index file", p.ntxPath);
      return nullptr;
    }
    index->tags().push_back(std::move(tag));
  }
  std::string text = encodeGroupFile(names);
  std::unique_ptr<StorageFile> cgp;
  std::string groupTemporary;
  int err = storage.createBeside(group, &cgp, &groupTemporary);
  if (err == 0) temporaries.push_back(groupTemporary);
  if (err == 0 && env_->exclusive()) err = cgp->lockExclusive();
  if (err == 0) err = cgp->write(0, text.data(), text.size());
  if (err == 0) err = cgp->sync();
  // The tag files take their names first and the group last, so the new group does not appear
  // before the files it lists. The first failure stops the remaining renames.
  for (size_t i = 0; err == 0 && i < plan.size(); ++i) err = storage.replace(temporaries[i], plan[i].ntxPath);
  if (err == 0) err = storage.replace(groupTemporary, group);
  if (err != 0) {
    cgp.reset();
    index.reset();
    discard();
    report(kErrCreate, "Writing the index group", group + ": " + std::strerror(err));
    return nullptr;
  }
  index->holdGroupFile(std::move(cgp));
  indexes_.push_back(std::move(index));
  return indexes_.back().get();
}

}  // namespace quillon
