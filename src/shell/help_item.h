#pragma once
// HelpItem: one row of the help table, a plain record (neither keyed nor
// dated) of eight columns, bound by position:
//
//   1 HI_KEY     C  8  key of the list the row belongs to (capitals)
//   2 HI_ILEVEL  N  2  indentation level of the row
//   3 HI_HEADER  C 30  the row's title (trailing blanks dropped)
//   4 HI_ISLIST  L     the row opens a sub-list
//   5 HI_ISEXP   L     the sub-list is open
//   6 HI_ISSEL   L     the row was current when the viewer was last closed
//   7 HI_LSTKEY  C  8  key of the sub-list (the HI_KEY of its rows)
//   8 HI_TEXT    M     the topic's text (help_text_layout.h gives the markup)
//
// The rows of one list share one HI_KEY and come in the order of the tag on
// HI_KEY named from the table's alias (its first 5 characters and "1",
// HELP1 for HELP). The outermost list is "CONTENTS".
//
// Loading a record leaves the topic text unread: rows are loaded for every
// line of the outline, and only a topic being shown needs its text
// (FetchText). A text that was not fetched is never written back.

#include <cstdint>
#include <string>
#include <string_view>

#include "data/db_object.h"
#include "data/logical_data_field.h"
#include "data/long_data_field.h"
#include "data/memo_data_field.h"
#include "data/text_data_field.h"
#include "data/upper_text_data_field.h"

namespace quillon {

class Field4info;
class Tag4info;

// HI_TEXT: a memo whose text is read only on request.
class HelpTextField : public MemoDataField {
 public:
  using MemoDataField::MemoDataField;

  bool isA(std::string_view name) const override;
  // Forgets the text of the previous record; reads nothing.
  int Load(Table& table) override;
  // Writes only a fetched text.
  int Store(Table& table) override;
  // Reads the text of the table's current record (the engine's code).
  int Fetch(Table& table);
  // Takes `text` as the record's text, to be written with it.
  void Give(std::string_view text);
  bool fetched() const { return fetched_; }

 private:
  bool fetched_ = false;
};

class HelpItem : public DbObject {
 public:
  enum FieldNumber : int16_t {
    kKey = 1,
    kLevel,
    kHeader,
    kIsList,
    kIsOpen,
    kIsSelected,
    kListKey,
    kText,
  };
  static constexpr int16_t kKeyWidth = 8;
  static constexpr int16_t kLevelWidth = 2;
  static constexpr int16_t kHeaderWidth = 30;
  static constexpr const char* kContentsKey = "CONTENTS";

  explicit HelpItem(int16_t groupNumber = 9);

  bool isA(std::string_view name) const override;

  // Values without trailing blanks.
  std::string Key() const;
  std::string ListKey() const;
  std::string Header() const;
  int32_t Level() const { return level_.Value(); }
  bool IsList() const { return isList_.IsTrue(); }
  bool IsOpen() const { return isOpen_.IsTrue(); }
  bool IsSelected() const { return isSelected_.IsTrue(); }
  void SetOpen(bool open) { isOpen_.SetTrue(open); }
  void SetSelected(bool selected) { isSelected_.SetTrue(selected); }

  // Reads the topic text of the bound record; 70 when unbound.
  int FetchText();
  // The text fetched last ("" before).
  const std::string& Text() const { return text_.Text(); }

  // For writing a help table: every field, the text included, as given.
  void SetRow(std::string_view key, int32_t level, std::string_view header, bool isList,
              std::string_view listKey, std::string_view text);

  // The help table's columns and its one tag (named from `alias`).
  static void DefineFields(Field4info& fields);
  static void DefineTags(Tag4info& tags, std::string_view alias);
  // The name of the key tag for a table of that alias.
  static std::string KeyTagName(std::string_view alias);

 private:
  UpperTextDataField key_;
  LongDataField level_;
  TextDataField header_;
  LogicalDataField isList_;
  LogicalDataField isOpen_;
  LogicalDataField isSelected_;
  UpperTextDataField listKey_;
  HelpTextField text_;
};

}  // namespace quillon
