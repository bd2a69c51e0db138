// The Print command of the table list manager: "Print What?", the print
// options, then the selected record or the current list, through the print
// layer of the environment.
#include <gtest/gtest.h>

#include <vector>

#include "tables/browse_printing.h"
#include "tables/browse_test_support.h"
#include "tables/table_list_mgr.h"

namespace quillon::testing {
namespace {

// The print options of a run, as far as the browse windows see them.
class FakeOptions : public RttiObject {
 public:
  bool isA(std::string_view name) const override { return name == "PrintOpts"; }
};

// A print layer that records what it was asked.
class FakePrinting : public BrowsePrinting {
 public:
  RttiObject* printOptions() override { return &options; }
  bool confirmPrintOptions(WinContainer* owner) override {
    optionOwners.push_back(owner);
    return confirm;
  }
  bool printList(DbObjArray* list, WinContainer* owner) override {
    printedLists.push_back(list);
    listOwner = owner;
    return true;
  }

  FakeOptions options;
  bool confirm = true;
  std::vector<WinContainer*> optionOwners;
  std::vector<DbObjArray*> printedLists;
  WinContainer* listOwner = nullptr;
};

class TableListMgrPrintTest : public BrowseTest {
 protected:
  ContactManager& open(BrowsePrinting* printing) {
    people();
    auto* m = new ContactManager(browseEnv(printing), &screen_, "CONTACTS");  // owned by screen_
    EXPECT_EQ(m->open("Contacts"), 0);
    return *m;
  }
  // Print with the keys answering its questions.
  bool print(ContactManager& m, std::initializer_list<int16_t> keys) {
    for (int16_t k : keys) press(k);
    CommandMsg command(cmd::Print, &m);
    return m.handleCommand(command);
  }

  FakePrinting printing_;
};

TEST_F(TableListMgrPrintTest, TheSelectedItemIsPrintedByItsListWithTheOptions) {
  ContactManager& m = open(&printing_);
  m.listWindow()->setSelection(1);
  EXPECT_TRUE(print(m, {key::Enter}));  // "Print selected item"
  EXPECT_TRUE(everShown("Print What?"));
  EXPECT_EQ(printing_.optionOwners, std::vector<WinContainer*>{&screen_});
  ASSERT_NE(m.list, nullptr);
  EXPECT_EQ(m.list->printedRows, std::vector<int32_t>{1});
  EXPECT_EQ(m.list->printedWith, &printing_.options);
  EXPECT_TRUE(printing_.printedLists.empty());
}

TEST_F(TableListMgrPrintTest, TheCurrentListGoesToThePrintLayer) {
  ContactManager& m = open(&printing_);
  EXPECT_TRUE(print(m, {key::Down, key::Enter}));  // "Print current list"
  EXPECT_EQ(printing_.printedLists, std::vector<DbObjArray*>{m.list});
  EXPECT_EQ(printing_.listOwner, &screen_);
  EXPECT_TRUE(m.list->printedRows.empty());
  EXPECT_TRUE(m.printList());  // the operation itself
}

TEST_F(TableListMgrPrintTest, NothingIsPrintedWhenAQuestionIsDeclined) {
  ContactManager& m = open(&printing_);
  EXPECT_TRUE(print(m, {key::Esc}));  // "Print What?" cancelled
  EXPECT_TRUE(printing_.optionOwners.empty());
  printing_.confirm = false;  // the options dialog cancelled
  EXPECT_TRUE(print(m, {key::Down, key::Enter}));
  EXPECT_TRUE(print(m, {key::Enter}));
  EXPECT_EQ(printing_.optionOwners.size(), 2u);
  EXPECT_TRUE(printing_.printedLists.empty());
  EXPECT_TRUE(m.list->printedRows.empty());
}

TEST_F(TableListMgrPrintTest, WithoutAPrintLayerNothingIsPrinted) {
  ContactManager& m = open(nullptr);
  EXPECT_TRUE(print(m, {key::Down, key::Enter}));
  EXPECT_TRUE(print(m, {key::Enter}));
  EXPECT_TRUE(m.list->printedRows.empty());
  EXPECT_FALSE(m.printList());
}

TEST_F(TableListMgrPrintTest, WithoutAListThereIsNoListToPrint) {
  auto* m = new ContactManager(browseEnv(&printing_), &screen_, "NOTABLE");  // owned by screen_
  EXPECT_EQ(m->open(nullptr), -1);
  EXPECT_FALSE(m->printList());
  EXPECT_TRUE(printing_.printedLists.empty());
}

}  // namespace
}  // namespace quillon::testing
