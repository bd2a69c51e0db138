#pragma once
// TextEntryField: edits a character value, optionally under the data
// field's input template.
//
// The edit copy holds at most the data field's Length characters. Without
// a template column i shows character i and the cursor cannot go past the
// end of the text; typing overwrites, or in insert mode inserts (a full text
// refuses, unless it ends in a blank, which gives way). With a template the
// cursor rests only on input positions (moves onto a literal go on to the
// next input position), each position takes only what the template accepts
// there, the value holds the input characters in order, and insert mode
// overwrites too. A read-only field refuses every edit.
//
// Enter (and typing past the last position) moves the focus to the next
// element. validate refuses a required field that is empty or blank
// (trimming it in place; under a template only trailing blanks, as leading
// ones hold positions), and a value the data field refuses (RefusalText),
// whose message it shows over the dialog, titled with the dialog's title;
// otherwise it stores a modified value.
//
// If the edit copy cannot be allocated the field shows nothing and takes no
// input.

#include <cstdint>
#include <memory>

#include "tui/entry_field.h"

namespace quillon {

class TextEntryField : public EntryField {
 public:
  // REQUIRES: field != nullptr (see EntryField). Loads the data field's
  // value when it has one, otherwise starts empty.
  TextEntryField(WinContainer* parent, int16_t rows, int16_t columns, int16_t top, int16_t left,
                 AbsDatField* field);

  bool isA(std::string_view name) const override;

  int16_t moveTo(int16_t row, int16_t column) override;
  int16_t clear() override;
  int16_t clearAndHome() override;
  int16_t putChar(uint8_t c) override;
  int16_t insertChar(uint8_t c) override;
  int16_t deleteChar() override;
  void clearToEndOfLine() override;
  void newLine() override;
  // End goes to the last input position of a template; otherwise the
  // window's editing keys.
  bool handleKey(KeyBMsg& m) override;

  int16_t validate() override;
  void display() override;
  void load() override;
  void store() override;
  void reset() override;

  // The edit copy ("" when it could not be allocated).
  const char* text() const { return text_ ? text_.get() : ""; }
  int16_t maxLength() const { return maxLength_; }
  const TemplateRef& entryTemplate() const { return template_; }

 private:
  int16_t length() const;
  // Where the character at column goes in the edit copy (-1: nowhere).
  int16_t valueIndexAt(int16_t column) const;
  // 0 when c (not Enter) may be stored at the cursor, -1 otherwise.
  int16_t check(uint8_t c) const;
  // The column Enter and load return to.
  int16_t homeColumn() const;

  int16_t maxLength_;
  std::unique_ptr<char[]> text_;
  TemplateRef template_;
};

}  // namespace quillon
