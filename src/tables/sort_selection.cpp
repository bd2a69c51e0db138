/*
 * Lets the user pick a tag by its key expression and hands it to the list as sort tag. Rows and
 * tags are matched by position alone: one walk fills the rows, a second turns the picked row back
 * into a tag.
 */
#include "tables/sort_selection.h"

#include <new>

#include "tables/choice_dialog.h"
#include "tables/db_object_array.h"
#include "tables/name_list.h"
#include "xbase/table.h"
#include "xbase/index.h"

namespace quillon {

namespace {
constexpr int16_t kShownTags = 16;
}  // namespace

int16_t selectSortTag(WinContainer* owner, Table& table, DbObjectArray& list, Tag** chosen) {
  auto* expressions = new (std::nothrow) NameList(kShownTags);
  if (expressions == nullptr) return cmd::Cancel;
  const Tag* current = table.selected();
  int16_t currentRow = -1;
  int16_t row = 0;
  for (const Tag* tag = table.nextTag(nullptr); tag != nullptr && row < kShownTags;
       tag = table.nextTag(tag), ++row) {
    expressions->setAt(row, tag->expressionText().c_str());
    // The first match is kept. A current tag beyond the 16 rows leaves currentRow at -1, and no
    // row is preselected.
    if (current != nullptr && currentRow < 0 && tag->name() == current->name()) currentRow = row;
  }

  ChoiceDialog dialog(owner, 14, 32, expressions, "Select sort expression");
  if (currentRow >= 0) dialog.setSelection(currentRow);
  const int16_t picked = dialog.run();
  // *chosen is left untouched on this path.
  if (picked < 0) return cmd::Cancel;
  Tag* tag = table.nextTag(nullptr);
  // Row 2 takes two steps from the first tag.
  for (int16_t step = 0; step < picked && tag != nullptr; ++step) tag = table.nextTag(tag);
  if (tag == nullptr) return cmd::Cancel;
  list.setSortTag(tag, true);
  if (chosen != nullptr) *chosen = tag;
  return cmd::Ok;
}

}  // namespace quillon
