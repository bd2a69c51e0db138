#pragma once
// Result codes of the engine. 0 is success; small positive values are soft
// results that callers act on; negative values are errors, each reported
// through the environment's error hook (code4.h) when it happens.

namespace quillon {

inline constexpr int kEngineOk = 0;

// Soft results.
inline constexpr int kBof = 2;             // skipped before the first record
inline constexpr int kAfter = 2;           // seek: no exact match, on the next key
inline constexpr int kEof = 3;             // end of file (or an empty table)
inline constexpr int kUniqueRefused = 20;  // unique key exists, write refused
inline constexpr int kUniqueSkipped = 25;  // unique key exists, key left out
inline constexpr int kNoOpen = 70;         // open failed, reporting was off
inline constexpr int kNoTag = 80;          // no tag selected or found

// Errors.
inline constexpr int kErrCreate = -20;
inline constexpr int kErrLock = -50;
inline constexpr int kErrOpen = -60;
inline constexpr int kErrPermission = -61;
inline constexpr int kErrNotFound = -64;
inline constexpr int kErrRead = -70;
inline constexpr int kErrWrite = -90;
inline constexpr int kErrData = -120;      // a table file that is not a table
inline constexpr int kErrFieldName = -210;
inline constexpr int kErrIndex = -310;     // not a correct index file
inline constexpr int kErrMemory = -920;
inline constexpr int kErrExprResult = -950;

}  // namespace quillon
