#pragma once
// EngineErrorScope: an engine operation of the browse layer starts with the
// environment's error code at 0 and leaves it at 0, so an error met inside
// it (already reported through the error hook) never leaks into the next
// operation.

#include "xbase/code4.h"
#include "xbase/table.h"

namespace quillon {

class EngineErrorScope {
 public:
  explicit EngineErrorScope(Table* table) : env_(table ? &table->environment() : nullptr) {
    clear();
  }
  ~EngineErrorScope() { clear(); }
  EngineErrorScope(const EngineErrorScope&) = delete;
  EngineErrorScope& operator=(const EngineErrorScope&) = delete;

  void clear() {
    if (env_ != nullptr) env_->setErrorCode(0);
  }
  // The code an operation left, before clearing it.
  int code() const { return env_ != nullptr ? env_->errorCode() : 0; }

 private:
  CODE4* env_;
};

}  // namespace quillon
