/*
 * Turns expression text into one token per call, choosing the kind from the current byte and the
 * one after it. next skips blanks, tries number, dotted word, name, string and operator in that
 * order, and moves pos_ past what it used. Token text is a view into the text given to the
 * constructor, so that text must outlive the tokens. An unknown byte yields a kBad token, not an
 * error code.
 */
#include "xbase/expr_lexer.h"

#include <charconv>
#include <cmath>

#include "platform/dos_path.h"
#include "xbase/expr_error.h"

namespace quillon {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

Tok dottedWord(std::string_view w) {
  if (equalsIgnoringCase(w, "T") || equalsIgnoringCase(w, "TRUE"))
    return Tok::kTrue;
  if (equalsIgnoringCase(w, "F") || equalsIgnoringCase(w, "FALSE"))
    return Tok::kFalse;
  if (equalsIgnoringCase(w, "AND")) return Tok::kAnd;
  if (equalsIgnoringCase(w, "OR")) return Tok::kOr;
  if (equalsIgnoringCase(w, "NOT")) return Tok::kNot;
  return Tok::kBad;
}

}  // namespace

int ExprLexer::next(Token* t) {
  const std::string_view s = text_;
  while (pos_ < s.size() && (s[pos_] == ' ' || s[pos_] == '\t' ||
                             s[pos_] == '\r' || s[pos_] == '\n')) {
    ++pos_;
  }
  *t = Token();
  t->pos = pos_;
  // A fresh Token has kind kEnd, so returning here reports the end, and further calls do so again.
  if (pos_ >= s.size()) return kExprOk;
  char c = s[pos_];
  // At the last byte d is '\0', which matches none of the lookahead tests below.
  char d = pos_ + 1 < s.size() ? s[pos_ + 1] : '\0';

  // Accepts "5", "5." and ".5". A sign is a separate token, and no exponent is read: "1e3" gives
  // the number 1 and then the name e3.
  if (isDigit(c) || (c == '.' && isDigit(d))) {
    size_t b = pos_;
    while (pos_ < s.size() && isDigit(s[pos_])) ++pos_;
    if (pos_ < s.size() && s[pos_] == '.') {
      ++pos_;
      while (pos_ < s.size() && isDigit(s[pos_])) ++pos_;
    }
    t->kind = Tok::kNumber;
    t->text = s.substr(b, pos_ - b);
    auto r = std::from_chars(s.data() + b, s.data() + pos_, t->number);
    if (r.ec == std::errc::result_out_of_range) {
      // Hundreds of digits: huge when the integer part has a non-zero
      // digit, else a fraction too small for a double.
      bool huge = false;
      for (size_t i = b; i < pos_ && s[i] != '.'; ++i)
        huge = huge || s[i] != '0';
      t->number = huge ? HUGE_VAL : 0.0;
    }
    return kExprOk;
  }
  if (c == '.' && isLetter(d)) {
    size_t b = pos_ + 1;
    size_t e = b;
    while (e < s.size() && isLetter(s[e])) ++e;
    if (e < s.size() && s[e] == '.') {
      t->kind = dottedWord(s.substr(b, e - b));
      if (t->kind != Tok::kBad) {
        pos_ = e + 1;
        return kExprOk;
      }
    }
    // An unknown word or a missing closing dot uses up just the first dot, so the word after it is
    // read as a separate name.
    t->kind = Tok::kBad;
    ++pos_;
    return kExprOk;
  }
  if (isLetter(c)) {
    size_t b = pos_;
    while (pos_ < s.size() && (isLetter(s[pos_]) || isDigit(s[pos_]))) ++pos_;
    t->kind = Tok::kName;
    t->text = s.substr(b, pos_ - b);
    return kExprOk;
  }
  if (c == '"' || c == '\'' || c == '[') {
    char close = c == '[' ? ']' : c;
    size_t e = s.find(close, pos_ + 1);
    // There is no escape: the first closing delimiter ends the string. On failure the kind is
    // still kEnd and pos_ has not moved, so callers must test the return code before the kind.
    if (e == std::string_view::npos) return kExprUnterminated;
    t->kind = Tok::kString;
    t->text = s.substr(pos_ + 1, e - pos_ - 1);
    pos_ = e + 1;
    return kExprOk;
  }

  // Operators: the longest spelling wins.
  Tok kind = Tok::kBad;
  // A byte without a case below keeps kBad and length 1, so the lexer still advances past it.
  size_t len = 1;
  switch (c) {
    case '(':
      kind = Tok::kLParen;
      break;
    case ')':
      kind = Tok::kRParen;
      break;
    case ',':
      kind = Tok::kComma;
      break;
    case '+':
      kind = Tok::kPlus;
      break;
    case '/':
      kind = Tok::kSlash;
      break;
    case '^':
      kind = Tok::kPower;
      break;
    case '$':
      kind = Tok::kDollar;
      break;
    case '#':
      kind = Tok::kNotEqual;
      break;
    case '-':
      kind = d == '>' ? Tok::kArrow : Tok::kMinus;
      len = d == '>' ? 2 : 1;
      break;
    case '*':
      kind = d == '*' ? Tok::kPower : Tok::kStar;
      len = d == '*' ? 2 : 1;
      break;
    case '!':
      kind = d == '=' ? Tok::kNotEqual : Tok::kNot;
      len = d == '=' ? 2 : 1;
      break;
    case '<':
      kind = d == '='   ? Tok::kLessEqual
             : d == '>' ? Tok::kNotEqual
                        : Tok::kLess;
      len = d == '=' || d == '>' ? 2 : 1;
      break;
    case '>':
      kind = d == '=' ? Tok::kGreaterEqual : Tok::kGreater;
      len = d == '=' ? 2 : 1;
      break;
    case '=':
      // No operator is longer than two bytes, so one byte of lookahead is enough: "<=>" splits
      // into kLessEqual and kGreater.
      kind = d == '='   ? Tok::kExactEqual
             : d == '<' ? Tok::kLessEqual
             : d == '>' ? Tok::kGreaterEqual
                        : Tok::kEqual;
      len = d == '=' || d == '<' || d == '>' ? 2 : 1;
      break;
    default:
      break;
  }
  t->kind = kind;
  pos_ += len;
  return kExprOk;
}

}  // namespace quillon
