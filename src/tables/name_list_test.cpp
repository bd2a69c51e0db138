/*
 * Runs a NameList against real files in a temporary directory to pin down what load accepts, how
 * entries are ordered and when the file is rewritten. Most tests take the same path: load gives
 * the list its file name, even when the file is missing; add marks it dirty; then save, another
 * load or the destructor writes it back. GoogleTest builds a new fixture for each test, so files
 * left in dir_ do not reach the next one.
 */
#include "tables/name_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/link_planter_test_support.h"

namespace quillon {
namespace {

// The list's entries in order; a null entry reads "<null>".
std::vector<std::string> entries(NameList& list) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < list.rowCount(); ++i) {
    // rowText answers null for a slot setAt left empty, and a std::string cannot be built from
    // null.
    const char* text = list.rowText(i);
    out.push_back(text != nullptr ? text : "<null>");
  }
  return out;
}

void writeFile(const std::string& path, const std::string& content) {
  // A failed ASSERT_EQ leaves just this helper: the failure is recorded, but the calling test runs
  // on.
  ASSERT_EQ(rewriteFile(path, content), 0) << path;
}

class NameListTest : public ::testing::Test {
 protected:
  TemporaryDirectory dir_{"namelist"};
};

TEST_F(NameListTest, LoadReadsNonBlankLinesTrimmedAndSorted) {
  const std::string long79(79, 'L');
  struct Case {
    const char* name;
    std::string content;
    int16_t capacity;
    std::vector<std::string> expected;
  };
  // Capacity counts lines in file order, before sorting: from e, d, c, b, a a list of 3 takes e,
  // d, c and shows c, d, e. Unlike add, load keeps duplicates, so x, X and x all stay. The literal
  // after \x1A is split because a hex escape would swallow the c as another digit. The NUL case
  // passes its length, 16, since the text would otherwise end at the first NUL.
  const Case cases[] = {
      {"blank lines skipped", "b\r\n\r\na\r\n", 10, {"a", "b"}},
      {"LF line ends", "b\nA\n", 10, {"A", "b"}},
      {"last line without a line end", "b\r\na", 10, {"a", "b"}},
      {"blanks trimmed at both ends", "  x y \t\r\n \t \r\n", 10, {"x y"}},
      {"a line of 79 is kept whole", long79 + "\r\nz\r\n", 10, {long79, "z"}},
      {"a longer line keeps 79 and drops the rest", long79 + "MORE\r\nz\r\n", 10,
       {long79, "z"}},
      {"a long last line without a line end", "z\r\n" + long79 + "MORE", 10, {long79, "z"}},
      {"loading stops when full", "e\nd\nc\nb\na\n", 3, {"c", "d", "e"}},
      {"equal texts keep the file's order", "x\nX\nb\nx\n", 10, {"b", "x", "X", "x"}},
      {"a Ctrl-Z ends the text", "b\na\n\x1A" "c\n", 10, {"a", "b"}},
      {"a NUL ends its line's text", std::string("ab\0cd\r\n\0x\r\n z\0\r\n", 16), 10,
       {"ab", "z"}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    const std::string path = dir_ / "LIST.TXT";
    writeFile(path, t.content);
    NameList list(t.capacity);
    EXPECT_EQ(list.load(path.c_str()), static_cast<int16_t>(t.expected.size()));
    EXPECT_EQ(entries(list), t.expected);
    EXPECT_STREQ(list.fileName(), path.c_str());
    EXPECT_FALSE(list.isDirty());
  }
}

TEST_F(NameListTest, SortIgnoresLetterCaseOnly) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  // The underscore (0x5F) lies between Z (0x5A) and a (0x61), so sorting before both shows that
  // letters are compared in lower case. Null ranks as the empty text.
  const Case cases[] = {
      {"abc", "ABC", 0},  {"a", "B", -1},  {"B", "a", 1},      {"ab", "a", 1},
      {"_", "a", -1},     {"_", "Z", -1},  {"[", "z", -1},     {nullptr, "a", -1},
      {nullptr, "", 0},   {"\x81", "z", 1},  // bytes above 127 sort after ASCII
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(std::string(t.a ? t.a : "null") + " vs " + t.b);
    const int r = compareNames(t.a, t.b);
    // Reduces r to its sign, as its size is not part of the contract: 32 gives 1 - 0 = 1, -5 gives
    // 0 - 1 = -1.
    EXPECT_EQ((r > 0) - (r < 0), t.sign);
  }
  NameList list(10);
  for (const char* name : {"delta", "Charlie", "bravo", "Alpha", "echo"}) list.add(name);
  // Plain byte order would put Charlie before bravo.
  EXPECT_EQ(entries(list), (std::vector<std::string>{"Alpha", "bravo", "Charlie", "delta", "echo"}));
}

TEST_F(NameListTest, SaveWritesDosLinesAndOnlyWhenDirty) {
  const std::string path = dir_ / "VEHICLES.LST";
  {
    NameList list(10);
    // A missing file loads nothing, but the name is kept for the save.
    EXPECT_EQ(list.load(path.c_str()), 0);
    EXPECT_STREQ(list.fileName(), path.c_str());
    list.add("van");
    list.add("Lorry");
    EXPECT_TRUE(list.isDirty());
    EXPECT_EQ(list.save(), 0);
    EXPECT_FALSE(list.isDirty());
    EXPECT_EQ(fileContent(path), "Lorry\r\nvan\r\n");
    // The save above cleared the dirty mark; this addition sets it again, which is what makes the
    // destructor write.
    list.add("Bus");
  }  // the destructor saves
  EXPECT_EQ(fileContent(path), "Bus\r\nLorry\r\nvan\r\n");

  // Loading and dropping a list that gained nothing leaves the file as it was.
  writeFile(path, "van\n\nBus\n");
  {
    NameList list(10);
    list.load(path.c_str());
    // Had anything been written, the file would read Bus, van with CR LF ends. The old order,
    // blank line and bare LF show that neither this call nor the destructor touched it.
    EXPECT_EQ(list.save(), 0);
  }
  EXPECT_EQ(fileContent(path), "van\n\nBus\n");
}

TEST_F(NameListTest, FileNamesAreFoundWithoutRegardToCase) {
  writeFile(dir_ / "CODES.LST", "b\r\n");
  NameList list(10);
  // A missing file would load 0 entries without complaint, so the 1 is the proof that the other
  // spelling was found.
  EXPECT_EQ(list.load((dir_ / "codes.lst").c_str()), 1);
  list.add("a");
  list.save();
  EXPECT_EQ(fileContent(dir_ / "CODES.LST"), "a\r\nb\r\n");
  // Rewritten in place, not beside it under the other spelling.
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir_.path())) {
    (void)e;
    ++files;
  }
  EXPECT_EQ(files, 1);
}

TEST_F(NameListTest, LoadingAnotherFileSavesTheDirtyListFirst) {
  const std::string first = dir_ / "FIRST.LST";
  const std::string second = dir_ / "SECOND.LST";
  writeFile(second, "s\r\n");
  NameList list(10);
  list.load(first.c_str());
  list.add("f");
  // load appends to the entries already held.
  EXPECT_EQ(list.load(second.c_str()), 1);
  // No save was called: load wrote the pending f under the old name before it read s, so s is not
  // in this file. The answer 1 above counts what was added, not the two entries held.
  EXPECT_EQ(fileContent(first), "f\r\n");
  EXPECT_EQ(entries(list), (std::vector<std::string>{"f", "s"}));
  EXPECT_FALSE(list.isDirty());

  // Without a file nothing marks the list dirty.
  EXPECT_EQ(list.load(""), 0);
  // An empty name detaches the list from its file, so the n added next has nowhere to go and
  // SECOND.LST keeps its single line.
  EXPECT_EQ(list.fileName(), nullptr);
  list.add("n");
  EXPECT_FALSE(list.isDirty());
  EXPECT_EQ(list.load(nullptr), 0);
  EXPECT_EQ(fileContent(second), "s\r\n");
}

TEST_F(NameListTest, AnUnwritableFileIsNotSavedAndTheListIsNoLongerDirty) {
  const std::string path = dir_ / "KEEP.LST";
  writeFile(path, "old\r\n");
  NameList list(10);
  list.load(path.c_str());
  list.add("new");
  {
    // The plan is declared before the scope object that points to it, so it is destroyed after it.
    // The first write fails; once the block ends, files work normally again.
    FaultPlan plan;
    plan.failNth(FileOp::kWrite, 1, 28 /* ENOSPC */);
    ScopedFileFaults faults(&plan);
    EXPECT_NE(list.save(), 0);
  }
  EXPECT_FALSE(list.isDirty());
  // A save that emptied the file before writing would have lost the old line here.
  EXPECT_EQ(fileContent(path), "old\r\n");
  EXPECT_EQ(list.save(), 0);  // nothing left to write
  EXPECT_EQ(fileContent(path), "old\r\n");

  // A file in a directory that does not exist: the same.
  NameList lost(10);
  lost.load((dir_ / "NO_SUCH_DIR/LIST.LST").c_str());
  lost.add("x");
  EXPECT_NE(lost.save(), 0);
  // With the mark dropped, the destructor does not try the write again.
  EXPECT_FALSE(lost.isDirty());
}

TEST_F(NameListTest, ALinkPlantedUnderTheNewFilesNameIsNotFollowed) {
  const std::string victim = dir_ / "VICTIM";
  writeFile(victim, "secret");
  ASSERT_EQ(createDirectory(dir_ / "SHARED"), 0);
  const std::string path = dir_ / "SHARED/CODES.LST";
  NameList list(10);
  list.load(path.c_str());
  list.add("a");
  LinkPlanter planter(dir_ / "SHARED", victim, 1);
  {
    ScopedFileFaults faults(&planter);
    EXPECT_EQ(list.save(), 0);
  }
  // Guards the two checks below, which would pass without meaning if no link had been planted
  // during the save.
  EXPECT_EQ(planter.planted().size(), 1u);
  EXPECT_EQ(fileContent(victim), "secret");
  EXPECT_EQ(fileContent(path), "a\r\n");
}

TEST_F(NameListTest, AddRefusesDuplicatesInAnyCaseAndBeyondCapacity) {
  const std::string path = dir_ / "DUP.LST";
  writeFile(path, "ABC\r\n");
  NameList list(2);
  list.load(path.c_str());
  // Matches ABC without regard to case, so the first spelling stays and the list remains clean.
  list.add("abc");
  EXPECT_EQ(entries(list), std::vector<std::string>{"ABC"});
  EXPECT_FALSE(list.isDirty());

  list.add("def");
  list.add("ghi");  // full
  list.add(nullptr);
  EXPECT_EQ(entries(list), (std::vector<std::string>{"ABC", "def"}));
  EXPECT_TRUE(list.isFull());
  list.save();
  EXPECT_EQ(fileContent(path), "ABC\r\ndef\r\n");

  NameList none(0);
  none.add("a");
  EXPECT_EQ(none.count(), 0);
  // A negative capacity is taken as 0.
  EXPECT_EQ(NameList(-5).capacity(), 0);
}

TEST_F(NameListTest, SetAtLeavesNullEntriesThatSaveAsEmptyLines) {
  const std::string path = dir_ / "GAPS.LST";
  NameList list(16);
  list.load(path.c_str());
  // Setting slot 2 of an empty list makes three rows, with 0 and 1 null. Valid slots run from 0 to
  // 15 here, so 16 and -1 below are ignored.
  list.setAt(2, "c");
  list.setAt(0, "z");  // not sorted
  list.setAt(16, "beyond");
  list.setAt(-1, "before");
  EXPECT_EQ(entries(list), (std::vector<std::string>{"z", "<null>", "c"}));
  EXPECT_EQ(list.rowText(1), nullptr);
  EXPECT_EQ(list.rowText(3), nullptr);
  // setAt does not mark the list dirty; the later add is what lets save write these entries.
  EXPECT_FALSE(list.isDirty());
  list.setAt(0, "y");  // replaces
  EXPECT_EQ(entries(list), (std::vector<std::string>{"y", "<null>", "c"}));

  // An addition sorts the null entries first, as empty texts.
  list.add("b");
  EXPECT_EQ(entries(list), (std::vector<std::string>{"<null>", "b", "c", "y"}));
  list.save();
  EXPECT_EQ(fileContent(path), "\r\nb\r\nc\r\ny\r\n");
}

TEST_F(NameListTest, ClearEmptiesAndReportsTheChangeForGood) {
  NameList list(4);
  list.add("a");
  EXPECT_FALSE(list.takeChanged());
  list.clear();
  EXPECT_EQ(list.rowCount(), 0);
  EXPECT_EQ(list.rowText(0), nullptr);
  EXPECT_TRUE(list.takeChanged());
  EXPECT_TRUE(list.takeChanged());  // asking does not clear it
  list.add("b");
  EXPECT_EQ(entries(list), std::vector<std::string>{"b"});
  EXPECT_TRUE(list.wantsNotice(listnotice::Chosen));
  EXPECT_FALSE(list.wantsNotice(listnotice::Moved));
}

TEST_F(NameListTest, AViewLeavesTheListToItsOwner) {
  NameList list(4);
  list.add("a");
  {
    ListSourceHolder holder(new NameListView(&list));
    EXPECT_EQ(holder.get()->rowCount(), 1);
    EXPECT_STREQ(holder.get()->rowText(0), "a");
    EXPECT_FALSE(holder.get()->wantsNotice(listnotice::Moved));
  }  // deletes the view only
  // The holder counted the view, not the list, so a list on the stack is not deleted through it.
  EXPECT_EQ(list.referenceCount(), 0);
  EXPECT_STREQ(list.rowText(0), "a");
}

}  // namespace
}  // namespace quillon
