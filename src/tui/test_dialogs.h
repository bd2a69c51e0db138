#pragma once
// Test support for dialogs and entry fields: a configurable data field and
// a keyboard that photographs the display each time a key is read, so a
// test can look at a modal dialog while its loop runs.

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless_display.h"
#include "platform/scripted_keyboard.h"
#include "tui/abs_dat_field.h"
#include "tui/headless_test.h"

namespace quillon {

// The templates of the date, postal code and telephone fields.
inline constexpr const char* kDateTemplate = "[1-2][019][0-9][0-9]/[01][0-9]/[0-3][0-9]";
inline constexpr const char* kZipTemplate = "[0-9][0-9][0-9][0-9][0-9]-[0-9][0-9][0-9][0-9]";
inline constexpr const char* kPhoneTemplate =
    "([2-9][01][0-9])[0-9][0-9][0-9]-[0-9][0-9][0-9][0-9] x[0-9][0-9][0-9][0-9][0-9]";

// A data field over a std::string, with every answer settable.
class TestField : public AbsDatField {
 public:
  explicit TestField(int16_t maxLength, std::string text = "")
      : length(maxLength), value(std::move(text)) {}

  TemplateRef templateRef() const override { return tmpl; }
  int16_t elementId() const override { return id; }
  bool query(int16_t kind) const override {
    return kind >= 0 && kind < 4 && queries[static_cast<size_t>(kind)];
  }
  int16_t Length() const override { return length; }
  int16_t Decimals() const override { return decimals; }
  int16_t GetString(char* buffer, int16_t size) const override {
    if (size < 1) return 0;
    const size_t n = std::min(value.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, value.data(), n);
    buffer[n] = '\0';
    return static_cast<int16_t>(n);
  }
  int16_t SetString(const char* text) override {
    value = text == nullptr ? "" : text;
    ++stores;
    return 0;
  }
  std::string RefusalText(const char* text) const override {
    return text != nullptr && refused == text ? refusal : std::string();
  }

  int16_t length;
  std::string value;
  int16_t decimals = 0;
  int16_t id = 300;
  TemplateRef tmpl;
  // HasValue, Required, NotifyDialog, NotifyChanges.
  bool queries[4] = {true, false, false, false};
  int stores = 0;
  // RefusalText answers refusal for the text refused.
  std::string refused;
  std::string refusal;
};

// What the display showed when a key was read.
struct DisplaySnapshot {
  std::vector<std::string> rows;
  std::vector<std::vector<uint8_t>> attributes;
  int cursorRow = 0;     // 0-based
  int cursorColumn = 0;  // 0-based

  // The first (row, column) where text appears; false when it does not.
  bool find(const std::string& text, int& row, int& column) const {
    for (size_t r = 0; r < rows.size(); ++r) {
      const size_t at = rows[r].find(text);
      if (at != std::string::npos) {
        row = static_cast<int>(r);
        column = static_cast<int>(at);
        return true;
      }
    }
    return false;
  }
  bool contains(const std::string& text) const {
    int r, c;
    return find(text, r, c);
  }
};

// Plays a script like ScriptedKeyboard and photographs the display before
// answering each read.
class SnapshotKeyboard : public Keyboard {
 public:
  explicit SnapshotKeyboard(const HeadlessDisplay& d) : display_(d) {}

  int16_t readKey(bool wait) override {
    DisplaySnapshot s;
    for (int r = 0; r < display_.rows(); ++r) {
      s.rows.push_back(display_.rowText(r));
      std::vector<uint8_t> a;
      for (int c = 0; c < display_.columns(); ++c) a.push_back(display_.attributeAt(r, c));
      s.attributes.push_back(std::move(a));
    }
    display_.position(s.cursorRow, s.cursorColumn);
    --s.cursorRow;
    --s.cursorColumn;
    snapshots.push_back(std::move(s));
    return keys.readKey(wait);
  }

  ScriptedKeyboard keys;
  std::vector<DisplaySnapshot> snapshots;

 private:
  const HeadlessDisplay& display_;
};

// HeadlessTest with the photographing keyboard installed.
class DialogTest : public HeadlessTest {
 protected:
  SnapshotKeyboard snapshots_{display_};
  ScopedKeyboard snapshotGuard_{&snapshots_};
  ScriptedKeyboard& keys_ = snapshots_.keys;
};

}  // namespace quillon
