// The table list manager's view settings: the saved "QUERY", "TAG4" and
// "FIELDS" applied when the window opens, and the view options that change
// them and write them back.
#include <cstring>
#include <vector>

#include "data/data_field.h"
#include "data/db_object.h"
#include "tables/db_object_array.h"
#include "tables/engine_error_scope.h"
#include "tables/field_selection.h"
#include "tables/saved_fields.h"
#include "tables/sort_selection.h"
#include "tables/table_list_mgr.h"
#include "tui/message_box.h"
#include "xbase/table.h"
#include "xbase/index.h"

namespace quillon {

namespace {
constexpr char kQueryKey[] = "QUERY";
constexpr char kTagKey[] = "TAG4";
constexpr char kFieldsKey[] = "FIELDS";
constexpr size_t kQuerySize = 120;  // the longest saved query read, terminator included
constexpr char kInvalidExpression[] = "Invalid Expression";
}  // namespace

// Returns false when there is no list or the query is refused. The setting is written only after
// the list has accepted the text, so a refused query leaves the last good one saved.
bool TableListMgr::applyQuery(const char* text) {
  DbObjectArray* list = recordList();
  if (list == nullptr) return false;
  if (text == nullptr || *text == '\0') {
    list->clearQuery(true);
    writeSetting(kQueryKey, "");
    return true;
  }
  if (list->setQuery(text, true) != 0) {
    messageBox(parent(), text, kInvalidExpression, buttons::Ok);
    return false;
  }
  writeSetting(kQueryKey, text);
  return true;
}

void TableListMgr::loadQuery(DbObjectArray& list) {
  const char* saved = readSetting(kQueryKey);
  if (saved == nullptr || *saved == '\0') return;
  char query[kQuerySize] = {};
  // At most 119 characters are copied into a zeroed buffer, which keeps the text terminated even
  // when strncpy cuts it.
  std::strncpy(query, saved, kQuerySize - 1);
  if (list.setQuery(query, false) != 0) {
    messageBox(parent(), query, kInvalidExpression, buttons::Ok);
    // Forgotten so that the same message does not return at every opening.
    writeSetting(kQueryKey, "");
  }
}

void TableListMgr::loadSortTag(DbObjectArray& list) {
  const char* saved = readSetting(kTagKey);
  if (saved == nullptr || *saved == '\0' || list.table() == nullptr) return;
  // An unknown tag name leaves the list's current order and the saved setting as they are.
  if (Tag* tag = list.table()->tag(saved)) list.setSortTag(tag, false);
}

void TableListMgr::loadSavedFields(DbObjectArray& list) {
  const char* saved = readSetting(kFieldsKey);
  if (saved == nullptr || *saved == '\0') return;
  std::vector<int16_t> numbers;
  // Parsed before the list is touched, so a malformed setting leaves its fields alone.
  if (!parseSavedFields(saved, &numbers)) {
    messageBox(parent(), "Error in profile, \"FIELDS\"", "TableListMgr", buttons::Ok);
    return;
  }
  Table* table = list.table();
  if (table == nullptr) return;
  EngineErrorScope scope(table);
  // The fields belong to the record object the list loads its rows into.
  if (table->top() != kEngineOk) return;
  DbObject* record = list.readCurrent(*table);
  if (record == nullptr) return;
  // Cleared only once a record is at hand; each earlier return, as for an empty table, keeps the
  // present fields.
  list.clearDisplayFields();
  // A number without a field adds nothing: 2,9,1 shows fields 2 and 1.
  for (int16_t number : numbers) list.addDisplayField(record->FindField(number));
  list.setChanged();
}

bool TableListMgr::chooseFields() {
  DbObjectArray* list = recordList();
  if (list == nullptr) return false;
  selectFields(*list);
  std::vector<int16_t> numbers;
  for (const DataField* field : list->displayFields()) numbers.push_back(field->fieldNumber());
  // Writes what the list shows now, even after Cancel. An empty selection is not written, so the
  // next window gets the last saved fields.
  if (!numbers.empty()) writeSetting(kFieldsKey, formatSavedFields(numbers).c_str());
  return true;
}

bool TableListMgr::chooseSort() {
  DbObjectArray* list = recordList();
  if (list == nullptr || table_ == nullptr) return false;
  Tag* chosen = nullptr;
  // selectSortTag has already set the tag on the list; only its name remains to be saved.
  if (selectSortTag(parent(), *table_, *list, &chosen) == cmd::Ok && chosen != nullptr) {
    writeSetting(kTagKey, chosen->name().c_str());
  }
  return true;
}

}  // namespace quillon
