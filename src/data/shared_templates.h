#pragma once
// The input templates of the table fields. Each kind of field has one
// template for the whole process, shared by every field of that kind (a
// field holds a share, never a copy); the digit templates of number fields
// are shared per width. Null only when a template cannot be allocated.
//
// The buffers of these fields hold only the characters of the templates'
// input positions: literals ("/", "-", "(", " x") are shown, never stored.

#include <cstdint>

#include "tui/entry_template.h"

namespace quillon {

// "CCYY/MM/DD" over the 8 characters "CCYYMMDD".
TemplateRef dateTemplate();
// "NNNNN-NNNN" over 9 digits.
TemplateRef zipTemplate();
// "(NNN)NNN-NNNN xNNNNN" over 15 digits.
TemplateRef phoneTemplate();
// One of T, t, F, f.
TemplateRef logicalTemplate();
// `width` digit positions. REQUIRES: width >= 1.
TemplateRef digitsTemplate(int16_t width);

}  // namespace quillon
