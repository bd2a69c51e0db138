/*
 * Turns the row picked in a modal choice dialog into a viewchoice answer by its position; a list
 * that cannot be allocated counts as cancelled.
 */
#include "tables/view_options.h"

#include <iterator>
#include <new>

#include "tables/choice_dialog.h"
#include "tui/choice_list.h"

namespace quillon {

namespace {
constexpr const char* kViewChoices[] = {"1Select records shown in list",
                                        "2Select fields shown in list",
                                        "3Select field used for sorting records", nullptr};
// Entry n answers row n of kViewChoices, so both arrays change together: row 1 gives 108.
constexpr int16_t kAnswers[] = {viewchoice::Records, viewchoice::Fields, viewchoice::Sort};
}  // namespace

int16_t viewOptionsMenu(WinContainer* owner) {
  auto* choices = new (std::nothrow) ChoiceList(kViewChoices);
  if (choices == nullptr) return viewchoice::Cancelled;
  ChoiceDialog dialog(owner, 8, 42, choices, "Set View Options");
  const int16_t row = dialog.run();
  if (row < 0 || row >= static_cast<int16_t>(std::size(kAnswers))) return viewchoice::Cancelled;
  return kAnswers[row];
}

}  // namespace quillon
