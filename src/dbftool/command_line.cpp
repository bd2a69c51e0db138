/*
 * Sorts the arguments in one pass into positionals, options and the help flag, and stops at the
 * first one it must refuse, returning the reason. What was read before a refusal stays in the
 * result, so the returned text has to be looked at first. The lookups scan the options in the
 * order given.
 */
#include "dbftool/command_line.h"

namespace quillon {

bool ParsedArgs::has(std::string_view name) const { return value(name) != nullptr; }

const std::string* ParsedArgs::value(std::string_view name) const {
  const std::string* found = nullptr;
  for (const auto& [n, v] : options) {
    // The loop runs on after a match, so the last use wins.
    if (n == name) found = &v;
  }
  return found;
}

std::vector<std::string> ParsedArgs::values(std::string_view name) const {
  std::vector<std::string> all;
  for (const auto& [n, v] : options) {
    if (n == name) all.push_back(v);
  }
  return all;
}

std::string parseArgs(const std::vector<std::string>& args,
                      const std::vector<OptionSpec>& known, ParsedArgs* out) {
  *out = ParsedArgs();
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (optionsEnded || a.size() < 2 || a[0] != '-' || a == "-") {
      out->positional.push_back(a);
      continue;
    }
    if (a == "--") {
      optionsEnded = true;
      continue;
    }
    if (a == "--help" || a == "-h") {
      out->help = true;
      continue;
    }
    if (a[1] != '-') return "unknown option " + a;
    std::string name = a.substr(2);
    std::string value;
    bool inlineValue = false;
    // Only the first = splits: --tag=A=B gives the name tag and the value A=B.
    if (size_t eq = name.find('='); eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
      inlineValue = true;
    }
    const OptionSpec* spec = nullptr;
    for (const OptionSpec& k : known) {
      if (k.name == name) spec = &k;
    }
    if (spec == nullptr) return "unknown option --" + name;
    if (spec->takesValue && !inlineValue) {
      if (i + 1 >= args.size()) return "--" + name + " needs a value";
      // The next argument is taken whatever it looks like, even -- or --help.
      value = args[++i];
    } else if (!spec->takesValue && inlineValue) {
      return "--" + name + " takes no value";
    }
    out->options.emplace_back(name, value);
  }
  return "";
}

}  // namespace quillon
