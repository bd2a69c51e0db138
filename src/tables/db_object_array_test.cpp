/*
 * Runs a record list against a small contacts table, with scripted keys standing in for the user.
 * Most tests start from people(): five records, number 4 deleted, listed by city as 2, 3, 5, 1, so
 * a row number has to be translated through that order. Update, New and Delete run their dialogs
 * to the end before they return, so keys are queued before the call and the screen snapshots are
 * examined after it. Switches on the work object and the list make single steps fail, and counters
 * show which steps were reached.
 */
#include "tables/db_object_array.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tables/browse_test_support.h"
#include "xbase/index.h"

namespace quillon::testing {
namespace {

class DbObjectArrayTest : public BrowseTest {
 protected:
  // Turns the list into record numbers by row, so that one comparison checks both the selection
  // and its order.
  static std::vector<int32_t> records(const DbObjectArray& list) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < list.rowCount(); ++i) out.push_back(list.recordNumberAt(i));
    return out;
  }

  // Lives in the fixture because a list only points to its work object: each list is local to a
  // test body and is gone before this member.
  Contact work_;
};

// By city the rows are Abel/Berlin (2), Bert/Madrid (3), Emil (5) and Cara/Zurich (1). Record 4 is
// marked deleted: it has no row, yet the status text counts it, hence 4 of 5.
TEST_F(DbObjectArrayTest, ANewListIsBuiltInTheOrderOfTheTablesLastTag) {
  Table* t = people();
  ContactArray list(&screen_, &work_, t);
  ASSERT_NE(list.sortTag(), nullptr);
  EXPECT_EQ(list.sortTag()->name(), "CONTA2");  // on CITY
  // Deleted records are left out.
  EXPECT_EQ(records(list), (std::vector<int32_t>{2, 3, 5, 1}));
  EXPECT_TRUE(list.takeChanged());
  EXPECT_STREQ(list.statusText(), "4 of 5 records selected");
}

// With no tag to pick, the constructor leaves the sort tag null and the walk follows record
// numbers; only the deleted record 4 is missing.
TEST_F(DbObjectArrayTest, ATableWithoutTagsIsListedInRecordOrder) {
  Table* t = people(false);
  ContactArray list(&screen_, &work_, t);
  EXPECT_EQ(list.sortTag(), nullptr);
  EXPECT_EQ(records(list), (std::vector<int32_t>{1, 2, 3, 5}));
}

// Both commands stop in goToRow, where row 0 has no record number. No dialog or message box opens,
// so no key needs queuing.
TEST_F(DbObjectArrayTest, AnEmptyTableHasNoRows) {
  Table* t = createContacts({});
  ContactArray list(&screen_, &work_, t);
  EXPECT_EQ(list.rowCount(), 0);
  EXPECT_STREQ(list.statusText(), "0 of 0 records selected");
  EXPECT_STREQ(list.rowText(0), "");
  EXPECT_FALSE(list.editRow(0));
  EXPECT_FALSE(list.deleteRow(0));
  EXPECT_EQ(list.editDialogs, 0);
}

// Text calls answer null here, unlike the empty string that an empty table gives for a row. The
// append returns before it asks for a record object, so no message waits for a key.
TEST_F(DbObjectArrayTest, WithoutATableTheListIsInert) {
  ContactArray list(&screen_, &work_, nullptr);
  EXPECT_EQ(list.reselect(), -1);
  EXPECT_EQ(list.rowText(0), nullptr);
  EXPECT_EQ(list.statusText(), nullptr);
  EXPECT_EQ(list.setQuery("NAME='A'", true), -1);
  EXPECT_EQ(list.goToRow(0), -1);
  EXPECT_EQ(list.appendRecord(), -1);
}

// Each query replaces the one before it without a clear in between. Matches keep the city order,
// not the order of the field queried: NAME>'B' lists Bert, Emil, Cara.
TEST_F(DbObjectArrayTest, QueriesSelectAndClearingBringsEveryRecordBack) {
  Table* t = people();
  ContactArray list(&screen_, &work_, t);
  struct Case {
    const char* query;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"CITY='Berlin'", {"Abel"}},  // Dora is deleted
      {"NAME>'B'", {"Bert", "Emil", "Cara"}},
      {"CITY='Nowhere'", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    EXPECT_EQ(list.setQuery(c.query, true), 0);
    EXPECT_TRUE(list.queryActive());
    EXPECT_STREQ(list.queryText(), c.query);
    EXPECT_EQ(names(list), c.names);
    // The total still counts every record, deleted ones too.
    EXPECT_EQ(std::string(list.statusText()),
              std::to_string(c.names.size()) + " of 5 records selected");
  }
  list.clearQuery(true);
  EXPECT_FALSE(list.queryActive());
  EXPECT_EQ(names(list), (std::vector<std::string>{"Abel", "Bert", "Emil", "Cara"}));

  // Clearing again does nothing, not even a rebuild.
  const int resets = list.resets;
  // The resets counter rises once per rebuild, so an equal count proves that the table was not
  // walked again.
  list.clearQuery(true);
  EXPECT_EQ(list.resets, resets);
}

TEST_F(DbObjectArrayTest, RefusedQueriesLeaveNoQuery) {
  Table* t = people();
  ContactArray list(&screen_, &work_, t);
  int hookCalls = 0;
  // Counts the reports and clears the code, so a refusal shows up as one call here and as the
  // result of setQuery.
  setErrorHook([&](CODE4* env, int, const char*, const char*, const char*) {
    ++hookCalls;
    env->setErrorCode(0);  // as the program's hook does
  });
  struct Case {
    const char* query;
    bool logicalError;
  };
  // NAME parses but yields text rather than a logical value, so it alone must give kErrExprResult.
  // The empty text is refused as a query, whereas null is accepted as no query.
  const Case cases[] = {{"CITY=", false}, {"NOSUCH='x'", false}, {"NAME", true}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    // A valid query goes in first, so that each refusal has one to drop. The count is zeroed after
    // it and then covers the refused text alone.
    ASSERT_EQ(list.setQuery("CITY='Paris'", true), 0);
    hookCalls = 0;
    const int rc = list.setQuery(c.query, true);
    EXPECT_NE(rc, 0);
    if (c.logicalError) {
      EXPECT_EQ(rc, kErrExprResult);
    }
    EXPECT_FALSE(list.queryActive());
    // The rebuild ran: every undeleted record is back.
    EXPECT_EQ(list.rowCount(), 4);
    // Reported once, not once per record.
    EXPECT_EQ(hookCalls, 1);
    EXPECT_EQ(t->environment().errorCode(), 0);
  }
  // A null text only drops the query.
  EXPECT_EQ(list.setQuery(nullptr, false), 0);
  EXPECT_FALSE(list.queryActive());
}

// Record numbers are compared row by row, so another tag matters only when it yields another
// sequence. Here names, cities and record numbers all give 1, 2, 3.
TEST_F(DbObjectArrayTest, TheChangedFlagIsSetOnlyWhenTheSelectionChanged) {
  // Names and cities in the same order: both tags list the same rows.
  Table* t = createContacts({{"Abel", "Athens"}, {"Bert", "Bonn"}, {"Cara", "Cairo"}});
  ContactArray list(&screen_, &work_, t);
  EXPECT_TRUE(list.takeChanged());
  list.reselect();
  // Taking the flag also clears it: the constructor's change was consumed above, and an identical
  // rebuild does not raise it again.
  EXPECT_FALSE(list.takeChanged());
  list.setSortTag(t->tag("CONTA1"), true);
  EXPECT_FALSE(list.takeChanged()) << "the same rows in another tag";
  list.setSortTag(nullptr, true);
  EXPECT_FALSE(list.takeChanged()) << "the same rows in record order";

  // Aaron becomes record 4 and sorts before Abel by name, so the rows turn from 1, 2, 3 into 4, 1,
  // 2, 3.
  addContact(t, {"Aaron", "Zagreb"});
  list.setSortTag(t->tag("CONTA1"), true);
  EXPECT_TRUE(list.takeChanged());
  EXPECT_EQ(list.recordNumberAt(0), 4);

  // A shrinking list is a change too.
  ASSERT_EQ(t->go(4), 0);
  t->deleteRecord();
  // Marking the record does not touch the list; the rebuild drops it, leaving 1, 2, 3.
  list.reselect();
  EXPECT_TRUE(list.takeChanged());
  EXPECT_EQ(list.rowCount(), 3);
  list.reselect();
  EXPECT_FALSE(list.takeChanged());
}

TEST_F(DbObjectArrayTest, TotalsAreResetOnceAndAccumulatedPerSelectedRecord) {
  Table* t = people();
  ContactArray list(&screen_, &work_, t);
  // The constructor has already built the list once, so both counters restart here to measure the
  // query's rebuild alone.
  list.resets = list.accumulated = 0;
  list.setQuery("CITY<'P'", true);  // Berlin and Madrid; Dora is deleted
  EXPECT_EQ(list.resets, 1);
  EXPECT_EQ(list.accumulated, 2);
}

// Checks the row layout by its arithmetic: NAME takes 10 columns, CITY 12, NOTES and MORE 120
// each, with two blanks between fields. The two long fields and their gaps use 244 of 255
// characters, leaving 11 for a third field, or 10 behind a marker byte.
TEST_F(DbObjectArrayTest, RowTextsPadEachFieldToItsWidthAndStopAt255) {
  Table* t = people();
  ContactArray list(&screen_, &work_, t);
  list.setSortTag(nullptr, true);  // record order: Cara first
  Contact& r = list.reader;
  // Assigning to a field changes the record the table is on, so record 1 is made current first.
  // Record order puts that record on row 0, the row read below.
  ASSERT_EQ(t->go(1), 0);
  t->field(4)->assign(std::string(120, 'n'));
  t->field(5)->assign(std::string(120, 'm'));
  t->flush();

  const std::string cara = "Cara      ";
  const std::string zurich = "Zurich      ";
  struct Case {
    const char* name;
    std::vector<DataField*> fields;
    bool marker;
    std::string expected;
  };
  const Case cases[] = {
      {"two fields, two blanks apart, the last padded too", {&r.name, &r.city}, false,
       cara + "  " + zurich},
      {"a template field at the template's width", {&r.born, &r.name}, false,
       "1970/01/02  " + cara},
      // City has room for 11 of its 12 characters; what it wrote ends the row.
      {"the field that no longer fits ends the row", {&r.notes, &r.more, &r.city}, false,
       std::string(120, 'n') + "  " + std::string(120, 'm') + "  " + "Zurich"},
      {"a marker byte leaves 255 for the columns", {&r.notes, &r.more, &r.more}, true,
       "\x07" + std::string(120, 'n') + "  " + std::string(120, 'm') + "  " +
           std::string(10, 'm')},
      {"a marker byte before the columns", {&r.city}, true, "\x07" + zurich},
      {"a template that no longer fits writes nothing",
       {&r.notes, &r.more, &r.name, &r.born}, false,
       // Two places left after NAME: no gap, and no room for the date.
       std::string(120, 'n') + "  " + std::string(120, 'm') + "  " + "Cara      "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list.clearDisplayFields();
    for (DataField* f : c.fields) list.addDisplayField(f);
    list.marker = c.marker;
    // Copied into a string because the returned text lasts only until the next rowText on this
    // list.
    const std::string row = list.rowText(0);
    EXPECT_EQ(row, c.expected);
    EXPECT_LE(row.size(), 255u);
  }
}

TEST_F(DbObjectArrayTest, RowsOutsideTheListAreEmptyAndDefaultFieldsComeOnce) {
  Table* t = people();
  ContactArray list(&screen_, &work_, t);
  EXPECT_TRUE(list.displayFields().empty());
  EXPECT_STREQ(list.rowText(-1), "");
  EXPECT_STREQ(list.rowText(list.rowCount()), "");
  // The default fields are filled in by the requests above although both rows lie outside the
  // list; the valid row below finds them present and does not ask again.
  EXPECT_EQ(list.defaults, 1);
  EXPECT_EQ(std::string(list.rowText(0)), "Abel        Berlin      ");
  EXPECT_EQ(list.defaults, 1);
  // Only the row asked for is read.
  list.reads = 0;
  list.rowText(3);
  EXPECT_EQ(list.reads, 1);
}

TEST_F(DbObjectArrayTest, GoToRowLoadsTheWorkObject) {
  Table* t = people();
  ContactArray list(&screen_, &work_, t);
  // Row 1 of 2, 3, 5, 1 is record 3: the work object and currentRecord report record numbers, not
  // rows.
  EXPECT_EQ(list.goToRow(1), 0);  // Bert/Madrid, record 3
  EXPECT_EQ(work_.RecordNumber(), 3);
  EXPECT_EQ(list.currentRecord(), 3);
  // Ten characters of NAME and the terminator.
  char name[11];
  work_.name.GetString(name, sizeof name);
  EXPECT_STREQ(name, "Bert");
  for (int32_t row : {-1, 4, 100}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(list.goToRow(row), -1);
  }
  // A row whose record the table no longer has (packed away since).
  ASSERT_EQ(t->go(2), 0);
  t->deleteRecord();
  ASSERT_EQ(t->pack(), 0);
  // The pack removed records 2 and 4, leaving three, but the list was not rebuilt and row 2 still
  // holds 5. The number is refused before the engine is asked to go there.
  EXPECT_EQ(list.goToRow(2), -1);  // record 5 of 3

  // The sender of a row notice loads its row; the answer is always false.
  list.reselect();
  // The list is both sender and receiver here. It was rebuilt first because the pack had
  // renumbered the records its rows held.
  EXPECT_FALSE(list.onRowNotice(&list, 0));
  EXPECT_EQ(work_.RecordNumber(), list.recordNumberAt(0));
}

TEST_F(DbObjectArrayTest, EngineErrorCodesNeverLeakOut) {
  Table* t = people();
  ContactArray list(&screen_, &work_, t);
  struct Case {
    const char* name;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"reselect", [&] { list.reselect(); }},
      {"rowText", [&] { list.rowText(0); }},
      {"rowText out of range", [&] { list.rowText(9); }},
      {"goToRow", [&] { list.goToRow(0); }},
      {"goToRow out of range", [&] { list.goToRow(9); }},
      {"setQuery", [&] { list.setQuery("CITY=", false); }},
      {"deleteRow refused", [&] { list.deleteRow(9); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A code left over from earlier work is planted before each call, so operations that return
    // early must clear it too.
    t->environment().setErrorCode(-999);
    c.run();
    EXPECT_EQ(t->environment().errorCode(), 0);
  }
}

// ---- the record commands

TEST_F(DbObjectArrayTest, EditSavedRebuildsAndCancelledRereads) {
  Table* t = people();
  ContactArray list(&screen_, &work_, t);  // Abel, Bert, Emil, Cara by city

  // Abel/Berlin becomes Abel/Venice and moves to the end of the city order.
  press(key::Enter);  // to CITY
  type("Venice");
  press(key::alt('u'));
  EXPECT_TRUE(list.editRow(0));
  EXPECT_EQ(list.editDialogs, 1);
  EXPECT_EQ(column(t, 2, 2), "Venice");
  // Venice falls between Emil's city and Zurich, so the rows are now records 3, 5, 2, 1 and row 0
  // is Bert.
  EXPECT_EQ(names(list), (std::vector<std::string>{"Bert", "Emil", "Abel", "Cara"}));
  EXPECT_FALSE(work_.IsLocked());

  // A refused value is stored in the record; Cancel then drops it.
  press(key::Enter);
  press(key::Home);
  type("NOWHERE");
  press(key::alt('u'));
  press(key::Enter);  // the validation message
  press(key::Esc);    // cancel the dialog
  // Update finds the city refused, shows the message and returns to the dialog; Esc then ends it
  // with a result other than Ok, and editRow re-reads the record. Without that, NOWHERE would stay
  // in the work object as a pending change.
  EXPECT_FALSE(list.editRow(0));  // Bert/Madrid
  EXPECT_TRUE(everShown("No such city"));
  char city[13];
  work_.city.GetString(city, sizeof city);
  EXPECT_STREQ(city, "Madrid");
  EXPECT_FALSE(work_.IsChanged());
  EXPECT_FALSE(work_.IsLocked());
  EXPECT_EQ(column(t, 3, 2), "Madrid");
}

// The dialog counter shows how far editRow came: a refused lock stops it before a dialog is
// requested, while a missing dialog is noticed after locking, so the lock must be released again.
TEST_F(DbObjectArrayTest, EditFailuresShowTheirMessages) {
  Table* t = people();
  ContactArray list(&screen_, &work_, t);
  struct Case {
    const char* name;
    bool refuseLock;
    bool failDialog;
    const char* message;
    int dialogsAsked;
  };
  const Case cases[] = {
      {"lock refused", true, false, "Could not acquire lock", 0},
      {"no dialog", false, true, "Dialog creation error", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, or the last snapshot could still be the previous case's message.
    snapshots_.snapshots.clear();
    list.editDialogs = 0;
    work_.refuseLock = c.refuseLock;
    list.failEditDialog = c.failDialog;
    press(key::Enter);  // Ok in the message box
    EXPECT_FALSE(list.editRow(1));
    EXPECT_EQ(list.editDialogs, c.dialogsAsked);
    ASSERT_FALSE(snapshots_.snapshots.empty());
    EXPECT_TRUE(snapshots_.snapshots.back().contains(c.message));
    EXPECT_TRUE(snapshots_.snapshots.back().contains("Update Record"));
    EXPECT_FALSE(work_.IsLocked());
  }
  work_.refuseLock = false;
  list.failEditDialog = false;
  // Rows outside the list fail without a message, so no key is queued for them.
  EXPECT_FALSE(list.editRow(-1));
  EXPECT_FALSE(list.editRow(4));
}

TEST_F(DbObjectArrayTest, AppendAnswersTheNewRowOrOneBeyondTheList) {
  Table* t = people();
  ContactArray list(&screen_, &work_, t);
  struct Case {
    const char* name;
    const char* query;
    std::string city;
    int32_t expectedRow;  // -2: rowCount()
  };
  const Case cases[] = {
      {"in the selection", nullptr, "Lisbon", 1},  // Berlin, Lisbon, Madrid, ...
      {"left out by the query", "CITY='Paris'", "Quito", -2},
  };
  // A new record goes to the end of the table, so the raised count is also its number: Lisbon
  // becomes 6 and Quito 7.
  int32_t records = t->recordCount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.query != nullptr) list.setQuery(c.query, true);
    list.newCity = c.city;
    press(key::alt('a'));
    const int32_t row = list.appendRecord();
    // Quito is saved although the Paris query hides it, so the answer is one past the last row
    // instead of -1, which means nothing was appended.
    EXPECT_EQ(row, c.expectedRow == -2 ? list.rowCount() : c.expectedRow);
    EXPECT_EQ(t->recordCount(), ++records);
    EXPECT_EQ(column(t, records, 2), c.city);
    if (c.expectedRow >= 0) {
      EXPECT_EQ(list.recordNumberAt(row), records);
    }
  }

  // Cancelled: nothing appended.
  press(key::Esc);
  EXPECT_EQ(list.appendRecord(), -1);
  EXPECT_EQ(t->recordCount(), records);
}

// The cases follow the order of the steps in appendRecord. Each fails before the dialog runs, so
// the single Enter answers the message box and the table keeps its five records.
TEST_F(DbObjectArrayTest, AppendFailuresShowTheirMessages) {
  Table* t = people();
  ContactArray list(&screen_, &work_, t);
  struct Case {
    const char* name;
    bool failTemp;
    bool failDialog;
    bool refuseAppend;
    const char* message;
  };
  const Case cases[] = {
      {"no record object", true, false, false, "GetTempObject() error"},
      {"no dialog", false, true, false, "Dialog creation error"},
      {"not prepared", false, false, true, "SetAppend() error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    snapshots_.snapshots.clear();
    list.failTempObject = c.failTemp;
    list.failNewDialog = c.failDialog;
    list.refuseAppend = c.refuseAppend;
    press(key::Enter);
    EXPECT_EQ(list.appendRecord(), -1);
    ASSERT_FALSE(snapshots_.snapshots.empty());
    EXPECT_TRUE(snapshots_.snapshots.back().contains(c.message));
    EXPECT_TRUE(snapshots_.snapshots.back().contains("Append Record"));
  }
  EXPECT_EQ(t->recordCount(), 5);
}

TEST_F(DbObjectArrayTest, DeleteAsksRecallDoesNot) {
  Table* t = people();
  ContactArray list(&screen_, &work_, t);  // Abel, Bert, Emil, Cara

  press(key::alt('n'));  // No
  EXPECT_FALSE(list.deleteRow(1));
  EXPECT_TRUE(everShown("Delete selected record?"));
  EXPECT_EQ(list.rowCount(), 4);

  press(key::alt('y'));
  EXPECT_TRUE(list.deleteRow(1));  // Bert, record 3
  // The rebuild inside deleteRow moved the table, so it is put back on record 3 before the mark is
  // read.
  ASSERT_EQ(t->go(3), 0);
  EXPECT_TRUE(t->deleted());
  EXPECT_EQ(names(list), (std::vector<std::string>{"Abel", "Emil", "Cara"}));

  // A record deleted since the list was built is recalled without a word.
  ASSERT_EQ(t->go(5), 0);  // Emil, row 1
  t->deleteRecord();
  t->flush();
  snapshots_.snapshots.clear();
  // Bert has left the list, so row 1 is Emil. The mark was set behind the list's back; deleteRow
  // sees it on loading and clears it unasked, while Bert stays deleted.
  EXPECT_TRUE(list.deleteRow(1));
  EXPECT_TRUE(snapshots_.snapshots.empty()) << "no question was asked";
  ASSERT_EQ(t->go(5), 0);
  EXPECT_FALSE(t->deleted());
  EXPECT_EQ(list.rowCount(), 3);
}

TEST_F(DbObjectArrayTest, AFailedDeleteWriteChangesNothing) {
  Table* t = people();
  ContactArray list(&screen_, &work_, t);
  work_.failSaves = 1;
  press(key::alt('y'));
  EXPECT_FALSE(list.deleteRow(0));
  EXPECT_FALSE(work_.IsDeleted());
  EXPECT_FALSE(work_.IsChanged());
  // The next load does not try the failed write again.
  const int saves = work_.saves;
  EXPECT_EQ(list.goToRow(1), 0);
  EXPECT_EQ(work_.saves, saves);
  EXPECT_EQ(list.rowCount(), 4);
}

}  // namespace
}  // namespace quillon::testing
