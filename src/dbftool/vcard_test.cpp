/*
 * Exercises the vCard code from the smallest unit up: value escaping and splitting, folding on
 * output, parsing of one content line, then whole cards read from a stream. The first four tests
 * call free functions on literals, while the last two build a VcardReader over a string stream.
 * Its next() answers 1 for a card, 0 at the end of the input and -1 for malformed input, after
 * which error() holds the text. Error messages are compared word for word, so rewording one in the
 * reader means changing the table here.
 */
#include "dbftool/vcard.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace quillon {
namespace {

TEST(Vcard, TextValuesAreEscapedAndUnescaped) {
  const struct {
    const char* text;
    const char* escaped;
  } cases[] = {
      {"Acme, Inc.", "Acme\\, Inc."},
      {"a;b", "a\\;b"},
      {"C:\\DOS", "C:\\\\DOS"},
      {"two\nlines", "two\\nlines"},
      {"cr lf\r\nend", "cr lf\\nend"},
      {"plain text: with colon", "plain text: with colon"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(vcardEscape(c.text), c.escaped);
    // A CR LF pair is escaped to a single \n, which unescapes to a bare line feed, so a text with
    // a CR does not survive the round trip and is checked in one direction only.
    if (std::string(c.text).find('\r') == std::string::npos) {
      EXPECT_EQ(vcardUnescape(c.escaped), c.text);
    }
  }
  // Written by others: \N is a line break, other escapes stand for the
  // character, a lone backslash at the end stays.
  EXPECT_EQ(vcardUnescape("a\\Nb\\:c\\"), "a\nb:c\\");
}

TEST(Vcard, StructuredValuesSplitAtUnescapedSeparators) {
  // Six unescaped separators give seven fields: empty fields at the front and after the last
  // separator are kept, because the position of a field carries its meaning.
  EXPECT_EQ(vcardSplit(";;1 Main St\\; Suite 4;Springfield;IL;62701;", ';'),
            (std::vector<std::string>{"", "", "1 Main St; Suite 4", "Springfield", "IL", "62701",
                                      ""}));
  EXPECT_EQ(vcardSplit("Work,Friends\\, old", ','),
            (std::vector<std::string>{"Work", "Friends, old"}));
  // Empty input is one empty field, not an empty list.
  EXPECT_EQ(vcardSplit("", ';'), (std::vector<std::string>{""}));
  // The value is a, two backslashes, a semicolon and b. The first backslash escapes the second, so
  // the semicolon does split; looking only at the character before it would get this wrong.
  EXPECT_EQ(vcardSplit("a\\\\;b", ';'), (std::vector<std::string>{"a\\", "b"}));
}

TEST(Vcard, LongLinesAreFoldedAt75OctetsNeverInsideACharacter) {
  std::string out;
  appendVcardLine("FN:short", &out);
  EXPECT_EQ(out, "FN:short\r\n");

  out.clear();
  const std::string note = "NOTE:" + std::string(200, 'a');
  appendVcardLine(note, &out);
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  // The note has 205 octets. The first line takes 75, the second a blank and 74 more, and the
  // remaining 56 go on the third. The assertion also guards the indexing below.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].size(), 76u);  // 75 octets and the CR
  EXPECT_EQ(lines[1].size(), 76u);
  EXPECT_EQ(lines[1][0], ' ');
  std::string unfolded;
  for (size_t i = 0; i < lines.size(); ++i) {
    // getline removed the line feed but left the CR, which goes here; continuation lines then lose
    // their leading blank as well.
    std::string l = lines[i].substr(0, lines[i].size() - 1);
    unfolded += i == 0 ? l : l.substr(1);
  }
  EXPECT_EQ(unfolded, note);

  // Two-octet letters: no line ends between the octets of one.
  out.clear();
  std::string accents = "NOTE:";
  for (int i = 0; i < 60; ++i) accents += "\xC3\xA9";
  appendVcardLine(accents, &out);
  for (size_t at = out.find("\r\n"); at != std::string::npos; at = out.find("\r\n", at + 2)) {
    // The CR LF that ends the output has no continuation line after it to inspect.
    if (at + 2 < out.size()) {
      EXPECT_EQ(out[at + 2], ' ');
      // UTF-8 continuation octets have the bits 10xxxxxx, so this mask finds a line that starts in
      // the middle of a letter; the 0xE0 mask below finds the lead octet 110xxxxx of a two-octet
      // letter.
      EXPECT_NE(static_cast<unsigned char>(out[at + 3]) & 0xC0, 0x80) << "split at " << at;
    }
    EXPECT_NE(static_cast<unsigned char>(out[at - 1]) & 0xE0, 0xC0) << "a lead octet ends a line";
  }
}

TEST(Vcard, ContentLinesNamesParametersAndValues) {
  // Expected results after normalisation: the group prefix "item1." is dropped, names are in upper
  // case and values keep their case. A list such as type=work,voice becomes one pair per value,
  // and a bare WORK counts as a TYPE. A colon inside quotes does not end the parameters, and
  // colons after the first unquoted one belong to the value.
  const struct {
    const char* line;
    const char* name;
    std::vector<std::pair<std::string, std::string>> params;
    const char* value;
  } cases[] = {
      {"FN:Jane Doe", "FN", {}, "Jane Doe"},
      {"item1.tel;type=work,voice;PREF=1:+1 212", "TEL",
       {{"TYPE", "work"}, {"TYPE", "voice"}, {"PREF", "1"}}, "+1 212"},
      {"NOTE;LANGUAGE=\"en:us\":a: b", "NOTE", {{"LANGUAGE", "en:us"}}, "a: b"},
      {"TEL;WORK;VOICE:555", "TEL", {{"TYPE", "WORK"}, {"TYPE", "VOICE"}}, "555"},
      {"X-ODD:", "X-ODD", {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    VcardProperty p;
    std::string why;
    ASSERT_TRUE(parseVcardLine(c.line, &p, &why)) << why;
    EXPECT_EQ(p.name, c.name);
    EXPECT_EQ(p.params, c.params);
    EXPECT_EQ(p.value, c.value);
  }
  // Rejected in turn for a missing colon, an empty property name, an empty parameter name and a
  // quote that is never closed.
  for (const char* bad : {"no colon here", ":value", "TEL;=x:1", "NOTE;X=\"open:1"}) {
    SCOPED_TRACE(bad);
    VcardProperty p;
    std::string why;
    EXPECT_FALSE(parseVcardLine(bad, &p, &why));
    EXPECT_FALSE(why.empty());
  }
}

TEST(Vcard, ReaderUnfoldsLinesAndReadsCardAfterCard) {
  // Mixes CR LF with bare line feeds and starts with a UTF-8 byte order mark. Unfolding removes
  // exactly one blank or tab, so the second blank before "Doe" stays as the space in the name,
  // while "one" and "two" join directly.
  std::istringstream in(
      "\xEF\xBB\xBF"
      "BEGIN:VCARD\r\n"
      "VERSION:4.0\r\n"
      "FN:Jane\r\n"
      "  Doe\r\n"
      "NOTE:one\n"
      "\ttwo\n"
      "END:VCARD\r\n"
      "\r\n"
      "begin:vcard\n"
      "version:3.0\n"
      "fn:Bolt\n"
      "end:vcard\n");
  VcardReader reader(in);
  Vcard card;
  ASSERT_EQ(reader.next(&card), 1) << reader.error();
  EXPECT_EQ(card.line, 1);
  EXPECT_EQ(card.version, "4.0");
  // VERSION is reported in card.version and not counted among the properties.
  ASSERT_EQ(card.properties.size(), 2u);
  EXPECT_EQ(card.properties[0].value, "Jane Doe");
  EXPECT_EQ(card.properties[1].value, "onetwo");
  EXPECT_EQ(card.properties[1].line, 5);
  ASSERT_EQ(reader.next(&card), 1) << reader.error();
  EXPECT_EQ(card.line, 9);
  EXPECT_EQ(card.version, "3.0");
  ASSERT_EQ(card.all("FN").size(), 1u);
  EXPECT_EQ(reader.next(&card), 0);
}

TEST(Vcard, MalformedInputNamesItsLine) {
  // An error names the offending line, except that a card without its end is reported at its BEGIN
  // line.
  const struct {
    const char* input;
    const char* error;
  } cases[] = {
      {"FN:Loose\n", "line 1: BEGIN:VCARD expected"},
      {"BEGIN:VCARD\nFN:x\n", "line 1: the card has no END:VCARD"},
      {"BEGIN:VCARD\nFN x\nEND:VCARD\n", "line 2: no \":\" after the property name FN"},
      {"BEGIN:VCARD\nBEGIN:VCARD\nEND:VCARD\n", "line 2: a card inside a card"},
      {"BEGIN:VCARD\nEND:VCALENDAR\n", "line 2: END:VCARD expected"},
      {"BEGIN:VEVENT\n", "line 1: BEGIN:VCARD expected"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    std::istringstream in(c.input);
    VcardReader reader(in);
    Vcard card;
    EXPECT_EQ(reader.next(&card), -1);
    EXPECT_EQ(reader.error(), c.error);
  }
}

}  // namespace
}  // namespace quillon
