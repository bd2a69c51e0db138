/*
 * Types a function call at parse time from a constant table and the call's arguments. findFunction
 * maps a name to its table row; typeCall then switches on the node's fn, checks the argument types
 * and stores the result's type, code and largest length in the node. Arguments that fix a length
 * are read by constCount and kept in count1 and count2. typeCall indexes args without checking how
 * many there are, so the count must already lie within the row's minArgs and maxArgs.
 */
#include "xbase/expr_functions.h"

#include <cmath>

#include "platform/dos_path.h"
#include "xbase/expr_error.h"
#include "xbase/expression.h"
#include "xbase/index_key.h"

namespace quillon {
namespace {

// TRIM and RTRIM share kRTrim. Rows that share an fn must carry the same pure flag, because
// isPureFunction stops at the first row that matches.
constexpr FunctionSpec kFunctions[] = {
    {"ABS", ExprFn::kAbs, 1, 1, true},
    {"ALLTRIM", ExprFn::kAllTrim, 1, 1, true},
    {"ASCEND", ExprFn::kAscend, 1, 1, true},
    {"AT", ExprFn::kAt, 2, 2, true},
    {"CHR", ExprFn::kChr, 1, 1, true},
    {"CTOD", ExprFn::kCtod, 1, 1, true},
    {"DATE", ExprFn::kDate, 0, 0, false},
    {"DAY", ExprFn::kDay, 1, 1, true},
    {"DEL", ExprFn::kDel, 0, 0, false},
    {"DELETED", ExprFn::kDeleted, 0, 0, false},
    {"DESCEND", ExprFn::kDescend, 1, 1, true},
    {"DTOC", ExprFn::kDtoc, 1, 1, true},
    {"DTOS", ExprFn::kDtos, 1, 1, true},
    {"EMPTY", ExprFn::kEmpty, 1, 1, true},
    {"IIF", ExprFn::kIif, 3, 3, true},
    {"INT", ExprFn::kInt, 1, 1, true},
    {"LEFT", ExprFn::kLeft, 2, 2, true},
    {"LEN", ExprFn::kLen, 1, 1, true},
    {"LOWER", ExprFn::kLower, 1, 1, true},
    {"LTRIM", ExprFn::kLTrim, 1, 1, true},
    {"MOD", ExprFn::kMod, 2, 2, true},
    {"MONTH", ExprFn::kMonth, 1, 1, true},
    {"PADL", ExprFn::kPadL, 2, 3, true},
    {"PADR", ExprFn::kPadR, 2, 3, true},
    {"RECCOUNT", ExprFn::kRecCount, 0, 0, false},
    {"RECNO", ExprFn::kRecNo, 0, 0, false},
    {"REPLICATE", ExprFn::kReplicate, 2, 2, true},
    {"RIGHT", ExprFn::kRight, 2, 2, true},
    {"ROUND", ExprFn::kRound, 2, 2, true},
    {"RTRIM", ExprFn::kRTrim, 1, 1, true},
    {"SPACE", ExprFn::kSpace, 1, 1, true},
    {"STOD", ExprFn::kStod, 1, 1, true},
    {"STR", ExprFn::kStr, 1, 3, true},
    {"STRZERO", ExprFn::kStrZero, 1, 3, true},
    {"SUBSTR", ExprFn::kSubstr, 1, 3, true},
    {"TIME", ExprFn::kTime, 0, 0, false},
    {"TRIM", ExprFn::kRTrim, 1, 1, true},
    {"UPPER", ExprFn::kUpper, 1, 1, true},
    {"VAL", ExprFn::kVal, 1, 1, true},
    {"YEAR", ExprFn::kYear, 1, 1, true},
};

bool isChar(const ExprNode& n) { return n.type == ValueType::kCharacter; }
bool isNum(const ExprNode& n) { return n.type == ValueType::kNumeric; }
bool isDate(const ExprNode& n) { return n.type == ValueType::kDate; }

// typeCall often calls these setters before it has checked the arguments, so the typing of a node
// counts only when typeCall returns kExprOk.
void setChar(ExprNode& c, int length) {
  c.type = ValueType::kCharacter;
  c.code = 'C';
  c.length = length < 0 ? 0 : length;
}
// Code 'n' is a computed number, unlike 'N' for numeric field text; constCount and keyWidth both
// rely on the difference.
void setNumber(ExprNode& c) {
  c.type = ValueType::kNumeric;
  c.code = 'n';
  c.length = 8;
}
void setDate(ExprNode& c) {
  c.type = ValueType::kDate;
  c.code = 'd';
  c.length = 8;
}
void setLogical(ExprNode& c) {
  c.type = ValueType::kLogical;
  c.code = 'L';
  c.length = 4;
}

// A double as a count, without undefined behaviour for NaN or huge values.
int toCount(double v) {
  // Both limits fit a 32-bit int. Between them the cast drops the fraction toward zero: 2.9 gives
  // 2 and -2.9 gives -2.
  if (std::isnan(v)) return 0;
  if (v > 1e9) return 1000000000;
  if (v < -1e9) return -1000000000;
  return static_cast<int>(v);
}

// Reads constant argument i as a count. STR() and STRZERO() want a
// computed number there, so a numeric field is the wrong type for them
// rather than a varying value.
int constCount(const ExprNode& c, size_t i, int* out) {
  const ExprNode& a = *c.args[i];
  bool strict = c.fn == ExprFn::kStr || c.fn == ExprFn::kStrZero;
  // This test must come before the constant test: a numeric field as the length of STR() gives
  // kExprTypeSub here, while the same field as the count of LEFT() gives kExprNotConstant below.
  if (strict && a.code != 'n') return kExprTypeSub;
  // A constant sub-expression qualifies only once it has been folded into a literal, because the
  // value is taken from a.literal. On an error *out stays unchanged.
  if (!a.constant || a.op != ExprOp::kLiteral) return kExprNotConstant;
  if (!isNum(a)) return kExprTypeSub;
  *out = toCount(a.literal.number);
  return kExprOk;
}

// The key length of a value used by ASCEND() and DESCEND().
int keyWidth(const ExprNode& a) {
  // A numeric field keeps its own width as a key, while a computed number takes
  // kComputedKeyLength. A logical argument gets a width too, but typeCall then rejects it.
  if (isChar(a)) return a.length;
  if (isDate(a)) return 8;
  return a.code == 'N' ? a.length : kComputedKeyLength;
}

}  // namespace

const FunctionSpec* findFunction(std::string_view name) {
  for (const FunctionSpec& f : kFunctions) {
    if (equalsIgnoringCase(name, f.name)) return &f;
  }
  return nullptr;
}

bool isPureFunction(ExprFn fn) {
  for (const FunctionSpec& f : kFunctions) {
    if (f.fn == fn) return f.pure;
  }
  // An fn without a row, such as kNone, counts as not pure and so is not foldable.
  return false;
}

int typeCall(ExprNode& c, const ExprOptions& options) {
  auto& a = c.args;
  auto need = [&](bool ok) { return ok ? kExprOk : kExprTypeSub; };
  int rc = kExprOk;
  switch (c.fn) {
    case ExprFn::kAbs:
    case ExprFn::kInt:
      setNumber(c);
      return need(isNum(*a[0]));
    case ExprFn::kRound:
    case ExprFn::kMod:
      setNumber(c);
      return need(isNum(*a[0]) && isNum(*a[1]));
    case ExprFn::kAllTrim:
    case ExprFn::kLTrim:
    case ExprFn::kRTrim:
    case ExprFn::kUpper:
    case ExprFn::kLower:
      setChar(c, a[0]->length);
      return need(isChar(*a[0]));
    case ExprFn::kAscend:
    case ExprFn::kDescend:
      setChar(c, keyWidth(*a[0]));
      return need(a[0]->type != ValueType::kLogical);
    case ExprFn::kAt:
      setNumber(c);
      return need(isChar(*a[0]) && isChar(*a[1]));
    case ExprFn::kLen:
    case ExprFn::kVal:
      setNumber(c);
      return need(isChar(*a[0]));
    case ExprFn::kChr:
      setChar(c, 1);
      return need(isNum(*a[0]));
    case ExprFn::kCtod:
    case ExprFn::kStod:
      setDate(c);
      return need(isChar(*a[0]));
    case ExprFn::kDate:
      setDate(c);
      return kExprOk;
    case ExprFn::kDay:
    case ExprFn::kMonth:
    case ExprFn::kYear:
      setNumber(c);
      return need(isDate(*a[0]));
    case ExprFn::kDel:
      setChar(c, 1);
      return kExprOk;
    case ExprFn::kDeleted:
      setLogical(c);
      return kExprOk;
    case ExprFn::kRecNo:
    case ExprFn::kRecCount:
      setNumber(c);
      return kExprOk;
    case ExprFn::kDtoc:
      // The text is as long as the date picture in the options, so a picture of 10 characters
      // gives length 10.
      setChar(c, static_cast<int>(options.dateFormat.picture.size()));
      return need(isDate(*a[0]));
    case ExprFn::kDtos:
      setChar(c, 8);
      return need(isDate(*a[0]));
    case ExprFn::kEmpty:
      setLogical(c);
      return kExprOk;
    case ExprFn::kTime:
      setChar(c, 8);
      return kExprOk;
    case ExprFn::kIif: {
      const ExprNode& t = *a[1];
      const ExprNode& f = *a[2];
      // The result type must be known before the condition is, so both branches need the same
      // type. For text the longer branch sets the length: branches of 2 and 5 bytes give 5.
      if (a[0]->type != ValueType::kLogical || t.type != f.type) {
        return kExprTypeSub;
      }
      if (isChar(t)) {
        setChar(c, t.length > f.length ? t.length : f.length);
      } else if (isNum(t)) {
        setNumber(c);
      } else if (isDate(t)) {
        setDate(c);
      } else {
        setLogical(c);
      }
      return kExprOk;
    }
    case ExprFn::kLeft:
    case ExprFn::kRight:
      if ((rc = constCount(c, 1, &c.count1)) != kExprOk) return rc;
      if (c.count1 < 0) c.count1 = 0;
      // The count can only shorten the text: LEFT() of a 3-byte value with count 10 has length 3,
      // and a negative count gives 0.
      setChar(c, c.count1 < a[0]->length ? c.count1 : a[0]->length);
      return need(isChar(*a[0]));
    case ExprFn::kPadL:
    case ExprFn::kPadR:
      if ((rc = constCount(c, 1, &c.count1)) != kExprOk) return rc;
      if (c.count1 < 0) c.count1 = 0;
      // Unlike LEFT(), padding can make the result longer than its argument, so the count alone is
      // the length and needs this upper limit.
      if (c.count1 > kMaxValueLength) return kExprTooLarge;
      setChar(c, c.count1);
      return need(isChar(*a[0]) && (a.size() < 3 || isChar(*a[2])));
    case ExprFn::kReplicate: {
      if ((rc = constCount(c, 1, &c.count1)) != kExprOk) return rc;
      if (c.count1 < 0) c.count1 = 0;
      // Multiplied as long long because the count can reach 1000000000: a 10-byte argument would
      // then need 10000000000 bytes, too many for a 32-bit int. The cast back to int is valid only
      // after the limit check.
      long long total = static_cast<long long>(a[0]->length) * c.count1;
      if (total > kMaxValueLength) return kExprTooLarge;
      setChar(c, static_cast<int>(total));
      return need(isChar(*a[0]));
    }
    case ExprFn::kSpace:
      if ((rc = constCount(c, 0, &c.count1)) != kExprOk) return rc;
      if (c.count1 < 0) c.count1 = 0;
      if (c.count1 > kMaxValueLength) return kExprTooLarge;
      setChar(c, c.count1);
      return kExprOk;
    case ExprFn::kStr:
    case ExprFn::kStrZero:
      if (!isNum(*a[0])) return kExprTypeSub;
      // These defaults stand when the optional arguments are absent, so STR(x) is 10 bytes wide
      // without decimals. Only the length is bounded below; formatStr clamps the decimals itself.
      c.count1 = 10;  // length
      c.count2 = 0;   // decimals
      if (a.size() > 1 && (rc = constCount(c, 1, &c.count1)) != kExprOk) {
        return rc;
      }
      if (a.size() > 2 && (rc = constCount(c, 2, &c.count2)) != kExprOk) {
        return rc;
      }
      if (c.count1 < 0) c.count1 = 0;
      if (c.count1 > kMaxValueLength) return kExprTooLarge;
      setChar(c, c.count1);
      return kExprOk;
    case ExprFn::kSubstr: {
      if (!isChar(*a[0])) return kExprTypeSub;
      if (a.size() == 1) {  // SUBSTR(x) alone: an empty result
        c.count1 = 1;
        c.count2 = 0;
        setChar(c, 0);
        return kExprOk;
      }
      if ((rc = constCount(c, 1, &c.count1)) != kExprOk) return rc;
      // Positions start at 1. A smaller start is raised to 1 without shortening the count, so
      // start 0 with count 3 is stored as 1 and 3.
      if (c.count1 < 1) c.count1 = 1;
      c.count2 = kMaxValueLength;
      if (a.size() > 2 && (rc = constCount(c, 2, &c.count2)) != kExprOk) {
        return rc;
      }
      if (c.count2 < 0) c.count2 = 0;
      // Bytes from the start position to the end of the longest possible argument: length 10 and
      // start 4 leave 7, which a count of 3 cuts to 3. Start 12 gives -1, raised to 0.
      long long rest = static_cast<long long>(a[0]->length) - c.count1 + 1;
      if (rest < 0) rest = 0;
      setChar(c, static_cast<int>(rest < c.count2 ? rest : c.count2));
      return kExprOk;
    }
    case ExprFn::kNone:
      break;
  }
  // Reached only for an fn that has no returning case above, so a new function needs a case here
  // as well as a table row.
  return kExprUnrecFunction;
}

}  // namespace quillon
