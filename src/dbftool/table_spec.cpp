/*
 * Turns the text arguments for a new table into field and tag definitions. Each parser takes its
 * pieces from left to right, fills *out as it goes and returns a message at the first piece that
 * fails, so *out may be partly written after a refusal. Names pass validName before upperName puts
 * them in capitals, and an empty string means success.
 */
#include "dbftool/table_spec.h"

#include <charconv>
#include <vector>

#include "xbase/name_compare.h"

namespace quillon {
namespace {

bool validName(std::string_view name) {
  if (name.empty() || name.size() > 10) return false;
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (!letter(name[0])) return false;
  for (char c : name) {
    if (!letter(c) && !(c >= '0' && c <= '9') && c != '_') return false;
  }
  return true;
}

// Six digits at most keep the value within an int. The whole text must be used up, so "5x" fails,
// and "-1" parses but fails the sign test.
bool parseNumber(std::string_view text, int* out) {
  if (text.empty() || text.size() > 6) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
  return ec == std::errc() && end == text.data() + text.size() && *out >= 0;
}

// Empty parts are kept, so "A::5" gives "A", "" and "5", and there is at least one part. The parts
// are views into the caller's text and must not outlive it.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

}  // namespace

std::string parseFieldSpec(std::string_view spec, FieldDefinition* out) {
  std::vector<std::string_view> parts = split(spec, ':');
  if (parts.size() < 2 || parts.size() > 4) return "field \"" + std::string(spec) + "\" is not NAME:TYPE:LEN[:DEC]";
  if (!validName(parts[0])) return "field name \"" + std::string(parts[0]) + "\" is not valid";
  out->name = upperName(parts[0]);
  // The length is tested first, so an empty type never reaches parts[1][0].
  if (parts[1].size() != 1 || std::string_view("CNFDLMcnfdlm").find(parts[1][0]) == std::string_view::npos) {
    return "field " + out->name + ": type \"" + std::string(parts[1]) + "\" is not C, N, F, D, L or M";
  }
  out->type = upperName(parts[1])[0];
  bool fixedLength = out->type == 'D' || out->type == 'L' || out->type == 'M';
  // The 0 for C, N and F is a placeholder: those types cannot get past the next check without a
  // length of their own.
  out->length = out->type == 'D' ? 8 : out->type == 'L' ? 1 : out->type == 'M' ? 10 : 0;
  out->decimals = 0;
  if (parts.size() < 3) {
    if (!fixedLength) return "field " + out->name + ": a length is needed";
    return "";
  }
  int length = 0;
  if (!parseNumber(parts[2], &length) || length < 1) {
    return "field " + out->name + ": length \"" + std::string(parts[2]) + "\" is not valid";
  }
  // A fixed length may be repeated but not changed: "D:8" passes, "D:6" is refused.
  if (fixedLength && length != out->length) {
    return "field " + out->name + ": type " + out->type + " is always " +
           std::to_string(out->length) + " long";
  }
  out->length = length;
  if (parts.size() == 4) {
    int decimals = 0;
    // Types other than N and F may state zero decimals, so "C:5:0" passes and "C:5:2" does not.
    if (!parseNumber(parts[3], &decimals) || (out->type != 'N' && out->type != 'F' && decimals != 0)) {
      return "field " + out->name + ": decimals \"" + std::string(parts[3]) + "\" are not valid";
    }
    out->decimals = decimals;
  }
  return "";
}

std::string parseTagSpec(std::string_view spec, TagDefinition* out) {
  // The first '=' ends the name; later ones stay in the expression, as in T=NAME="a:b".
  size_t eq = spec.find('=');
  if (eq == std::string_view::npos) return "tag \"" + std::string(spec) + "\" is not NAME=EXPR";
  std::string_view name = spec.substr(0, eq);
  if (!validName(name)) return "tag name \"" + std::string(name) + "\" is not valid";
  *out = TagDefinition();
  out->name = upperName(name);
  std::string_view expr = spec.substr(eq + 1);
  // Flags come at the end; a colon elsewhere belongs to the expression.
  for (;;) {
    // Flags are peeled from the right in any order: "NAME:descending:UNIQUE" loses UNIQUE, then
    // descending. In NAME="a:b" the text after the colon is no flag, so the loop stops with the
    // expression whole.
    size_t colon = expr.rfind(':');
    if (colon == std::string_view::npos) break;
    std::string flag = upperName(expr.substr(colon + 1));
    if (flag == "UNIQUE") {
      out->unique = 1;
    } else if (flag == "DESCENDING") {
      out->descending = true;
    } else {
      break;
    }
    expr = expr.substr(0, colon);
  }
  // Tested after the flags are gone, so that "T= :unique" is caught as empty.
  if (expr.find_first_not_of(' ') == std::string_view::npos) {
    return "tag " + out->name + ": the key expression is empty";
  }
  out->expression = std::string(expr);
  return "";
}

}  // namespace quillon
