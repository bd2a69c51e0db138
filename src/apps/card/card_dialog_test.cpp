/*
 * Checks the card dialogs by walking their child windows and reading their drawn cells, then by
 * sending keys and looking at the stored record. The helpers entries and barColumn turn a dialog
 * into plain values, so one comparison covers field order, position and width. The last test
 * follows the path from typed text to the table.
 */
#include "apps/card/card_dialog.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "apps/card/card.h"
#include "apps/card/card_test_support.h"
#include "apps/card2/card2.h"
#include "apps/card2/card2_dialog.h"
#include "tui/button.h"
#include "tui/button_group.h"
#include "tui/text_entry_field.h"

namespace quillon {
namespace {

// The defaulted comparison lets whole vectors of these be compared in one EXPECT_EQ.
struct Placed {
  int16_t row, column, width;
  bool operator==(const Placed&) const = default;
};

class CardDialogTest : public testing::CardTest {
 protected:
  // Each entry of the dialog by the field number it edits, in Tab order
  // from the focused one (Tab goes to the previous window of the ring).
  static std::vector<std::pair<int16_t, Placed>> entries(CardDialog& d) {
    std::vector<std::pair<int16_t, Placed>> out;
    Window* first = d.currentChild();
    for (Window* w = first; w != nullptr;) {
      if (w->isA("TextEntryField")) {
        auto* e = static_cast<TextEntryField*>(w);
        // The element ids of these cards carry the field number above a base of 200, so 204
        // becomes 4, Card::kCompany.
        const int16_t number = static_cast<int16_t>(e->dataField()->elementId() - 200);
        out.push_back({number, {w->area().top, w->area().left, w->columns()}});
      }
      w = w->previous();
      // The windows form a ring, so the walk ends on coming back to the window it started from.
      if (w == first) break;
    }
    return out;
  }
  static std::string text(const CardDialog& d, int16_t row, int16_t column, size_t length) {
    return rowOf(d, row).substr(static_cast<size_t>(column), length);
  }
  // The button bar's column, -1 when there is none.
  static int16_t barColumn(CardDialog& d) {
    for (Window* w = d.currentChild(); w != nullptr;) {
      if (w->isA("ButtonGroup")) return w->area().left;
      w = w->next();
      if (w == d.currentChild()) break;
    }
    return -1;
  }
};

TEST_F(CardDialogTest, LayoutOfTheCardDialog) {
  Card card;
  CardDialog d(&screen_, &card, "New Card", /*newRecord=*/true);
  EXPECT_EQ(d.rows(), 14);
  EXPECT_EQ(d.columns(), 70);
  EXPECT_EQ(d.top(), 5);
  EXPECT_EQ(d.left(), 5);
  const struct {
    int16_t row, column;
    const char* label;
  } labels[] = {{2, 2, "Company:"}, {3, 2, "Contact:"}, {4, 2, "Phone(1):"}, {4, 34, "Phone(2):"},
                {5, 2, "Address:"}, {6, 2, "City:"},    {6, 37, "State:"},   {7, 2, "Zipcode:"},
                {8, 2, "Notes:"}};
  for (const auto& l : labels) {
    SCOPED_TRACE(l.label);
    EXPECT_EQ(text(d, l.row, l.column, std::strlen(l.label)), l.label);
    EXPECT_EQ(cellAttribute(d.cellAt(l.row, l.column)), attr::Green);
  }
  // The cursor starts in COMPANY; Tab follows the rows. The telephone and
  // zip entries are their template's width (20 and 10) plus one.
  const std::vector<std::pair<int16_t, Placed>> expected = {
      {Card::kCompany, {2, 12, 31}}, {Card::kContact, {3, 12, 26}}, {Card::kPhone1, {4, 12, 21}},
      {Card::kPhone2, {4, 44, 21}},  {Card::kStreet, {5, 12, 31}},  {Card::kCity, {6, 12, 21}},
      {Card::kState, {6, 44, 3}},    {Card::kZipCode, {7, 12, 11}}, {Card::kNotes, {9, 2, 61}}};
  EXPECT_EQ(entries(d), expected);
  // The append bar (18 wide) centred on the button row.
  EXPECT_EQ(barColumn(d), 26);
  EXPECT_EQ(d.buttonRow(), 11);
  EXPECT_TRUE(d.isA("CardDialog"));
  EXPECT_TRUE(d.isA("DbfDialog"));

  // Opened on the same card while the first dialog still exists; only the title and the newRecord
  // flag differ.
  CardDialog edit(&screen_, &card, "Edit Card", /*newRecord=*/false);
  EXPECT_EQ(barColumn(edit), 21);  // the update bar, 28 wide
  EXPECT_STREQ(edit.title(), "Edit Card");
}

TEST_F(CardDialogTest, TheFiledCardsDialogAddsTheFileEntry) {
  Card2 card;
  Card2Dialog d(&screen_, &card, "Edit Card", /*newRecord=*/false);
  EXPECT_EQ(text(d, 2, 44, 5), "File:");
  EXPECT_EQ(cellAttribute(d.cellAt(2, 44)), attr::Yellow);
  EXPECT_EQ(cellAttribute(d.cellAt(2, 2)), attr::Green);
  const std::vector<std::pair<int16_t, Placed>> all = entries(d);
  // The nine entries of the plain card plus the file entry.
  ASSERT_EQ(all.size(), 10u);
  EXPECT_EQ(all[0].first, Card::kCompany);
  EXPECT_EQ(all[1], (std::pair<int16_t, Placed>{Card2::kCardFile, {2, 50, 9}}));
  EXPECT_EQ(all[2].first, Card::kContact);
  EXPECT_EQ(barColumn(d), 21);
  EXPECT_TRUE(d.isA("Card2Dialog"));
  EXPECT_TRUE(d.isA("CardDialog"));
}

TEST_F(CardDialogTest, FileNamesAreKeptInCapitals) {
  Table* t = createCards({{"Acme", "OFFICE"}});
  ASSERT_NE(t, nullptr);
  Card2 card;
  ASSERT_EQ(t->go(1), kEngineOk);
  // Attach follows go, so record 1 is the current one when the card is tied to the table.
  ASSERT_EQ(card.Attach(t), 0);
  Card2Dialog d(&screen_, &card, "Edit Card", /*newRecord=*/false);
  // The cursor starts in COMPANY and the file entry is second in the order, so one Tab reaches it.
  press(key::Tab);
  // OFFICE has six characters, so eight deletes are enough to empty the entry before the new name
  // is typed.
  for (int i = 0; i < 8; ++i) press(key::Delete);
  type("home");
  // Sent before run, like the keys above, so that run finds the key that ends it with cmd::Ok.
  press(key::alt('u'));
  EXPECT_EQ(d.run(), cmd::Ok);
  // Reads the table and not the card, so it shows that the name was saved as well as turned into
  // capitals.
  EXPECT_EQ(column(t, 1, "CRDFILE"), "HOME");
}

}  // namespace
}  // namespace quillon
