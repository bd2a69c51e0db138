/*
 * Defines the table of label formats and the record that goes with it, opens or creates that
 * table, and checks a format's measurements. kColumns describes the layout once: DefineFields()
 * builds a new table from it and isFormatTable() holds an opened one against it. The constructor
 * adds the record's fields in the same order, so the two must change together. geometry() turns
 * the record into whole numbers, the form labelLayoutProblems() takes.
 */
#include "print/label_format.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "xbase/code4.h"
#include "xbase/field.h"
#include "xbase/name_compare.h"
#include "xbase/storage.h"
#include "xbase/table.h"
#include "xbase/table_definition.h"

namespace quillon {

namespace {

// A NaN fails the first comparison and becomes -1000000, below every lower limit in
// labelLayoutProblems(). Halves round away from zero, so 2.5 gives 3.
int32_t wholeNumber(const DecimalDataField& f) {
  const double v = f.AsDouble();
  // Values come from a column at most 3 digits wide; anything else read as
  // a number is held inside a range the checks can multiply safely.
  if (!(v > -1e6)) return -1000000;
  if (v > 1e6) return 1000000;
  return static_cast<int32_t>(std::lround(v));
}

// The fields of the table, by name and type.
struct Column {
  const char* name;
  char type;
  int length;
  int decimals;
};

constexpr Column kColumns[] = {
    {"FMTNAME", 'C', 20, 0}, {"OFFS_TOP", 'N', 3, 0}, {"OFFS_LFT", 'N', 3, 0},
    {"LAB_WIDE", 'N', 3, 0}, {"LAB_HIGH", 'N', 3, 0}, {"LABS_HOR", 'N', 2, 0},
    {"LABS_VER", 'N', 2, 0}, {"DO_FF", 'L', 1, 0},
};

// Columns must match by position, name and type. Further columns after these are accepted, and
// widths are not compared.
bool isFormatTable(Table& table) {
  if (table.fieldCount() < static_cast<int>(std::size(kColumns))) return false;
  for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i) {
    const Field* f = table.field(i + 1);
    if (f == nullptr || !namesEqual(f->name(), kColumns[i].name) || f->type() != kColumns[i].type) {
      return false;
    }
  }
  return true;
}

}  // namespace

LabelFormat::LabelFormat(int16_t groupNumber) : DbObject(groupNumber) {
  for (DataField* f : std::initializer_list<DataField*>{&name, &top, &left, &width, &height,
                                                        &across, &down, &formFeed}) {
    AddField(f);
  }
}

bool LabelFormat::isA(std::string_view n) const { return n == "LabelFormat" || DbObject::isA(n); }

LabelGeometry LabelFormat::geometry() const {
  LabelGeometry g;
  g.top = wholeNumber(top);
  g.left = wholeNumber(left);
  g.width = wholeNumber(width);
  g.height = wholeNumber(height);
  g.across = wholeNumber(across);
  g.down = wholeNumber(down);
  // Only a capital T counts as yes. The length is tested first because an empty field has no first
  // byte.
  g.formFeed = formFeed.Length() > 0 && formFeed.Bytes()[0] == 'T';
  return g;
}

std::string LabelFormat::Name() const {
  std::string text(name.Bytes() ? name.Bytes() : "", static_cast<size_t>(name.Length()));
  // For an all-blank name find_last_not_of() gives npos, and npos + 1 wraps to 0, so the whole
  // text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

void LabelFormat::DefineFields(Field4info& fields) {
  for (const Column& c : kColumns) fields.add(c.name, c.type, c.length, c.decimals);
}

std::vector<LabelProblem> labelLayoutProblems(const LabelGeometry& g) {
  std::vector<LabelProblem> out;
  const auto check = [&out](bool failed, const char* message, int16_t field) {
    if (failed) out.push_back({message, field});
  };
  check(g.top < 0 || g.top > 20, "Top margin range 0 - 20 lines", LabelFormat::kTop);
  check(g.left < 0 || g.left > 70, "Left margin range 0 - 70 columns", LabelFormat::kLeft);
  check(g.width < 25 || g.width > 79, "Label size range 25 - 79 columns", LabelFormat::kWidth);
  check(g.height < 4 || g.height > 10, "Label size range 4 - 10 lines", LabelFormat::kHeight);
  check(g.across < 1, "Cannot have less than one label per row", LabelFormat::kAcross);
  // Every check runs, so one layout can give several problems. Three labels of 40 columns make 120
  // and pass; four make 160 and fail.
  check(g.across * g.width > 120, "Page would be too wide", LabelFormat::kAcross);
  check(g.down < 1, "Cannot have less than one row of labels per page", LabelFormat::kDown);
  check(g.down * g.height > 80, "Page would have too many lines", LabelFormat::kDown);
  return out;
}

Table* openFormatTable(CODE4& env, const char* path) {
  if (path == nullptr || *path == '\0') return nullptr;
  const bool autoOpen = env.autoOpen();
  const bool openErrors = env.openErrors();
  env.setAutoOpen(false);
  // A missing table is made, not reported; a file that is there and does
  // not open has been reported by the engine where it found the fault.
  env.setOpenErrors(false);
  Table* table = env.open(path);
  // Put back before the create below, so that a failure there follows the caller's own setting.
  env.setOpenErrors(openErrors);
  if (table == nullptr) {
    env.setErrorCode(0);
    std::string file(path);
    // Only a dot after the last separator counts as an extension: DATA.DIR/LABELS is looked for as
    // DATA.DIR/LABELS.DBF.
    const size_t slash = file.find_last_of("/\\:");
    if (file.find('.', slash == std::string::npos ? 0 : slash + 1) == std::string::npos) {
      file += ".DBF";
    }
    if (!env.storage().exists(env.storage().resolve(file))) {
      Field4info fields(env);
      LabelFormat::DefineFields(fields);
      const bool safety = env.safety();
      env.setSafety(true);
      table = env.create(path, fields);
      env.setSafety(safety);
    }
  }
  env.setAutoOpen(autoOpen);
  // A table with other columns is closed and answered as null, like one that cannot be opened or
  // made.
  if (table != nullptr && !isFormatTable(*table)) {
    env.close(table);
    table = nullptr;
  }
  return table;
}

}  // namespace quillon
