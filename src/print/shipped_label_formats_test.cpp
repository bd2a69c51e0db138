/*
 * Runs the label table writer on the shipped source and on small sources made up in the test. The
 * first test reopens the written table and reads its records back. The second goes through a list
 * of sources, most with one fault, and compares the start of the message. Both use the table
 * environment and file helpers of the label fixture.
 */
#include "print/shipped_label_formats.h"

#include <gtest/gtest.h>

#include <string>

#include "print/label_format.h"
#include "print/label_test_support.h"

namespace quillon {
namespace {

class ShippedLabelFormatsTest : public testing::LabelTest {
 protected:
  // Goes through a real file because Profile loads by file name; each call replaces SOURCE.INI.
  int write(const std::string& source, std::string* problem) {
    writeFile("SOURCE.INI", source);
    Profile profile(pathOf("SOURCE.INI").c_str());
    return writeLabelFormats(profile, env_, pathOf("OUT.DBF").c_str(), problem);
  }
};

// The formats that ship: two common sheets, each one the Label Layout
// dialog accepts.
TEST_F(ShippedLabelFormatsTest, TheShippedFormatsPassTheLayoutChecks) {
  // The path is joined by literal concatenation, so QUILLON_SOURCE_DIR must be a string literal.
  Profile shipped(QUILLON_SOURCE_DIR "/share/labels/LABELSU.INI");
  std::string problem;
  ASSERT_EQ(writeLabelFormats(shipped, env_, pathOf("LABELSU.DBF").c_str(), &problem), 0)
      << problem;
  // The writer closed its table on return, so this opens the finished file anew.
  Table* t = openFormatTable(env_, pathOf("LABELSU.DBF").c_str());
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->recordCount(), 2);
  std::vector<std::pair<int32_t, int32_t>> sheets;  // across, down
  LabelFormat format;
  // Record numbers run from 1 to recordCount() inclusive.
  for (int32_t r = 1; r <= t->recordCount(); ++r) {
    ASSERT_EQ(t->go(r), kEngineOk);
    ASSERT_EQ(format.Attach(t), 0);
    const LabelGeometry g = format.geometry();
    EXPECT_TRUE(labelLayoutProblems(g).empty()) << format.Name();
    EXPECT_TRUE(g.formFeed);
    sheets.emplace_back(g.across, g.down);
  }
  EXPECT_EQ(sheets, (std::vector<std::pair<int32_t, int32_t>>{{3, 8}, {2, 7}}));
  env_.close(t);
}

TEST_F(ShippedLabelFormatsTest, AFaultInTheSourceNamesItsSection) {
  const std::string good = "OFFS_TOP=1\nOFFS_LFT=2\nLAB_WIDE=30\nLAB_HIGH=6\nLABS_HOR=2\n"
                           "LABS_VER=5\nDO_FF=T\n";
  // Keys are checked in the writer's order, OFFS_TOP first, so a faulty source can stop early:
  // [Sign] needs only its first key, and [Gap] passes OFFS_TOP and fails at OFFS_LFT.
  const struct {
    std::string source;
    const char* problem;  // "" when written
  } cases[] = {
      {"[Fine]\n" + good, ""},
      {"; nothing\n", "no format in the source"},
      {"[A name that is much too long]\n" + good, "[A name that is much too long]: a format"},
      {"[Wide]\n" + good + "LAB_WIDE=80\n", ""},  // the first LAB_WIDE counts
      {"[Gap]\nOFFS_TOP=1\n", "[Gap]: OFFS_LFT must be a whole number"},
      {"[Sign]\nOFFS_TOP=-1\n", "[Sign]: OFFS_TOP must be a whole number"},
      {"[Big]\n" + std::string("OFFS_TOP=1000\n"), "[Big]: OFFS_TOP must be a whole number"},
      {"[FF]\n" + good.substr(0, good.find("DO_FF")) + "DO_FF=maybe\n", "[FF]: DO_FF must be T or F"},
      {"[Narrow]\nOFFS_TOP=1\nOFFS_LFT=2\nLAB_WIDE=24\nLAB_HIGH=6\nLABS_HOR=2\nLABS_VER=5\n"
       "DO_FF=F\n",
       "[Narrow]: Label size range 25 - 79 columns"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    // The writer needs a path that does not exist yet, and the case before may have left a table
    // there. On the first round there is nothing to remove, so the result is ignored.
    std::remove(pathOf("OUT.DBF").c_str());
    std::string problem;
    const int rc = write(c.source, &problem);
    if (*c.problem == '\0') {
      EXPECT_EQ(rc, 0) << problem;
    } else {
      EXPECT_EQ(rc, -1);
      // rfind from position 0 can match only at the start, so a case may give just the beginning
      // of its message.
      EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << problem;
    }
    // No table may stay open in the environment, whether the write succeeded or failed.
    EXPECT_TRUE(env_.tables().empty());
  }
}

}  // namespace
}  // namespace quillon
