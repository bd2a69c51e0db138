#pragma once
// The sort selection: a choice dialog of 14 rows by 32 columns titled
// "Select sort expression" listing the key expressions of the table's
// first 16 tags, with the currently selected tag (found by name)
// highlighted. A chosen row becomes the list's sort tag and the list is
// rebuilt.

#include <cstdint>

namespace quillon {

class DbObjectArray;
class Table;
class Tag;
class WinContainer;

// 0 when a tag was chosen (*chosen set), 3 otherwise (a table without tags
// offers an empty list, which cannot be confirmed).
int16_t selectSortTag(WinContainer* owner, Table& table, DbObjectArray& list, Tag** chosen);

}  // namespace quillon
