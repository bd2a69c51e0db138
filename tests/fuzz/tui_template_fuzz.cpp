// Compiles arbitrary bytes as an entry template, checks the template's
// queries against each other, then edits a text field under it (and a
// numeric field beside it) in a modal dialog with arbitrary keys on a
// headless display.
//
// Input: byte 0 the field's value length, byte 1 flags (bit 0 read-only,
// bit 1 required, bit 2 starts with a value, bits 3-5 the numeric field's
// decimals), then the template text up to the first zero byte, then keys:
// printable bytes are typed, bytes 0x80 to 0x87 act on the fields directly
// (clear, cut, reset, data messages, validation) and the others pick an
// editing or dialog key.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/display.h"
#include "platform/headless_display.h"
#include "platform/keyboard.h"
#include "platform/keys.h"
#include "tui/button.h"
#include "tui/data_msg.h"
#include "tui/display_flush.h"
#include "tui/entry_template.h"
#include "tui/modal_dialog.h"
#include "tui/numeric_entry_field.h"
#include "tui/text_entry_field.h"

namespace {

using namespace quillon;

class FuzzField : public AbsDatField {
 public:
  FuzzField(int16_t id, int16_t length, TemplateRef t) : id_(id), length_(length), tmpl_(std::move(t)) {}
  TemplateRef templateRef() const override { return tmpl_; }
  int16_t elementId() const override { return id_; }
  bool query(int16_t kind) const override {
    return (kind == fieldquery::HasValue && hasValue) || (kind == fieldquery::Required && required);
  }
  int16_t Length() const override { return length_; }
  int16_t Decimals() const override { return decimals; }
  int16_t GetString(char* buffer, int16_t size) const override {
    if (size < 1) return 0;
    const size_t n = std::min(value.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, value.data(), n);
    buffer[n] = '\0';
    return static_cast<int16_t>(n);
  }
  int16_t SetString(const char* text) override {
    value = text;
    if (value.size() > static_cast<size_t>(length_)) std::abort();  // a field never hands more
    return 0;
  }

  bool hasValue = false;
  bool required = false;
  int16_t decimals = 0;
  std::string value;

 private:
  int16_t id_;
  int16_t length_;
  TemplateRef tmpl_;
};

void check(bool ok) {
  if (!ok) std::abort();
}

// The queries must agree with each other at every position.
void checkQueries(const EntryTemplate& t, std::string_view value) {
  const int16_t n = t.size();
  check(n <= EntryTemplate::kMaxElements);
  int16_t inputs = 0;
  for (int16_t p = -2; p <= n + 1; ++p) {
    const bool inside = p >= 0 && p < n;
    const bool fixed = t.isFixed(p);
    const int16_t index = t.valueIndex(p);
    check(fixed == (index < 0));
    check(inside || fixed);
    if (inside && !fixed) check(index == inputs++);
    for (int c = 0; c < 256; ++c) {
      const bool accepted = t.accepts(p, static_cast<uint8_t>(c));
      if (fixed) check(!accepted);
      if (inside && t.element(p).kind == TemplateElement::Class && c >= 128) check(!accepted);
    }
    for (int16_t direction : {int16_t(-1), int16_t(+1)}) {
      const int16_t next = t.nextInputPosition(p, direction);
      if (next >= 0) {
        check(!t.isFixed(next));
        check(direction > 0 ? next > p : next < p);
      }
    }
  }
  check(inputs == t.inputCount());
  check(t.format(value).size() == static_cast<size_t>(n));
}

int16_t keyFor(uint8_t b) {
  static const int16_t special[] = {
      key::Enter, key::Tab,    key::ShiftTab, key::Up,     key::Down,      key::Left,
      key::Right, key::Home,   key::End,      key::Insert, key::Delete,    key::Backspace,
      key::F7,    key::F8,     key::alt('o'), key::alt('c'), key::PageUp, key::None};
  if (b >= 32 && b < 127) return b;
  return special[b % (sizeof special / sizeof special[0])];
}

// Plays the key bytes; the action bytes do what a dialog's owner or a data
// message could do to the fields between two keys.
class FuzzKeyboard : public Keyboard {
 public:
  FuzzKeyboard(const uint8_t* bytes, size_t count) : bytes_(bytes), count_(count) {}

  void attach(ModalDialog* dialog, TextEntryField* field, NumericEntryField* number) {
    dialog_ = dialog;
    field_ = field;
    number_ = number;
  }

  int16_t readKey(bool) override {
    while (at_ < count_) {
      const uint8_t b = bytes_[at_++];
      if (b < 0x80 || b > 0x87) return keyFor(b);
      act(b);
    }
    return key::Esc;  // ends the dialog
  }

 private:
  void act(uint8_t b) {
    switch (b) {
      case 0x80: field_->clear(); break;
      case 0x81: field_->clearToEndOfLine(); break;
      case 0x82: field_->reset(); break;
      case 0x83: case 0x84: case 0x85: {
        DataBMsg m(static_cast<uint8_t>(b - 0x83), -1, -1);
        dialog_->broadcast(m);
        break;
      }
      case 0x86: number_->reset(); number_->deleteChar(); break;
      default: field_->validate(); number_->validate(); break;
    }
  }

  const uint8_t* bytes_;
  size_t count_;
  size_t at_ = 0;
  ModalDialog* dialog_ = nullptr;
  TextEntryField* field_ = nullptr;
  NumericEntryField* number_ = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int16_t length = static_cast<int16_t>(data[0] % 64);
  const uint8_t flags = data[1];
  const uint8_t* rest = data + 2;
  const size_t restSize = size - 2;
  const uint8_t* end = static_cast<const uint8_t*>(std::memchr(rest, 0, restSize));
  const size_t textSize = end != nullptr ? static_cast<size_t>(end - rest) : restSize;
  const std::string_view text(reinterpret_cast<const char*>(rest), textSize);
  const size_t keysAt = end != nullptr ? textSize + 1 : restSize;

  TemplateRef tmpl = EntryTemplate::make(text);
  if (!tmpl) return 0;
  checkQueries(*tmpl, text);

  HeadlessDisplay screen(25, 80);
  ScopedDisplay displayGuard(&screen);
  FuzzKeyboard keyboard(rest + keysAt, std::min<size_t>(restSize - keysAt, 2000));
  ScopedKeyboard keyboardGuard(&keyboard);
  resetShadowCopy();

  FuzzField textData(300, length, tmpl);
  textData.setReadOnly(flags & 1);
  textData.required = flags & 2;
  textData.hasValue = flags & 4;
  textData.value = std::string(text.substr(0, static_cast<size_t>(length)));
  FuzzField numberData(301, static_cast<int16_t>(length % 24), nullptr);
  numberData.decimals = static_cast<int16_t>((flags >> 3) & 7);
  numberData.hasValue = flags & 4;
  numberData.value = textData.value;
  {
    ModalDialog dialog(nullptr, 8, 80, 5, 0);
    new Button(cmd::Ok, &dialog, 8, 6, 20, "~O~k");
    new Button(cmd::Cancel, &dialog, 8, 6, 30, "~C~ancel");
    auto* number = new NumericEntryField(&dialog, 1, 25, 3, 1, &numberData);
    auto* field = new TextEntryField(&dialog, 1, static_cast<int16_t>(length % 78 + 1), 1, 1,
                                     &textData);
    keyboard.attach(&dialog, field, number);
    const int16_t result = dialog.run();
    check(result == cmd::Ok || result == cmd::Cancel);
    check(std::strlen(field->text()) <= static_cast<size_t>(field->maxLength()));
    check(std::strlen(number->text()) == static_cast<size_t>(number->maxLength()));
    // The cursor stays inside the field, on an input position whenever the
    // field is wide enough to show one.
    check(field->cursorColumn() >= 0 && field->cursorColumn() <= field->lastColumn());
    const int16_t first = tmpl->nextInputPosition(-1, +1);
    if (first >= 0 && first <= field->lastColumn()) check(!tmpl->isFixed(field->cursorColumn()));
  }
  resetShadowCopy();
  return 0;
}
