#pragma once
// The arguments of one dbftool command: positional arguments and options.
//
// An option is "--name", "--name VALUE" or "--name=VALUE" and may stand
// anywhere after the command; "--" ends the options, so that what follows
// is positional even when it starts with "-" (an expression "-AMOUNT > 5").
// "--help" and "-h" are understood by every command.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillon {

struct OptionSpec {
  std::string_view name;  // without the dashes
  bool takesValue;
};

struct ParsedArgs {
  std::vector<std::string> positional;
  // In the order given; a repeated option appears once per use.
  std::vector<std::pair<std::string, std::string>> options;
  bool help = false;

  bool has(std::string_view name) const;
  // The last value given for the option, or null.
  const std::string* value(std::string_view name) const;
  std::vector<std::string> values(std::string_view name) const;
};

// Parses `args` against the options the command knows. Returns "" or the
// reason the arguments are refused ("unknown option --x", "--tag needs a
// value").
std::string parseArgs(const std::vector<std::string>& args,
                      const std::vector<OptionSpec>& known, ParsedArgs* out);

}  // namespace quillon
