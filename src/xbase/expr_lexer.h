#pragma once
// Splits expression text into tokens. Names, dotted words (.AND. .T. ...)
// and function names are matched without regard to case.

#include <cstddef>
#include <string_view>

namespace quillon {

enum class Tok {
  kEnd,
  kNumber,
  kString,
  kName,
  kLParen,
  kRParen,
  kComma,
  kArrow,  // ->
  kPlus,
  kMinus,
  kStar,
  kSlash,
  kPower,  // ^ or **
  kEqual,
  kExactEqual,  // ==
  kNotEqual,    // <> # !=
  kLess,
  kLessEqual,  // <= =<
  kGreater,
  kGreaterEqual,  // >= =>
  kDollar,
  kNot,  // .NOT. !
  kAnd,
  kOr,
  kTrue,
  kFalse,
  kBad,  // a byte or dotted word the language does not have
};

struct Token {
  Tok kind = Tok::kEnd;
  size_t pos = 0;         // offset in the text
  std::string_view text;  // kName: the name; kString: the bytes inside
  double number = 0;      // kNumber
};

class ExprLexer {
 public:
  explicit ExprLexer(std::string_view text) : text_(text) {}

  // Reads the next token. Returns 0, or kExprUnterminated for a string
  // without its closing delimiter (token.pos is where it starts).
  int next(Token* token);

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace quillon
