// Evaluation of operators, fields and literals (declared in expr_node.h).

#include <cmath>
#include <cstring>

#include "xbase/byte_compare.h"
#include "xbase/date_util.h"
#include "xbase/expr_error.h"
#include "xbase/expr_functions.h"
#include "xbase/expr_number.h"
#include "xbase/expr_source.h"

namespace quillon {
namespace {

// Reads field `index` of `source` as the node's type.
void readField(const ExprSource& source, int index, ExprNode& n, EvalContext& ctx, Value& out) {
  out.type = n.type;
  if (n.fieldType == 'M') {
    // A memo that cannot be read is an error, not an empty text.
    if (int rc = source.memoText(index, &n.buf); rc != 0 && ctx.error == 0) ctx.error = rc;
    out.text = n.buf;
    return;
  }
  std::string_view bytes = source.fieldBytes(index);
  out.text = bytes;
  out.fromField = true;
  switch (n.type) {
    case ValueType::kCharacter:
      out.fromField = false;
      break;
    case ValueType::kNumeric:
      out.number = numberFromText(bytes);
      out.decimals = n.decimals;
      break;
    case ValueType::kDate:
      out.julian = julianFromDtos(bytes);
      break;
    case ValueType::kLogical:
      out.logical = !bytes.empty() && (bytes[0] == 'T' || bytes[0] == 't' ||
                                       bytes[0] == 'Y' || bytes[0] == 'y');
      out.text = {};
      out.fromField = false;
      break;
  }
}

// A blank value of the node's type, for a field that can no longer be read.
void blankValue(const ExprNode& n, Value& out) {
  out = Value();
  out.type = n.type;
}

void readAliasField(ExprNode& n, EvalContext& ctx, Value& out) {
  const ExprSource* other =
      ctx.source != nullptr ? ctx.source->findAlias(n.alias) : nullptr;
  int index = other != nullptr ? other->fieldIndex(n.fieldName) : -1;
  char have = index >= 0 ? other->fieldType(index) : 0;
  if (have == 'F') have = 'N';
  if (index < 0 || have != n.fieldType) {
    if (ctx.error == 0) ctx.error = kExprFieldName;
    return blankValue(n, out);
  }
  readField(*other, index, n, ctx, out);
}

// Character comparison: the first min(length) bytes decide, unsigned; when
// they are equal the longer operand is the greater.
int compareText(std::string_view a, std::string_view b, bool* prefixEqual) {
  size_t n = a.size() < b.size() ? a.size() : b.size();
  int c = compareKeyBytes(a.data(), b.data(), n);
  *prefixEqual = c == 0;
  if (c != 0) return c;
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// What comparison `op` answers for an order `c` (negative, 0, positive)
// and an equality `eq` of its operands.
bool comparisonHolds(ExprOp op, int c, bool eq) {
  switch (op) {
    case ExprOp::kEqual:
    case ExprOp::kExactEqual:
      return eq;
    case ExprOp::kNotEqual:
      return !eq;
    case ExprOp::kLess:
      return c < 0;
    case ExprOp::kLessEqual:
      return c < 0 || eq;
    case ExprOp::kGreater:
      return c > 0;
    case ExprOp::kGreaterEqual:
      return c > 0 || eq;
    default:
      return false;
  }
}

bool compare(ExprOp op, const Value& a, const Value& b) {
  int c = 0;
  bool eq = false;
  switch (a.type) {
    case ValueType::kCharacter:
      if (op == ExprOp::kExactEqual) {
        return a.text.size() == b.text.size() &&
               (a.text.empty() ||
                std::memcmp(a.text.data(), b.text.data(), a.text.size()) == 0);
      }
      if (op == ExprOp::kContains) {
        return !a.text.empty() && b.text.find(a.text) != std::string_view::npos;
      }
      c = compareText(a.text, b.text, &eq);
      break;
    case ValueType::kNumeric:
      if (std::isnan(a.number) || std::isnan(b.number)) {
        return op == ExprOp::kNotEqual;
      }
      c = a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
      eq = c == 0;
      break;
    case ValueType::kDate:
      c = a.julian < b.julian ? -1 : a.julian > b.julian ? 1 : 0;
      eq = c == 0;
      break;
    case ValueType::kLogical:
      c = a.logical == b.logical ? 0 : a.logical ? 1 : -1;
      eq = c == 0;
      break;
  }
  return comparisonHolds(op, c, eq);
}

// Date arithmetic keeps blank and invalid dates as they are and makes
// dates outside 0001..9999 invalid.
int32_t shiftDate(int32_t julian, double days) {
  if (julian <= 0) return julian;
  double r = static_cast<double>(julian) + std::trunc(days);
  if (!(r >= kFirstJulian && r <= kLastJulian)) return kInvalidJulian;
  return static_cast<int32_t>(r);
}

void setNumber(Value& out, double v) {
  out.type = ValueType::kNumeric;
  out.number = v;
  out.text = {};
  out.fromField = false;
}

}  // namespace

// A character field compared with a character literal (a selection query
// such as ACCOUNT_ID = "BANK"), straight from the record's bytes: the form
// most queries take, evaluated once per record of a walk.
bool compareFieldToLiteral(const ExprNode& n, const ExprSource* source, bool* result) {
  switch (n.op) {
    case ExprOp::kEqual:
    case ExprOp::kNotEqual:
    case ExprOp::kLess:
    case ExprOp::kLessEqual:
    case ExprOp::kGreater:
    case ExprOp::kGreaterEqual:
      break;
    default:
      return false;
  }
  if (source == nullptr || n.args.size() != 2) return false;
  const ExprNode& left = *n.args[0];
  const ExprNode& right = *n.args[1];
  const bool fieldFirst = left.op == ExprOp::kField;
  const ExprNode& field = fieldFirst ? left : right;
  const ExprNode& literal = fieldFirst ? right : left;
  if (field.op != ExprOp::kField || field.fieldType != 'C' || literal.op != ExprOp::kLiteral ||
      literal.type != ValueType::kCharacter) {
    return false;
  }
  const std::string_view bytes = source->fieldBytes(field.field);
  const std::string_view text = literal.buf;
  bool eq = false;
  int c = fieldFirst ? compareText(bytes, text, &eq) : compareText(text, bytes, &eq);
  *result = comparisonHolds(n.op, c, eq);
  return true;
}

void evalNode(ExprNode& n, EvalContext& ctx, Value& out) {
  switch (n.op) {
    case ExprOp::kLiteral:
      out = n.literal;
      if (n.type == ValueType::kCharacter) out.text = n.buf;
      return;
    case ExprOp::kField:
    case ExprOp::kMemo:
      if (ctx.source == nullptr) return blankValue(n, out);
      return readField(*ctx.source, n.field, n, ctx, out);
    case ExprOp::kAliasField:
      return readAliasField(n, ctx, out);
    case ExprOp::kCall:
      return evalCall(n, ctx, out);
    case ExprOp::kEqual:
    case ExprOp::kNotEqual:
    case ExprOp::kLess:
    case ExprOp::kLessEqual:
    case ExprOp::kGreater:
    case ExprOp::kGreaterEqual:
      if (compareFieldToLiteral(n, ctx.source, &out.logical)) {
        out.type = ValueType::kLogical;
        return;
      }
      break;
    default:
      break;
  }

  Value a;
  evalNode(*n.args[0], ctx, a);
  switch (n.op) {
    case ExprOp::kNegate:
      return setNumber(out, -a.number);
    case ExprOp::kNot:
      out.type = ValueType::kLogical;
      out.logical = !a.logical;
      return;
    case ExprOp::kAnd:
    case ExprOp::kOr: {
      out.type = ValueType::kLogical;
      if (a.logical == (n.op == ExprOp::kOr)) {
        out.logical = a.logical;  // decided by the left operand
        return;
      }
      Value b;
      evalNode(*n.args[1], ctx, b);
      out.logical = b.logical;
      return;
    }
    default:
      break;
  }

  Value b;
  evalNode(*n.args[1], ctx, b);
  switch (n.op) {
    case ExprOp::kAdd:
      return setNumber(out, a.number + b.number);
    case ExprOp::kSubtract:
      return setNumber(out, a.number - b.number);
    case ExprOp::kMultiply:
      return setNumber(out, a.number * b.number);
    case ExprOp::kDivide:
      // Division by zero gives 0, not an error, as xBase engines answer.
      return setNumber(out, b.number == 0 ? 0 : a.number / b.number);
    case ExprOp::kPower:
      return setNumber(out, std::pow(a.number, b.number));
    case ExprOp::kConcat:
      n.buf.assign(a.text);
      n.buf.append(b.text);
      out.type = ValueType::kCharacter;
      out.text = n.buf;
      return;
    case ExprOp::kConcatMove: {
      size_t keep = a.text.find_last_not_of(' ');
      keep = keep == std::string_view::npos ? 0 : keep + 1;
      n.buf.assign(a.text.substr(0, keep));
      n.buf.append(b.text);
      n.buf.append(a.text.size() - keep, ' ');
      out.type = ValueType::kCharacter;
      out.text = n.buf;
      return;
    }
    case ExprOp::kDatePlus:
    case ExprOp::kDateMinus:
      out.type = ValueType::kDate;
      out.julian =
          shiftDate(a.julian, n.op == ExprOp::kDatePlus ? b.number : -b.number);
      out.text = {};
      out.fromField = false;
      return;
    case ExprOp::kDateDiff:
      // A blank left date gives 0; a blank right date counts as day 0.
      return setNumber(out, a.julian <= 0 ? 0.0
                                          : static_cast<double>(a.julian) -
                                                (b.julian > 0 ? b.julian : 0));
    default:
      out.type = ValueType::kLogical;
      out.logical = compare(n.op, a, b);
      return;
  }
}

}  // namespace quillon
