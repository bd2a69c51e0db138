#pragma once
// The field and tag specifications of "dbftool create":
//
//   NAME:TYPE:LEN[:DEC]   a field; TYPE is C, N, F, D, L or M; LEN may be
//                         left out for D, L and M, whose lengths are fixed
//   NAME=EXPR[:unique][:descending]
//                         a tag: its name (also its index file's name) and
//                         key expression, optionally unique and descending
//
// Names are 1 to 10 letters, digits or underscores, starting with a letter.

#include <string>
#include <string_view>

#include "xbase/table_definition.h"

namespace quillon {

// Parses a field specification. Returns "" or the reason it is refused.
std::string parseFieldSpec(std::string_view spec, FieldDefinition* out);
// Parses a tag specification (its expression still UTF-8). Returns "" or
// the reason it is refused.
std::string parseTagSpec(std::string_view spec, TagDefinition* out);

}  // namespace quillon
