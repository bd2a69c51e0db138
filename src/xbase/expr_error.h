#pragma once
// Result codes of expression parsing and evaluation, and their messages for
// the engine's error hook. The codes are the engine's own numbers for the
// same kinds of error, so a caller that shows "CodeBase Error %d" shows the
// number users of such engines know.

namespace quillon {

inline constexpr int kExprOk = 0;
inline constexpr int kExprFieldName = -210;     // unknown field or alias
inline constexpr int kExprNotConstant = -425;   // a length argument varies
inline constexpr int kExprNumParms = -430;      // wrong number of arguments
inline constexpr int kExprRightMissing = -450;  // "(" without ")"
inline constexpr int kExprTypeSub = -460;       // operand of the wrong type
inline constexpr int kExprUnrecFunction = -470;
inline constexpr int kExprUnrecOperator = -480;
inline constexpr int kExprUnrecValue = -490;  // missing or unknown operand
// Ours: the text is longer than kMaxExprText, nests deeper than
// kMaxExprDepth, or a constant asks for a value longer than kMaxValueLength.
inline constexpr int kExprTooLarge = -495;
inline constexpr int kExprUnterminated = -500;  // string without its quote
inline constexpr int kExprNotLogical = -950;    // a logical result was needed

// Limits that keep hostile input from exhausting the stack or memory.
inline constexpr int kMaxExprText = 4096;      // bytes of expression text
inline constexpr int kMaxExprDepth = 64;       // nesting of ( ), calls, unary
inline constexpr int kMaxExprNodes = 2048;     // operands and operators
inline constexpr int kMaxValueLength = 65535;  // bytes of a character value

// The message for a code above ("" for codes that are not expression codes).
const char* exprErrorMessage(int code);

}  // namespace quillon
