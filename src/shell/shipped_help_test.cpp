// The help table that ships, as the build made it from share/help/help.txt:
// every record is reachable from CONTENTS, no list is empty, every row fits
// the outline window and every page the text pane, and the engine finds the
// table and its index consistent.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/file_system.h"
#include "shell/help_list.h"
#include "shell/help_text_layout.h"
#include "shell/help_window.h"
#include "xbase/code4.h"
#include "xbase/table.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;

TEST(ShippedHelpTest, EveryTopicIsReachableAndFits) {
  // A copy: opening lists writes to the table.
  TemporaryDirectory dir("shipped-help");
  for (const auto& entry : fs::directory_iterator(fs::path(QUILLON_HELP_TABLE).parent_path())) {
    fs::copy_file(entry.path(), fs::path(dir.path()) / entry.path().filename());
  }
  CODE4 env;
  Table* table = env.open(dir / "HELP.DBF");
  ASSERT_NE(table, nullptr);
  std::string problem;
  EXPECT_EQ(table->check(&problem), 0) << problem;

  HelpList list(table);
  ASSERT_GT(list.rowCount(), 0);
  EXPECT_EQ(list.currentRow(), -1) << "no row is current in a new table";
  // Opening every list from the top leaves the rows above each one alone.
  for (int32_t row = 0; row < list.rowCount(); ++row) {
    ASSERT_TRUE(list.GoToRow(row)) << row;
    if (!list.cursor().IsList()) continue;
    EXPECT_FALSE(list.cursor().IsOpen()) << list.cursor().Header() << ": lists start closed";
    const int32_t before = list.rowCount();
    list.SetOpen(row, true);
    EXPECT_GT(list.rowCount(), before) << list.cursor().Header() << ": an empty list";
  }
  EXPECT_EQ(list.rowCount(), table->recordCount()) << "every record is reachable";

  const size_t rowWidth = HelpWindow::kOutlineRowWidth;
  for (int32_t row = 0; row < list.rowCount(); ++row) {
    const std::string text = list.rowText(row);
    EXPECT_FALSE(text.empty()) << row;
    EXPECT_LE(text.size(), rowWidth) << text;
    if (!list.IsTopic(row)) continue;
    ASSERT_TRUE(list.LoadTopic(row)) << text;
    EXPECT_FALSE(list.cursor().Text().empty()) << text;
    const HelpTextLayout page = layoutHelpText(list.cursor().Text(), HelpWindow::kPageColumns,
                                               HelpWindow::kPageRows, 7);
    EXPECT_FALSE(page.truncated) << text << ": the page is too long for the pane";
  }
}

}  // namespace
}  // namespace quillon
