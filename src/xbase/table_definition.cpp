/*
 * Keeps the ordered lists of field and tag definitions that creating a table or index reads later.
 * Adding copies the texts and accepts anything, duplicates included, so a bad entry shows up at
 * creation. Removing takes out the first entry whose name matches and leaves later ones in order.
 */
#include "xbase/table_definition.h"

#include <algorithm>

#include "xbase/engine_result.h"
#include "xbase/name_compare.h"

namespace quillon {

int Field4info::add(std::string_view name, char type, int length, int decimals) {
  fields_.push_back(FieldDefinition{std::string(name), type, length, decimals});
  return kEngineOk;
}

int Field4info::remove(std::string_view name) {
  auto it = std::find_if(fields_.begin(), fields_.end(),
                         [&](const FieldDefinition& f) { return namesEqual(f.name, name); });
  if (it == fields_.end()) return kErrFieldName;
  fields_.erase(it);
  return kEngineOk;
}

int Tag4info::add(std::string_view name, std::string_view expression,
                  std::string_view filter, int unique, bool descending) {
  tags_.push_back(TagDefinition{std::string(name), std::string(expression),
                                std::string(filter), unique, descending});
  return kEngineOk;
}

int Tag4info::remove(std::string_view name) {
  auto it = std::find_if(tags_.begin(), tags_.end(),
                         [&](const TagDefinition& t) { return namesEqual(t.name, name); });
  // A missing tag gives kNoTag, whereas a missing field gives kErrFieldName.
  if (it == tags_.end()) return kNoTag;
  tags_.erase(it);
  return kEngineOk;
}

}  // namespace quillon
