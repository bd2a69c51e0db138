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
  explicit LoadedProfile(const std::string& text) {
    EXPECT_EQ(rewriteFile(path(), text), 0);
    profile_ = std::make_unique<Profile>(path().c_str());
  }
  Profile& operator*() { return *profile_; }
  Profile* operator->() { return profile_.get(); }
  std::string path() const { return dir_ / "TEST.INI"; }

 private:
  TemporaryDirectory dir_;
  std::unique_ptr<Profile> profile_;
};

std::vector<std::string> keysOf(Profile& p, const char* section) {
  std::vector<std::string> out;
  const ProfileSection* s = p.findSection(section);
  for (ProfileEntry* e = p.firstLine(s); e; e = p.nextLine(s, e)) {
    out.push_back(e->key() ? e->key() : e->comment() ? e->comment() : "?");
  }
  return out;
}

using Keys = std::vector<std::string>;

TEST(ProfileLoad, LeadingUnnamedSection) {
  LoadedProfile p("TOP=1\n[DATA]\nCARD2=C:\\Q\\CARD2.DBF\n");
  ASSERT_EQ(p->sectionCount(), 2u);
  EXPECT_EQ(p->sectionAt(0)->name(), nullptr);
  EXPECT_STREQ(p->getValue("", "TOP"), "1");
  EXPECT_STREQ(p->getValue(nullptr, "top"), "1");
  EXPECT_STREQ(p->getValue("data", "card2"), "C:\\Q\\CARD2.DBF");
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
  ASSERT_EQ(p->sectionCount(), 3u);
  ProfileSection* cards = p->findSection("CARDS");
  ASSERT_NE(cards, nullptr);
  EXPECT_STREQ(cards->name(), "Cards");
  EXPECT_STREQ(cards->comment(), "; the card files");
  EXPECT_EQ(keysOf(*p, "cards"), (Keys{"A", "C"}));
  EXPECT_EQ(p->findSection("MILES")->comment(), nullptr);
  EXPECT_EQ(keysOf(*p, ""), (Keys{"TOP"}));
}

TEST(ProfileLoad, StopsAtAnUnreadableLine) {
  struct Case {
    const char* name;
    std::string text;
    Keys data;  // keys of [DATA] that survive
    bool laterSection;
  } cases[] = {
      {"minus in key", "[DATA]\nA=1\nBAD-KEY=2\nC=3\n[LATER]\nD=4\n", {"A"}, false},
      {"no equals", "[DATA]\nA=1\nJUSTAWORD\nC=3\n", {"A"}, false},
      {"unclosed header", "[DATA]\nA=1\n[LATER\nC=3\n", {"A"}, false},
      {"empty key", "[DATA]\nA=1\n= 2\nC=3\n", {"A"}, false},
      {"blank lines kept going", "[DATA]\nA=1\n\n  \t \nC=3\n[LATER]\n", {"A", "C"}, true},
      {"comment and odd text", "[DATA]\nA=1 trailing words\n; note\nC=3\n[LATER]\n",
       {"A", "; note", "C"}, true},
  };
  for (const Case& t : cases) {
    LoadedProfile p(t.text);
    EXPECT_EQ(keysOf(*p, "DATA"), t.data) << t.name;
    EXPECT_EQ(p->findSection("LATER") != nullptr, t.laterSection) << t.name;
  }
}

TEST(ProfileLoad, LongLinesComeInPieces) {
  // 383 characters a piece: a long comment keeps its first piece, and the
  // continuation, not being a line of its own, stops loading.
  const std::string longComment = ";" + std::string(499, 'c');
  LoadedProfile p("[S]\nA=1\n" + longComment + "\nB=2\n");
  EXPECT_EQ(keysOf(*p, "S"), (Keys{"A", longComment.substr(0, 383)}));

  // A continuation that is itself an entry line is taken as one.
  const std::string filler = ";" + std::string(382, 'f');
  LoadedProfile q("[S]\n" + filler + "NEXT=2\nLAST=3\n");
  EXPECT_EQ(keysOf(*q, "S"), (Keys{filler, "NEXT", "LAST"}));

  // A line of exactly 383 characters and its line end: the end reads as a
  // blank piece.
  const std::string exact = "K=" + std::string(381, 'v');
  LoadedProfile r("[S]\n" + exact + "\r\nL=1\r\n");
  EXPECT_EQ(std::string(r->getValue("S", "K")), std::string(381, 'v'));
  EXPECT_STREQ(r->getValue("S", "L"), "1");
}

TEST(ProfileLoad, LineEndsAndOddBytes) {
  LoadedProfile p("[S]\r\nA=1\r\nB=2\nC=3");  // CR LF, LF, no end at all
  EXPECT_EQ(keysOf(*p, "S"), (Keys{"A", "B", "C"}));
  // Names compare bytes outside A-Z/a-z exactly.
  LoadedProfile q("[\xC4]\nA=1\n[\xE4]\nB=2\n");
  EXPECT_EQ(q->sectionCount(), 3u);
  EXPECT_EQ(keysOf(*q, "\xC4"), (Keys{"A"}));
  // A NUL byte ends the text of its line.
  LoadedProfile r(std::string("[S]\nA=x\0junk\nB=2\n", 17));
  EXPECT_STREQ(r->getValue("S", "A"), "x");
  EXPECT_STREQ(r->getValue("S", "B"), "2");
}

TEST(ProfileLoad, MissingFileGivesNoSections) {
  TemporaryDirectory tmp;
  Profile p((tmp / "NONE.INI").c_str());
  EXPECT_EQ(p.sectionCount(), 0u);
  EXPECT_EQ(p.findSection(""), nullptr);
  EXPECT_EQ(p.getValue("", "A"), nullptr);
  EXPECT_EQ(p.firstLine(p.findSection("")), nullptr);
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
  EXPECT_STREQ(p->nextLine(s, e)->value(), "3");
  EXPECT_EQ(p->nextLine(s, p->nextLine(s, e)), nullptr);
  // The first of two keys that differ in case; another section's entry is
  // not a line of this one.
  EXPECT_STREQ(p->findEntry("S", "a")->value(), "1");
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
  EXPECT_FALSE(p->addLine(s, "   "));
  EXPECT_FALSE(p->addLine(nullptr, "C=3"));
  EXPECT_FALSE(p->addLine(s, nullptr));
  EXPECT_EQ(keysOf(*p, "S"), (Keys{"A", "B", "; just a note"}));
  EXPECT_STREQ(p->getValue("S", "B"), "two words");
  EXPECT_STREQ(p->findEntry("S", "B")->comment(), "; c");
}

}  // namespace
}  // namespace quillon
