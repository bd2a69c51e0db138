#pragma once
// Test support for the help viewer: small help tables written into a
// temporary directory, from outline source text or from rows given one by
// one (for outlines the source cannot express, such as damaged ones).

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "shell/help_source.h"
#include "shell/help_table_writer.h"
#include "shell/shell_test_support.h"
#include "xbase/code4.h"
#include "xbase/table.h"

namespace quillon::testing {

// A row of a help table: key, level, header, list key ("" for a topic),
// text; open marks an open list.
struct HelpRow {
  std::string key;
  int level;
  std::string header;
  std::string listKey;
  std::string text;
  bool open = false;
};

class HelpTableTest : public ShellTest {
 protected:
  // Writes HELP.DBF (and its companions) from outline source.
  std::string writeHelpSource(std::string_view source, const std::string& name = "HELP.DBF") {
    std::vector<HelpSourceItem> items;
    HelpSourceError error;
    EXPECT_TRUE(parseHelpSource(source, &items, &error))
        << "line " << error.line << ": " << error.message;
    return writeItems(items, name);
  }
  // Writes HELP.DBF from rows as they are.
  std::string writeHelpRows(const std::vector<HelpRow>& rows, const std::string& name = "HELP.DBF") {
    std::vector<HelpSourceItem> items;
    for (const HelpRow& r : rows) {
      HelpSourceItem item;
      item.key = r.key;
      item.level = r.level;
      item.header = r.header;
      item.isList = !r.listKey.empty();
      item.listKey = r.listKey;
      item.text = r.text;
      items.push_back(item);
    }
    const std::string table = writeItems(items, name);
    // Open lists: HI_ISEXP of the rows asked for.
    CODE4 env;
    Table* t = env.open(table);
    EXPECT_NE(t, nullptr);
    for (size_t i = 0; t != nullptr && i < rows.size(); ++i) {
      if (!rows[i].open) continue;
      t->go(static_cast<int32_t>(i + 1));
      t->field("HI_ISEXP")->assign("T");
    }
    if (t != nullptr) env.close(t);
    return table;
  }
  // HI_ISEXP and HI_ISSEL of record `record` as stored ("TF" for an open
  // list that is not current).
  std::string storedState(const std::string& table, int32_t record) {
    CODE4 env;
    env.setExclusive(false);  // beside the viewer's own open
    Table* t = env.open(table);
    if (t == nullptr || t->go(record) != 0) return "?";
    std::string state = std::string(t->field("HI_ISEXP")->text()) +
                        std::string(t->field("HI_ISSEL")->text());
    env.close(t);
    return state;
  }

 private:
  std::string writeItems(const std::vector<HelpSourceItem>& items, const std::string& name) {
    CODE4 env;
    env.setSafety(false);
    const std::string table = path(name);
    EXPECT_EQ(writeHelpTable(env, table, items), 0);
    return table;
  }
};

}  // namespace quillon::testing
