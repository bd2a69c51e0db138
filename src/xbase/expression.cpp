/*
 * Ties the parser, the evaluator and the index key rules together behind one object. parse()
 * builds the tree once; evaluate(), evaluateLogical() and keyText() then run it on whatever record
 * the source has current. The key methods derive type, length and decimals from the root node, and
 * keyText() and seekKey() share them so that stored and sought keys have the same form.
 */
#include "xbase/expression.h"

#include <cstring>

#include "xbase/expr_node.h"
#include "xbase/expr_parser.h"
#include "xbase/index_key.h"

namespace quillon {

Expression::Expression() = default;
// Defined here because destroying root_ needs the full ExprNode, which the header only declares.
Expression::~Expression() = default;

int Expression::parse(const ExprSource& source, std::string_view text,
                      std::unique_ptr<Expression>* out,
                      const ExprOptions& options, int* errorOffset) {
  out->reset();
  if (errorOffset != nullptr) *errorOffset = 0;
  if (text.size() > static_cast<size_t>(kMaxExprText)) {
    if (errorOffset != nullptr) *errorOffset = kMaxExprText;
    return kExprTooLarge;
  }
  // Plain new, since make_unique cannot reach the private constructor.
  std::unique_ptr<Expression> e(new Expression());
  e->source_ = &source;
  e->options_ = options;
  e->text_.assign(text);
  // The parser is given the object's own copies of text and options, not the caller's, so what it
  // refers to lives as long as the expression. Moving the unique_ptr later does not move them.
  ExprParser parser(source, e->text_, e->options_);
  int rc = parser.parse(&e->root_);
  if (rc != kExprOk) {
    if (errorOffset != nullptr)
      *errorOffset = static_cast<int>(parser.errorOffset());
    return rc;
  }
  e->parserDecimals_ = parser.parserDecimals();
  *out = std::move(e);
  return kExprOk;
}

int Expression::evaluate(Value* out) {
  EvalContext ctx;
  ctx.source = source_;
  ctx.options = &options_;
  *out = Value();
  evalNode(*root_, ctx, *out);
  return ctx.error;
}

int Expression::evaluateLogical(bool* out) {
  // A shortcut for a field compared with a literal: when it applies, *out is already set and the
  // tree is not evaluated.
  if (compareFieldToLiteral(*root_, source_, out)) return kExprOk;
  *out = false;
  if (!isLogical()) return kExprNotLogical;
  Value v;
  int rc = evaluate(&v);
  *out = v.logical;
  return rc;
}

int Expression::keyText(std::string* out) {
  const ExprNode& root = *root_;
  if (root.op == ExprOp::kField && (root.fieldType == 'C' || root.fieldType == 'D')) {
    // A bare field is its own key: every index of a record manager's table.
    out->assign(source_->fieldBytes(root.field));
    // Pads or cuts the stored bytes to the exact key length.
    out->resize(static_cast<size_t>(keyLength()), ' ');
    return kExprOk;
  }
  Value v;
  // The code is returned only at the end: on failure a key of full length is still written, so
  // callers must check the result before using it.
  int rc = evaluate(&v);
  const size_t length = static_cast<size_t>(keyLength());
  switch (keyType()) {
    case 'C':
      out->assign(v.text.substr(0, length));
      // Trimmed results are padded back, so a 3-byte value under a 10-byte key gets seven blanks.
      out->resize(length, ' ');
      break;
    case 'N':
      // Sized first, because the key functions write straight into the string's memory.
      out->resize(length);
      if (v.fromField) {
        numericFieldKey(v.text, static_cast<int>(length), keyDecimals(),
                        out->data());
      } else {
        numericValueKey(v.number, static_cast<int>(length), keyDecimals(),
                        out->data());
      }
      break;
    case 'D':
      if (v.fromField) {
        out->assign(v.text.substr(0, 8));
        out->resize(8, ' ');
      } else {
        out->resize(8);
        dtosFromJulian(v.julian, out->data());
      }
      break;
    default:
      // The letter is followed by blanks up to the key length, so true is "T" and three blanks.
      out->assign(1, v.logical ? 'T' : 'F');
      out->resize(length, ' ');
      break;
  }
  return rc;
}

ValueType Expression::type() const { return root_->type; }
char Expression::typeCode() const { return root_->code; }
int Expression::resultLength() const { return root_->length; }

char Expression::keyType() const {
  switch (root_->type) {
    case ValueType::kCharacter:
      return 'C';
    case ValueType::kNumeric:
      return 'N';
    case ValueType::kDate:
      return 'D';
    case ValueType::kLogical:
      return 'L';
  }
  return 'C';
}

int Expression::keyLength() const {
  // A computed number reports a result length of 8, which is not the width of its key text.
  // AMOUNT+0 therefore gets the computed key length even if AMOUNT itself is a shorter field.
  if (root_->type == ValueType::kNumeric && root_->code != 'N') {
    return kComputedKeyLength;
  }
  return root_->length;
}

int Expression::keyDecimals() const {
  return root_->code == 'N' ? root_->decimals : kComputedKeyDecimals;
}

int Expression::seekKey(std::string_view value, std::string* out) const {
  return seekKeyText(keyType(), keyLength(), keyDecimals(), value, out);
}

}  // namespace quillon
