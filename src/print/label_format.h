#pragma once
// The label format table and its record object: how labels lie on a
// sheet. The table is a plain dBASE table without an index:
//
//   1 FMTNAME  C 20   format name shown to the user
//   2 OFFS_TOP N 3    blank lines above the first row of labels
//   3 OFFS_LFT N 3    blank columns left of the first column of labels
//   4 LAB_WIDE N 3    width of one label, the gap to the next included
//   5 LAB_HIGH N 3    height of one label in lines
//   6 LABS_HOR N 2    labels across the sheet
//   7 LABS_VER N 2    rows of labels down the sheet
//   8 DO_FF    L 1    "T": each sheet ends with a form feed
//
// A format is valid when every check of labelLayoutProblems passes; the
// shipped formats (share/labels/) are checked against the same rules when
// the build writes their table.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/db_object.h"
#include "data/decimal_data_field.h"
#include "data/logical_data_field.h"
#include "data/text_data_field.h"

namespace quillon {

class CODE4;
class Field4info;
class Table;

// A format's values as numbers. The products of the checks are computed
// in 32 bits; a field's value never comes near that range.
struct LabelGeometry {
  int32_t top = 0;
  int32_t left = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t across = 0;
  int32_t down = 0;
  bool formFeed = false;

  // The sheet: top + down x height lines by left + across x width columns.
  int32_t sheetLines() const { return top + down * height; }
  int32_t sheetColumns() const { return left + across * width; }
};

class LabelFormat : public DbObject {
 public:
  enum FieldNumber : int16_t {
    kName = 1,
    kTop,
    kLeft,
    kWidth,
    kHeight,
    kAcross,
    kDown,
    kFormFeed,
  };

  explicit LabelFormat(int16_t groupNumber = 0);

  bool isA(std::string_view name) const override;

  // The values as they stand in the object (a blank number is 0; DO_FF is
  // on when its text begins with "T").
  LabelGeometry geometry() const;
  std::string Name() const;

  static void DefineFields(Field4info& fields);

  TextDataField name{GroupNumber(), kName, 20};
  DecimalDataField top{GroupNumber(), kTop, 3, 0};
  DecimalDataField left{GroupNumber(), kLeft, 3, 0};
  DecimalDataField width{GroupNumber(), kWidth, 3, 0};
  DecimalDataField height{GroupNumber(), kHeight, 3, 0};
  DecimalDataField across{GroupNumber(), kAcross, 2, 0};
  DecimalDataField down{GroupNumber(), kDown, 2, 0};
  LogicalDataField formFeed{GroupNumber(), kFormFeed};
};

// One failed check: the message and the field it is about.
struct LabelProblem {
  const char* message;
  int16_t field;  // a LabelFormat::FieldNumber
};

// Every check, in this order, each made even after one failed:
//   1 top outside 0..20                 "Top margin range 0 - 20 lines"
//   2 left outside 0..70                "Left margin range 0 - 70 columns"
//   3 width outside 25..79              "Label size range 25 - 79 columns"
//   4 height outside 4..10              "Label size range 4 - 10 lines"
//   5 across below 1                    "Cannot have less than one label per row"
//   6 across x width above 120          "Page would be too wide"              (LABS_HOR)
//   7 down below 1                      "Cannot have less than one row of labels per page"
//   8 down x height above 80            "Page would have too many lines"      (LABS_VER)
// The ranges are inclusive.
std::vector<LabelProblem> labelLayoutProblems(const LabelGeometry& g);

// The label format table at path (a program path): opened (without its
// index group), or created with the fields above when no file is there.
// Null when it cannot be opened or created, or when the file is another
// table (its first eight fields are not those above, by name and type):
// a file that is there is never replaced. The caller closes the table.
Table* openFormatTable(CODE4& env, const char* path);

}  // namespace quillon
