/*
 * Maps one help row onto eight data fields and describes the same columns for creating a table.
 * Loading a row empties the text field without touching the memo, FetchText reads the memo later,
 * and storing passes over a text that was neither fetched nor given. This lets the outline save
 * its open and current marks without handling the topic texts.
 */
#include "shell/help_item.h"

#include <string>

#include "data/data_result.h"
#include "xbase/table.h"
#include "xbase/table_definition.h"

namespace quillon {

namespace {

std::string trimmedValue(const FixedTextDataField& field) {
  std::string text(field.Bytes() != nullptr ? field.Bytes() : "",
                   field.Bytes() != nullptr ? static_cast<size_t>(field.Length()) : 0);
  // For "AB  " the last non-blank is at 1, so erasing starts at 2. An all-blank value finds none,
  // and npos + 1 wraps to 0, which clears the string.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The columns by position: name, type, width.
struct HelpColumn {
  const char* name;
  char type;
  int length;
};
// The order must match the AddField calls in the constructor, since fields find their columns by
// position.
constexpr HelpColumn kColumns[] = {
    {"HI_KEY", 'C', HelpItem::kKeyWidth},       {"HI_ILEVEL", 'N', HelpItem::kLevelWidth},
    {"HI_HEADER", 'C', HelpItem::kHeaderWidth}, {"HI_ISLIST", 'L', 1},
    {"HI_ISEXP", 'L', 1},                       {"HI_ISSEL", 'L', 1},
    {"HI_LSTKEY", 'C', HelpItem::kKeyWidth},    {"HI_TEXT", 'M', 10},
};

}  // namespace

bool HelpTextField::isA(std::string_view name) const {
  return name == "HelpTextField" || MemoDataField::isA(name);
}

int HelpTextField::Load(Table&) {
  SetText({});
  ClearChanged();
  fetched_ = false;
  return 0;
}

int HelpTextField::Store(Table& table) {
  // The text held now is the empty one left by Load, not the record's own, so it must not reach
  // the table.
  if (!fetched_) {
    ClearChanged();
    return 0;
  }
  return MemoDataField::Store(table);
}

void HelpTextField::Give(std::string_view text) {
  SetText(text);
  MarkChanged();
  // Counts as fetched, or Store would skip the new text.
  fetched_ = true;
}

int HelpTextField::Fetch(Table& table) {
  const int rc = MemoDataField::Load(table);
  // After a failed read the flag stays false, which keeps Store away from the memo.
  fetched_ = rc == 0;
  return rc;
}

HelpItem::HelpItem(int16_t groupNumber)
    : DbObject(groupNumber),
      key_(groupNumber, kKey, kKeyWidth),
      level_(groupNumber, kLevel, kLevelWidth),
      header_(groupNumber, kHeader, kHeaderWidth),
      isList_(groupNumber, kIsList),
      isOpen_(groupNumber, kIsOpen),
      isSelected_(groupNumber, kIsSelected),
      listKey_(groupNumber, kListKey, kKeyWidth),
      text_(groupNumber, kText) {
  AddField(&key_);
  AddField(&level_);
  AddField(&header_);
  AddField(&isList_);
  AddField(&isOpen_);
  AddField(&isSelected_);
  AddField(&listKey_);
  AddField(&text_);
}

bool HelpItem::isA(std::string_view name) const {
  return name == "HelpItem" || DbObject::isA(name);
}

std::string HelpItem::Key() const { return trimmedValue(key_); }
std::string HelpItem::ListKey() const { return trimmedValue(listKey_); }
std::string HelpItem::Header() const { return trimmedValue(header_); }

int HelpItem::FetchText() {
  if (table() == nullptr) return kNotBound;
  TakeError();
  // The table may have moved since this row was loaded, so it is put back on the row's record
  // before the memo is read.
  if (int rc = table()->go(RecordNumber())) return rc;
  return text_.Fetch(*table());
}

void HelpItem::SetRow(std::string_view key, int32_t level, std::string_view header, bool isList,
                      std::string_view listKey, std::string_view text) {
  // The copy supplies the terminating null that a string_view need not have.
  key_.SetString(std::string(key).c_str());
  level_.SetValue(level);
  header_.SetString(std::string(header).c_str());
  isList_.SetTrue(isList);
  // A newly written outline starts with its lists closed and no row current.
  isOpen_.SetTrue(false);
  isSelected_.SetTrue(false);
  listKey_.SetString(std::string(listKey).c_str());
  text_.Give(text);
}

void HelpItem::DefineFields(Field4info& fields) {
  for (const HelpColumn& c : kColumns) fields.add(c.name, c.type, c.length, 0);
}

void HelpItem::DefineTags(Tag4info& tags, std::string_view alias) {
  tags.add(KeyTagName(alias), "HI_KEY");
}

std::string HelpItem::KeyTagName(std::string_view alias) { return MakeTagName(alias, 1); }

}  // namespace quillon
