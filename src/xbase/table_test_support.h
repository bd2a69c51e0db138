#pragma once
// Test support: a small table in memory storage, and a recorder for the
// engine's error hook.

#include <string>
#include <vector>

#include "xbase/code4.h"
#include "xbase/memory_storage.h"
#include "xbase/table.h"
#include "xbase/table_definition.h"

namespace quillon::testing {

// Records every call of the error hook while it lives.
class HookRecorder {
 public:
  struct Call {
    bool withEnvironment;
    int code;
    std::string d1, d2, d3;
  };
  HookRecorder() {
    previous_ = setErrorHook([this](CODE4* env, int code, const char* a, const char* b,
                                    const char* c) {
      calls.push_back({env != nullptr, code, a ? a : "", b ? b : "", c ? c : ""});
    });
  }
  ~HookRecorder() { setErrorHook(std::move(previous_)); }
  std::vector<Call> calls;

 private:
  ErrorHook previous_;
};

// NAME C10, AMOUNT N9.2, BORN D, ACTIVE L, NOTES M; tags on NAME (unique
// with `uniqueMode`, 0 for none), AMOUNT and BORN (descending).
inline Table* makePeople(CODE4& env, const std::string& path = "PEOPLE.DBF",
                         int uniqueMode = 0, bool withTags = true) {
  Field4info fields(env);
  fields.add("NAME", 'C', 10, 0);
  fields.add("AMOUNT", 'N', 9, 2);
  fields.add("BORN", 'D', 8, 0);
  fields.add("ACTIVE", 'L', 1, 0);
  fields.add("NOTES", 'M', 10, 0);
  Tag4info tags(env);
  tags.add("PNAME", "NAME", "", uniqueMode);
  tags.add("PAMOUNT", "AMOUNT");
  tags.add("PBORN", "BORN", "", 0, true);
  return env.create(path, fields, withTags ? &tags : nullptr);
}

inline int addPerson(Table* t, const std::string& name, double amount,
                     const std::string& born = "        ", bool active = true) {
  if (int rc = t->appendStart()) return rc;
  t->field("NAME")->assign(name);
  t->field("AMOUNT")->assignDouble(amount);
  t->field("BORN")->assign(born);
  t->field("ACTIVE")->assign(active ? "T" : "F");
  return t->append();
}

// A record as the model tests keep it beside the table.
struct ModelRow {
  std::string name;
  double amount;
  bool deleted;
  std::string memo;
};

// The record numbers a walk through the selected order meets.
inline std::vector<int32_t> walk(Table* t) {
  std::vector<int32_t> seen;
  for (int rc = t->top(); rc == kEngineOk; rc = t->skip()) seen.push_back(t->recordNumber());
  return seen;
}

}  // namespace quillon::testing
