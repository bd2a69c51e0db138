/*
 * Creates the table from HelpItem's field and tag definitions, then appends and saves one row per
 * item, stopping at the first error code.
 */
#include "shell/help_table_writer.h"

#include "shell/help_item.h"
#include "xbase/code4.h"
#include "xbase/table.h"
#include "xbase/table_definition.h"

namespace quillon {

int writeHelpTable(CODE4& env, std::string_view path, const std::vector<HelpSourceItem>& items) {
  Field4info fields(env);
  HelpItem::DefineFields(fields);
  // The tag is named from the alias the table opens under: its base name.
  std::string_view base = path.substr(path.find_last_of("/\\") + 1);
  base = base.substr(0, base.find('.'));
  Tag4info tags(env);
  HelpItem::DefineTags(tags, base);
  Table* table = env.create(path, fields, &tags);
  if (table == nullptr) return env.errorCode() != 0 ? env.errorCode() : kErrCreate;
  int rc = 0;
  {
    // The inner block destroys row before the table it was given is closed.
    HelpItem row;
    for (const HelpSourceItem& item : items) {
      if ((rc = row.SetAppend(table)) != 0) break;
      row.SetRow(item.key, item.level, item.header, item.isList, item.listKey, item.text);
      if ((rc = row.Save()) != 0) break;
    }
  }
  const int closed = env.close(table);
  // An append or save error wins over the code from closing.
  return rc != 0 ? rc : closed;
}

}  // namespace quillon
