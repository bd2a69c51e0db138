#pragma once
// The functions of the expression language: their names and argument
// counts, the typing of a call at parse time, and its evaluation.
//
// ABS ALLTRIM ASCEND AT CHR CTOD DATE DAY DEL DELETED DESCEND DTOC DTOS EMPTY
// IIF INT LEFT LEN LOWER LTRIM MOD MONTH PADL PADR RECCOUNT RECNO REPLICATE
// RIGHT ROUND RTRIM SPACE STOD STR STRZERO SUBSTR TIME TRIM UPPER VAL YEAR.
// The arguments that set a result's length (LEFT, RIGHT, PADL, PADR,
// REPLICATE, SPACE, STR, STRZERO, SUBSTR) must be constants, so every
// result has a length known at parse time, as index keys need.

#include <string_view>

#include "xbase/expr_node.h"

namespace quillon {

struct FunctionSpec {
  std::string_view name;
  ExprFn fn;
  int minArgs;
  int maxArgs;
  bool pure;  // false for functions of the record or the clock
};

// The function of that name, in any case; null when there is none.
const FunctionSpec* findFunction(std::string_view name);

// False for the functions of the record or the clock (DATE, RECNO ...),
// which are never folded into constants.
bool isPureFunction(ExprFn fn);

// Checks the argument types and constant arguments of a call node whose fn
// and args are set, and sets its type, code and length. Returns 0 or an
// expr_error.h code.
int typeCall(ExprNode& call, const ExprOptions& options);

// Evaluates a call node.
void evalCall(ExprNode& call, EvalContext& ctx, Value& out);

}  // namespace quillon
