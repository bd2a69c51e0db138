/*
 * Opens, keeps and closes an environment's tables, and sends errors to one hook shared by the
 * whole process. open() resolves the path, gets and locks the file, loads the table and hands it
 * to tables_ through adopt(); from then on a failure has to go through close(), which takes the
 * table out again. release() and the destructor empty tables_ through the same close().
 */
#include "xbase/code4.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/dos_path.h"
#include "platform/no_destructor.h"
#include "xbase/name_compare.h"
#include "xbase/storage.h"
#include "xbase/table.h"

namespace quillon {
namespace {

// Never destroyed: tables closed by static destructors at exit still report
// through it.
ErrorHook& hook() {
  static NoDestructor<ErrorHook> installed;
  return *installed;
}

}  // namespace

ErrorHook setErrorHook(ErrorHook h) {
  ErrorHook previous = std::move(hook());
  hook() = std::move(h);
  return previous;
}

void engineFatal(int code, const char* d1, const char* d2, const char* d3) {
  if (hook()) hook()(nullptr, code, d1, d2, d3);
  std::exit(1);
}

CODE4::CODE4() : CODE4(diskStorage()) {}
CODE4::CODE4(Storage& storage) : storage_(&storage) {}
CODE4::~CODE4() { release(); }

// The argument itself is returned, so a hook that clears errorCode_ does not turn the failure into
// a success for the caller.
int CODE4::error(int code, const char* d1, const char* d2, const char* d3) {
  errorCode_ = code;
  if (hook()) hook()(this, code, d1, d2, d3);
  return code;
}

int CODE4::softResult(int code) {
  errorCode_ = code;
  return code;
}

Table* CODE4::adopt(std::unique_ptr<Table> table) {
  tables_.push_back(std::move(table));
  return tables_.back().get();
}

Table* CODE4::table(std::string_view alias) const {
  for (const auto& t : tables_) {
    if (namesEqual(t->alias(), alias)) return t.get();
  }
  return nullptr;
}

int CODE4::close(Table* table) {
  auto it = std::find_if(tables_.begin(), tables_.end(),
                         [&](const std::unique_ptr<Table>& t) { return t.get() == table; });
  // Null or a pointer not in tables_ is compared without being followed, and gives kEngineOk.
  if (it == tables_.end()) return kEngineOk;
  int rc = (*it)->closeFiles();
  tables_.erase(it);
  return rc;
}

int CODE4::release() {
  int first = kEngineOk;
  while (!tables_.empty()) {
    // close() erases the table even when closeFiles() fails, so tables_ shrinks on each turn and
    // the loop ends.
    int rc = close(tables_.back().get());
    if (first == kEngineOk) first = rc;
  }
  return first;
}

namespace {

// A path with ".DBF" added when its file name has no extension.
std::string tablePath(std::string_view path) {
  std::string p(path);
  size_t slash = p.find_last_of("/\\:");
  // The search starts after the last separator, so a dot in a directory name does not count:
  // "v1.2/CUST" becomes "v1.2/CUST.DBF", while "v1.2/CUST.OLD" stays.
  size_t dot = p.find('.', slash == std::string::npos ? 0 : slash + 1);
  if (dot == std::string::npos) p += ".DBF";
  return p;
}

int openErrorCode(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR: return kErrNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return kErrPermission;
    default: return kErrOpen;
  }
}

}  // namespace

Table* CODE4::open(std::string_view path) {
  std::string p = storage_->resolve(tablePath(path));
  for (const auto& t : tables_) {
    if (t->path() == p) {
      error(kErrOpen, "Table is already open", p.c_str());
      return nullptr;
    }
  }
  std::unique_ptr<StorageFile> file;
  int err = storage_->open(p, StorageMode::kReadWrite, &file);
  bool readOnly = false;
  if (err == EACCES || err == EROFS) {
    // A table the user may not change still opens for reading.
    readOnly = storage_->open(p, StorageMode::kRead, &file) == 0;
    // When reading fails too, err still holds the read-write failure, and that is the one
    // reported.
    if (readOnly) err = 0;
  }
  if (err != 0) {
    if (!openErrors_) {
      softResult(kNoOpen);
    } else {
      error(openErrorCode(err), "Opening a table", p.c_str(), std::strerror(err));
    }
    return nullptr;
  }
  if (exclusive_ && (err = file->lockExclusive()) != 0) {
    if (!openErrors_) {
      softResult(kNoOpen);
    } else {
      error(kErrOpen, "Table in use by another program", p.c_str());
    }
    return nullptr;
  }
  std::unique_ptr<Table> t(new Table(*this, std::move(file), p));
  t->readOnly_ = readOnly;
  // The table is not in tables_ yet, so returning here destroys it through t.
  if (t->load() != kEngineOk) return nullptr;
  Table* table = adopt(std::move(t));
  if (autoOpen_) {
    Index* index = nullptr;
    int rc = table->openGroup(table->companionPath(p, "CGP"), false, &index);
    if (rc < 0) {
      close(table);
      return nullptr;
    }
  }
  // This has to follow openGroup(), since reindex() works on the indexes opened there. A read-only
  // table is passed over.
  if (table->header_.dirty() && !table->readOnly_) {
    if (autoOpen_) {
      // Closed uncleanly: the indexes may lag behind the records.
      if (table->reindex() < 0 || table->flush() != kEngineOk) {
        close(table);
        return nullptr;
      }
    } else {
      table->indexesStale_ = true;
    }
  }
  return table;
}

}  // namespace quillon
