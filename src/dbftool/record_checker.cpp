/*
 * Checks the date and memo fields of one record at a time. The constructor gathers those fields
 * and measures the memo file once; check() then reads their text for the record in the table's
 * buffer. Bad values go to the problem list and the check goes on, while a failed read of the memo
 * file comes back as an engine code and stops it.
 */
#include "dbftool/record_checker.h"

#include <vector>

#include "dbftool/count_text.h"
#include "dbftool/value_text.h"
#include "xbase/date_util.h"
#include "xbase/engine_result.h"
#include "xbase/memo_file.h"
#include "xbase/table.h"

namespace quillon {
namespace {

std::string quoted(std::string_view bytes) { return "\"" + escapedText(bytes) + "\""; }

// Blank text passes; anything else must convert to a day number above 0, so "20240229" passes and
// "20230229" does not.
bool validDate(std::string_view stored) {
  if (stored.find_first_not_of(' ') == std::string_view::npos) return true;
  return julianFromDtos(stored) > 0;
}

// "" when the memo field's bytes point at a readable memo, else the fault.
int memoProblem(MemoFile* memo, uint64_t blocks, std::string_view stored, std::string* problem) {
  int64_t block = memoBlockOf(stored);
  if (block < 0) {
    *problem = quoted(stored) + " is not a memo block number";
    return kEngineOk;
  }
  if (block == 0) return kEngineOk;
  const std::string at = "memo block " + std::to_string(block);
  // The count includes the header block 0, so in a file of 2 blocks the last number accepted is 1
  // and block 2 is refused.
  if (memo == nullptr || static_cast<uint64_t>(block) >= blocks) {
    *problem = at + " lies past the end of the memo file (" +
               counted(blocks, "block") + ")";
    return kEngineOk;
  }
  MemoExtent extent;
  if (int rc = memo->inspect(static_cast<uint32_t>(block), &extent)) return rc;
  if (!extent.ended) {
    *problem = extent.length > kMaxMemoLength
                   ? "the memo at block " + std::to_string(block) + " runs on past " +
                         std::to_string(kMaxMemoLength >> 20) + " MiB without its end mark"
                   : "the memo at block " + std::to_string(block) +
                         " has no end mark before the memo file ends";
  }
  return kEngineOk;
}

}  // namespace

RecordChecker::RecordChecker(Table& table, ProblemList& problems) : problems_(problems) {
  for (int i = 1; i <= table.fieldCount(); ++i) {
    Field* f = table.field(i);
    if (f->type() == 'D') dates_.push_back(f);
    if (f->type() == 'M') memos_.push_back(f);
  }
  memo_ = table.memoFile();
  // A constructor cannot return a code, so a failure is kept here and check() answers it before
  // looking at any field.
  if (memo_ != nullptr && !memos_.empty()) memoError_ = memo_->blocks(&memoBlocks_);
}

int RecordChecker::check(int32_t r) {
  if (memoError_ != 0) return memoError_;
  auto at = [r](const Field* f) { return "record " + std::to_string(r) + ", " + f->name() + ": "; };
  for (Field* f : dates_) {
    if (!validDate(f->text())) {
      problems_.add(at(f) + quoted(f->text()) + " is not a date (CCYYMMDD or blank)");
    }
  }
  for (Field* f : memos_) {
    std::string problem;
    if (int rc = memoProblem(memo_, memoBlocks_, f->text(), &problem)) return rc;
    if (!problem.empty()) problems_.add(at(f) + problem);
  }
  return kEngineOk;
}

}  // namespace quillon
