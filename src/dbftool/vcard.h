#pragma once
// vCard text (RFC 6350, version 4.0; 3.0 is read too): the lines of a
// card, the escaping of text values and the folding of long lines.
//
// Writing: a content line is NAME[;PARAM...]:VALUE, ended by CR LF; a line
// longer than 75 octets is folded: CR LF and one blank before each further
// piece, never inside a UTF-8 character. In text values a backslash,
// comma and semicolon are escaped with a backslash and a line break is
// written as \n.
//
// Reading: lines end in CR LF or LF; a line that starts with a blank or a
// tab continues the one before (unfolding). A card runs from BEGIN:VCARD
// to END:VCARD; blank lines between cards are skipped, anything else
// outside a card is an error. Property and parameter names are read in
// capitals, a group prefix ("item1.") is dropped, parameter values may be
// quoted. A UTF-8 byte order mark before the first card is dropped.
// Errors name the line they were found on.

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillon {

struct VcardProperty {
  std::string name;  // in capitals, without its group
  // Parameters in order, names in capitals; one entry per value
  // ("TYPE=work,voice" gives two).
  std::vector<std::pair<std::string, std::string>> params;
  std::string value;  // as written: escapes not yet undone
  long line = 0;      // where it starts

  // The first value of the parameter, or null.
  const std::string* param(std::string_view name) const;
};

struct Vcard {
  long line = 0;  // of BEGIN:VCARD
  std::vector<VcardProperty> properties;  // BEGIN, VERSION and END left out
  std::string version;                    // "" when the card has none

  // The properties of that name, in order.
  std::vector<const VcardProperty*> all(std::string_view name) const;
};

// A text value with its special characters escaped.
std::string vcardEscape(std::string_view text);
// The text of an escaped value: \\, \,, \; and \n (or \N) undone; another
// escaped character stands for itself.
std::string vcardUnescape(std::string_view value);
// The parts of a structured or list value, split at every sep that is not
// escaped, each unescaped.
std::vector<std::string> vcardSplit(std::string_view value, char sep);

// Appends the content line, folded, with its CR LF.
void appendVcardLine(std::string_view line, std::string* out);

class VcardReader {
 public:
  explicit VcardReader(std::istream& in);

  // Reads the next card. 1 when one was read, 0 at the end of the input,
  // -1 on malformed input (see error()).
  int next(Vcard* card);
  // The line the last error was found on.
  long line() const { return errorLine_; }
  const std::string& error() const { return error_; }

 private:
  // The next unfolded line into *text, its first physical line in *line;
  // false at the end of the input.
  bool readLine(std::string* text, long* line);
  // One physical line without its end; false at the end of the input.
  bool physicalLine(std::string* text);
  int fail(long line, std::string why);

  std::streambuf* buf_;
  long lineNumber_ = 0;   // physical lines read
  std::string pending_;   // a physical line read ahead
  long pendingLine_ = 0;
  bool hasPending_ = false;
  long errorLine_ = 0;
  std::string error_;
};

// Parses an unfolded content line; false with the reason in *why.
bool parseVcardLine(std::string_view text, VcardProperty* out, std::string* why);

}  // namespace quillon
