/*
 * Runs the card manager window, in which choosing records means choosing a card file. A name comes
 * from the quick list dialog, an input box or the saved "FILE" setting, is normalised by
 * CardFileName and goes to Card2Array::selectFile, which may refuse it. After a change made by the
 * user, the title and the setting are updated to match the list. The list reads its rows into
 * record_, a member of the window, so the list must be destroyed first.
 */
#include "apps/card2/card2_table_mgr.h"

#include <cstring>
#include <new>
#include <string>

#include "apps/card2/card2_array.h"
#include "apps/card2/card_file_query.h"
#include "data/upper_text_data_field.h"
#include "print/label_printing.h"
#include "tables/pick_or_enter_dialog.h"
#include "tui/cell.h"
#include "tui/input_box.h"
#include "tui/message_box.h"

namespace quillon {

namespace {

constexpr const char* kTitle = "MultiFile Card Mgr";
constexpr const char* kFileKey = "FILE";
constexpr const char* kSelectTitle = "Select File";
constexpr int16_t kPickRows = 12;
constexpr int16_t kPickColumns = 18;

}  // namespace

Card2TableMgr::Card2TableMgr(const BrowseEnvironment& env, WinContainer* parent,
                             const char* name)
    : TableListMgr(env, parent, name) {
  setTitle(kTitle);
  const char* quick = readSetting("QUICKLST");
  if (quick != nullptr && *quick != '\0') {
    // If there is no memory for the list, quickList_ stays null and askFileName falls back to the
    // plain input box.
    quickList_.reset(new (std::nothrow) NameList(kQuickListCapacity));
    if (quickList_ != nullptr) quickList_->load(quick);
  }
}

Card2TableMgr::~Card2TableMgr() {
  // The list window's record list refers to record_: it goes first. The
  // quick list saves the names added to it as it goes.
  deleteChildren();
}

bool Card2TableMgr::isA(std::string_view name) const {
  return name == "Card2TableMgr" || TableListMgr::isA(name);
}

int16_t Card2TableMgr::open(const char* title) {
  const int16_t result = TableListMgr::open(title);
  // Done after the base has opened the window, when the list and its card file are settled. If no
  // list came about, the title stays without a file name.
  updateTitle();
  return result;
}

bool Card2TableMgr::applyQuery(const char*) {
  Card2Array* list = cards();
  if (list == nullptr) return false;
  std::string name;
  // Giving up the choice still counts as handled; false is returned only when there is no list.
  if (!askFileName(&name)) return true;
  const std::string wanted = CardFileName(name);
  // The comparison uses the normalised name, so typing "personal" while PERSONAL is shown neither
  // rebuilds the list nor writes the setting.
  if (wanted.empty() || wanted == list->cardFile()) return true;
  // selectFile has already told the user about a refused name. Leaving here keeps that name out of
  // the title and the profile.
  if (!list->selectFile(wanted)) return true;
  updateTitle();
  writeSetting(kFileKey, list->cardFile().c_str());
  return true;
}

bool Card2TableMgr::askFileName(std::string* name) {
  if (quickList_ != nullptr) {
    // The dialog edits this temporary field, so record_ and the card it holds are not touched by
    // the choice.
    UpperTextDataField scratch(0, 1, Card2::kCardFileWidth);
    PickOrEnterDialog dialog(parent(), kPickRows, kPickColumns, kSelectTitle, quickList_.get(),
                             &scratch);
    if (dialog.run() != cmd::Ok) return false;
    name->assign(scratch.Bytes() ? scratch.Bytes() : "", static_cast<size_t>(scratch.Length()));
    return true;
  }
  // Eight characters and a terminator, 9 in all, with the size passed on to inputBox.
  char answer[Card2::kCardFileWidth + 1] = {};
  if (inputBox(parent(), kSelectTitle, answer, sizeof answer, /*blankFill=*/true) != cmd::Ok) {
    return false;
  }
  *name = answer;
  return true;
}

void Card2TableMgr::loadQuery(DbObjectArray& list) {
  if (!list.isA("Card2Array")) return;
  auto& cardList = static_cast<Card2Array&>(list);
  const char* saved = readSetting(kFileKey);
  const std::string wanted = saved != nullptr ? CardFileName(saved) : std::string();
  // A name no query can hold (it has been reported) is as good as none.
  if (wanted.empty() || !cardList.selectFile(wanted, /*reselectNow=*/false)) {
    cardList.selectFile(kNotFiled, /*reselectNow=*/false);
  }
}

bool Card2TableMgr::printList() {
  switch (messageBox(parent(), "Do you wish to print labels?", "Card2 Print List",
                     buttons::Yes | buttons::No)) {
    case cmd::Yes:
      if (Card2Array* list = cards()) printLabels(*list, record_, environment());
      return true;
    case cmd::No:
      return TableListMgr::printList();
    // Leaving the question without a Yes or No prints nothing.
    default:
      return true;
  }
}

DbObjectArray* Card2TableMgr::createList() {
  return new (std::nothrow) Card2Array(this, &record_, table(), environment());
}

Card2Array* Card2TableMgr::cards() const {
  DbObjectArray* list = recordList();
  // Checks the class name before the cast, so callers get null both for a missing list and for one
  // of another kind.
  return list != nullptr && list->isA("Card2Array") ? static_cast<Card2Array*>(list) : nullptr;
}

void Card2TableMgr::updateTitle() {
  Card2Array* list = cards();
  if (list == nullptr) {
    setTitle(kTitle);
  } else {
    // For the card file PERSONAL this gives "MultiFile Card Mgr (PERSONAL)".
    const std::string text = std::string(kTitle) + " (" + list->cardFile() + ")";
    setTitle(text.c_str());
  }
  // Follows setTitle in both branches, so the frame is redrawn with the title already changed.
  drawFrame(box::DoubleH, box::DoubleV);
  markDirty();
}

}  // namespace quillon
