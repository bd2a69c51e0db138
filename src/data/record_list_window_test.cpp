#include "data/record_list_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "tui/choice_list.h"
#include "tui/list_msg.h"
#include "tui/list_test_support.h"
#include "tui/screen.h"

namespace quillon {
namespace {

// A record list of fixed texts that records what the window asks of it.
class FakeRecordList : public DbObjArray {
 public:
  explicit FakeRecordList(std::vector<std::string> rows, WinContainer* parent = nullptr)
      : DbObjArray(parent), rows_(std::move(rows)) {}

  int32_t rowCount() const override { return static_cast<int32_t>(rows_.size()); }
  const char* rowText(int32_t i) override {
    if (i < 0 || i >= rowCount()) return nullptr;
    line_ = rows_[static_cast<size_t>(i)];
    if (marker) line_.insert(line_.begin(), static_cast<char>(3 + i));
    return line_.c_str();
  }
  bool editRow(int32_t row) override {
    edited.push_back(row);
    return editAnswer;
  }
  int32_t appendRecord() override {
    ++appends;
    return appendAnswer;
  }
  bool deleteRow(int32_t row) override {
    deleted.push_back(row);
    return deleteAnswer;
  }
  bool hasMarkerColumn() const override { return marker; }
  bool onRowNotice(ListSource* sender, int32_t row) override {
    notices.push_back({sender, row});
    return noticeAnswer;
  }
  bool appendAgain() override { return again; }
  bool printRow(int32_t row, RttiObject* options) override {
    printed.push_back(row);
    printOptions = options;
    return printAnswer;
  }

  void removeLastRow() {
    rows_.pop_back();
    setChanged();
  }

  bool marker = false;
  bool editAnswer = true;
  int32_t appendAnswer = -1;
  bool deleteAnswer = true;
  bool noticeAnswer = false;
  bool again = false;
  bool printAnswer = false;
  std::vector<int32_t> edited;
  int appends = 0;
  std::vector<int32_t> deleted;
  std::vector<std::pair<ListSource*, int32_t>> notices;
  std::vector<int32_t> printed;
  RttiObject* printOptions = nullptr;

 private:
  std::vector<std::string> rows_;
  std::string line_;
};

class NamedObject : public RttiObject {
 public:
  explicit NamedObject(std::string name) : name_(std::move(name)) {}
  bool isA(std::string_view name) const override { return name == name_ || RttiObject::isA(name); }

 private:
  std::string name_;
};

class RecordListWindowTest : public ListHolderTest {
 protected:
  RecordListWindowTest() {
    list_ = new FakeRecordList({"Alpha", "Bravo", "Charlie", "Delta"});
    window_ = new RecordListWindow(&holder_, 8, 30, 1, 2, list_, "Records");
    screen_.paint();  // first rows, row 0 highlighted
    holder_.notices.clear();
    list_->notices.clear();
  }

  // Offers m the way the screen's loop does: down the chain of focused
  // windows, each container getting its turn on the way back.
  bool dispatch(Msg& m) { return screen_.handleMessage(m); }
  bool pressKey(int16_t k) {
    KeyBMsg m(k, nullptr, true);
    return dispatch(m);
  }
  bool sendCommand(int16_t c, RttiObject* object = nullptr) {
    CommandMsg m(c, window_);
    m.setObject(object);
    return dispatch(m);
  }
  // The commands waiting in the screen's queue, taken out.
  std::vector<std::pair<int16_t, WIN0*>> postedCommands() {
    std::vector<std::pair<int16_t, WIN0*>> out;
    while (screen_.queue().count() > 0) {
      std::unique_ptr<Msg> m = screen_.nextMessage();
      if (m != nullptr && m->isA("CommandMsg")) {
        out.emplace_back(static_cast<CommandMsg&>(*m).command(), m->target());
      }
    }
    return out;
  }

  FakeRecordList* list_;
  RecordListWindow* window_;
};

TEST_F(RecordListWindowTest, BrowseCommandsCallTheRecordList) {
  window_->setSelection(2);
  holder_.notices.clear();

  EXPECT_TRUE(sendCommand(cmd::Update));
  EXPECT_EQ(list_->edited, std::vector<int32_t>{2});
  ASSERT_EQ(holder_.notices.size(), 1u);  // redrawn and reported
  EXPECT_EQ(holder_.notices[0].operation, listnotice::Moved);

  list_->editAnswer = false;
  holder_.notices.clear();
  EXPECT_TRUE(sendCommand(cmd::Update));
  EXPECT_TRUE(holder_.notices.empty());

  EXPECT_TRUE(sendCommand(cmd::Delete));
  EXPECT_EQ(list_->deleted, std::vector<int32_t>{2});
  // The selection stayed valid: no notice.
  EXPECT_TRUE(holder_.notices.empty());

  // A delete that shrank the list below the highlight moves it.
  window_->setSelection(3);
  list_->removeLastRow();
  holder_.notices.clear();
  EXPECT_TRUE(sendCommand(cmd::Delete));
  EXPECT_EQ(window_->selectedIndex(), 2);
  EXPECT_EQ(holder_.notices.size(), 1u);

  // Other commands are the list window's: 23 resets it.
  EXPECT_TRUE(sendCommand(cmd::ResetList));
  EXPECT_EQ(window_->selectedIndex(), -1);
}

TEST_F(RecordListWindowTest, UpdateOnAnEmptyListPassesNoRow) {
  auto* empty = new FakeRecordList({});
  auto* w = new RecordListWindow(&holder_, 8, 30, 1, 40, empty, nullptr);
  screen_.paint();
  CommandMsg m(cmd::Update, w);
  EXPECT_TRUE(w->handleCommand(m));
  EXPECT_EQ(empty->edited, std::vector<int32_t>{-1});
}

TEST_F(RecordListWindowTest, NewHighlightsTheNewRowAndRepeatsWhileAsked) {
  struct Case {
    const char* name;
    int32_t answer;
    bool again;
    int32_t selectedAfter;
    bool reposted;
  };
  const Case cases[] = {
      {"a new row is highlighted", 3, false, 3, false},
      {"the highlighted row again is still redrawn", 1, false, 1, false},
      {"a record outside the selection: the last row", 9, false, 3, false},
      {"appendAgain repeats New", 2, true, 2, true},
      {"no record: nothing moves, nothing repeats", -1, true, 1, false},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    window_->setSelection(1);
    holder_.notices.clear();
    list_->appendAnswer = t.answer;
    list_->again = t.again;
    EXPECT_TRUE(sendCommand(cmd::New));
    EXPECT_EQ(window_->selectedIndex(), t.selectedAfter);
    EXPECT_EQ(holder_.notices.size(), t.answer >= 0 ? 1u : 0u);
    const auto posted = postedCommands();
    if (t.reposted) {
      ASSERT_EQ(posted.size(), 1u);
      EXPECT_EQ(posted[0].first, cmd::New);
      EXPECT_EQ(posted[0].second, window_);  // the same target
    } else {
      EXPECT_TRUE(posted.empty());
    }
  }
}

TEST_F(RecordListWindowTest, PrintNeedsPrintOptions) {
  NamedObject options("PrintOpts");
  NamedObject other("PrintPage");
  window_->setSelection(1);

  EXPECT_TRUE(sendCommand(cmd::Print));
  EXPECT_TRUE(sendCommand(cmd::Print, &other));
  EXPECT_TRUE(list_->printed.empty());

  list_->printAnswer = false;
  CommandMsg withOptions(cmd::Print, window_);
  withOptions.setObject(&options);
  EXPECT_FALSE(window_->handleCommand(withOptions));  // the list's answer
  list_->printAnswer = true;
  EXPECT_TRUE(window_->handleCommand(withOptions));
  EXPECT_EQ(list_->printed, (std::vector<int32_t>{1, 1}));
  EXPECT_EQ(list_->printOptions, &options);
}

TEST_F(RecordListWindowTest, KeysPostTheBrowseCommands) {
  struct Case {
    int16_t key;
    int16_t command;
  };
  const Case cases[] = {
      {key::Insert, cmd::New}, {key::Delete, cmd::Delete}, {'E', cmd::Update}, {'e', cmd::Update}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.key);
    KeyBMsg m(t.key, &holder_, true);
    EXPECT_TRUE(window_->handleKey(m));
    const auto posted = postedCommands();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].first, t.command);
    EXPECT_EQ(posted[0].second, &holder_);  // the key's target
  }
  // Nothing was called directly: the commands do that.
  EXPECT_TRUE(list_->edited.empty());
  EXPECT_EQ(list_->appends, 0);

  // Other keys are the list window's own.
  EXPECT_TRUE(press(*window_, key::Down));
  EXPECT_EQ(window_->selectedIndex(), 1);
  EXPECT_FALSE(press(*window_, 'x'));
  EXPECT_TRUE(postedCommands().empty());
}

TEST_F(RecordListWindowTest, WithoutARecordListItIsAPlainListWindow) {
  auto* plain = new RecordListWindow(&holder_, 8, 30, 1, 40, nullptr, nullptr);
  EXPECT_EQ(plain->recordList(), nullptr);
  CommandMsg update(cmd::Update, plain);
  EXPECT_FALSE(plain->handleCommand(update));
  EXPECT_FALSE(press(*plain, key::Insert));
  EXPECT_TRUE(postedCommands().empty());

  // A source that is not a record list is refused; a record list is taken.
  ChoiceList* choices = new ChoiceList(nullptr);
  plain->setSource(choices, "Choices");
  EXPECT_EQ(plain->source(), nullptr);
  delete choices;
  auto* records = new FakeRecordList({"One"});
  plain->setSource(records, "Records");
  EXPECT_EQ(plain->recordList(), records);
  EXPECT_EQ(plain->source(), records);
}

TEST_F(RecordListWindowTest, EnterEditsTheRowOnceAndTheWindowAroundSeesTheNotice) {
  window_->setSelection(2);
  holder_.notices.clear();
  list_->notices.clear();
  EXPECT_TRUE(pressKey(key::Enter));
  EXPECT_EQ(list_->edited, std::vector<int32_t>{2});
  // The chosen notice and the moved notice of the redraw after the edit
  // (sent while the first was under way): each seen once by the window
  // around the list.
  ASSERT_EQ(holder_.notices.size(), 2u);
  EXPECT_EQ(holder_.notices[0].operation, listnotice::Moved);
  EXPECT_EQ(holder_.notices[1].operation, listnotice::Chosen);
  // The window's own moved notice reached its record list once.
  EXPECT_EQ(list_->notices.size(), 1u);

  // With the focus elsewhere in the holder the window still acts once.
  list_->edited.clear();
  holder_.notices.clear();
  new Window(&holder_, 3, 10, 15, 2);  // takes the focus
  window_->notifyChosen();
  EXPECT_EQ(list_->edited, std::vector<int32_t>{2});
  EXPECT_EQ(holder_.notices.size(), 2u);
}

TEST_F(RecordListWindowTest, MovedNoticesOfRecordListsReachTheList) {
  auto* other = new FakeRecordList({"One", "Two", "Three"});
  auto* otherWindow = new RecordListWindow(&holder_, 8, 30, 1, 40, other, "Other");
  screen_.paint();
  list_->notices.clear();
  other->notices.clear();

  otherWindow->setSelection(2);
  // Each record list hears of the move once.
  ASSERT_EQ(list_->notices.size(), 1u);
  EXPECT_EQ(list_->notices[0].first, other);
  EXPECT_EQ(list_->notices[0].second, 2);
  EXPECT_EQ(other->notices.size(), 1u);
  EXPECT_FALSE(window_->refreshDue());

  // A list that must be redrawn resets its window.
  list_->noticeAnswer = true;
  otherWindow->setSelection(1);
  EXPECT_TRUE(window_->refreshDue());
  EXPECT_EQ(window_->selectedIndex(), -1);

  // Another window's chosen row is not this window's to edit.
  otherWindow->notifyChosen();
  EXPECT_TRUE(list_->edited.empty());
  EXPECT_EQ(other->edited, std::vector<int32_t>{1});

  // Notices about other kinds of sources are ignored.
  list_->notices.clear();
  ChoiceList choices(nullptr);
  ListMsg moved(listnotice::Moved, nullptr, &choices, 0, &holder_);
  holder_.broadcast(moved);
  EXPECT_TRUE(list_->notices.empty());
}

TEST_F(RecordListWindowTest, MarkerColumnColoursEachRow) {
  list_->marker = true;
  list_->setChanged();
  window_->setSelection(1);
  screen_.paint();
  const int16_t row0 = window_->firstRow();
  const int16_t column = window_->firstColumn();
  for (int16_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const uint8_t marker = static_cast<uint8_t>(3 + i);
    const uint8_t expected = i == 1 ? static_cast<uint8_t>(marker ^ 0x08) : marker;
    EXPECT_EQ(cellAttribute(window_->cellAt(static_cast<int16_t>(row0 + i), column)), expected);
  }
  // The marker byte is not shown.
  EXPECT_EQ(shownRows(*window_)[0], "Alpha");
  // The next row is drawn in the list's own colour again.
  EXPECT_EQ(cellAttribute(window_->cellAt(static_cast<int16_t>(row0 + 4), column)),
            attr::LightGrey);

  list_->marker = false;
  list_->setChanged();
  screen_.paint();
  EXPECT_EQ(cellAttribute(window_->cellAt(row0, column)), attr::LightGrey);
  EXPECT_EQ(cellAttribute(window_->cellAt(static_cast<int16_t>(row0 + 1), column)),
            attr::LightBlue);
  EXPECT_EQ(shownRows(*window_)[1], "Bravo");
}

}  // namespace
}  // namespace quillon
