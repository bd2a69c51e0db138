#pragma once
// An expression parsed against an open table, as the engine's callers use
// it: evaluate on the current record, read the source text, and free it by
// destroying it. A logical result that is asked for and not given is
// reported as kErrExprResult ("Expecting logical result.").

#include <memory>
#include <string>
#include <string_view>

#include "xbase/expression.h"

namespace quillon {

class CODE4;

class TableExpression {
 public:
  TableExpression(CODE4& env, std::unique_ptr<Expression> expression)
      : env_(&env), expression_(std::move(expression)) {}

  // Engine codes; errors are reported through the environment.
  int evaluate(Value* out);
  int evaluateLogical(bool* out);
  const std::string& source() const { return expression_->source(); }
  Expression& expression() { return *expression_; }

 private:
  CODE4* env_;
  std::unique_ptr<Expression> expression_;
};

}  // namespace quillon
