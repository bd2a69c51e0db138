#pragma once
// Test code: reads the reference listings of tests/fixtures/reference —
// quoted byte strings with \xNN escapes, and the 12 records of types/ from
// its EXPECT.txt — into a TestExprSource, and writes values in the
// notation of exprs/EXPRS.txt.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/date_util.h"
#include "xbase/expr_test_source.h"
#include "xbase/expression.h"

namespace quillon {

// Reads one quoted string at the start of `s` ("..." with \xNN escapes).
// Sets *used to the bytes consumed; false when it is not such a string.
inline bool unquoteListing(std::string_view s, std::string* out, size_t* used) {
  out->clear();
  if (s.empty() || s[0] != '"') return false;
  size_t i = 1;
  while (i < s.size() && s[i] != '"') {
    if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] == 'x') {
      out->push_back(static_cast<char>(
          std::stoi(std::string(s.substr(i + 2, 2)), nullptr, 16)));
      i += 4;
    } else {
      out->push_back(s[i++]);
    }
  }
  if (i >= s.size()) return false;
  *used = i + 1;
  return true;
}

inline std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(line);
  while (std::getline(in, part, '\t')) parts.push_back(part);
  return parts;
}

inline std::string readFixtureFile(const std::string& relative) {
  std::ifstream in(std::string(QUILLON_FIXTURE_DIR) + "/" + relative,
                   std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Fills `source` with the fields and records of types/EXPECT.txt.
inline bool loadTypesFixture(TestExprSource* source) {
  std::istringstream in(readFixtureFile("types/EXPECT.txt"));
  std::string line;
  int fieldsLeft = -1;
  int recordsLeft = -1;
  int fieldCount = 0;
  while (std::getline(in, line)) {
    if (fieldsLeft < 0 && line.rfind("FIELDS ", 0) == 0) {
      fieldsLeft = fieldCount = std::stoi(line.substr(7));
      continue;
    }
    if (fieldsLeft > 0) {
      std::istringstream f(line);
      std::string name;
      char type;
      int length, decimals;
      f >> name >> type >> length >> decimals;
      source->addField(name, type, length, decimals);
      --fieldsLeft;
      continue;
    }
    if (recordsLeft < 0 && line.rfind("RECORDS ", 0) == 0) {
      recordsLeft = std::stoi(line.substr(8));
      continue;
    }
    if (recordsLeft > 0 && !line.empty() && line[0] != '#') {
      std::vector<std::string> parts = splitTabs(line);
      if (static_cast<int>(parts.size()) != fieldCount + 1) return false;
      std::vector<std::string> values;
      for (int i = 1; i <= fieldCount; ++i) {
        std::string v;
        size_t used;
        if (!unquoteListing(parts[i], &v, &used)) return false;
        values.push_back(v);
      }
      source->addRecord(values, parts[0] == "1");
      if (--recordsLeft == 0) return true;
    }
  }
  return false;
}

// Bytes in the listing's notation: quoted, \xNN outside 0x20..0x7E and
// for " and \.
inline std::string quoteBytes(std::string_view bytes) {
  std::string s = "\"";
  char buf[8];
  for (unsigned char c : bytes) {
    if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') {
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      s += buf;
    } else {
      s += static_cast<char>(c);
    }
  }
  return s + "\"";
}

// Our result in the listing's notation: type, tab, result text.
inline std::string describe(const Expression& e, const Value& v) {
  char buf[64];
  switch (v.type) {
    case ValueType::kCharacter:
      return "C" + std::to_string(v.text.size()) + "\t" + quoteBytes(v.text);
    case ValueType::kNumeric:
      std::snprintf(buf, sizeof buf, "%.15g", v.number);
      if (e.typeCode() == 'N') {
        return "N" + std::to_string(v.text.size()) + "." +
               std::to_string(v.decimals) + "\t\"" + std::string(v.text) +
               "\" (value " + buf + ")";
      }
      return std::string("N\t") + buf;
    case ValueType::kDate: {
      char dtos[9] = {};
      dtosFromJulian(v.julian, dtos);
      std::string shown = v.julian > 0 ? dtos : "(blank)";
      if (e.typeCode() == 'D') return "D\t" + shown;
      return "D\t" + shown + " (julian " + std::to_string(v.julian) + ")";
    }
    case ValueType::kLogical:
      return v.logical ? "L\tT" : "L\tF";
  }
  return "?";
}

}  // namespace quillon
