#pragma once
// Field4info and Tag4info: the field and tag lists a table is created from.
// Both are bound to an environment and start empty; add() appends in field
// (or tag) order. Checking happens when the table or index is created.

#include <string>
#include <string_view>
#include <vector>

namespace quillon {

class CODE4;

struct FieldDefinition {
  std::string name;  // up to 10 characters, upper-cased when written
  char type = 'C';   // C, N, F, D, L or M
  int length = 0;    // D is always 8, L 1 and M 10, whatever is given
  int decimals = 0;
};

class Field4info {
 public:
  explicit Field4info(CODE4& env) : env_(&env) {}

  // Always 0: the definition is kept as given.
  int add(std::string_view name, char type, int length, int decimals);
  // Removes the field of that name (case-insensitive); kErrFieldName when
  // there is none.
  int remove(std::string_view name);

  const std::vector<FieldDefinition>& fields() const { return fields_; }
  size_t size() const { return fields_.size(); }
  CODE4& environment() const { return *env_; }

 private:
  CODE4* env_;
  std::vector<FieldDefinition> fields_;
};

struct TagDefinition {
  std::string name;        // the tag name, also the index file's base name
  std::string expression;  // key expression
  std::string filter;      // FOR expression, "" for none
  // 0: keys need not be unique. kUniqueRefused (20) or kUniqueSkipped (25):
  // unique with that mode; any other nonzero value: unique with the
  // environment's default mode.
  int unique = 0;
  bool descending = false;
};

class Tag4info {
 public:
  explicit Tag4info(CODE4& env) : env_(&env) {}

  int add(std::string_view name, std::string_view expression,
          std::string_view filter = {}, int unique = 0, bool descending = false);
  int remove(std::string_view name);

  const std::vector<TagDefinition>& tags() const { return tags_; }
  size_t size() const { return tags_.size(); }
  CODE4& environment() const { return *env_; }

 private:
  CODE4* env_;
  std::vector<TagDefinition> tags_;
};

}  // namespace quillon
