/*
 * A small table in memory that stands in for the engine's when expressions are tested. A test adds
 * the fields, then records whose values follow the order of the fields, and picks the current
 * record with go(); the reading methods then answer from that record. Indexes and record numbers
 * are not range-checked, so a record must exist before its fields or deleted flag are read.
 */
#pragma once
// Test code: an ExprSource held in memory (fields, records, memo texts),
// for expression tests and the expression fuzz target.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dos_path.h"
#include "xbase/expr_source.h"

namespace quillon {

class TestExprSource : public ExprSource {
 public:
  struct Field {
    std::string name;
    char type;  // 'C', 'N', 'F', 'D', 'L' or 'M'
    int length;
    int decimals;
  };
  struct Record {
    bool deleted = false;
    std::vector<std::string> values;  // field bytes; memo fields: the text
  };

  explicit TestExprSource(std::string alias = "TEST")
      : alias_(std::move(alias)) {}

  void addField(std::string name, char type, int length, int decimals = 0) {
    fields_.push_back({std::move(name), type, length, decimals});
  }
  // REQUIRES: one value per field; non-memo values of the field's length.
  void addRecord(std::vector<std::string> values, bool deleted = false) {
    records_.push_back({deleted, std::move(values)});
  }
  // Makes record `number` (1-based) current.
  void go(int number) { current_ = number - 1; }
  // Other tables are held by pointer and not owned, so they must outlive their use here.
  void addOther(const ExprSource* other) { others_.push_back(other); }
  void clearOthers() { others_.clear(); }
  int memoReads() const { return memoReads_; }

  int fieldIndex(std::string_view name) const override {
    for (size_t i = 0; i < fields_.size(); ++i) {
      // With duplicate names, in any mix of case, the first field added wins.
      if (equalsIgnoringCase(name, fields_[i].name)) return static_cast<int>(i);
    }
    return -1;
  }
  int fieldCount() const override { return static_cast<int>(fields_.size()); }
  char fieldType(int i) const override { return fields_[i].type; }
  int fieldLength(int i) const override { return fields_[i].length; }
  int fieldDecimals(int i) const override { return fields_[i].decimals; }
  std::string_view fieldBytes(int i) const override {
    // A memo field's record bytes are ten blanks, whatever its declared length; its text comes
    // only through memoText().
    if (fields_[i].type == 'M') return blankMemo_;
    return records_[current_].values[i];
  }
  int memoText(int i, std::string* text) const override {
    // Counted so that a test can tell whether an evaluation read the memo at all. The counter is
    // mutable because reading is a const operation.
    ++memoReads_;
    *text = records_[current_].values[i];
    return 0;
  }
  // current_ is 0-based and record numbers are 1-based, so a new source reports record 1.
  int32_t recordNumber() const override { return current_ + 1; }
  int32_t recordCount() const override {
    return static_cast<int32_t>(records_.size());
  }
  bool deleted() const override { return records_[current_].deleted; }
  std::string_view alias() const override { return alias_; }
  const ExprSource* findAlias(std::string_view alias) const override {
    // The own alias is tried first, so another table added under the same alias cannot be reached.
    if (equalsIgnoringCase(alias, alias_)) return this;
    for (const ExprSource* o : others_) {
      if (equalsIgnoringCase(alias, o->alias())) return o;
    }
    return nullptr;
  }

 private:
  std::string alias_;
  std::vector<Field> fields_;
  std::vector<Record> records_;
  std::vector<const ExprSource*> others_;
  int current_ = 0;
  std::string blankMemo_ = std::string(10, ' ');
  mutable int memoReads_ = 0;
};

}  // namespace quillon
