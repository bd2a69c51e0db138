#include "xbase/table_expression.h"

#include "xbase/code4.h"
#include "xbase/table.h"

namespace quillon {

int TableExpression::evaluate(Value* out) {
  int rc = expression_->evaluate(out);
  if (rc != kExprOk) return env_->error(rc, exprErrorMessage(rc), source().c_str());
  return kEngineOk;
}

int TableExpression::evaluateLogical(bool* out) {
  *out = false;
  if (!expression_->isLogical()) {
    return env_->error(kErrExprResult, "Expecting logical result.", source().c_str());
  }
  int rc = expression_->evaluateLogical(out);
  if (rc != kExprOk) return env_->error(rc, exprErrorMessage(rc), source().c_str());
  return kEngineOk;
}

std::unique_ptr<TableExpression> Table::parse(std::string_view text) {
  std::unique_ptr<Expression> e;
  int offset = 0;
  int rc = Expression::parse(*this, text, &e, env_->exprOptions(), &offset);
  if (rc != kExprOk) {
    std::string where = "at character " + std::to_string(offset + 1);
    std::string source(text);
    env_->error(rc, exprErrorMessage(rc), source.c_str(), where.c_str());
    return nullptr;
  }
  return std::make_unique<TableExpression>(*env_, std::move(e));
}

}  // namespace quillon
