#pragma once
// The help outline's source: a plain text file a writer edits without
// tools, turned into the rows of the help table (help_item.h).
//
//   ; a comment                   ignored (only at the start of a line)
//   # Heading                     a row of the outermost list (CONTENTS)
//   ## Heading                    a row of the list of the heading above it,
//   ### ...                       and so on, one level deeper at a time
//   Text lines                    the text of the topic above them
//
// A heading with deeper headings under it is a list and has no text; one
// without is a topic and must have text. Headings hold 1 to 30 characters.
//
// Topic text is the help markup (help_text_layout.h): lines of a paragraph
// flow together, a blank line starts a new paragraph, and a line that
// begins with blanks is shown on a line of its own with its indentation
// (for examples). Backslash escapes (\n, \4 ... \7, \\) work as in the
// markup; a backslash cannot end a line. The file is ASCII; tabs count as
// blanks.
//
// Every row must fit the outline window and every topic the text page;
// the first fault is reported with its line number.

#include <string>
#include <string_view>
#include <vector>

namespace quillon {

struct HelpSourceItem {
  int line = 0;      // of the heading, from 1
  int level = 0;     // 0 for the rows of CONTENTS
  std::string header;
  std::string key;   // HI_KEY: the list the row belongs to
  bool isList = false;
  std::string listKey;  // HI_LSTKEY of a list: its rows' key
  std::string text;     // HI_TEXT of a topic, in the markup
};

struct HelpSourceError {
  int line = 0;
  std::string message;
};

// The rows in table order (each list's rows in source order, a list's
// sub-list rows after it); false and *error at the first fault.
bool parseHelpSource(std::string_view source, std::vector<HelpSourceItem>* items,
                     HelpSourceError* error);

}  // namespace quillon
