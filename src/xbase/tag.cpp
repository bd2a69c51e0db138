/*
 * Parses a tag's key and filter expressions and builds index keys from them. bind must succeed
 * first: keyOf evaluates the parsed key, and seekKey, which works from given text instead of a
 * record, needs the key type bind sets.
 */
#include "xbase/code4.h"
#include "xbase/engine_result.h"
#include "xbase/index.h"
#include "xbase/index_key.h"
#include "xbase/table.h"

namespace quillon {

Tag::Tag(Table& table, std::string name, std::string path, std::unique_ptr<NtxFile> file)
    : table_(&table), name_(std::move(name)), path_(std::move(path)), file_(std::move(file)),
      cursor_(*file_) {}

Tag::~Tag() = default;

// Sets why only on failure; on success the caller's pointer stays untouched.
int Tag::bind(const char** why) {
  const ExprOptions& options = table_->environment().exprOptions();
  int rc = Expression::parse(*table_, expressionText(), &key_, options);
  if (rc != kExprOk) {
    *why = "key expression";
    return rc;
  }
  keyType_ = key_->keyType();
  if (keyType_ == 0 || keyType_ == 'L') {
    *why = "key expression is not character, numeric or date";
    return kErrIndex;
  }
  if (!filterText().empty()) {
    rc = Expression::parse(*table_, filterText(), &filter_, options);
    if (rc != kExprOk) {
      *why = "filter expression";
      return rc;
    }
    if (!filter_->isLogical()) {
      *why = "Expecting logical result.";
      return kErrExprResult;
    }
  }
  return kEngineOk;
}

// Table::writeRecord calls this for the new record and again for the stored one, then compares the
// two results to decide whether the tag changes.
int Tag::keyOf(std::string* key, bool* included) {
  *included = true;
  if (filter_) {
    int rc = filter_->evaluateLogical(included);
    if (rc != kExprOk) return rc;
  }
  // The key also of a record the filter leaves out: it tells where that
  // record stands when a walk goes on from it.
  int rc = key_->keyText(key);
  if (rc != kExprOk) return rc;
  size_t length = static_cast<size_t>(keyLength());
  if (key->size() != length) {
    // A file written with another length for the same expression.
    if (keyType_ == 'N') {
      // A number is encoded afresh at the tag's length, since cutting or padding its text could
      // change its value or order.
      Value v;
      key_->evaluate(&v);
      key->resize(length);
      numericValueKey(v.number, static_cast<int>(length), keyDecimals(), key->data());
    } else {
      // With length 10, a 12-byte key loses its last two bytes and an 8-byte key gains two blanks.
      key->resize(length, ' ');
    }
  }
  return kEngineOk;
}

int Tag::seekKey(std::string_view text, std::string* key) const {
  int rc = seekKeyText(keyType_, keyLength(), keyDecimals(), text, key);
  if (rc != kExprOk) return rc;
  // Only longer keys are cut; a shorter one stays short.
  if (key->size() > static_cast<size_t>(keyLength())) key->resize(keyLength());
  return kEngineOk;
}

}  // namespace quillon
