#pragma once
// Result codes of the record object layer. It answers in the engine's
// numbering (xbase/engine_result.h) and adds the codes of its own.

#include "xbase/engine_result.h"

namespace quillon {

inline constexpr int kNothingToSave = 40;   // Save: nothing changed, nothing written
inline constexpr int kNotBound = kNoOpen;   // 70: no table, or the table is not open
inline constexpr int kErrNothingToLock = kErrLock;  // -50: unbound, or on no record
inline constexpr int kErrTooLong = -440;    // text longer than the field (stored cut)
inline constexpr int kErrBadKey = -720;     // last record key is not 8 base-36 digits
inline constexpr int kErrNoBuffer = kErrMemory;  // -920: a field without a buffer

}  // namespace quillon
