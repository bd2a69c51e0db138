/*
 * Checks card-file queries at two levels: the first test compares normalised names and query text
 * with expected strings, and the second runs the queries through a Card2Array over real records.
 * The second test uses one list for its cases in turn, so the refusal at its end is checked
 * against the file that the last case left selected.
 */
#include "apps/card2/card_file_query.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/card/card_test_support.h"
#include "apps/card2/card2_array.h"

namespace quillon {
namespace {

TEST(CardFileQuery, NamesAreNormalisedAndQuotedSafely) {
  // The name a").OR.(.T. is cut to its first 8 characters, A").OR.(, and the double quote in it
  // makes the literal use single quotes, so the .OR. inside stays text and does not become an
  // operator.
  const struct {
    const char* typed;
    const char* name;
    const char* query;  // "" when refused
  } cases[] = {
      {"PERSONAL", "PERSONAL", "CRDFILE=\"PERSONAL\".OR.CRDFILE=\"        \""},
      {"office", "OFFICE", "CRDFILE=\"OFFICE  \".OR.CRDFILE=\"        \""},
      {"  home  ", "HOME", "CRDFILE=\"HOME    \".OR.CRDFILE=\"        \""},
      {"customers", "CUSTOMER", "CRDFILE=\"CUSTOMER\".OR.CRDFILE=\"        \""},
      {"A\"B", "A\"B", "CRDFILE='A\"B     '.OR.CRDFILE=\"        \""},
      {"O'NEIL", "O'NEIL", "CRDFILE=\"O'NEIL  \".OR.CRDFILE=\"        \""},
      {"\"'X", "\"'X", "CRDFILE=[\"'X     ].OR.CRDFILE=\"        \""},
      {"a\").OR.(.T.", "A\").OR.(", "CRDFILE='A\").OR.('.OR.CRDFILE=\"        \""},
      {"\"'[]", "\"'[]", ""},
      {"", "", "CRDFILE=\"        \".OR.CRDFILE=\"        \""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(CardFileName(c.typed), c.name);
    EXPECT_EQ(CardFileQuery(c.typed), c.query);
  }
}

class CardFileQueryTableTest : public testing::CardTest {};

// Whatever a name holds, the list shows that file's cards and the unfiled
// ones, nothing else.
TEST_F(CardFileQueryTableTest, SelectsExactlyThatFileAndTheUnfiledCards) {
  Table* t = createCards({{"Plain", "PERSONAL"},
                          {"Quote", "A\"B"},
                          {"Apostrophe", "O'NEIL"},
                          {"Both", "\"'X"},
                          {"Unfiled", ""},
                          {"Other", "OFFICE"},
                          {"Tricky", "A\").OR.("}});
  ASSERT_NE(t, nullptr);
  Card2 work;
  Card2Array list(&screen_, &work, t, browseEnvironment());
  const struct {
    const char* file;
    std::vector<std::string> companies;  // in record order
  } cases[] = {
      {"personal", {"Plain", "Unfiled"}},    {"A\"B", {"Quote", "Unfiled"}},
      {"o'neil", {"Apostrophe", "Unfiled"}}, {"\"'x", {"Both", "Unfiled"}},
      {"a\").or.(.t.", {"Unfiled", "Tricky"}}, {"NOTFILED", {"Unfiled"}},
  };
  // Without a sort tag the rows come in record order, which is how the expected lists are written.
  list.setSortTag(nullptr, false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(list.selectFile(c.file));
    EXPECT_EQ(companies(&list), c.companies);
  }
  // A name no literal can hold is refused; the file shown stays.
  press(key::Enter);
  EXPECT_FALSE(list.selectFile("\"'[]"));
  EXPECT_TRUE(shown(kUnquotableCardFile));
  EXPECT_EQ(list.cardFile(), "NOTFILED");
  // The one row is the Unfiled card: no record holds NOTFILED, so only the blank half of the query
  // matches.
  EXPECT_EQ(list.rowCount(), 1);
}

}  // namespace
}  // namespace quillon
