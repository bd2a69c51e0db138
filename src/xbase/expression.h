#pragma once
// A parsed xBase expression: a query, a FOR filter or an index key over the
// fields of one table (an ExprSource).
//
// The language: field names (also ALIAS->FIELD), literals "...", '...' and
// [...], numbers, .T. .F. .TRUE. .FALSE.; + - * / ^ ** and unary minus on
// numbers; + (concatenation) and - (concatenation moving the left operand's
// trailing blanks to the end) on strings; date + number, number + date,
// date - number, date - date; comparisons = <> # != < <= =< > >= => $ and
// == (exact); .NOT. ! .AND. .OR.; parentheses; the functions listed in
// expr_functions.h. String "=" compares the first min(length) bytes (""
// equals anything); for < and > a longer string with an equal prefix is the
// greater; "==" needs equal lengths and bytes.
//
// Parse once, evaluate per record: evaluation allocates nothing on the
// common paths and is not thread-safe (the expression keeps its buffers).
//
// Usage:
//   std::unique_ptr<Expression> e;
//   int rc = Expression::parse(table, "ACCOUNT_ID=\"BANK\"", &e);
//   if (rc == 0) { bool ok; rc = e->evaluateLogical(&ok); }

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "xbase/date_util.h"
#include "xbase/expr_error.h"
#include "xbase/expr_source.h"
#include "xbase/value.h"

namespace quillon {

class ExprNode;

// Settings that come from the engine environment.
struct ExprOptions {
  DateFormat dateFormat;  // CTOD() and DTOC()
  // The local clock for DATE() and TIME(): fills year, month, day, hour,
  // minute and second. Null: the system's local time.
  void (*clock)(int* ymdhms) = nullptr;
};

class Expression {
 public:
  ~Expression();
  Expression(const Expression&) = delete;
  Expression& operator=(const Expression&) = delete;

  // Parses `text` against the fields of `source`. Returns 0 and sets *out,
  // or an expr_error.h code (and *out = null); *errorOffset, when given,
  // receives the byte offset in `text` where the error was found.
  // REQUIRES: source outlives the expression; its fields do not change.
  static int parse(const ExprSource& source, std::string_view text,
                   std::unique_ptr<Expression>* out,
                   const ExprOptions& options = ExprOptions(),
                   int* errorOffset = nullptr);

  // Evaluates on the source's current record. Returns 0, or kExprFieldName
  // when an ALIAS->FIELD no longer resolves (that table was closed).
  int evaluate(Value* out);
  // Evaluates a logical expression; kExprNotLogical (-950) for any other.
  int evaluateLogical(bool* out);
  // The current record's key text, exactly keyLength() bytes (see
  // index_key.h). REQUIRES: keyType() is not 0.
  int keyText(std::string* out);

  const std::string& source() const { return text_; }
  ValueType type() const;
  bool isLogical() const { return type() == ValueType::kLogical; }

  // How the value is held: 'C' character, 'N' numeric field text, 'n'
  // computed number, 'D' date field text, 'd' computed date, 'L' logical.
  char typeCode() const;
  // Bytes of the result: the largest a character result can be (trimmed
  // results may be shorter; a memo field counts 1024), a numeric field's
  // length, 8 for numbers and dates, 4 for logicals.
  int resultLength() const;

  // As an index key: type 'C', 'N', 'D' or 'L'; length (character: the
  // result length; numeric field: its length; computed number: 17; date: 8;
  // logical: 4) and decimals (numeric field: its decimals; otherwise 2, as
  // the index header records it).
  char keyType() const;
  int keyLength() const;
  int keyDecimals() const;
  // The decimals the parser records for the expression: those of the last
  // field named, or 2 when a constant function argument came after it or no
  // field was named. Only a bare numeric field's decimals govern its keys.
  int parserDecimals() const { return parserDecimals_; }

  // A user's seek value turned into key text for this expression's key
  // (index_key.h: seekKeyText).
  int seekKey(std::string_view value, std::string* out) const;

 private:
  Expression();

  const ExprSource* source_ = nullptr;
  ExprOptions options_;
  std::string text_;
  std::unique_ptr<ExprNode> root_;
  int parserDecimals_ = 2;
};

}  // namespace quillon
