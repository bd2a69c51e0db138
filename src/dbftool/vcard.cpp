/*
 * Reads and writes the text layer of vCards, without knowing what a property means. Writing goes
 * through vcardEscape for a value and appendVcardLine for the finished line. For reading,
 * VcardReader::next collects a card from unfolded lines, which readLine joins from physical ones,
 * and hands each to parseVcardLine. Values stay escaped until a caller uses vcardSplit or
 * vcardUnescape, so separators can still be told from escaped characters.
 */
#include "dbftool/vcard.h"

#include <algorithm>

#include "xbase/name_compare.h"

namespace quillon {

namespace {

constexpr size_t kFoldOctets = 75;

bool nameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

// The end of a UTF-8 character may come after `at` only when the byte at
// `at` is not a continuation byte.
bool startsCharacter(std::string_view text, size_t at) {
  return at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
}

}  // namespace

// The comparison is exact and the parser stores keys in capitals, so the wanted name must be in
// capitals too. The pointer leads into params and lasts only while they are unchanged.
const std::string* VcardProperty::param(std::string_view wanted) const {
  for (const auto& [key, text] : params) {
    if (key == wanted) return &text;
  }
  return nullptr;
}

// The pointers lead into properties, so reading the next card into the same Vcard invalidates
// them.
std::vector<const VcardProperty*> Vcard::all(std::string_view wanted) const {
  std::vector<const VcardProperty*> out;
  for (const VcardProperty& p : properties) {
    if (p.name == wanted) out.push_back(&p);
  }
  return out;
}

std::string vcardEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (c) {
      case '\\':
      case ',':
      case ';':
        out += '\\';
        out += c;
        break;
      case '\r':
        // CR LF, a lone CR and a lone LF are each one line break.
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        out += "\\n";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string vcardUnescape(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept as it is.
    if (value[i] != '\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    const char next = value[++i];
    out += next == 'n' || next == 'N' ? '\n' : next;
  }
  return out;
}

std::vector<std::string> vcardSplit(std::string_view value, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  // Runs one step past the last character, so that the end of the value closes the last part as a
  // separator would. An empty value gives one empty part; "a;b\;c" split at ";" gives "a" and
  // "b;c".
  for (size_t i = 0; i <= value.size(); ++i) {
    if (i < value.size() && value[i] == '\\') {
      ++i;
      continue;
    }
    if (i == value.size() || value[i] == sep) {
      parts.push_back(vcardUnescape(value.substr(start, i - start)));
      start = i + 1;
    }
  }
  return parts;
}

void appendVcardLine(std::string_view line, std::string* out) {
  size_t room = kFoldOctets;
  // A line of 160 ASCII characters goes out as pieces of 75, 74 and 11 octets, the last two each
  // behind a blank.
  while (line.size() > room) {
    // The cut moves back to the start of a UTF-8 character but stops at 1, so each round takes at
    // least one octet and the loop ends even on bytes that are not UTF-8.
    size_t cut = room;
    while (cut > 1 && !startsCharacter(line, cut)) --cut;
    out->append(line.substr(0, cut));
    out->append("\r\n ");
    line.remove_prefix(cut);
    room = kFoldOctets - 1;  // the blank that starts the piece counts
  }
  out->append(line);
  out->append("\r\n");
}

bool parseVcardLine(std::string_view text, VcardProperty* out, std::string* why) {
  out->name.clear();
  out->params.clear();
  out->value.clear();
  size_t at = 0;
  const auto readName = [&](std::string* name) {
    const size_t start = at;
    while (at < text.size() && nameCharacter(text[at])) ++at;
    *name = upperName(text.substr(start, at - start));
    return at > start;
  };
  if (!readName(&out->name)) {
    *why = "a line without a property name";
    return false;
  }
  // A group: "item1.TEL".
  if (at < text.size() && text[at] == '.') {
    ++at;
    // The name after the dot overwrites the group read into the same string, which is how the
    // group is dropped.
    if (!readName(&out->name)) {
      *why = "a group without a property name";
      return false;
    }
  }
  while (at < text.size() && text[at] == ';') {
    ++at;
    std::string key;
    if (!readName(&key)) {
      *why = "a parameter without a name";
      return false;
    }
    if (at >= text.size() || text[at] != '=') {
      // vCard 2.1 wrote bare types ("TEL;WORK:").
      out->params.emplace_back("TYPE", key);
      continue;
    }
    ++at;
    for (;;) {
      std::string value;
      if (at < text.size() && text[at] == '"') {
        const size_t close = text.find('"', at + 1);
        if (close == std::string_view::npos) {
          *why = "a quoted parameter value without its closing quote";
          return false;
        }
        // Commas, semicolons and colons between the quotes belong to the value; the quotes
        // themselves do not.
        value = text.substr(at + 1, close - at - 1);
        at = close + 1;
      } else {
        const size_t start = at;
        while (at < text.size() && text[at] != ',' && text[at] != ';' && text[at] != ':') ++at;
        value = text.substr(start, at - start);
      }
      out->params.emplace_back(key, value);
      if (at < text.size() && text[at] == ',') {
        ++at;
        continue;
      }
      break;
    }
  }
  // The first colon outside quotes ends the name part. Later ones stay in the value: "TEL:tel:+1"
  // gives "tel:+1".
  if (at >= text.size() || text[at] != ':') {
    *why = "no \":\" after the property name " + out->name;
    return false;
  }
  out->value = text.substr(at + 1);
  return true;
}

// Reads the stream's buffer directly, so the stream's own state flags do not change at the end of
// the input. The buffer must outlive the reader.
VcardReader::VcardReader(std::istream& in) : buf_(in.rdbuf()) {}

bool VcardReader::physicalLine(std::string* text) {
  text->clear();
  if (buf_ == nullptr) return false;
  int c = buf_->sbumpc();
  if (c == std::char_traits<char>::eof()) return false;
  // A last line without a line feed is still returned as a line.
  while (c != std::char_traits<char>::eof() && c != '\n') {
    text->push_back(static_cast<char>(c));
    c = buf_->sbumpc();
  }
  if (!text->empty() && text->back() == '\r') text->pop_back();
  ++lineNumber_;
  if (lineNumber_ == 1 && text->rfind("\xEF\xBB\xBF", 0) == 0) text->erase(0, 3);
  return true;
}

bool VcardReader::readLine(std::string* text, long* line) {
  // Whether a line is complete shows only once the next one has been read, so that one is kept in
  // pending_ with its own number for the following call.
  if (!hasPending_) {
    if (!physicalLine(&pending_)) return false;
    pendingLine_ = lineNumber_;
  }
  *text = pending_;
  *line = pendingLine_;
  hasPending_ = false;
  std::string next;
  while (physicalLine(&next)) {
    if (!next.empty() && (next[0] == ' ' || next[0] == '\t')) {
      // Only the first blank or tab is the fold's; a second one is part of the text.
      text->append(next, 1, std::string::npos);
      continue;
    }
    pending_ = std::move(next);
    pendingLine_ = lineNumber_;
    hasPending_ = true;
    break;
  }
  return true;
}

int VcardReader::fail(long line, std::string why) {
  errorLine_ = line;
  error_ = "line " + std::to_string(line) + ": " + why;
  return -1;
}

int VcardReader::next(Vcard* card) {
  card->properties.clear();
  card->version.clear();
  std::string text;
  long line = 0;
  // Up to BEGIN:VCARD.
  for (;;) {
    // The input may end only here, between cards; inside a card the same end is an error.
    if (!readLine(&text, &line)) return 0;
    if (text.find_first_not_of(" \t") == std::string::npos) continue;
    VcardProperty p;
    std::string why;
    if (!parseVcardLine(text, &p, &why) || p.name != "BEGIN" || !namesEqual(p.value, "VCARD")) {
      return fail(line, "BEGIN:VCARD expected");
    }
    card->line = line;
    break;
  }
  for (;;) {
    // Reported at the card's BEGIN line, as the missing line has no number of its own.
    if (!readLine(&text, &line)) return fail(card->line, "the card has no END:VCARD");
    if (text.find_first_not_of(" \t") == std::string::npos) continue;
    VcardProperty p;
    std::string why;
    if (!parseVcardLine(text, &p, &why)) return fail(line, why);
    p.line = line;
    if (p.name == "END") {
      if (!namesEqual(p.value, "VCARD")) return fail(line, "END:VCARD expected");
      return 1;
    }
    if (p.name == "BEGIN") return fail(line, "a card inside a card");
    if (p.name == "VERSION") {
      // Kept apart from the properties; when a card repeats VERSION, the last one stands.
      card->version = p.value;
      continue;
    }
    card->properties.push_back(std::move(p));
  }
}

}  // namespace quillon
