#pragma once
// The parsed form of an expression: a tree of typed nodes. Each node knows
// its result type and the largest length of its result at parse time, and
// keeps the buffer it evaluates into, so evaluating allocates nothing once
// the buffers have grown to their working size.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "xbase/value.h"

namespace quillon {

class ExprSource;
struct ExprOptions;

enum class ExprOp : uint8_t {
  kLiteral,     // a constant, also a folded constant sub-expression
  kField,       // a C, N, D or L field of the source
  kMemo,        // a memo field: its text
  kAliasField,  // ALIAS->FIELD of another open table
  kNegate,
  kNot,
  kAnd,
  kOr,
  kAdd,
  kSubtract,
  kMultiply,
  kDivide,
  kPower,
  kConcat,      // "a" + "b"
  kConcatMove,  // "a  " - "b": the left's trailing blanks go to the end
  kDatePlus,    // date + number and number + date (args[0] is the date)
  kDateMinus,   // date - number
  kDateDiff,    // date - date
  kEqual,
  kNotEqual,
  kLess,
  kLessEqual,
  kGreater,
  kGreaterEqual,
  kExactEqual,  // ==
  kContains,    // $
  kCall,        // a function call
};

enum class ExprFn : uint8_t {
  kNone,
  kAbs,
  kAllTrim,
  kAscend,
  kAt,
  kChr,
  kCtod,
  kDate,
  kDay,
  kDel,
  kDeleted,
  kDescend,
  kDtoc,
  kDtos,
  kEmpty,
  kIif,
  kInt,
  kLeft,
  kLen,
  kLower,
  kLTrim,
  kMod,
  kMonth,
  kPadL,
  kPadR,
  kRecCount,
  kRecNo,
  kReplicate,
  kRight,
  kRound,
  kRTrim,
  kSpace,
  kStod,
  kStr,
  kStrZero,
  kSubstr,
  kTime,
  kUpper,
  kVal,
  kYear,
};

class ExprNode {
 public:
  ExprOp op = ExprOp::kLiteral;
  ExprFn fn = ExprFn::kNone;
  ValueType type = ValueType::kLogical;
  // 'C' character, 'N' numeric field text, 'n' number, 'D' date field
  // text, 'd' julian date, 'L' logical.
  char code = 'L';
  int length = 4;         // largest result length in bytes
  int16_t decimals = 0;   // a numeric field's decimals
  int depth = 1;          // height of the tree below and including this node
  bool constant = false;  // depends on no record, field or clock

  // Fields.
  int field = -1;
  char fieldType = 0;     // 'C', 'N', 'D', 'L' or 'M'
  std::string alias;      // kAliasField: the other table's alias
  std::string fieldName;  // kAliasField: looked up again at each evaluation

  // Constant arguments of calls (SUBSTR start and count, STR length ...).
  int count1 = 0;
  int count2 = 0;

  std::vector<std::unique_ptr<ExprNode>> args;

  Value literal;    // kLiteral; a character literal's bytes are in buf
  std::string buf;  // the bytes of the last character result
};

// What evaluation needs besides the tree.
struct EvalContext {
  const ExprSource* source = nullptr;  // null while folding constants
  const ExprOptions* options = nullptr;
  int error = 0;  // first evaluation error, else 0
};

// Evaluates `node` into `out` (see value.h for how long views live).
void evalNode(ExprNode& node, EvalContext& ctx, Value& out);

// A comparison of a character field with a character literal, evaluated
// from the record's bytes into *result; false for a node of another form.
bool compareFieldToLiteral(const ExprNode& node, const ExprSource* source, bool* result);

}  // namespace quillon
