/*
 * Runs the export and import commands with --vcard end to end on real tables in a temporary
 * directory, checking exit status, messages and stored records. The tests cover a round trip
 * between two tables, a hand-written vCard with awkward syntax, cards that do not fit, refused
 * input and tables, and a table without CRDFILE. cardTable builds a table through the tool itself
 * and rows reads it back as CSV, so the expectations also rest on the create command and on plain
 * CSV import and export.
 */
#include "dbftool/vcard_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbftool/dbftool_test_support.h"
#include "platform/clock.h"
#include "platform/file_system.h"

namespace quillon {
namespace {

using testing::contains;
using testing::runTool;
using testing::ToolRun;

// The card manager's fields and tags, as the program creates its table.
const std::vector<std::string> kCardFields = {
    "KEYTHIS:C:8", "DATECRT:D",    "DATEUPDT:D", "COMPANY:C:30", "CONTACT:C:25",
    "PHONE1:C:15", "PHONE2:C:15",  "STREET:C:30", "CITY:C:20",   "STATE:C:2",
    "ZIPCODE:C:9", "NOTES:C:60"};

// Each test gets its own directory and a fixed date of 20240513, so the DATECRT and DATEUPDT
// stamps in the expected rows can be written out in full.
class VcardCommandsTest : public ::testing::Test {
 protected:
  VcardCommandsTest() { setTodayOverride("20240513"); }
  ~VcardCommandsTest() override { setTodayOverride(""); }

  std::string path(const std::string& file) const { return dir_.path() + "/" + file; }

  // A card table named file (alias from its name), with CRDFILE unless
  // told otherwise, holding the CSV rows (a header row first).
  std::string cardTable(const std::string& file, const std::string& csv = "",
                        bool withFile = true) {
    std::vector<std::string> args = {"create", path(file)};
    args.insert(args.end(), kCardFields.begin(), kCardFields.end());
    if (withFile) args.push_back("CRDFILE:C:8");
    // At most five characters before the dot: "CARD2.DBF" gives CARD2 and the tags CARD21, CARD22
    // and CARD24, while "SECOND.DBF" gives SECON.
    const std::string alias = file.substr(0, std::min<size_t>(5, file.find('.')));
    // The KEYTHIS tag is unique, so these tables take the branch of the import that finds the
    // greatest key through a tag.
    for (const std::string& tag :
         {alias + "1=KEYTHIS:unique", alias + "2=DATECRT", alias + "4=COMPANY"}) {
      args.push_back("--tag");
      args.push_back(tag);
    }
    const ToolRun created = runTool(args);
    EXPECT_EQ(created.status, 0) << created.err;
    if (!csv.empty()) {
      // Without --vcard the same command reads CSV, which lets a test set keys and dates of its
      // own choosing.
      const ToolRun imported = runTool({"import", path(file)}, csv);
      EXPECT_EQ(imported.status, 0) << imported.err;
    }
    return path(file);
  }
  // The table's records as CSV without the header, in record order.
  std::string rows(const std::string& table) {
    const ToolRun exported = runTool({"export", table});
    EXPECT_EQ(exported.status, 0) << exported.err;
    // Cuts behind the first CR LF, the end of the header row, so a table without records gives "".
    return exported.out.substr(exported.out.find("\r\n") + 2);
  }

  TemporaryDirectory dir_{"dbftool-vcard"};
};

TEST_F(VcardCommandsTest, CardsTravelToVcardsAndBackUnchanged) {
  // Four records: a full one, a company with a phone that has no area code, a contact with a note
  // outside ASCII, and one with nothing but key and date. The note's literal is split after \x9C
  // because the "be" that follows would otherwise be read as more hex digits.
  const std::string cards = cardTable(
      "CARD2.DBF",
      "KEYTHIS,DATECRT,COMPANY,CONTACT,PHONE1,PHONE2,STREET,CITY,STATE,ZIPCODE,NOTES,CRDFILE\n"
      "00000000,20200101,\"Acme, Inc.\",Jane Doe,212555123442,3125550000,\"1 Main St; Suite 4\","
      "Springfield,IL,627011234,\"Call first, \\ then\",PERSONAL\n"
      "00000001,20200101,Bolt Ltd,,   5551234,,,,,10001,,OFFICE\n"
      "00000002,20200101,,\"Doe, John\",,,,,,,\"\xC3\x9C"
      "ber-long note \xE2\x94\x80 that runs to the field's end, with box art\xE2\x94\x80\",\n"
      "00000003,20200101,,,,,,,,,,\n");
  const ToolRun exported = runTool({"export", cards, "--vcard"});
  ASSERT_EQ(exported.status, 0) << exported.err;
  const std::string& vcf = exported.out;
  // What other address books read.
  for (const char* line :
       {"BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Jane Doe\r\nN:Doe;Jane;;;\r\nORG:Acme\\, Inc.\r\n",
        "TEL;TYPE=work;PREF=1:(212)555-1234 x42\r\n", "TEL;TYPE=work:(312)555-0000\r\n",
        "ADR;TYPE=work:;;1 Main St\\; Suite 4;Springfield;IL;62701-1234;\r\n",
        "NOTE:Call first\\, \\\\ then\r\n", "CATEGORIES:PERSONAL\r\n",
        "KIND:org\r\nFN:Bolt Ltd\r\nORG:Bolt Ltd\r\nTEL;TYPE=work;PREF=1:(   )555-1234\r\n",
        "ADR;TYPE=work:;;;;;10001;\r\n", "FN:Doe\\, John\r\nN:Doe;John;;;\r\n",
        "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:\r\nEND:VCARD\r\n"}) {
    // Stored phones are ten digits and then an extension: "212555123442" comes out as
    // (212)555-1234 x42. A blank area code keeps its place as three blanks.
    EXPECT_TRUE(contains(vcf, line)) << line << "\n" << vcf;
  }
  // Measures each physical line without its CR LF. The limit is in octets, not characters, so the
  // box-drawing character in the note counts three.
  for (size_t at = 0, end; (end = vcf.find("\r\n", at)) != std::string::npos; at = end + 2) {
    EXPECT_LE(end - at, 75u) << vcf.substr(at, end - at);
  }

  // Into a second table: the same cards, with keys and stamps of their own.
  const std::string second = cardTable("SECOND.DBF");
  const ToolRun imported = runTool({"import", second, "--vcard"}, vcf);
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_TRUE(contains(imported.out, "appended 4 cards")) << imported.out;
  std::string before = rows(cards);
  std::string after = rows(second);
  // Reduces both exports to the columns that must survive the trip, so one comparison covers all
  // rows and their order.
  for (std::string* text : {&before, &after}) {
    // KEYTHIS, DATECRT and DATEUPDT differ by design.
    std::string kept;
    for (size_t at = 0, end; (end = text->find("\r\n", at)) != std::string::npos; at = end + 2) {
      const std::string row = text->substr(at, end - at);
      // Position of the third comma, from which the row is kept. Counting plain commas works
      // because none of the first three columns needs quotes.
      size_t third = row.find(',', row.find(',', row.find(',') + 1) + 1);
      kept += row.substr(third) + "\n";
    }
    *text = kept;
  }
  EXPECT_EQ(after, before);
  const std::string raw = rows(second);
  // The second table was empty, so its keys start at 00000000 and the fourth card gets 00000003.
  // The dates are the fixture's, not the 20200101 of the source.
  EXPECT_TRUE(contains(raw, "00000000,20240513,20240513,\"Acme, Inc.\"")) << raw;
  EXPECT_TRUE(contains(raw, "00000003,20240513,20240513,,")) << raw;
  // The tool's own check must also pass on the table after the appends.
  EXPECT_EQ(runTool({"check", second}).status, 0);
}

TEST_F(VcardCommandsTest, AHandWrittenVcfWithFoldingEscapesAndTwoAddresses) {
  // The existing key ends in 9, so the first new key must step to the letter A, which shows that
  // keys count in base 36.
  const std::string cards = cardTable(
      "CARD2.DBF", "KEYTHIS,COMPANY\n00000009,Existing\n");
  // Lines end in a bare LF, one fold starts with a blank and the other with a tab in the middle of
  // the city's name, and one phone carries a group prefix. The preferred phone and address each
  // stand second among their kind, so taking the first in the input would fail the test.
  const std::string vcf =
      "BEGIN:VCARD\n"
      "VERSION:3.0\n"
      "FN:Mary\n"
      "  Major\n"  // folded: the first blank is the fold's
      "N:Major;Mary;;;\n"
      "ORG:Smith\\, Jones & Co;Accounts\n"
      "item1.TEL;TYPE=CELL:+1 (415) 555-0199\n"
      "TEL;TYPE=WORK;TYPE=PREF:tel:+1-415-555-0100;ext=77\n"
      "TEL;TYPE=HOME:415.555.0111\n"
      "ADR;TYPE=HOME:;;9 Elm Rd;Oakland;CA;94601;USA\n"
      "ADR;TYPE=WORK;PREF=1:;Floor 3;500 Market St\\, West;San Fran\n"
      "\tcisco;CA;94105-1234;USA\n"
      "NOTE:Met at the fair\\nprefers mail\n"
      "CATEGORIES:clients,friends\n"
      "EMAIL:mary@example.com\n"
      "END:VCARD\n"
      "BEGIN:VCARD\n"
      "VERSION:4.0\n"
      "KIND:org\n"
      "FN:Widget Works\n"
      "ORG:Widget Works\n"
      "END:VCARD\n";
  const ToolRun imported = runTool({"import", cards, "--vcard"}, vcf);
  ASSERT_EQ(imported.status, 0) << imported.err;
  // The table has two phone fields and one address, so what is left over must be told of in notes
  // while the import still succeeds.
  EXPECT_TRUE(contains(imported.err, "line 1: 3 telephone numbers")) << imported.err;
  EXPECT_TRUE(contains(imported.err, "line 1: 2 addresses: the first by preference is kept"))
      << imported.err;
  const std::string all = rows(cards);
  // PHONE1 is the number marked PREF, without its country code and with extension 77 at the end;
  // the cell number follows as PHONE2. The parts of ORG and of the street are joined with ", ",
  // the line break in the note becomes a blank, and of the two categories the first is stored in
  // capitals.
  EXPECT_TRUE(contains(all,
                       "0000000A,20240513,20240513,\"Smith, Jones & Co, Accounts\",Mary Major,"
                       "415555010077,4155550199,\"Floor 3, 500 Market St, West\",San Francisco,CA,"
                       "941051234,Met at the fair prefers mail,CLIENTS\r\n"))
      << all;
  // For an organization whose FN repeats ORG the name goes to COMPANY alone, and CONTACT stays
  // empty.
  EXPECT_TRUE(contains(all, "0000000B,20240513,20240513,Widget Works,,,,,,,,,\r\n")) << all;
}

TEST_F(VcardCommandsTest, ACardThatDoesNotFitRefusesTheWholeInput) {
  const std::string head = "BEGIN:VCARD\nVERSION:4.0\nFN:Ann\n";
  const std::string tail = "END:VCARD\n";
  // Each entry adds a single faulty line to a card that is otherwise accepted. Several miss a
  // limit by one: 31 characters for the 30 of COMPANY, nine letters for the eight of CRDFILE, an
  // extension of six digits where five are allowed, a zip code of four digits.
  const struct {
    std::string card;
    const char* problem;
  } cases[] = {
      {"TEL:+44 20 7946 0958\n", "line 4: TEL \"+44 20 7946 0958\" has 12 digits"},
      {"TEL:5\n", "line 4: TEL \"5\" has 1 digit;"},
      {"TEL:555-CALL-NOW\n", "line 4: TEL \"555-CALL-NOW\" holds \"C\""},
      {"TEL:(212) 555-1234 x123456\n", "extension of more than 5 digits"},
      {"ADR:;;1 Rue Nue;Paris;Ile-de-France;75001;France\n",
       "line 4: ADR \"Ile-de-France\" for STATE: too long"},
      {"ADR:;;;;;SW1A 1AA;\n", "line 4: ADR postal code \"SW1A 1AA\" holds \"S\""},
      {"ADR:;;;;;1234;\n", "has 4 digits; a zip code has 5 or 9"},
      {"ADR:;;;;;1;\n", "has 1 digit; a zip code has 5 or 9"},
      {"ORG:" + std::string(31, 'x') + "\n", "for COMPANY: too long (31 characters"},
      {"NOTE:smile \xF0\x9F\x98\x80\n", "for NOTES: character U+1F600 has no code page 437 form"},
      {"CATEGORIES:Coworkers\n", "for CRDFILE: too long"},
      {"NOTE;ENCODING=QUOTED-PRINTABLE:=41\n", "NOTE is encoded as QUOTED-PRINTABLE"},
  };
  // A valid card behind the faulty one: if cards were appended one by one as they passed, this one
  // would reach the table and change its bytes.
  const std::string good = "BEGIN:VCARD\nVERSION:4.0\nFN:Fine\nEND:VCARD\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.card);
    const std::string cards = cardTable("CARD2.DBF");
    // The raw bytes are compared rather than the rows, so a change to the table file that a CSV
    // export would not show is noticed too.
    const std::string before = testing::readBytes(cards);
    const ToolRun run = runTool({"import", cards, "--vcard"}, head + c.card + tail + good);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(contains(run.err, c.problem)) << run.err;
    EXPECT_TRUE(contains(run.err, "input refused; nothing was written")) << run.err;
    EXPECT_EQ(testing::readBytes(cards), before);
    // Clears the table, its companion file and the three tag files, so that the next case can
    // create CARD2.DBF again.
    for (const char* f : {"CARD2.DBF", "CARD2.CGP", "CARD21.NTX", "CARD22.NTX", "CARD24.NTX"}) {
      std::remove(path(f).c_str());
    }
  }
}

TEST_F(VcardCommandsTest, InputAndTablesThatAreRefused) {
  const std::string cards = cardTable("CARD2.DBF");
  // These cases share one table, since none of them may write to it. Refused input answers 1;
  // options that exclude each other answer 2.
  const struct {
    std::vector<std::string> args;
    std::string input;
    int status;
    const char* message;
  } cases[] = {
      {{"import", cards, "--vcard"}, "", 1, "no vCard in the input"},
      {{"import", cards, "--vcard"}, "BEGIN:VCARD\nVERSION:2.1\nFN:Old\nEND:VCARD\n", 1,
       "line 1: vCard 2.1 is not read (4.0 and 3.0 are)"},
      {{"import", cards, "--vcard"}, "BEGIN:VCARD\nFN:x\n", 1,
       "line 1: the card has no END:VCARD (the rest of the input was not read)"},
      {{"export", cards, "--vcard", "--deleted"}, "", 2, "--deleted and --vcard do not go together"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const ToolRun run = runTool(c.args, c.input);
    EXPECT_EQ(run.status, c.status);
    EXPECT_TRUE(contains(run.err, c.message)) << run.err;
  }
  // Looked at once after all the cases: a record left by any one of them would show here.
  EXPECT_EQ(rows(cards), "");

  // A table without the card fields, for either direction.
  ASSERT_EQ(runTool({"create", path("PEOPLE.DBF"), "NAME:C:20", "PHONE:C:15"}).status, 0);
  // Both directions must refuse with the same reason and status 2. The input matters only to the
  // import, as exportVcards reads none.
  for (const char* command : {"export", "import"}) {
    SCOPED_TRACE(command);
    const ToolRun run = runTool({command, path("PEOPLE.DBF"), "--vcard"},
                                "BEGIN:VCARD\nFN:x\nEND:VCARD\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(contains(run.err, "is not a card table: it has no character field COMPANY"))
        << run.err;
  }
  // A card table the program did not make may lack the key and stamps:
  // it exports, but cards cannot be given keys in it.
  ASSERT_EQ(runTool({"create", path("PLAIN.DBF"), "COMPANY:C:30", "CONTACT:C:25", "PHONE1:C:15",
                     "PHONE2:C:15", "STREET:C:30", "CITY:C:20", "STATE:C:2", "ZIPCODE:C:9",
                     "NOTES:C:60"})
                .status,
            0);
  // Export asks for the card fields only, so a table without KEYTHIS and stamps passes; the import
  // that follows asks for them as well.
  EXPECT_EQ(runTool({"export", path("PLAIN.DBF"), "--vcard"}).status, 0);
  const ToolRun plain =
      runTool({"import", path("PLAIN.DBF"), "--vcard"}, "BEGIN:VCARD\nFN:x\nEND:VCARD\n");
  EXPECT_EQ(plain.status, 2);
  EXPECT_TRUE(contains(plain.err, "it has no character field KEYTHIS")) << plain.err;

  // A greatest key the program could not have made.
  const std::string odd = cardTable("ODD.DBF", "KEYTHIS,COMPANY\nab c,Odd\n");
  const ToolRun run = runTool({"import", odd, "--vcard"}, "BEGIN:VCARD\nFN:x\nEND:VCARD\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(contains(run.err, "is not a record key")) << run.err;
}

TEST_F(VcardCommandsTest, ATableWithoutCardFilesLeavesCategoriesOut) {
  // With a CRDFILE field a category this long would refuse the input. Here there is no column to
  // hold it, so the card is accepted and the category does not come back on export.
  const std::string cards = cardTable("CARDS.DBF", "", /*withFile=*/false);
  const ToolRun imported = runTool(
      {"import", cards, "--vcard"},
      "BEGIN:VCARD\nVERSION:4.0\nFN:Ann\nCATEGORIES:a very long category name\nEND:VCARD\n");
  ASSERT_EQ(imported.status, 0) << imported.err;
  // The blank after "card" is part of the expected text: it tells the singular from "cards".
  EXPECT_TRUE(contains(imported.out, "appended 1 card to ")) << imported.out;
  const ToolRun exported = runTool({"export", cards, "--vcard"});
  EXPECT_FALSE(contains(exported.out, "CATEGORIES")) << exported.out;
  // A contact of a single word is written as the family name in N, with the other four parts
  // empty.
  EXPECT_TRUE(contains(exported.out, "FN:Ann\r\nN:Ann;;;;\r\n")) << exported.out;
}

}  // namespace
}  // namespace quillon
