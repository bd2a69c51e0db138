// The record journal: its entries, its name, and what a table does with it
// when it writes a record in place, closes, crashes and opens again.
#include "xbase/record_journal.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <map>

#include "xbase/table_test_support.h"

namespace quillon {
namespace {

using testing::addPerson;
using testing::HookRecorder;
using testing::makePeople;

using Files = std::map<std::string, std::string>;

// Every file as it stands: what a process killed now would leave.
Files filesOf(MemoryStorage& storage) {
  Files files;
  for (const auto& [name, node] : storage.nodes()) files[name] = node->bytes;
  return files;
}

// The files after a crash, in a storage of their own.
void crashInto(const Files& files, MemoryStorage* after) {
  for (const auto& [name, bytes] : files) after->write(name, bytes);
}

uint64_t recordOffset(const std::string& dbf, int32_t record) {
  DbfHeader h;
  EXPECT_EQ(parseDbfHeader(dbf, &h), nullptr);
  return h.headerLength + static_cast<uint64_t>(record - 1) * h.recordLength;
}

std::string recordBytes(const std::string& dbf, int32_t record) {
  DbfHeader h;
  EXPECT_EQ(parseDbfHeader(dbf, &h), nullptr);
  return dbf.substr(recordOffset(dbf, record), h.recordLength);
}

// The NAME field (the first, 10 characters) of a stored record.
std::string nameOf(const std::string& record) { return record.substr(1, 10); }

std::string nameIn(Table* t, int32_t record) {
  if (t->go(record) != kEngineOk) return "(no record)";
  return std::string(t->field("NAME")->text());
}

TEST(RecordJournalEntry, OnlyWholeIntactEntriesDecode) {
  const std::string image = "record bytes";
  const std::string entry = encodeJournalEntry(0x1234567890ull, image);
  ASSERT_EQ(entry.size(), kJournalHeaderBytes + image.size() + kJournalTrailerBytes);
  uint64_t offset = 0;
  std::string got;
  ASSERT_TRUE(decodeJournalEntry(entry, &offset, &got));
  EXPECT_EQ(offset, 0x1234567890ull);
  EXPECT_EQ(got, image);
  // Bytes after the entry (a longer entry of an earlier table) do not matter.
  EXPECT_TRUE(decodeJournalEntry(entry + "tail", &offset, &got));

  for (size_t cut = 0; cut < entry.size(); ++cut) {
    EXPECT_FALSE(decodeJournalEntry(entry.substr(0, cut), &offset, &got)) << "cut to " << cut;
  }
  struct Damage {
    const char* what;
    size_t at;
  };
  for (const Damage& d : {Damage{"magic", 0}, Damage{"length", 4}, Damage{"offset", 9},
                          Damage{"image", kJournalHeaderBytes + 3},
                          Damage{"checksum", entry.size() - 1}}) {
    std::string bad = entry;
    bad[d.at] = static_cast<char>(bad[d.at] ^ 0x20);
    EXPECT_FALSE(decodeJournalEntry(bad, &offset, &got)) << d.what;
  }
  // A length beyond the bytes there are, with the checksum of that header.
  std::string longer = encodeJournalEntry(8, std::string(100, 'x'));
  EXPECT_FALSE(decodeJournalEntry(longer.substr(0, 60), &offset, &got));
}

TEST(RecordJournalName, TakesTheCaseOfTheTableExtension) {
  struct Case {
    const char* table;
    const char* journal;
  } cases[] = {
      {"CARDS.DBF", "CARDS.JNL"},
      {"data/cards.dbf", "data/cards.jnl"},
      {"C:\\BOOKS\\Chckbk.Dbf", "C:\\BOOKS\\Chckbk.JNL"},
      {"odd.name.dbf", "odd.name.jnl"},
      // A table whose own extension is the journal's.
      {"LOG.JNL", "LOG.JNL.JNL"},
      {"log.jnl", "log.jnl.jnl"},
  };
  for (const Case& c : cases) EXPECT_EQ(journalPathFor(c.table), c.journal) << c.table;
}

// A clean table T.DBF of three people, tagged, in memory.
class TableJournal : public ::testing::Test {
 protected:
  void SetUp() override {
    CODE4 env(storage_);
    Table* t = makePeople(env, "T.DBF");
    ASSERT_NE(t, nullptr);
    for (const char* name : {"Ann", "Bob", "Cy"}) ASSERT_EQ(addPerson(t, name, 10), kEngineOk);
    ASSERT_EQ(env.close(t), kEngineOk);
    ASSERT_FALSE(storage_.exists("T.JNL"));
  }

  // Record 2 with another name, as a journal entry.
  std::string entryRenamingBob(const std::string& name) {
    const std::string dbf = storage_.read("T.DBF");
    std::string image = recordBytes(dbf, 2);
    image.replace(1, 10, (name + std::string(10, ' ')).substr(0, 10));
    return encodeJournalEntry(recordOffset(dbf, 2), image);
  }

  void setUncleanMark(MemoryStorage& storage, bool on) {
    std::string dbf = storage.read("T.DBF");
    dbf[kDbfDirtyOffset] = on ? 1 : 0;
    storage.write("T.DBF", dbf);
  }

  MemoryStorage storage_;
};

TEST_F(TableJournal, AnIntactEntryIsWrittenAgainOnlyAfterAnUncleanClose) {
  struct Case {
    const char* what;
    bool unclean;
    bool readOnly;
    std::function<std::string(const std::string& entry)> journal;  // from a valid entry
    bool replayed;
  };
  auto same = [](const std::string& e) { return e; };
  const Case cases[] = {
      {"unclean, intact", true, false, same, true},
      {"clean, intact", false, false, same, false},
      {"unclean, read-only", true, true, same, false},
      {"unclean, cut short", true, false,
       [](const std::string& e) { return e.substr(0, e.size() - 3); }, false},
      {"unclean, bad checksum", true, false,
       [](const std::string& e) {
         return e.substr(0, e.size() - 1) + static_cast<char>(e.back() ^ 1);
       },
       false},
      {"unclean, empty", true, false, [](const std::string&) { return std::string(); }, false},
      // Intact, but not a record of this table.
      {"unclean, between records", true, false,
       [](const std::string& e) {
         uint64_t offset = 0;
         std::string image;
         decodeJournalEntry(e, &offset, &image);
         return encodeJournalEntry(offset + 1, image);
       },
       false},
      {"unclean, past the last record", true, false,
       [](const std::string& e) {
         uint64_t offset = 0;
         std::string image;
         decodeJournalEntry(e, &offset, &image);
         return encodeJournalEntry(offset + 2 * image.size(), image);
       },
       false},
      {"unclean, another length", true, false,
       [](const std::string& e) {
         uint64_t offset = 0;
         std::string image;
         decodeJournalEntry(e, &offset, &image);
         return encodeJournalEntry(offset, image + " ");
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryStorage storage;
    crashInto(filesOf(storage_), &storage);
    const std::string journal = c.journal(entryRenamingBob("Zed"));
    storage.write("T.JNL", journal);
    setUncleanMark(storage, c.unclean);
    for (auto& [name, node] : storage.nodes()) node->readOnly = c.readOnly;

    CODE4 env(storage);
    Table* t = env.open("T.DBF");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(nameIn(t, 2), c.replayed ? "Zed       " : "Bob       ");
    EXPECT_EQ(nameIn(t, 1), "Ann       ");
    EXPECT_EQ(nameIn(t, 3), "Cy        ");
    if (!c.readOnly) {
      std::string problem;
      EXPECT_EQ(t->check(&problem), kEngineOk) << problem;  // tags rebuilt after it
    }
    ASSERT_EQ(env.close(t), kEngineOk);
    // A read-only table's journal waits for an open that may write.
    EXPECT_EQ(storage.exists("T.JNL"), c.readOnly);
    if (c.readOnly) {
      EXPECT_EQ(storage.read("T.JNL"), journal);
    }
  }
}

TEST_F(TableJournal, ARecordTornByACrashIsCompletedByTheNextOpen) {
  CODE4 env(storage_);
  Table* t = env.open("T.DBF");
  ASSERT_NE(t, nullptr);
  const std::string before = recordBytes(storage_.read("T.DBF"), 2);
  ASSERT_EQ(t->go(2), kEngineOk);
  t->field("NAME")->assign("Bobby");
  t->field("AMOUNT")->assignDouble(-4321.5);
  ASSERT_EQ(t->unlockRecord(), kEngineOk);
  // The write as a kill between two pages leaves it when a page ends after
  // NAME: the new name with the old amount.
  Files crashed = filesOf(storage_);
  const uint64_t offset = recordOffset(crashed["T.DBF"], 2);
  const size_t cut = 11;
  crashed["T.DBF"].replace(offset + cut, before.size() - cut, before.substr(cut));
  ASSERT_EQ(nameOf(recordBytes(crashed["T.DBF"], 2)), "Bobby     ");
  ASSERT_EQ(recordBytes(crashed["T.DBF"], 2).substr(cut), before.substr(cut));

  MemoryStorage after;
  crashInto(crashed, &after);
  CODE4 env2(after);
  Table* reopened = env2.open("T.DBF");
  ASSERT_NE(reopened, nullptr);
  ASSERT_EQ(reopened->go(2), kEngineOk);
  EXPECT_EQ(reopened->field("NAME")->text(), "Bobby     ");
  EXPECT_EQ(reopened->field("AMOUNT")->value(), -4321.5);
  std::string problem;
  EXPECT_EQ(reopened->check(&problem), kEngineOk) << problem;
}

TEST_F(TableJournal, AFailedJournalWriteLeavesRecordAndTableAsTheyWere) {
  struct Case {
    const char* what;
    bool journalMadeBefore;  // a rewrite earlier in the session
    std::function<void(MemoryStorage&)> fault;
  };
  const Case cases[] = {
      {"journal cannot be made", false, [](MemoryStorage& s) { s.failWritesAfter(0); }},
      {"journal write fails", true, [](MemoryStorage& s) { s.failWritesAfter(0); }},
      // The disk fills part way through the journal's first entry.
      {"disk full in the entry", false, [](MemoryStorage& s) { s.setWriteBudget(20); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryStorage storage;
    crashInto(filesOf(storage_), &storage);
    CODE4 env(storage);
    Table* t = env.open("T.DBF");
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(addPerson(t, "Dee", 4), kEngineOk);  // the table is marked unclean
    if (c.journalMadeBefore) {
      ASSERT_EQ(t->go(1), kEngineOk);
      t->field("AMOUNT")->assignDouble(11);
      ASSERT_EQ(t->unlockRecord(), kEngineOk);
      ASSERT_TRUE(storage.exists("T.JNL"));
    }
    const Files before = filesOf(storage);
    HookRecorder hook;
    c.fault(storage);
    ASSERT_EQ(t->go(2), kEngineOk);
    t->field("NAME")->assign("Zed");
    EXPECT_EQ(t->unlockRecord(), kErrWrite);
    EXPECT_EQ(t->field("NAME")->text(), "Bob       ");  // the buffer is the stored record
    EXPECT_FALSE(t->changed());
    ASSERT_FALSE(hook.calls.empty());
    EXPECT_EQ(hook.calls.back().code, kErrWrite);
    storage.failWritesAfter(-1);
    storage.setWriteBudget(UINT64_MAX);
    Files now = filesOf(storage);
    for (const auto& [name, bytes] : before) {
      if (name != "T.JNL") {
        EXPECT_TRUE(now[name] == bytes) << name;
      }
    }

    // A crash now finds Bob; the session itself goes on writing.
    MemoryStorage after;
    crashInto(now, &after);
    {
      CODE4 env2(after);
      Table* reopened = env2.open("T.DBF");
      ASSERT_NE(reopened, nullptr);
      EXPECT_EQ(nameIn(reopened, 2), "Bob       ");
      EXPECT_EQ(reopened->recordCount(), 4);
      std::string problem;
      EXPECT_EQ(reopened->check(&problem), kEngineOk) << problem;
    }
    ASSERT_EQ(t->go(2), kEngineOk);
    t->field("NAME")->assign("Zed");
    EXPECT_EQ(t->unlockRecord(), kEngineOk);
    EXPECT_EQ(nameIn(t, 2), "Zed       ");
    ASSERT_EQ(env.close(t), kEngineOk);
  }
}

TEST_F(TableJournal, AWriteThatFailsPartWayPutsTheOldRecordBack) {
  CODE4 env(storage_);
  Table* t = env.open("T.DBF");
  ASSERT_NE(t, nullptr);
  const std::string before = recordBytes(storage_.read("T.DBF"), 2);
  ASSERT_EQ(t->go(2), kEngineOk);
  t->field("NAME")->assign("Zed");
  t->field("AMOUNT")->assignDouble(99);
  // The mark, the journal entry, then the record: it stops after NAME.
  storage_.tearWriteAfter(2, 11);
  HookRecorder hook;
  EXPECT_EQ(t->unlockRecord(), kErrWrite);
  EXPECT_EQ(t->field("NAME")->text(), "Bob       ");
  EXPECT_EQ(recordBytes(storage_.read("T.DBF"), 2), before);
  ASSERT_EQ(env.close(t), kEngineOk);
  EXPECT_EQ(recordBytes(storage_.read("T.DBF"), 2), before);
  t = env.open("T.DBF");
  std::string problem;
  EXPECT_EQ(t->check(&problem), kEngineOk) << problem;
}

TEST_F(TableJournal, HeldLockedWhileOpenAndGoneAfterACleanClose) {
  CODE4 env(storage_);
  Table* t = env.open("T.DBF");
  ASSERT_NE(t, nullptr);
  EXPECT_FALSE(storage_.exists("T.JNL"));  // made at the first rewrite
  ASSERT_EQ(addPerson(t, "Dee", 4), kEngineOk);
  EXPECT_FALSE(storage_.exists("T.JNL"));  // appends need none
  ASSERT_EQ(t->go(1), kEngineOk);
  t->field("NAME")->assign("Anne");
  ASSERT_EQ(t->unlockRecord(), kEngineOk);
  ASSERT_TRUE(storage_.exists("T.JNL"));
  std::unique_ptr<StorageFile> other;
  ASSERT_EQ(storage_.open("T.JNL", StorageMode::kRead, &other), 0);
  EXPECT_EQ(other->lockExclusive(), EWOULDBLOCK);
  other.reset();
  // A flush clears the mark and keeps the journal for the session's next
  // rewrites; the close removes it.
  ASSERT_EQ(t->flush(), kEngineOk);
  ASSERT_EQ(env.close(t), kEngineOk);
  EXPECT_FALSE(storage_.exists("T.JNL"));

  // Closed uncleanly, the table keeps it for the next open.
  t = env.open("T.DBF");
  ASSERT_EQ(t->go(1), kEngineOk);
  t->field("NAME")->assign("Annie");
  ASSERT_EQ(t->unlockRecord(), kEngineOk);
  storage_.failSyncs(true);
  EXPECT_NE(env.close(t), kEngineOk);
  storage_.failSyncs(false);
  EXPECT_TRUE(storage_.exists("T.JNL"));
  t = env.open("T.DBF");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(nameIn(t, 1), "Annie     ");
  ASSERT_EQ(env.close(t), kEngineOk);
  EXPECT_FALSE(storage_.exists("T.JNL"));
}

TEST_F(TableJournal, AnEntryLeftFromBeforeIsNeverWrittenOverAnotherRecord) {
  // Each case leaves T.JNL with an intact entry for a record position that
  // now holds another record, then marks the table unclean without a
  // rewrite (an append) and crashes.
  struct Case {
    const char* what;
    std::function<void(MemoryStorage&, CODE4&, Table**)> setup;
    std::vector<std::string> names;  // expected after the crash
  };
  const Case cases[] = {
      {"packed since",
       [](MemoryStorage&, CODE4& env, Table** t) {
         *t = env.open("T.DBF");
         ASSERT_EQ((*t)->go(1), kEngineOk);
         (*t)->deleteRecord();
         ASSERT_EQ((*t)->go(3), kEngineOk);
         (*t)->field("NAME")->assign("Cyd");
         ASSERT_EQ((*t)->unlockRecord(), kEngineOk);  // journal: position 3
         ASSERT_EQ((*t)->pack(), kEngineOk);           // Bob 1, Cyd 2
         ASSERT_EQ(addPerson(*t, "Dee", 4), kEngineOk);
         ASSERT_EQ(addPerson(*t, "Eve", 5), kEngineOk);  // position 3
       },
       {"Bob", "Cyd", "Dee", "Eve"}},
      {"created anew over it",
       [this](MemoryStorage& s, CODE4& env, Table** t) {
         s.write("T.JNL", entryRenamingBob("Zed"));
         s.remove("T.DBF");
         s.remove("T.DBT");
         s.remove("T.CGP");
         *t = makePeople(env, "T.DBF", 0, false);
         ASSERT_NE(*t, nullptr);
         for (const char* n : {"Ann", "Bob", "Cy"}) ASSERT_EQ(addPerson(*t, n, 1), kEngineOk);
       },
       {"Ann", "Bob", "Cy"}},
      {"opened clean with it",
       [this](MemoryStorage& s, CODE4& env, Table** t) {
         s.write("T.JNL", entryRenamingBob("Zed"));
         *t = env.open("T.DBF");
         ASSERT_NE(*t, nullptr);
         ASSERT_EQ(addPerson(*t, "Dee", 4), kEngineOk);
       },
       {"Ann", "Bob", "Cy", "Dee"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryStorage storage;
    crashInto(filesOf(storage_), &storage);
    Files crashed;
    {
      CODE4 env(storage);
      Table* t = nullptr;
      c.setup(storage, env, &t);
      ASSERT_NE(t, nullptr);
      crashed = filesOf(storage);
    }
    ASSERT_EQ(crashed["T.DBF"][kDbfDirtyOffset], 1);
    MemoryStorage after;
    crashInto(crashed, &after);
    CODE4 env(after);
    Table* t = env.open("T.DBF");
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->recordCount(), static_cast<int32_t>(c.names.size()));
    for (size_t i = 0; i < c.names.size(); ++i) {
      EXPECT_EQ(nameIn(t, static_cast<int32_t>(i + 1)), (c.names[i] + "          ").substr(0, 10));
    }
  }
}

TEST_F(TableJournal, AnotherProgramsFileOfThatNameIsLeftAlone) {
  storage_.write("T.JNL", "journal of another program");
  CODE4 env(storage_);
  Table* t = env.open("T.DBF");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(storage_.read("T.JNL"), "journal of another program");
  const std::string before = storage_.read("T.DBF");
  HookRecorder hook;
  ASSERT_EQ(t->go(2), kEngineOk);
  t->field("NAME")->assign("Zed");
  EXPECT_EQ(t->unlockRecord(), kErrWrite);
  EXPECT_EQ(recordBytes(storage_.read("T.DBF"), 2), recordBytes(before, 2));
  ASSERT_EQ(env.close(t), kEngineOk);
  EXPECT_EQ(storage_.read("T.JNL"), "journal of another program");
}

}  // namespace
}  // namespace quillon
