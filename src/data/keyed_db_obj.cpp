/*
 * Gives a new record its key by reading the greatest key through the key tag and storing the
 * successor in the key field. SetAppend runs the base class step first, then selects the key tag
 * just for the time GenerateKey needs it.
 */
#include "data/keyed_db_obj.h"

#include "data/data_result.h"
#include "data/record_key.h"
#include "xbase/table.h"
#include "xbase/table_definition.h"

namespace quillon {

KeyedDbObj::KeyedDbObj(int16_t groupNumber)
    : DbObject(groupNumber),
      key_(groupNumber, 1, kRecordKeyWidth, /*trim=*/false, /*readOnly=*/true) {
  AddField(&key_);
}

bool KeyedDbObj::isA(std::string_view name) const {
  return name == "KeyedDbObj" || DbObject::isA(name);
}

int KeyedDbObj::SetAppend(Table* table) {
  if (int rc = DbObject::SetAppend(table)) return rc;
  Tag* selected = table->selected();
  Tag* keyTag = table->tag(MakeTagName(table->alias(), 1));
  if (keyTag == nullptr) return kNoTag;
  table->select(keyTag);
  // The result is held in rc so that the old selection is put back after a failure as well as
  // after a success.
  const int rc = GenerateKey(*table);
  table->select(selected);
  return rc;
}

int KeyedDbObj::GenerateKey(Table& table) {
  std::string next;
  // With the key tag selected, bottom is the last entry in key order, not the last record added:
  // 00000009 followed by 00000003 gives 00000009.
  const int rc = table.bottom();
  if (rc == kEof) {
    next = kFirstRecordKey;
  } else if (rc != 0) {
    return rc;
  } else {
    // Read into a scratch field: the object's own key keeps its value on
    // failure.
    TextDataField last(key_.groupNumber(), key_.fieldNumber(), kRecordKeyWidth, false, true);
    if (int load = last.Load(table)) return load;
    const std::string_view key(last.Bytes(), static_cast<size_t>(last.Length()));
    if (!IsRecordKey(key)) return kErrBadKey;
    next = NextRecordKey(key);
  }
  key_.SetString(next.c_str());
  return 0;
}

void KeyedDbObj::DefineFields(Field4info& fields) { fields.add("KEYTHIS", 'C', kRecordKeyWidth, 0); }

void KeyedDbObj::DefineTags(Tag4info& tags, std::string_view applicationName) {
  tags.add(MakeTagName(applicationName, 1), "KEYTHIS", "", kUniqueRefused);
}

}  // namespace quillon
