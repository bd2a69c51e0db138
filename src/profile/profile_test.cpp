/*
 * Checks how profile text becomes sections and entries, and that what cannot be read survives a
 * save unchanged. Most tests load a string through a temporary file and then ask by section and
 * key, or walk the lines in order. Where a test saves, it compares the file's bytes with the
 * original text, so these inputs are written in the form a save produces.
 */
#include "profile/profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file_system.h"

namespace quillon {
namespace {

// A profile loaded from `text` written to a temporary file.
class LoadedProfile {
 public:
  // The file has to be written before the Profile is made, which loads it. EXPECT is used because
  // the fatal ASSERT macros return from the function and cannot be used in a constructor.
  explicit LoadedProfile(const std::string& text) {
    EXPECT_EQ(rewriteFile(path(), text), 0);
    profile_ = std::make_unique<Profile>(path().c_str());
  }
  Profile& operator*() { return *profile_; }
  Profile* operator->() { return profile_.get(); }
  std::string path() const { return dir_ / "TEST.INI"; }

 private:
  // Lives as long as the profile, so tests can save to path() and read it again.
  TemporaryDirectory dir_;
  std::unique_ptr<Profile> profile_;
};

// Lists a section as a walk sees it: the key of an entry, or the text of a line that has only a
// comment. Lines that could not be read do not appear.
std::vector<std::string> keysOf(Profile& p, const char* section) {
  std::vector<std::string> out;
  const ProfileSection* s = p.findSection(section);
  for (ProfileEntry* e = p.firstLine(s); e; e = p.nextLine(s, e)) {
    out.push_back(e->key() ? e->key() : e->comment() ? e->comment() : "?");
  }
  return out;
}

using Keys = std::vector<std::string>;
using namespace std::string_literals;

TEST(ProfileLoad, LeadingUnnamedSection) {
  LoadedProfile p("TOP=1\n[DATA]\nCARD2=C:\\Q\\CARD2.DBF\n");
  ASSERT_EQ(p->sectionCount(), 2u);
  EXPECT_EQ(p->sectionAt(0)->name(), nullptr);
  EXPECT_STREQ(p->getValue("", "TOP"), "1");
  // Null and "" both name the unnamed section, and keys match in either case.
  EXPECT_STREQ(p->getValue(nullptr, "top"), "1");
  EXPECT_STREQ(p->getValue("data", "card2"), "C:\\Q\\CARD2.DBF");
  // A key is looked up in the named section alone; TOP in the unnamed section does not stand in
  // for it.
  EXPECT_EQ(p->getValue("DATA", "TOP"), nullptr);
  EXPECT_EQ(p->getValue("NONE", "TOP"), nullptr);
}

TEST(ProfileLoad, SectionsRepeatAndTrim) {
  LoadedProfile p(
      "[  Cards  ]   ; the card files\n"
      "A=1\n"
      "[MILES] not a comment\n"
      "B=2\n"
      "[cards]  ; ignored second comment\n"
      "C=3\n"
      "[ ]\n"
      "TOP=4\n");
  // Four headers make three sections: "[cards]" continues "Cards", and "[ ]" trims to nothing and
  // so means the unnamed section.
  ASSERT_EQ(p->sectionCount(), 3u);
  ProfileSection* cards = p->findSection("CARDS");
  ASSERT_NE(cards, nullptr);
  EXPECT_STREQ(cards->name(), "Cards");
  // The first header supplies both the spelling of the name and the comment; the later "[cards]"
  // only adds its lines.
  EXPECT_STREQ(cards->comment(), "; the card files");
  EXPECT_EQ(keysOf(*p, "cards"), (Keys{"A", "C"}));
  EXPECT_EQ(p->findSection("MILES")->comment(), nullptr);
  EXPECT_EQ(keysOf(*p, ""), (Keys{"TOP"}));
}

TEST(ProfileLoad, KeepsEveryLineItCannotReadAndReadsOn) {
  using Why = UnreadProfileLine::Why;
  struct Case {
    const char* name;
    // A std::string, since two cases hold a NUL byte. They pass the length 8 explicitly, because a
    // plain literal would end at the NUL.
    std::string line;  // line 4, between A=1 and C=3 of [DATA]
    Why why;
    bool header;  // then C=3 belongs to the line's own section, not to DATA
  } cases[] = {
      {"a note without a semicolon", "# my notes", Why::kNotALine, false},
      {"minus in a key", "BAD-KEY=2", Why::kNotALine, false},
      {"a word alone", "JUSTAWORD", Why::kNotALine, false},
      {"an empty key", "= 2", Why::kNotALine, false},
      {"binary garbage", "\x01\x02\xff\xfe\x7f garbage \x80", Why::kNotALine, false},
      {"a NUL byte in an entry", std::string("B=x\0junk", 8), Why::kNulByte, false},
      {"a header without its bracket", "[LOST", Why::kNoBracket, true},
      {"a NUL byte in a header", std::string("[BR\0KEN]", 8), Why::kNulByte, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The surrounding lines are already in saved form, with CR LF, so a save that changes nothing
    // has to give back the same bytes.
    const std::string text = "; top\r\n[DATA]\r\nA=1\r\n" + c.line +
                             "\r\nC=3\r\n[LATER]\r\nD=4\r\n";
    LoadedProfile p(text);
    // Read on past the line; a header that cannot be read keeps its lines
    // out of the section before it.
    EXPECT_EQ(keysOf(*p, "DATA"), c.header ? Keys{"A"} : (Keys{"A", "C"}));
    EXPECT_STREQ(p->getValue("LATER", "D"), "4");
    ASSERT_EQ(p->unreadLines().size(), 1u);
    // Line numbers start at 1: the comment, the header and A=1 come first.
    EXPECT_EQ(p->unreadLines()[0].line, 4);
    EXPECT_EQ(p->unreadLines()[0].why, c.why);
    EXPECT_EQ(p->unreadLines()[0].header, c.header);
    EXPECT_EQ(p->findSection("LOST"), nullptr);
    // Later saves write every line back where it was.
    ASSERT_EQ(p->save(p.path().c_str()), 0);
    EXPECT_EQ(fileContent(p.path()), text);
    ASSERT_EQ(p->setValue("LATER", "D", "5", p.path().c_str()), 0);
    // The text ends in "4", CR and LF. Cutting these three bytes and adding "5" with a line end
    // gives the one change expected.
    EXPECT_EQ(fileContent(p.path()), text.substr(0, text.size() - 3) + "5\r\n");
    Profile again(p.path().c_str());
    EXPECT_EQ(again.unreadLines().size(), 1u) << "still the same one line";
  }
}

TEST(ProfileLoad, BytesAfterACtrlZAreKept) {
  // DOS text ends at a Ctrl-Z; what follows one is kept as it stands.
  const std::string text = std::string("[S]\r\nA=1\r\n\x1a") + "B=2\r\n\x01\0\r\n"s;
  LoadedProfile p(text);
  EXPECT_EQ(keysOf(*p, "S"), (Keys{"A"}));
  ASSERT_EQ(p->unreadLines().size(), 1u);
  EXPECT_EQ(p->unreadLines()[0].line, 3);
  EXPECT_EQ(p->unreadLines()[0].why, UnreadProfileLine::Why::kEndMark);
  ASSERT_EQ(p->setValue("S", "A", "9", p.path().c_str()), 0);
  // Only the value before the mark has changed; B=2 after it was not read as an entry but is still
  // written back.
  EXPECT_EQ(fileContent(p.path()), std::string("[S]\r\nA=9\r\n\x1a") + "B=2\r\n\x01\0\r\n"s);

  // A Ctrl-Z alone at the very end is only the end of the text.
  LoadedProfile q("[S]\r\nA=1\r\n\x1a");
  EXPECT_TRUE(q->unreadLines().empty());
  ASSERT_EQ(q->save(q.path().c_str()), 0);
  // With nothing after it the mark is not written back, and the file ends with its last line.
  EXPECT_EQ(fileContent(q.path()), "[S]\r\nA=1\r\n");
}

TEST(ProfileLoad, AByteOrderMarkIsSkippedAndKept) {
  // Editors that save UTF-8 may put EF BB BF before the first line.
  const std::string mark = "\xEF\xBB\xBF";
  struct Case {
    const char* name;
    std::string text;  // after the mark, in the form a save writes
    const char* section;
    const char* key;
    const char* value;
    size_t unread;
  } cases[] = {
      {"before a header", "[DATA]\r\nCARD2=C:\\Q\\CARD2.DBF\r\n[CARD2]\t; notes\r\nFIELDS=4,5\r\n",
       "DATA", "CARD2", "C:\\Q\\CARD2.DBF", 0},
      {"before an entry", "TOP=1\r\n[DATA]\r\nA=2\r\n", "", "TOP", "1", 0},
      {"before a comment", "; my notes\r\n[DATA]\r\nA=2\r\n", "DATA", "A", "2", 0},
      {"before a line not read", "# my notes\r\n[DATA]\r\nA=2\r\n", "DATA", "A", "2", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadedProfile p(mark + c.text);
    EXPECT_EQ(p->unreadLines().size(), c.unread);
    EXPECT_STREQ(p->getValue(c.section, c.key), c.value);
    // Saves keep the mark and everything else.
    ASSERT_EQ(p->setValue(c.section, c.key, c.value, p.path().c_str()), 0);
    EXPECT_EQ(fileContent(p.path()), mark + c.text);
    ASSERT_EQ(p->setValue(c.section, c.key, "NEW", p.path().c_str()), 0);
    Profile again(p.path().c_str());
    EXPECT_STREQ(again.getValue(c.section, c.key), "NEW");
    // Compares just the first three bytes, the mark, since the text behind it now holds NEW.
    EXPECT_EQ(fileContent(p.path()).compare(0, mark.size(), mark), 0);
    // Puts the old value back through the reloaded profile. The file then equals the original
    // again, so the mark was neither lost nor doubled over three saves.
    ASSERT_EQ(again.setValue(c.section, c.key, c.value, p.path().c_str()), 0);
    EXPECT_EQ(fileContent(p.path()), mark + c.text);
  }
}

TEST(ProfileLoad, LongLinesAreReadWhole) {
  const std::string longComment = ";" + std::string(499, 'c');
  const std::string longValue = std::string(1000, 'v');
  LoadedProfile p("[S]\r\nA=1\r\n" + longComment + "\r\nQUERY=" + longValue + "\r\nB=2\r\n");
  // The comment of 500 characters comes back as one line, and the entries after each long line are
  // still found, so no remainder was read as a line of its own.
  EXPECT_EQ(keysOf(*p, "S"), (Keys{"A", longComment, "QUERY", "B"}));
  EXPECT_EQ(std::string(p->getValue("S", "QUERY")), longValue);
  EXPECT_TRUE(p->unreadLines().empty());
}

TEST(ProfileLoad, LineEndsAndOddBytes) {
  LoadedProfile p("[S]\r\nA=1\r\nB=2\nC=3");  // CR LF, LF, no end at all
  EXPECT_EQ(keysOf(*p, "S"), (Keys{"A", "B", "C"}));
  // Names compare bytes outside A-Z/a-z exactly.
  LoadedProfile q("[\xC4]\nA=1\n[\xE4]\nB=2\n");
  // The third section is the unnamed one, which is there although no line comes before the first
  // header. The two named ones stay apart because \xC4 and \xE4 are not letters A-Z or a-z.
  EXPECT_EQ(q->sectionCount(), 3u);
  EXPECT_EQ(keysOf(*q, "\xC4"), (Keys{"A"}));
  EXPECT_TRUE(q->unreadLines().empty());
}

TEST(ProfileLoad, AProfileNotReadToItsEndIsNeverWritten) {
  // Reading this file fails after it was opened.
  Profile p("/proc/self/mem");
  if (p.readError() == 0) GTEST_SKIP() << "no read error to be had here";
  TemporaryDirectory tmp;
  const std::string file = tmp / "P.INI";
  // The target is a different file that does not exist, and the save is still refused: the text in
  // memory may lack the unread rest.
  EXPECT_EQ(p.save(file.c_str()), -60);
  EXPECT_EQ(p.saveError(), p.readError());
  EXPECT_FALSE(isFile(file));
}

TEST(ProfileLoad, MissingFileGivesNoSections) {
  TemporaryDirectory tmp;
  Profile p((tmp / "NONE.INI").c_str());
  // Without a file there is not even the unnamed section, so the lookups by "" below find nothing.
  EXPECT_EQ(p.sectionCount(), 0u);
  EXPECT_EQ(p.findSection(""), nullptr);
  EXPECT_EQ(p.getValue("", "A"), nullptr);
  EXPECT_EQ(p.firstLine(p.findSection("")), nullptr);
  // The result is -1 and not -60, because the missing section ends the call before a save is
  // tried.
  EXPECT_EQ(p.setValue("", "A", "1", (tmp / "NONE.INI").c_str()), -1);
  EXPECT_FALSE(isFile(tmp / "NONE.INI"));
  Profile dir(tmp.path().c_str());  // a directory is not a profile
  EXPECT_EQ(dir.sectionCount(), 0u);
  Profile none(nullptr);
  EXPECT_EQ(none.sectionCount(), 0u);
}

TEST(ProfileLoad, EntriesInFileOrder) {
  LoadedProfile p("[S]\n; first\nA=1\nB=2 ;b\na=3\n[T]\nX=9\n");
  ProfileSection* s = p->findSection("S");
  ProfileEntry* e = p->firstLine(s);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->key(), nullptr);
  EXPECT_STREQ(e->comment(), "; first");
  e = p->nextLine(s, e);
  EXPECT_STREQ(e->key(), "A");
  e = p->nextLine(s, e);
  EXPECT_STREQ(e->comment(), ";b");
  // Here e is B=2, so the next line is a=3. A walk shows both A and a, although a lookup finds
  // just the first.
  EXPECT_STREQ(p->nextLine(s, e)->value(), "3");
  EXPECT_EQ(p->nextLine(s, p->nextLine(s, e)), nullptr);
  // The first of two keys that differ in case; another section's entry is
  // not a line of this one.
  EXPECT_STREQ(p->findEntry("S", "a")->value(), "1");
  // X is the first line of T, and S has a first line too, so the position fits both. The entry
  // itself is not in S, and the walk ends.
  EXPECT_EQ(p->nextLine(s, p->findEntry("T", "X")), nullptr);
  EXPECT_EQ(p->nextLine(nullptr, e), nullptr);
  EXPECT_EQ(p->nextLine(s, nullptr), nullptr);
  EXPECT_EQ(p->firstLine(nullptr), nullptr);
}

TEST(ProfileLoad, AddLine) {
  LoadedProfile p("[S]\nA=1\n");
  ProfileSection* s = p->findSection("S");
  EXPECT_TRUE(p->addLine(s, "B = \"two words\" ; c"));
  EXPECT_TRUE(p->addLine(s, "; just a note"));
  EXPECT_FALSE(p->addLine(s, "not a line"));
  // A blank line is refused like an unreadable one, since it holds neither an entry nor a comment.
  EXPECT_FALSE(p->addLine(s, "   "));
  EXPECT_FALSE(p->addLine(nullptr, "C=3"));
  EXPECT_FALSE(p->addLine(s, nullptr));
  // The refused lines have left no trace, and the accepted ones stand in the order of the calls.
  EXPECT_EQ(keysOf(*p, "S"), (Keys{"A", "B", "; just a note"}));
  EXPECT_STREQ(p->getValue("S", "B"), "two words");
  EXPECT_STREQ(p->findEntry("S", "B")->comment(), "; c");
}

}  // namespace
}  // namespace quillon
