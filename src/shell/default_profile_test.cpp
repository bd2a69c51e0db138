// The profile template shipped in share/, as the installer and the run
// script write it: every section loads, and the keys the program reads are
// there.

#include <gtest/gtest.h>

#include <string>

#include "platform/file_system.h"
#include "profile/profile.h"

namespace quillon {
namespace {

TEST(DefaultProfile, TemplateLoadsWithEveryKey) {
  std::string text;
  ASSERT_EQ(readFile(QUILLON_SOURCE_DIR "/share/QUILLON.INI", &text), 0);
  ASSERT_NE(text.find("%PATH%"), std::string::npos);
  // What the run script does: the data directory for every %PATH%.
  const std::string data = "/home/ann smith/.local/share/quillon";
  for (size_t at = text.find("%PATH%"); at != std::string::npos; at = text.find("%PATH%", at)) {
    text.replace(at, 6, data);
    at += data.size();
  }
  TemporaryDirectory dir;
  ASSERT_EQ(rewriteFile(dir / "QUILLON.INI", text), 0);
  Profile p((dir / "QUILLON.INI").c_str());

  const ProfileSection* dataSection = p.findSection("DATA");
  ASSERT_NE(dataSection, nullptr);
  for (const ProfileEntry* e = p.firstLine(dataSection); e; e = p.nextLine(dataSection, e)) {
    EXPECT_TRUE(e->isCommentOnly()) << "DATA starts empty: " << e->key();
  }
  struct Key {
    const char *section, *key, *file;  // file: the value's file name, null for no value
  } keys[] = {
      {"CARD2", "PATH", "CARD2.DBF"},      {"CARD2", "QUICKLST", "CARDFILE.LST"},
      {"CARD2", "FILE", nullptr},          {"CARD2", "PRINTSPEC", "CARD.SPC"},
      {"CARD2", "LABELSPEC", "LABEL.SPC"}, {"CARD2", "LABELSU", "LABELSU.DBF"},
      {"MILES", "PATH", "MILES.DBF"},      {"MILES", "ACCNTLST", "ACCNTLST.LST"},
      {"MILES", "VEHLST", "VEHLST.LST"},   {"CHCKBK", "PATH", "CHCKBK.DBF"},
      {"CHCKBK", "ACCOUNTS", "ACCOUNTS.DBF"}, {"CHCKBK", "ACCOUNTID", nullptr},
      {"HELP", "PATH", "HELP.DBF"},
  };
  for (const Key& k : keys) {
    ASSERT_NE(p.findEntry(k.section, k.key), nullptr) << k.section << " " << k.key;
    const char* value = p.getValue(k.section, k.key);
    if (k.file == nullptr) {
      EXPECT_EQ(value, nullptr) << k.section << " " << k.key;
    } else {
      // A data directory with a blank in it stays one value.
      EXPECT_EQ(std::string(value ? value : ""), data + "\\" + k.file) << k.section << " " << k.key;
    }
  }
  // The card list opens sorted by company (the tag on COMPANY).
  const char* cardOrder = p.getValue("CARD2", "TAG4");
  EXPECT_EQ(std::string(cardOrder ? cardOrder : "<none>"), "CARD24");
}

}  // namespace
}  // namespace quillon
