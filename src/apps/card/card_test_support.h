#pragma once
// Test support for the card managers: the card table created as the
// program creates it (alias CARD2, every field and tag of Card2), cards
// appended through Card2 as the dialogs write them, a profile with the
// manager's section, and files in a temporary directory. Dialogs run on
// the headless display with the photographing keyboard.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/card2/card2.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "print/print_opts.h"
#include "print/print_service.h"
#include "tables/browse_environment.h"
#include "tables/db_object_array.h"
#include "tui/screen.h"
#include "xbase/table.h"
#include "xbase/table_definition.h"
// Last: it ends with tui/test_dialogs.h, which goes after the engine headers.
#include "apps/manager_test_support.h"

namespace quillon::testing {

struct CardSpec {
  std::string company;
  std::string file = "";  // CRDFILE
  std::string contact = "";
  std::string city = "";
  std::string zip = "";    // digits
  std::string phone = "";  // digits
  std::string street = "";
  std::string state = "";
};

class CardTest : public ManagerTest {
 protected:
  CardTest() : ManagerTest("CARD2", "quillon_card") { setTodayOverride("20240513"); }
  ~CardTest() override {
    setTodayOverride("");
    setErrorHook(previousHook_);
  }

  // The card table at CARD2.DBF, alias CARD2, with Card2's fields and tags.
  Table* createCards(const std::vector<CardSpec>& cards = {}) {
    Field4info fields(env_);
    Card2::DefineFields(fields);
    Tag4info tags(env_);
    Card2::DefineTags(tags, "CARD2");
    Table* t = env_.create(pathOf("CARD2.DBF"), fields, &tags);
    EXPECT_NE(t, nullptr);
    if (t == nullptr) return nullptr;
    t->setAlias("CARD2");
    for (const CardSpec& c : cards) EXPECT_GT(addCard(t, c), 0) << c.company;
    return t;
  }

  // Appends through a record object: key, stamps and field forms as the
  // program writes them. The record number, or a negative engine code.
  static int32_t addCard(Table* t, const CardSpec& c) {
    Card2 card;
    if (int rc = card.SetAppend(t)) return -rc - 1000;
    card.company.SetString(c.company.c_str());
    card.cardFile.SetString(c.file.c_str());
    card.contact.SetString(c.contact.c_str());
    card.city.SetString(c.city.c_str());
    card.zipCode.SetString(c.zip.c_str());
    card.phone1.SetString(c.phone.c_str());
    card.street.SetString(c.street.c_str());
    card.state.SetString(c.state.c_str());
    if (int rc = card.Save()) return -rc - 2000;
    return card.RecordNumber();
  }

  static std::string column(Table* t, int32_t record, const char* field) {
    if (t->go(record) != kEngineOk) return "<no record>";
    std::string s(t->field(field)->text());
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }
  // The COMPANY of each row of list, in row order; none without a list.
  static std::vector<std::string> companies(const DbObjectArray* list) {
    std::vector<std::string> out;
    for (int32_t i = 0; list != nullptr && i < list->rowCount(); ++i) {
      out.push_back(column(list->table(), list->recordNumberAt(i), "COMPANY"));
    }
    return out;
  }

  // The environment over the profile, printing with the run's options.
  BrowseEnvironment browseEnvironment() {
    if (profile_ == nullptr) writeProfile("");
    return {env_, *profile_, profilePath_, &printing_};
  }

  // Whether text went to the display in one write (a note that shows
  // while work runs, between two key reads).
  bool written(const std::string& text) const {
    for (const HeadlessDisplay::Write& w : display_.writes()) {
      if (w.text.find(text) != std::string::npos) return true;
    }
    return false;
  }
  // Keys for the dialogs.
  void type(const std::string& text) { keys_.type(text); }
  void press(int16_t k) { keys_.push(k); }

  ErrorHook previousHook_ = setErrorHook(nullptr);
  PrintOpts printOptions_;
  PrintService printing_{printOptions_};
  Screen screen_;
};

}  // namespace quillon::testing
