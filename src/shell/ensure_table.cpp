#include "shell/ensure_table.h"

#include "shell/db_environment.h"
#include "xbase/table.h"

namespace quillon {

namespace {

constexpr int kFailed = -1;

// The settings EnsureTable changes, put back when it leaves.
class SavedSettings {
 public:
  explicit SavedSettings(CODE4& env)
      : env_(env),
        safety_(env.safety()),
        errorDisplayOff_(env.errorDisplayOff()),
        autoOpen_(env.autoOpen()) {}
  ~SavedSettings() {
    env_.setSafety(safety_);
    env_.setErrorDisplayOff(errorDisplayOff_);
    env_.setAutoOpen(autoOpen_);
  }
  SavedSettings(const SavedSettings&) = delete;
  SavedSettings& operator=(const SavedSettings&) = delete;

 private:
  CODE4& env_;
  bool safety_;
  bool errorDisplayOff_;
  bool autoOpen_;
};

int failure(const CODE4& env) { return env.errorCode() != 0 ? env.errorCode() : kFailed; }

}  // namespace

int EnsureTable(DbEnvironment& env, const char* name, const char* path, const Field4info& fields,
                const Tag4info& tags) {
  SavedSettings saved(env);
  env.setSafety(true);
  env.setErrorDisplayOff(true);
  env.setAutoOpen(false);

  Table* table = env.open(path);
  if (env.errorCode() != 0 || table == nullptr) {
    table = env.create(path, fields);
    if (env.errorCode() != 0 || table == nullptr) return failure(env);
  }
  // The manager looks its table up by the application name, the alias
  // later runs give it from "DATA"; the file's base name may differ.
  table->setAlias(name);

  env.setSafety(false);
  if (tags.size() > 0) {
    Index* index = table->createIndex(path, tags);
    if (index == nullptr || table->environment().errorCode() != 0) return failure(env);
  }

  env.writeProfile("DATA", name, path);
  return 0;
}

}  // namespace quillon
