/*
 * Turns the outline text into a flat vector of rows, one line at a time. The parser keeps a stack
 * of the headings above the current line; a new heading first closes those at its own level and
 * deeper, then joins the list of the one left on top, while body lines add markup to the innermost
 * heading. Checks that need a whole topic, such as its page height, wait until its heading closes,
 * so finish() must follow the last line. The first fault stops the parse and empties the vector.
 */
#include "shell/help_source.h"

#include <cstdio>

#include "shell/help_item.h"
#include "shell/help_text_layout.h"
#include "shell/help_window.h"
#include "tui/cell.h"

namespace quillon {

namespace {

bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

class Parser {
 public:
  explicit Parser(std::vector<HelpSourceItem>* items) : items_(items) { items_->clear(); }

  bool line(int number, std::string text) {
    number_ = number;
    // Cleaning comes first, so a comment line must be ASCII too. Skipping a comment leaves the
    // paragraph state alone: text on both sides of it still flows together.
    if (!clean(&text)) return false;
    if (!text.empty() && text[0] == ';') return true;
    if (!text.empty() && text[0] == '#') return heading(text);
    return body(text);
  }

  bool finish() {
    if (items_->empty()) return fail(number_, "the outline has no headings");
    return closeTo(0);
  }

  const HelpSourceError& error() const { return error_; }

 private:
  struct Open {
    // An index, not a pointer, since items_ may reallocate as rows are added.
    size_t item;
    bool paragraphBreak = false;
    bool lastIndented = false;
  };

  bool fail(int line, std::string message) {
    error_ = HelpSourceError{line, std::move(message)};
    return false;
  }

  // ASCII only, tabs as blanks, no trailing blanks.
  bool clean(std::string* text) {
    if (!text->empty() && text->back() == '\r') text->pop_back();
    for (char& c : *text) {
      const auto byte = static_cast<unsigned char>(c);
      if (c == '\t') {
        c = ' ';
      } else if (byte >= 0x80) {
        return fail(number_, "a character outside ASCII (the help table holds code page 437)");
      } else if (byte < 0x20 || byte == 0x7F) {
        return fail(number_, "a control character");
      }
    }
    // For a line of blanks only, npos + 1 wraps to 0 and the whole line goes.
    text->erase(text->find_last_not_of(' ') + 1);
    return true;
  }

  bool heading(const std::string& text) {
    const size_t hashes = text.find_first_not_of('#');
    if (hashes == std::string::npos || text[hashes] != ' ') {
      return fail(number_, "a heading is one or more '#', a blank and its title");
    }
    const size_t level = hashes - 1;
    // Trailing blanks are gone by now, so a blank after the '#' proves that a title follows.
    std::string header = text.substr(text.find_first_not_of(' ', hashes));
    if (header.size() > static_cast<size_t>(HelpItem::kHeaderWidth)) {
      return fail(number_, "a heading longer than 30 characters");
    }
    // Equal is allowed and makes a child of the innermost heading: after "# T" one heading is
    // open, so "##" (level 1) fits and "###" (level 2) fails.
    if (level > open_.size()) {
      return fail(number_, "a heading more than one level below the heading above it");
    }
    if (2 * level + 4 + header.size() > static_cast<size_t>(HelpWindow::kOutlineRowWidth)) {
      return fail(number_, "a heading nested too deep to fit the outline window");
    }
    if (!closeTo(level)) return false;

    HelpSourceItem item;
    item.line = number_;
    item.level = static_cast<int>(level);
    item.header = std::move(header);
    item.key = HelpItem::kContentsKey;
    if (level > 0) {
      // closeTo left exactly `level` headings open, so the last is the parent. The reference holds
      // only until the push_back below.
      HelpSourceItem& parent = (*items_)[open_.back().item];
      if (!parent.text.empty()) {
        return fail(number_, "a sub-heading under \"" + parent.header +
                                 "\", which has text of its own (a list has no text)");
      }
      if (!parent.isList) {
        parent.isList = true;
        char key[16];
        std::snprintf(key, sizeof key, "L%04d", ++lists_);
        parent.listKey = key;
      }
      item.key = parent.listKey;
    }
    items_->push_back(std::move(item));
    open_.push_back(Open{items_->size() - 1});
    return true;
  }

  bool body(const std::string& text) {
    if (open_.empty()) {
      if (text.empty()) return true;
      return fail(number_, "text before the first heading");
    }
    Open& at = open_.back();
    HelpSourceItem& item = (*items_)[at.item];
    if (text.empty()) {
      // Set again by each blank line, so several count as one, and those after the last text add
      // nothing.
      at.paragraphBreak = !item.text.empty();
      return true;
    }
    if (item.isList) {
      return fail(number_, "text under \"" + item.header + "\", which is a list of headings");
    }
    // An odd count leaves the last backslash unpaired, and it would escape whatever joins the next
    // line on. Three in a row fail; two are one literal backslash.
    size_t trailing = 0;
    for (size_t i = text.size(); i > 0 && text[i - 1] == '\\'; --i) ++trailing;
    if (trailing % 2 == 1) return fail(number_, "a backslash at the end of a line");
    for (size_t i = 0; i + 1 < text.size(); ++i) {
      if (text[i] != '\\') continue;
      const char next = text[++i];
      if (next != 'n' && next != '\\' && next != ' ' && !isHexDigit(next)) {
        return fail(number_, std::string("an unknown escape \\") + next +
                                 " (write \\\\ for a backslash)");
      }
    }
    // An indented line stands on a line of its own, its blanks kept.
    const bool indented = text[0] == ' ';
    std::string line;
    size_t start = 0;
    if (indented) {
      start = text.find_first_not_of(' ');
      for (size_t i = 0; i < start; ++i) line += "\\ ";
    }
    line.append(text, start, std::string::npos);
    if (!item.text.empty()) {
      if (at.paragraphBreak) {
        item.text += "\\n\\n";
      } else if (indented || at.lastIndented) {
        item.text += "\\n";
      } else {
        item.text += '\n';
      }
    }
    item.text += line;
    at.paragraphBreak = false;
    at.lastIndented = indented;
    return true;
  }

  // Closes the headings at `level` and below it.
  bool closeTo(size_t level) {
    while (open_.size() > level) {
      const HelpSourceItem& item = (*items_)[open_.back().item];
      open_.pop_back();
      if (item.isList) continue;
      if (item.text.empty()) {
        return fail(item.line, "\"" + item.header + "\" has neither text nor sub-headings");
      }
      // The height of 1000 is far past the page, so that rowsUsed gives the real count for the
      // message, up to that cap.
      const HelpTextLayout layout =
          layoutHelpText(item.text, HelpWindow::kPageColumns, 1000, attr::LightGrey);
      if (layout.rowsUsed > HelpWindow::kPageRows) {
        return fail(item.line, "\"" + item.header + "\" takes " +
                                   std::to_string(layout.rowsUsed) + " lines; the help page holds " +
                                   std::to_string(HelpWindow::kPageRows));
      }
    }
    return true;
  }

  std::vector<HelpSourceItem>* items_;
  std::vector<Open> open_;  // the headings above the current line, by level
  int lists_ = 0;
  int number_ = 0;
  HelpSourceError error_;
};

}  // namespace

bool parseHelpSource(std::string_view source, std::vector<HelpSourceItem>* items,
                     HelpSourceError* error) {
  Parser parser(items);
  int number = 0;
  bool ok = true;
  // A final line feed yields no extra empty line, and a last line without one is still parsed.
  for (size_t at = 0; ok && at < source.size();) {
    size_t end = source.find('\n', at);
    if (end == std::string_view::npos) end = source.size();
    ok = parser.line(++number, std::string(source.substr(at, end - at)));
    at = end + 1;
  }
  if (ok) ok = parser.finish();
  if (!ok) {
    if (error != nullptr) *error = parser.error();
    items->clear();
  }
  return ok;
}

}  // namespace quillon
