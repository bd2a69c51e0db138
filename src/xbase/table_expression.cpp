/*
 * Turns text into expressions bound to a table and runs them on its current record. Parsing
 * reports a failure with its position and yields null. Evaluation hands the expression's result
 * code to one helper, which reports it unless it has no message, and the same code goes back to
 * the caller.
 */
#include "xbase/table_expression.h"

#include "xbase/code4.h"
#include "xbase/table.h"

namespace quillon {

namespace {

// An engine code from the table (a memo that cannot be read) was reported
// where it happened; expression codes are reported here.
int reportFailure(CODE4& env, int rc, const std::string& source) {
  const char* message = exprErrorMessage(rc);
  if (*message == '\0') return rc;
  return env.error(rc, message, source.c_str());
}

}  // namespace

int TableExpression::evaluate(Value* out) {
  int rc = expression_->evaluate(out);
  if (rc != kExprOk) return reportFailure(*env_, rc, source());
  return kEngineOk;
}

// The output is set to false first, so a result of the wrong type leaves a defined value behind.
int TableExpression::evaluateLogical(bool* out) {
  *out = false;
  if (!expression_->isLogical()) {
    return env_->error(kErrExprResult, "Expecting logical result.", source().c_str());
  }
  int rc = expression_->evaluateLogical(out);
  if (rc != kExprOk) return reportFailure(*env_, rc, source());
  return kEngineOk;
}

std::unique_ptr<TableExpression> Table::parse(std::string_view text) {
  std::unique_ptr<Expression> e;
  int offset = 0;
  int rc = Expression::parse(*this, text, &e, env_->exprOptions(), &offset);
  if (rc != kExprOk) {
    // The parser counts from 0 and the message from 1, so offset 4 reads "at character 5".
    std::string where = "at character " + std::to_string(offset + 1);
    std::string source(text);
    env_->error(rc, exprErrorMessage(rc), source.c_str(), where.c_str());
    return nullptr;
  }
  return std::make_unique<TableExpression>(*env_, std::move(e));
}

}  // namespace quillon
