/*
 * Maps the result codes of expression parsing and evaluation to fixed English messages through a
 * single switch.
 */
#include "xbase/expr_error.h"

namespace quillon {

// Returns string literals, so the pointer is never null, stays valid for the whole run and must
// not be freed.
const char* exprErrorMessage(int code) {
  switch (code) {
    case kExprFieldName:
      return "Unrecognized or Invalid Field Name";
    case kExprNotConstant:
      return "SUBSTR(), STR(), and RIGHT() need Constant Parameters";
    case kExprNumParms:
      return "Number of Parameters is Wrong";
    case kExprRightMissing:
      return "Right Bracket Missing";
    case kExprTypeSub:
      return "Sub-expression Type is Wrong";
    case kExprUnrecFunction:
      return "Unrecognized Function";
    case kExprUnrecOperator:
      return "Unrecognized Operator";
    case kExprUnrecValue:
      return "Unrecognized Value";
    case kExprTooLarge:
      return "Expression too Long or too Complex";
    case kExprUnterminated:
      return "Unterminated String";
    case kExprNotLogical:
      return "Expecting logical result.";
    // kExprOk ends up here as well, so success has an empty message.
    default:
      return "";
  }
}

}  // namespace quillon
