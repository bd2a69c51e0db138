/*
 * Turns expression text into a typed node tree by recursive descent, one method for each level of
 * binding. Control runs from parse() through parseOr() down to parsePrimary(), and nodes are built
 * on the way back up, so the operands of a node are typed before the node itself. Throughout, tok_
 * is the first token not yet consumed, and a method returns with tok_ just past what it parsed.
 * Each new node goes through finish(), which counts it, measures its height and folds it if it is
 * constant. A failure returns its code straight up, with errorPos_ holding the place.
 */
#include "xbase/expr_parser.h"

#include <string>

#include "platform/dos_path.h"
#include "xbase/expr_error.h"
#include "xbase/expr_functions.h"
#include "xbase/expr_source.h"
#include "xbase/expression.h"

namespace quillon {
namespace {

// Height of the tree; evaluation recurses this deep.
constexpr int kMaxTreeDepth = 512;
// A memo field counts this many bytes in the lengths known at parse time.
constexpr int kMemoLength = 1024;

// The tokens accepted here are the ones parseCompare() hands to makeBinary(), so this list and
// comparisonOp() must change together.
bool isComparison(Tok t) {
  switch (t) {
    case Tok::kEqual:
    case Tok::kExactEqual:
    case Tok::kNotEqual:
    case Tok::kLess:
    case Tok::kLessEqual:
    case Tok::kGreater:
    case Tok::kGreaterEqual:
    case Tok::kDollar:
      return true;
    default:
      return false;
  }
}

ExprOp comparisonOp(Tok t) {
  switch (t) {
    case Tok::kEqual:
      return ExprOp::kEqual;
    case Tok::kExactEqual:
      return ExprOp::kExactEqual;
    case Tok::kNotEqual:
      return ExprOp::kNotEqual;
    case Tok::kLess:
      return ExprOp::kLess;
    case Tok::kLessEqual:
      return ExprOp::kLessEqual;
    case Tok::kGreater:
      return ExprOp::kGreater;
    case Tok::kGreaterEqual:
      return ExprOp::kGreaterEqual;
    // This is the `$` case. A token added to isComparison() but not to this switch would also land
    // here and be parsed as "contains".
    default:
      return ExprOp::kContains;
  }
}

void setType(ExprNode& n, ValueType type, char code, int length) {
  n.type = type;
  n.code = code;
  n.length = length;
}

}  // namespace

// The source and the options are kept by reference, so both must outlive the parser.
ExprParser::ExprParser(const ExprSource& source, std::string_view text,
                       const ExprOptions& options)
    : source_(source), options_(options), lexer_(text) {}

int ExprParser::fail(int code) { return fail(code, tok_.pos); }

// Takes an explicit position for errors found late: by the time an operand's type is known to be
// wrong, tok_ is already past the operator that should be reported.
int ExprParser::fail(int code, size_t pos) {
  errorPos_ = pos;
  return code;
}

int ExprParser::advance() {
  int rc = lexer_.next(&tok_);
  return rc == kExprOk ? rc : fail(rc);
}

int ExprParser::parse(NodePtr* root) {
  int rc = advance();
  // Nesting starts at 0; each bracket, sign, .NOT. or function call adds one on the way down.
  if (rc == kExprOk) rc = parseOr(root, 0);
  if (rc != kExprOk) return rc;
  // Closing brackets left over at the very end are ignored.
  while (tok_.kind == Tok::kRParen) {
    if ((rc = advance()) != kExprOk) return rc;
  }
  // A complete expression must be followed by the end of the text. "A B" stops at B, and "1) + 2"
  // stops at the plus, since a stray bracket is skipped only when nothing but brackets follows.
  if (tok_.kind != Tok::kEnd) return fail(kExprUnrecOperator);
  return kExprOk;
}

// Expects the node's arguments to be finished already, because their `constant` and `depth` values
// decide its own. May turn the node into a literal in place, so callers must not rely on its op or
// args afterwards.
int ExprParser::finish(NodePtr* node) {
  ExprNode& n = **node;
  // Counts nodes as they are made, not those that remain: "1+2+3" counts five although folding
  // leaves one literal.
  if (++nodes_ > kMaxExprNodes) return fail(kExprTooLarge);
  bool constant = n.op != ExprOp::kField && n.op != ExprOp::kMemo &&
                  n.op != ExprOp::kAliasField;
  // An impure function stays a call even with constant arguments or none; folding it would freeze
  // the value it had at parse time.
  if (n.op == ExprOp::kCall && !isPureFunction(n.fn)) constant = false;
  int depth = 0;
  for (const NodePtr& a : n.args) {
    constant = constant && a->constant;
    if (a->depth > depth) depth = a->depth;
  }
  n.depth = depth + 1;
  // This limit is separate from kMaxExprDepth because a chain of operators makes the tree taller
  // without nesting. A sum of fields with 511 plus signs has height 512 and passes; one more plus
  // fails. Constant parts fold back to height 1 and do not add up.
  if (n.depth > kMaxTreeDepth) return fail(kExprTooLarge);
  n.constant = constant;
  if (!constant || n.op == ExprOp::kLiteral) return kExprOk;

  // Fold: evaluate once now and keep the value as a literal.
  EvalContext ctx;
  // The context gets no source, since a constant tree has no field nodes to read.
  ctx.options = &options_;
  Value v;
  evalNode(n, ctx, v);
  // v.text may point into this node's buffer or into its arguments, so the bytes are copied before
  // args is cleared and buf is replaced.
  std::string bytes(v.text);
  n.op = ExprOp::kLiteral;
  n.fn = ExprFn::kNone;
  n.args.clear();
  n.depth = 1;
  // The bytes of a text literal live in buf, as parsePrimary() also stores them, so the stored
  // value must not keep a view of the old memory.
  v.text = {};
  v.fromField = false;
  n.literal = v;
  n.buf = std::move(bytes);
  // A folded value has no field text behind it. Left at 'N', the code would make
  // Expression::keyLength() and keyDecimals() treat it as a numeric field.
  if (n.code == 'N') n.code = 'n';
  if (n.code == 'D') n.code = 'd';
  return kExprOk;
}

// Each round makes the tree built so far the left operand of the next operator, so 8-3-2 is
// (8-3)-2 = 3. `takes` says which tokens belong to this level and `next` parses the tighter one.
// The depth is passed on unchanged, as a loop uses no more stack for a longer chain.
int ExprParser::parseLeftToRight(NodePtr* out, int depth, bool (*takes)(Tok),
                                 Parse next) {
  int rc = (this->*next)(out, depth);
  while (rc == kExprOk && takes(tok_.kind)) {
    Tok op = tok_.kind;
    // Saved now because parsing the right operand moves tok_ on, and a type error should point at
    // the operator.
    size_t pos = tok_.pos;
    NodePtr right;
    if ((rc = advance()) != kExprOk ||
        (rc = (this->*next)(&right, depth)) != kExprOk) {
      return rc;
    }
    // *out is emptied into the left operand before the call, then receives the combined node.
    rc = makeBinary(op, pos, std::move(*out), std::move(right), out);
  }
  return rc;
}

// Handles a run of signs by calling `self` again for each, so "--5" nests twice; the depth check
// keeps a long run of signs from exhausting the stack.
int ExprParser::parseSigns(NodePtr* out, int depth, Parse self,
                           Parse operandParser) {
  if (tok_.kind != Tok::kMinus && tok_.kind != Tok::kPlus) {
    return (this->*operandParser)(out, depth);
  }
  if (depth + 1 > kMaxExprDepth) return fail(kExprTooLarge);
  bool minus = tok_.kind == Tok::kMinus;
  size_t pos = tok_.pos;
  NodePtr operand;
  int rc = advance();
  if (rc == kExprOk) rc = (this->*self)(&operand, depth + 1);
  if (rc != kExprOk) return rc;
  if (operand->type != ValueType::kNumeric) return fail(kExprTypeSub, pos);
  // A plus sign adds no node, but its operand has still been checked to be numeric.
  if (!minus) {
    *out = std::move(operand);
    return kExprOk;
  }
  return makeNegate(std::move(operand), out);
}

int ExprParser::parseOr(NodePtr* out, int depth) {
  // Brackets and function arguments re-enter the grammar here.
  if (depth > kMaxExprDepth) return fail(kExprTooLarge);
  return parseLeftToRight(
      out, depth, [](Tok t) { return t == Tok::kOr; }, &ExprParser::parseAnd);
}

int ExprParser::parseAnd(NodePtr* out, int depth) {
  return parseLeftToRight(
      out, depth, [](Tok t) { return t == Tok::kAnd; }, &ExprParser::parseNot);
}

// The operand is a whole comparison, so .NOT. A = B means .NOT. (A = B). Repeated .NOT. recurses
// and is held to the same nesting limit as brackets.
int ExprParser::parseNot(NodePtr* out, int depth) {
  if (tok_.kind != Tok::kNot) return parseCompare(out, depth);
  if (depth + 1 > kMaxExprDepth) return fail(kExprTooLarge);
  size_t pos = tok_.pos;
  NodePtr operand;
  int rc = advance();
  if (rc == kExprOk) rc = parseNot(&operand, depth + 1);
  if (rc != kExprOk) return rc;
  if (operand->type != ValueType::kLogical) return fail(kExprTypeSub, pos);
  auto n = std::make_unique<ExprNode>();
  n->op = ExprOp::kNot;
  setType(*n, ValueType::kLogical, 'L', 4);
  n->args.push_back(std::move(operand));
  *out = std::move(n);
  return finish(out);
}

// Comparisons chain like other operators: 1 = 1 = .T. compares the logical result of 1 = 1 with
// .T., while 1 = 1 = 1 fails the type check.
int ExprParser::parseCompare(NodePtr* out, int depth) {
  return parseLeftToRight(out, depth, isComparison, &ExprParser::parseSum);
}

int ExprParser::parseSum(NodePtr* out, int depth) {
  return parseLeftToRight(
      out, depth, [](Tok t) { return t == Tok::kPlus || t == Tok::kMinus; },
      &ExprParser::parseProduct);
}

int ExprParser::parseProduct(NodePtr* out, int depth) {
  return parseLeftToRight(
      out, depth, [](Tok t) { return t == Tok::kStar || t == Tok::kSlash; },
      &ExprParser::parseUnary);
}

int ExprParser::parseUnary(NodePtr* out, int depth) {
  return parseSigns(out, depth, &ExprParser::parseUnary,
                    &ExprParser::parsePower);
}

int ExprParser::parsePower(NodePtr* out, int depth) {
  return parseLeftToRight(
      out, depth, [](Tok t) { return t == Tok::kPower; },
      &ExprParser::parseSigned);
}

// Signs in front of a power's left operand were already taken by parseUnary(), so this level
// matters for the right one: 2^-1 is 0.5, and 2^-2^2 is (2^-2)^2 = 0.0625.
int ExprParser::parseSigned(NodePtr* out, int depth) {
  return parseSigns(out, depth, &ExprParser::parseSigned,
                    &ExprParser::parsePrimary);
}

// On a literal operand finish() folds the result at once, so -5 ends up as one literal node.
int ExprParser::makeNegate(NodePtr operand, NodePtr* out) {
  auto n = std::make_unique<ExprNode>();
  n->op = ExprOp::kNegate;
  setType(*n, ValueType::kNumeric, 'n', 8);
  n->args.push_back(std::move(operand));
  *out = std::move(n);
  return finish(out);
}

int ExprParser::parsePrimary(NodePtr* out, int depth) {
  size_t pos = tok_.pos;
  auto n = std::make_unique<ExprNode>();
  int rc = kExprOk;
  switch (tok_.kind) {
    case Tok::kNumber:
      setType(*n, ValueType::kNumeric, 'n', 8);
      n->literal.type = ValueType::kNumeric;
      n->literal.number = tok_.number;
      break;
    case Tok::kString:
      // The length is tested before the cast to int below and before the bytes are copied.
      if (tok_.text.size() > static_cast<size_t>(kMaxValueLength)) {
        return fail(kExprTooLarge);
      }
      setType(*n, ValueType::kCharacter, 'C',
              static_cast<int>(tok_.text.size()));
      n->literal.type = ValueType::kCharacter;
      n->buf.assign(tok_.text);
      break;
    case Tok::kTrue:
    case Tok::kFalse:
      setType(*n, ValueType::kLogical, 'L', 4);
      n->literal.type = ValueType::kLogical;
      n->literal.logical = tok_.kind == Tok::kTrue;
      break;
    case Tok::kLParen:
      if (depth + 1 > kMaxExprDepth) return fail(kExprTooLarge);
      if ((rc = advance()) != kExprOk ||
          (rc = parseOr(out, depth + 1)) != kExprOk) {
        return rc;
      }
      if (tok_.kind != Tok::kRParen) return fail(kExprRightMissing);
      // Brackets leave no node of their own: *out already holds the inner tree, and only the ")"
      // remains to be consumed.
      return advance();
    case Tok::kName: {
      std::string_view name = tok_.text;
      // The token after the name decides what it is: "(" makes it a function call, anything else a
      // field, so a field may share its name with a function.
      if ((rc = advance()) != kExprOk) return rc;
      if (tok_.kind == Tok::kLParen) return parseCall(name, pos, out, depth);
      return parseField(name, pos, out);
    }
    default:
      return fail(kExprUnrecValue);
  }
  n->constant = true;
  *out = std::move(n);
  if ((rc = finish(out)) != kExprOk) return rc;
  // The token is consumed last, because the cases above read tok_ and finish() reports its limits
  // at tok_.pos.
  return advance();
}

// On entry tok_ is the "(" and `pos` is the start of the name, where errors about the function as
// a whole are reported.
int ExprParser::parseCall(std::string_view name, size_t pos, NodePtr* out,
                          int depth) {
  const FunctionSpec* spec = findFunction(name);
  if (spec == nullptr) return fail(kExprUnrecFunction, pos);
  if (depth + 1 > kMaxExprDepth) return fail(kExprTooLarge);
  auto n = std::make_unique<ExprNode>();
  n->op = ExprOp::kCall;
  n->fn = spec->fn;
  int rc = advance();  // past "("
  if (rc != kExprOk) return rc;
  // An empty list is recognised here. After a comma an argument must follow, so a ")" there fails
  // in parsePrimary() with kExprUnrecValue.
  if (tok_.kind != Tok::kRParen) {
    for (;;) {
      NodePtr arg;
      if ((rc = parseOr(&arg, depth + 1)) != kExprOk) return rc;
      // The parser's decimals: a constant argument resets them to 2.
      if (arg->constant) decimals_ = 2;
      n->args.push_back(std::move(arg));
      if (tok_.kind != Tok::kComma) break;
      if ((rc = advance()) != kExprOk) return rc;
    }
  }
  if (tok_.kind != Tok::kRParen) return fail(kExprRightMissing);
  int count = static_cast<int>(n->args.size());
  // The count is checked before typeCall() sees the arguments.
  if (count < spec->minArgs || count > spec->maxArgs) {
    return fail(kExprNumParms, pos);
  }
  if ((rc = typeCall(*n, options_)) != kExprOk) return fail(rc, pos);
  *out = std::move(n);
  if ((rc = finish(out)) != kExprOk) return rc;
  return advance();
}

// On entry tok_ is the token after `name`. If that is an arrow, `name` turns out to be the alias
// and the real field name follows it.
int ExprParser::parseField(std::string_view name, size_t pos, NodePtr* out) {
  const ExprSource* table = &source_;
  std::string_view alias;
  if (tok_.kind == Tok::kArrow) {
    int rc = advance();
    if (rc != kExprOk) return rc;
    if (tok_.kind != Tok::kName) return fail(kExprUnrecValue);
    alias = name;
    name = tok_.text;
    // The table's own alias is dropped, so such a field becomes a plain kField rather than one
    // looked up by alias.
    if (!equalsIgnoringCase(alias, source_.alias())) {
      table = source_.findAlias(alias);
      if (table == nullptr) return fail(kExprFieldName, pos);
    }
    if ((rc = advance()) != kExprOk) return rc;
  }
  int index = table->fieldIndex(name);
  if (index < 0) return fail(kExprFieldName, pos);
  auto n = std::make_unique<ExprNode>();
  // Plain fields are read by index from the source. A field of another table also keeps its alias
  // and name below, so that it can be resolved again at evaluation, when that table may have been
  // closed.
  n->op = table == &source_ ? ExprOp::kField : ExprOp::kAliasField;
  n->field = index;
  char type = table->fieldType(index);
  // F and N fields are treated alike from here on, whichever letter the source reports.
  if (type == 'F') type = 'N';
  n->fieldType = type;
  n->decimals = static_cast<int16_t>(table->fieldDecimals(index));
  int length = table->fieldLength(index);
  switch (type) {
    case 'C':
      setType(*n, ValueType::kCharacter, 'C', length);
      break;
    case 'N':
      setType(*n, ValueType::kNumeric, 'N', length);
      break;
    case 'D':
      setType(*n, ValueType::kDate, 'D', 8);
      break;
    case 'L':
      setType(*n, ValueType::kLogical, 'L', 4);
      break;
    case 'M':
      setType(*n, ValueType::kCharacter, 'C', kMemoLength);
      // A memo of another table stays kAliasField; its fieldType 'M' is what tells it apart.
      if (n->op == ExprOp::kField) n->op = ExprOp::kMemo;
      break;
    default:
      return fail(kExprFieldName, pos);
  }
  if (n->op == ExprOp::kAliasField) {
    n->alias.assign(alias);
    n->fieldName.assign(name);
  }
  // Set for every field type, so a character field named last also replaces the decimals of a
  // numeric field before it.
  decimals_ = n->decimals;
  *out = std::move(n);
  return finish(out);
}

// Chooses the operation from the operator and both operand types, and fails at the operator when
// the pair has no meaning. Nothing is converted: a string plus a number is an error.
int ExprParser::makeBinary(Tok op, size_t pos, NodePtr left, NodePtr right,
                           NodePtr* out) {
  const ValueType lt = left->type;
  const ValueType rt = right->type;
  const bool num = lt == ValueType::kNumeric && rt == ValueType::kNumeric;
  const bool chr = lt == ValueType::kCharacter && rt == ValueType::kCharacter;
  auto n = std::make_unique<ExprNode>();
  switch (op) {
    case Tok::kOr:
    case Tok::kAnd:
      if (lt != ValueType::kLogical || rt != ValueType::kLogical) {
        return fail(kExprTypeSub, pos);
      }
      n->op = op == Tok::kOr ? ExprOp::kOr : ExprOp::kAnd;
      setType(*n, ValueType::kLogical, 'L', 4);
      break;
    case Tok::kPlus:
    case Tok::kMinus: {
      bool plus = op == Tok::kPlus;
      if (num) {
        n->op = plus ? ExprOp::kAdd : ExprOp::kSubtract;
        setType(*n, ValueType::kNumeric, 'n', 8);
      } else if (chr) {
        // Added in a wider type so that the sum cannot overflow before it is compared with the
        // limit.
        long long total = static_cast<long long>(left->length) + right->length;
        if (total > kMaxValueLength) return fail(kExprTooLarge, pos);
        n->op = plus ? ExprOp::kConcat : ExprOp::kConcatMove;
        setType(*n, ValueType::kCharacter, 'C', static_cast<int>(total));
      } else if (lt == ValueType::kDate && rt == ValueType::kNumeric) {
        n->op = plus ? ExprOp::kDatePlus : ExprOp::kDateMinus;
        setType(*n, ValueType::kDate, 'd', 8);
      } else if (plus && lt == ValueType::kNumeric && rt == ValueType::kDate) {
        // So 5 + date is stored as date + 5 and evaluation needs one form only. 5 - date matches
        // no branch and is a type error.
        n->op = ExprOp::kDatePlus;  // the date goes first
        setType(*n, ValueType::kDate, 'd', 8);
        std::swap(left, right);
      } else if (!plus && lt == ValueType::kDate && rt == ValueType::kDate) {
        n->op = ExprOp::kDateDiff;
        setType(*n, ValueType::kNumeric, 'n', 8);
      } else {
        return fail(kExprTypeSub, pos);
      }
      break;
    }
    case Tok::kStar:
    case Tok::kSlash:
    case Tok::kPower:
      if (!num) return fail(kExprTypeSub, pos);
      n->op = op == Tok::kStar    ? ExprOp::kMultiply
              : op == Tok::kSlash ? ExprOp::kDivide
                                  : ExprOp::kPower;
      setType(*n, ValueType::kNumeric, 'n', 8);
      break;
    default: {  // comparisons
      n->op = comparisonOp(op);
      bool ordered = n->op != ExprOp::kEqual && n->op != ExprOp::kNotEqual &&
                     n->op != ExprOp::kExactEqual;
      // Both sides must have the same type. In addition `$` takes only strings, and logicals may
      // be tested for equality but not ordered, so .T. < .F. is refused.
      bool ok = lt == rt;
      if (n->op == ExprOp::kContains) ok = chr;
      if (lt == ValueType::kLogical && ordered) ok = false;
      if (!ok) return fail(kExprTypeSub, pos);
      setType(*n, ValueType::kLogical, 'L', 4);
      break;
    }
  }
  // The operands are moved in after the switch, which still reads their lengths and may swap them.
  n->args.push_back(std::move(left));
  n->args.push_back(std::move(right));
  *out = std::move(n);
  return finish(out);
}

}  // namespace quillon
