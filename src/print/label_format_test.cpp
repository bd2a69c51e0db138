/*
 * Pins down the limits a label format must keep and the handling of the table file that stores
 * formats. The first test is pure arithmetic: it feeds geometries to labelLayoutProblems and
 * compares messages and field numbers in order. The others work on real files through the
 * fixture's engine environment env_, first creating and reopening a table, then offering files
 * that must be refused. Tables opened through env_ are closed again within each test, since the
 * refusal test expects its table list to be empty.
 */
#include "print/label_format.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "print/label_test_support.h"
#include "xbase/field.h"

namespace quillon {
namespace {

TEST(LabelLayoutProblems, EachCheckInOrderWithInclusiveBounds) {
  // The base leaves slack in both products, 3 x 26 = 78 of 120 columns and 8 x 8 = 64 of 80 lines,
  // so a case that changes one value normally trips one check. Height 11 needs down = 7 as well: 8
  // x 11 = 88 would add the line limit, while 7 x 11 = 77 does not.
  const LabelGeometry good{2, 0, 26, 8, 3, 8, true};
  struct Case {
    const char* name;
    LabelGeometry g;
    std::vector<std::string> messages;
    std::vector<int16_t> fields;
  };
  // Each change is applied to a fresh copy, so no case can alter the base or another case.
  const auto with = [&good](auto change) {
    LabelGeometry g = good;
    change(g);
    return g;
  };
  // The margins take no part in the products: the highest bounds pass with 20 blank lines on top
  // of 8 x 10 = 80. Across stays 1 there because 2 x 79 = 158 would be too wide. In the absurd
  // case 99 x 999 = 98901, which fits 32 bits but not 16.
  const Case cases[] = {
      {"a common sheet", good, {}, {}},
      {"lowest bounds", {0, 0, 25, 4, 1, 1, false}, {}, {}},
      {"highest bounds", {20, 70, 79, 10, 1, 8, false}, {}, {}},
      {"4 x 30 is 120 columns", with([](LabelGeometry& g) { g.across = 4, g.width = 30; }), {}, {}},
      {"8 x 10 is 80 lines", with([](LabelGeometry& g) { g.down = 8, g.height = 10; }), {}, {}},
      {"top 21", with([](LabelGeometry& g) { g.top = 21; }), {"Top margin range 0 - 20 lines"},
       {LabelFormat::kTop}},
      {"top -1", with([](LabelGeometry& g) { g.top = -1; }), {"Top margin range 0 - 20 lines"},
       {LabelFormat::kTop}},
      {"left 71", with([](LabelGeometry& g) { g.left = 71; }),
       {"Left margin range 0 - 70 columns"}, {LabelFormat::kLeft}},
      {"width 24", with([](LabelGeometry& g) { g.width = 24; }),
       {"Label size range 25 - 79 columns"}, {LabelFormat::kWidth}},
      {"height 11", with([](LabelGeometry& g) { g.height = 11, g.down = 7; }),
       {"Label size range 4 - 10 lines"}, {LabelFormat::kHeight}},
      {"height 3", with([](LabelGeometry& g) { g.height = 3; }), {"Label size range 4 - 10 lines"},
       {LabelFormat::kHeight}},
      {"5 x 25 is 125 columns", with([](LabelGeometry& g) { g.across = 5, g.width = 25; }),
       {"Page would be too wide"}, {LabelFormat::kAcross}},
      {"no label across", with([](LabelGeometry& g) { g.across = 0; }),
       {"Cannot have less than one label per row"}, {LabelFormat::kAcross}},
      {"9 x 10 is 90 lines", with([](LabelGeometry& g) { g.down = 9, g.height = 10; }),
       {"Page would have too many lines"}, {LabelFormat::kDown}},
      {"no row", with([](LabelGeometry& g) { g.down = 0; }),
       {"Cannot have less than one row of labels per page"}, {LabelFormat::kDown}},
      // A blank new format fails four checks, in order.
      {"blank", {0, 0, 0, 0, 0, 0, false},
       {"Label size range 25 - 79 columns", "Label size range 4 - 10 lines",
        "Cannot have less than one label per row",
        "Cannot have less than one row of labels per page"},
       {LabelFormat::kWidth, LabelFormat::kHeight, LabelFormat::kAcross, LabelFormat::kDown}},
      // Values from a foreign table: products far past the limits.
      {"absurd", {999, 999, 999, 999, 99, 99, false},
       {"Top margin range 0 - 20 lines", "Left margin range 0 - 70 columns",
        "Label size range 25 - 79 columns", "Label size range 4 - 10 lines",
        "Page would be too wide", "Page would have too many lines"},
       {LabelFormat::kTop, LabelFormat::kLeft, LabelFormat::kWidth, LabelFormat::kHeight,
        LabelFormat::kAcross, LabelFormat::kDown}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> messages;
    std::vector<int16_t> fields;
    for (const LabelProblem& p : labelLayoutProblems(c.g)) {
      // Stored as std::string so that the comparison below is by text; two const char* would be
      // compared by address.
      messages.push_back(p.message);
      fields.push_back(p.field);
    }
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(fields, c.fields);
  }
}

// Adds nothing to the shared fixture; the separate type gives these tests their own suite name.
class LabelFormatTest : public testing::LabelTest {};

TEST_F(LabelFormatTest, AMissingTableIsCreatedWithTheEightFieldsAndNoIndex) {
  Table* t = openFormatTable(env_, pathOf("NEW.DBF").c_str());
  ASSERT_NE(t, nullptr);
  const struct {
    const char* name;
    char type;
    int length;
  } fields[] = {{"FMTNAME", 'C', 20}, {"OFFS_TOP", 'N', 3}, {"OFFS_LFT", 'N', 3},
                {"LAB_WIDE", 'N', 3}, {"LAB_HIGH", 'N', 3}, {"LABS_HOR", 'N', 2},
                {"LABS_VER", 'N', 2}, {"DO_FF", 'L', 1}};
  // Fatal on a mismatch, because the loop dereferences fields 1 to 8.
  ASSERT_EQ(t->fieldCount(), 8);
  for (int i = 0; i < 8; ++i) {
    // Engine field numbers start at 1, the array at 0.
    EXPECT_EQ(t->field(i + 1)->name(), fields[i].name);
    EXPECT_EQ(t->field(i + 1)->type(), fields[i].type);
    EXPECT_EQ(t->field(i + 1)->length(), fields[i].length);
    EXPECT_EQ(t->field(i + 1)->decimals(), 0);
  }
  EXPECT_EQ(t->recordCount(), 0);
  // Asking from no tag at all yields none, so the table has no sort order attached.
  EXPECT_EQ(t->nextTag(nullptr), nullptr);
  // Closed before the check for an index file on disk, and before t is reused for the second
  // table.
  env_.close(t);
  EXPECT_FALSE(isFile(pathOf("NEW.CGP")));
  // The settings are as they were.
  EXPECT_TRUE(env_.autoOpen());
  EXPECT_TRUE(env_.openErrors());

  // Opened again, it is the same table, records and all.
  createFormats({{"Mine", "1", "2", "30", "6", "2", "5"}}, "MINE.DBF");
  t = openFormatTable(env_, pathOf("MINE.DBF").c_str());
  ASSERT_NE(t, nullptr);
  LabelFormat format;
  // The table must stand on a record before Attach, which takes the format's values from it.
  ASSERT_EQ(t->top(), kEngineOk);
  ASSERT_EQ(format.Attach(t), 0);
  EXPECT_EQ(format.Name(), "Mine");
  const LabelGeometry g = format.geometry();
  EXPECT_EQ((std::vector<int32_t>{g.top, g.left, g.width, g.height, g.across, g.down}),
            (std::vector<int32_t>{1, 2, 30, 6, 2, 5}));
  // The row given to createFormats stops at the seventh value, so this relies on the helper
  // storing a DO_FF that begins with "T".
  EXPECT_TRUE(g.formFeed);
  env_.close(t);
}

TEST_F(LabelFormatTest, AFileThatIsThereIsNeverReplaced) {
  // Another table, a damaged file, and a table another program holds.
  Field4info other(env_);
  // A readable table whose first field even has FMTNAME's type and width; only the names and the
  // number of fields tell it apart.
  other.add("NAME", 'C', 20, 0);
  other.add("AGE", 'N', 3, 0);
  Table* t = env_.create(pathOf("OTHER.DBF"), other);
  ASSERT_NE(t, nullptr);
  env_.close(t);
  writeFile("DAMAGED.DBF", "not a table at all");
  const std::string held = createFormats({{"Held", "0", "0", "30", "6", "2", "5"}}, "HELD.DBF");
  // A second engine environment plays the other program. Its open table is not in env_'s list, so
  // the check for an empty list below still holds.
  CODE4 otherProgram;
  Table* holding = otherProgram.open(held);
  ASSERT_NE(holding, nullptr);

  for (const char* file : {"OTHER.DBF", "DAMAGED.DBF", "HELD.DBF"}) {
    SCOPED_TRACE(file);
    // The contents are taken before the attempt and compared after it, which also catches a file
    // rewritten in place.
    std::string before = readBack(file);
    EXPECT_EQ(openFormatTable(env_, pathOf(file).c_str()), nullptr);
    EXPECT_EQ(readBack(file), before);
    // OTHER.DBF can be opened before its fields are found wrong, so a refused table must be closed
    // again and not left in the list.
    EXPECT_TRUE(env_.tables().empty());
  }
  EXPECT_EQ(openFormatTable(env_, ""), nullptr);
  EXPECT_EQ(openFormatTable(env_, nullptr), nullptr);
  // No file is there, so creation is allowed, but the directory is missing and the failure must
  // come back as null.
  EXPECT_EQ(openFormatTable(env_, pathOf("no/such/dir/LABELSU.DBF").c_str()), nullptr);
  // Held until here so that HELD.DBF is in use while the loop tries it.
  otherProgram.close(holding);
}

}  // namespace
}  // namespace quillon
