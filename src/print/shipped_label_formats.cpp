/*
 * Turns a profile into a label table, one record per named section. For each section it begins an
 * append, fills the record's fields from the keys, checks the geometry those fields give and then
 * saves. The first failure ends the run, so formats saved before it stay in the table. Success
 * needs at least one saved format and a good flush.
 */
#include "print/shipped_label_formats.h"

#include <vector>

#include "print/label_format.h"
#include "profile/profile.h"
#include "xbase/code4.h"
#include "xbase/table.h"

namespace quillon {

namespace {

// A whole number of at most 3 digits: the widest column of the table.
bool wholeNumber(const char* text, std::string* out) {
  // A missing key arrives here as null, because getValue answers null for it, and is refused like
  // a malformed number.
  if (text == nullptr || *text == '\0') return false;
  size_t digits = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return false;
    ++digits;
  }
  // Leading zeros count as digits too: "007" passes, "0007" does not.
  if (digits > 3) return false;
  *out = text;
  return true;
}

// Answers -1 itself, so a caller can report and leave in one statement.
int fail(std::string* problem, const std::string& text) {
  if (problem != nullptr) *problem = text;
  return -1;
}

}  // namespace

int writeLabelFormats(const Profile& source, CODE4& env, const char* path, std::string* problem) {
  Table* table = openFormatTable(env, path);
  if (table == nullptr) return fail(problem, std::string("cannot create ") + path);
  // Closes the table on every return below, the failing ones included. It is set up after the null
  // check, so it always has a table to close.
  struct Closer {
    CODE4& env;
    Table* table;
    ~Closer() { env.close(table); }
  } closer{env, table};

  int formats = 0;
  for (size_t i = 0; i < source.sectionCount(); ++i) {
    const ProfileSection* section = source.sectionAt(i);
    // A profile that was opened starts with the unnamed section, which is no format.
    if (section->name() == nullptr) continue;
    const std::string name = section->name();
    const std::string where = "[" + name + "]: ";
    if (name.size() > 20) return fail(problem, where + "a format name has at most 20 characters");
    LabelFormat format;
    if (format.SetAppend(table) != 0) return fail(problem, where + "cannot append");
    format.name.SetString(name.c_str());
    struct {
      const char* key;
      DecimalDataField* field;
    } numbers[] = {{"OFFS_TOP", &format.top},   {"OFFS_LFT", &format.left},
                   {"LAB_WIDE", &format.width}, {"LAB_HIGH", &format.height},
                   {"LABS_HOR", &format.across}, {"LABS_VER", &format.down}};
    for (const auto& n : numbers) {
      std::string value;
      // The order matters: SetString sees only text that passed wholeNumber, and may still refuse
      // it for the column.
      if (!wholeNumber(source.getValue(name.c_str(), n.key), &value) ||
          n.field->SetString(value.c_str()) != 0) {
        return fail(problem, where + n.key + " must be a whole number that fits the column");
      }
    }
    const char* ff = source.getValue(name.c_str(), "DO_FF");
    if (ff == nullptr || format.formFeed.SetString(ff) != 0) {
      return fail(problem, where + "DO_FF must be T or F");
    }
    // The geometry is read back from the fields just filled, and checked before Save so that a
    // refused layout is not saved.
    const std::vector<LabelProblem> refused = labelLayoutProblems(format.geometry());
    if (!refused.empty()) return fail(problem, where + refused.front().message);
    if (format.Save() != 0) return fail(problem, where + "cannot be written");
    ++formats;
  }
  if (formats == 0) return fail(problem, "no format in the source");
  return table->flush() == kEngineOk ? 0 : fail(problem, "cannot write the table");
}

}  // namespace quillon
