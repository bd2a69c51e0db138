#pragma once
// Builds the node tree of an expression, checking types as it goes and
// folding constant sub-expressions into literals.
//
// Grammar, loosest binding first:
//   or      := and { .OR. and }
//   and     := not { .AND. not }
//   not     := ( .NOT. | ! ) not | compare
//   compare := sum { ( = == <> # != < <= > >= $ ) sum }
//   sum     := product { ( + | - ) product }
//   product := unary { ( * | / ) unary }
//   unary   := ( - | + ) unary | power          so -2^2 is -(2^2)
//   power   := signed { ( ^ | ** ) signed }      left to right: 2^3^2 = 64
//   signed  := ( - | + ) signed | primary
//   primary := number | string | .T. | .F. | ( or ) | name ( args )
//            | alias -> field | field

#include <memory>
#include <string_view>

#include "xbase/expr_lexer.h"
#include "xbase/expr_node.h"

namespace quillon {

class ExprParser {
 public:
  ExprParser(const ExprSource& source, std::string_view text,
             const ExprOptions& options);

  // Returns 0 and the tree, or an expr_error.h code.
  int parse(std::unique_ptr<ExprNode>* root);

  size_t errorOffset() const { return errorPos_; }
  int parserDecimals() const { return decimals_; }

 private:
  using NodePtr = std::unique_ptr<ExprNode>;
  using Parse = int (ExprParser::*)(NodePtr* out, int depth);

  int advance();
  int fail(int code);
  int fail(int code, size_t pos);
  int finish(NodePtr* node);  // depth and size limits, constant folding

  // A level of left-associative operators: next { op next }.
  int parseLeftToRight(NodePtr* out, int depth, bool (*takes)(Tok), Parse next);
  // Signs in front of an operand: ( - | + ) self | operand.
  int parseSigns(NodePtr* out, int depth, Parse self, Parse operandParser);
  int parseOr(NodePtr* out, int depth);
  int parseAnd(NodePtr* out, int depth);
  int parseNot(NodePtr* out, int depth);
  int parseCompare(NodePtr* out, int depth);
  int parseSum(NodePtr* out, int depth);
  int parseProduct(NodePtr* out, int depth);
  int parseUnary(NodePtr* out, int depth);
  int parsePower(NodePtr* out, int depth);
  int parseSigned(NodePtr* out, int depth);
  int parsePrimary(NodePtr* out, int depth);
  int parseCall(std::string_view name, size_t pos, NodePtr* out, int depth);
  int parseField(std::string_view name, size_t pos, NodePtr* out);

  int makeBinary(Tok op, size_t pos, NodePtr left, NodePtr right, NodePtr* out);
  int makeNegate(NodePtr operand, NodePtr* out);

  const ExprSource& source_;
  const ExprOptions& options_;
  ExprLexer lexer_;
  Token tok_;
  size_t errorPos_ = 0;
  int nodes_ = 0;
  int decimals_ = 2;
};

}  // namespace quillon
