#include "apps/checkbook/account_query.h"

namespace quillon {
namespace {

// Opening and closing delimiters, in order of preference.
constexpr char kDelimiters[][2] = {{'"', '"'}, {'\'', '\''}, {'[', ']'}};

std::string_view cut(std::string_view id) { return id.substr(0, kAccountIdWidth); }

const char* delimiterFor(std::string_view id) {
  for (const auto& d : kDelimiters) {
    if (id.find(d[1]) == std::string_view::npos) return d;
  }
  return nullptr;
}

}  // namespace

bool AccountQueryPossible(std::string_view id) { return delimiterFor(cut(id)) != nullptr; }

std::string AccountQuery(std::string_view id) {
  const std::string_view text = cut(id);
  const char* d = delimiterFor(text);
  if (d == nullptr) return {};
  std::string query = "ACCOUNT_ID=";
  query += d[0];
  query += text;
  query.append(static_cast<size_t>(kAccountIdWidth) - text.size(), ' ');
  query += d[1];
  return query;
}

}  // namespace quillon
