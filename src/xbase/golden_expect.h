/*
 * Reads a listing line by line into a tree of tables, each with its fields, records and tags.
 * readExpect() is a small state machine: a heading sets the mode and the number of lines to
 * expect, and the lines below it are split at tabs, unquoted and added to the newest table or tag.
 * Headings must therefore come before their data, and a tag's details after its TAG line.
 */
#pragma once
// Test support: the EXPECT.txt listings of the reference fixtures, parsed.
// Each lists tables: fields, records (text as stored, memo fields as their
// memo text), memo block fields, and tags with their header numbers, their
// keys in file order and, for descending tags, the order a walk gives.

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace quillon::golden {

struct Field {
  std::string name;
  char type;
  int length;
  int decimals;
};

// values follows the order of Table::fields, one entry per column; the deleted mark is kept apart
// so that the indexes match.
struct Record {
  bool deleted;
  std::vector<std::string> values;
};

struct Key {
  std::string key;
  uint32_t recno;
};

struct Tag {
  std::string name, file, expression, filter;
  bool unique = false, descending = false;
  int signature = 0, keyLength = 0, keyDecimals = 0, maxKeys = 0, halfKeys = 0;
  std::vector<Key> keys;
  std::vector<Key> logical;  // descending tags: the walk order
};

struct Table {
  std::string file;  // relative to the fixture folder
  int headerLength = 0, recordLength = 0;
  std::vector<Field> fields;
  std::vector<Record> records;
  std::vector<std::pair<int, std::string>> memoFields;  // record, raw 10 bytes
  std::vector<Tag> tags;
};

// Undoes the quoting of the listings: "..." with \xNN escapes.
inline std::string unquote(const std::string& s) {
  std::string out;
  // The length test keeps a lone quote from being taken as both the opening and the closing one.
  // Text without quotes passes through with only its escapes undone.
  size_t i = s.size() >= 2 && s.front() == '"' ? 1 : 0;
  size_t end = s.size() >= 2 && s.back() == '"' ? s.size() - 1 : s.size();
  for (; i < end; ++i) {
    if (s[i] == '\\' && i + 3 < end + 1 && s[i + 1] == 'x') {
      out.push_back(static_cast<char>(std::stoi(s.substr(i + 2, 2), nullptr, 16)));
      // Three steps reach the last hex digit and the loop's ++i passes it, so \x41 uses up four
      // characters and yields A.
      i += 3;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

inline std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : line) {
    if (c == '\t') {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  // The last piece is added even when empty, so trailing empty columns keep their place and an
  // empty line gives one empty part.
  parts.push_back(cur);
  return parts;
}

// The number after `label` in `line` ("version 12;" -> 12).
inline int numberAfter(const std::string& line, const std::string& label) {
  size_t p = line.find(label);
  // -1 tells a missing label from a listed 0; the flags compared with 1 below then read as false.
  if (p == std::string::npos) return -1;
  return std::stoi(line.substr(p + label.size()));
}

inline std::string quotedAfter(const std::string& line, const std::string& label) {
  size_t p = line.find(label);
  if (p == std::string::npos) return "";
  size_t q1 = line.find('"', p + label.size());
  size_t q2 = line.find('"', q1 + 1);
  while (q2 != std::string::npos && line[q2 - 1] == '\\') q2 = line.find('"', q2 + 1);
  return unquote(line.substr(q1, q2 - q1 + 1));
}

// A path that cannot be opened gives an empty vector rather than an error, so callers should check
// that they got tables.
inline std::vector<Table> readExpect(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<Table> tables;
  std::string line;
  enum { kNone, kFields, kRecords, kMemo, kKeys, kLogical } mode = kNone;
  // Data lines still expected in the current section. At 0, further lines are no longer taken as
  // fields, records or keys even though mode has not changed.
  int left = 0;
  while (std::getline(in, line)) {
    // The stream is binary, so a carriage return would otherwise stay on the last column.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("=== TABLE ", 0) == 0) {
      tables.push_back({});
      tables.back().file = line.substr(10);
      mode = kNone;
      continue;
    }
    if (tables.empty()) continue;
    // Fetched again for each line, because adding a table can move the earlier ones in memory.
    Table& t = tables.back();
    if (line.rfind("version byte", 0) == 0) {
      t.headerLength = numberAfter(line, "header length ");
      t.recordLength = numberAfter(line, "record length ");
    } else if (line.rfind("FIELDS ", 0) == 0) {
      mode = kFields;
      left = std::stoi(line.substr(7));
    } else if (mode == kFields && left > 0) {
      std::istringstream f(line);
      Field field;
      f >> field.name >> field.type >> field.length >> field.decimals;
      t.fields.push_back(field);
      --left;
    } else if (line.rfind("RECORDS ", 0) == 0) {
      mode = kRecords;
      // Empty lines and those starting with # are skipped without being counted.
      left = std::stoi(line.substr(8));
    } else if (mode == kRecords && left > 0 && !line.empty() && line[0] != '#') {
      std::vector<std::string> parts = splitTabs(line);
      Record r;
      r.deleted = parts[0] == "1";
      // Starts at 1 because column 0 is the deleted mark.
      for (size_t i = 1; i < parts.size(); ++i) r.values.push_back(unquote(parts[i]));
      t.records.push_back(r);
      --left;
    } else if (line.rfind("MEMO FIELDS", 0) == 0) {
      mode = kMemo;
    } else if (mode == kMemo && !line.empty() && line[0] >= '0' && line[0] <= '9') {
      std::vector<std::string> parts = splitTabs(line);
      // Takes the record number from column 0 and the quoted field bytes from column 2; column 1
      // is not kept.
      t.memoFields.push_back({std::stoi(parts[0]), unquote(parts[2])});
    } else if (line.rfind("--- TAG ", 0) == 0) {
      mode = kNone;
      Tag tag;
      size_t sp = line.find(' ', 8);
      // The name starts after the eight characters of the heading and ends at the next blank.
      tag.name = line.substr(8, sp - 8);
      size_t f = line.find("(file ");
      // Drops the six characters of "(file " and the closing parenthesis, which must end the line:
      // "(file A.X)" has 10 characters, and 10 - 7 leaves the 3 of A.X.
      tag.file = line.substr(f + 6, line.size() - f - 7);
      t.tags.push_back(tag);
    } else if (!t.tags.empty() && line.rfind("expression: ", 0) == 0) {
      t.tags.back().expression = line.substr(12);
    } else if (!t.tags.empty() && line.rfind("filter: ", 0) == 0) {
      std::string f = line.substr(8);
      // An empty filter stands for a tag without one.
      t.tags.back().filter = f == "(none)" ? "" : f;
    } else if (!t.tags.empty() && line.rfind("file header: ", 0) == 0) {
      Tag& tag = t.tags.back();
      tag.signature = numberAfter(line, "signature ");
      tag.keyLength = numberAfter(line, "key length ");
      tag.keyDecimals = numberAfter(line, "key decimals ");
      tag.maxKeys = numberAfter(line, "keys max ");
      tag.halfKeys = numberAfter(line, "keys half ");
      tag.unique = numberAfter(line, "unique ") == 1;
      tag.descending = numberAfter(line, "descending ") == 1;
    } else if (!t.tags.empty() && line.rfind("KEYS ", 0) == 0) {
      mode = kKeys;
      left = std::stoi(line.substr(5));
    } else if (!t.tags.empty() && line.rfind("LOGICAL ORDER ", 0) == 0) {
      mode = kLogical;
      left = std::stoi(line.substr(14));
    } else if ((mode == kKeys || mode == kLogical) && left > 0) {
      std::vector<std::string> parts = splitTabs(line);
      // Both key listings have the key first and the record number second; the mode decides which
      // list receives the pair.
      Key k{unquote(parts[0]), static_cast<uint32_t>(std::stoul(parts[1]))};
      (mode == kKeys ? t.tags.back().keys : t.tags.back().logical).push_back(k);
      --left;
    }
  }
  return tables;
}

}  // namespace quillon::golden
