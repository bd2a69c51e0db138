#pragma once
// CODE4: the engine environment. It holds the settings every table opened
// through it follows, the pending error code, and the open tables, which it
// owns: closing the environment (release, or its destructor) closes them.
//
// Errors: every error the engine meets is reported once through the
// process-wide error hook (setErrorHook) with the environment, the code and
// up to three description strings, after the code has been stored in
// errorCode(). The hook may clear the code; callers judge success by the
// handle or result an operation returns. Soft results that the Parts record
// (20, a duplicate refused under unique mode 20; 70, an open that failed
// while open errors were off) are stored without calling the hook.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/engine_result.h"
#include "xbase/expression.h"

namespace quillon {

class Field4info;
class Storage;
class Table;
class Tag4info;

class CODE4;
// env is null on the fatal path; each description may be null.
using ErrorHook = std::function<void(CODE4* env, int code, const char* d1,
                                     const char* d2, const char* d3)>;

// Installs the hook (an empty one: errors are only recorded) and returns
// the previous one.
ErrorHook setErrorHook(ErrorHook hook);

// Reports an error the engine cannot go on from through the hook (without an
// environment) and ends the process with status 1.
[[noreturn]] void engineFatal(int code, const char* d1, const char* d2 = nullptr,
                              const char* d3 = nullptr);

class CODE4 {
 public:
  // The engine's defaults: errors displayed, automatic index opening on,
  // safety on, exclusive open, unique mode 25, lock attempts -1 (for ever),
  // open errors reported, dates "MM/DD/YY", the disk.
  CODE4();
  explicit CODE4(Storage& storage);
  virtual ~CODE4();  // release(); the program derives its environment from it
  CODE4(const CODE4&) = delete;
  CODE4& operator=(const CODE4&) = delete;

  // ---- settings
  bool errorDisplayOff() const { return errorDisplayOff_; }
  void setErrorDisplayOff(bool off) { errorDisplayOff_ = off; }
  // Opening a table opens its group file (named after it) and every index
  // file the group lists. A missing group file is no error.
  bool autoOpen() const { return autoOpen_; }
  void setAutoOpen(bool on) { autoOpen_ = on; }
  // Creating a table, memo or index file over an existing file fails.
  bool safety() const { return safety_; }
  void setSafety(bool on) { safety_ = on; }
  // Every file of an open table holds an exclusive advisory lock, so that
  // another process cannot open it. Off: no locks are taken.
  bool exclusive() const { return exclusive_; }
  void setExclusive(bool on) { exclusive_ = on; }
  // The unique mode of tags opened from their files: kUniqueRefused (20)
  // or kUniqueSkipped (25).
  int uniqueMode() const { return uniqueMode_; }
  void setUniqueMode(int mode) { uniqueMode_ = mode; }
  // Kept for the callers that set it; the single-user engine always gets
  // its locks at the first attempt.
  int lockAttempts() const { return lockAttempts_; }
  void setLockAttempts(int attempts) { lockAttempts_ = attempts; }
  // Off: a table that cannot be opened gives null and the soft code 70,
  // without calling the hook.
  bool openErrors() const { return openErrors_; }
  void setOpenErrors(bool on) { openErrors_ = on; }
  // How expressions read and show dates (CTOD, DTOC).
  ExprOptions& exprOptions() { return exprOptions_; }

  Storage& storage() const { return *storage_; }

  // ---- errors
  int errorCode() const { return errorCode_; }
  void setErrorCode(int code) { errorCode_ = code; }
  // Stores `code` and calls the hook; returns `code`.
  int error(int code, const char* d1 = nullptr, const char* d2 = nullptr,
            const char* d3 = nullptr);
  // Stores a soft result without calling the hook; returns it.
  int softResult(int code);

  // ---- tables
  // Opens the table at `path` (".DBF" is added when it has no extension).
  // With autoOpen the group file and its index files open too. Null on
  // failure (the error has been reported).
  Table* open(std::string_view path);
  // Creates a table from the fields (and, when tags is given and not
  // empty, its group file and one index file per tag) and opens it.
  Table* create(std::string_view path, const Field4info& fields,
                const Tag4info* tags = nullptr);
  // Writes what is pending and closes the table; the Table is destroyed.
  int close(Table* table);
  // The open table whose alias equals `alias` without regard to case.
  Table* table(std::string_view alias) const;
  const std::vector<std::unique_ptr<Table>>& tables() const { return tables_; }
  // Closes every table; the first error is returned.
  int release();

 private:
  Table* adopt(std::unique_ptr<Table> table);

  Storage* storage_;
  bool errorDisplayOff_ = false;
  bool autoOpen_ = true;
  bool safety_ = true;
  bool exclusive_ = true;
  int uniqueMode_ = kUniqueSkipped;
  int lockAttempts_ = -1;
  bool openErrors_ = true;
  ExprOptions exprOptions_;
  int errorCode_ = 0;
  std::vector<std::unique_ptr<Table>> tables_;
};

}  // namespace quillon
