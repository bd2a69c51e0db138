/*
 * Builds the menu bar at the top of the screen. Each record manager is asked for in turn through
 * managerAvailable, which may open or create its table as a side effect, and only those that are
 * ready get a button; the About and Exit buttons follow in any case.
 */
#include "shell/main_menu.h"

#include <new>

#include "profile/profile.h"
#include "shell/app_screen.h"
#include "shell/db_environment.h"
#include "shell/ensure_table.h"
#include "tui/button.h"
#include "tui/button_group.h"
#include "xbase/table_definition.h"

namespace quillon {

namespace {

constexpr int16_t kButtonWidth = 8;
constexpr int16_t kButtonStep = 9;
constexpr int16_t kFirstColumn = 1;

void addButton(ButtonGroup& bar, int16_t command, const char* label, int16_t& column) {
  // A button that cannot be allocated still takes its place.
  new (std::nothrow) Button(command, &bar, kButtonWidth, 0, column, label);
  column = static_cast<int16_t>(column + kButtonStep);
}

}  // namespace

bool managerAvailable(DbEnvironment& env, const RecordManager& row) {
  // An open table settles the matter before PATH is read, so a bad PATH does no harm then.
  if (env.table(row.name) != nullptr) return true;
  const char* path = env.profile().getValue(row.name, "PATH");
  if (path == nullptr) return false;
  Field4info fields(env);
  Tag4info tags(env);
  // Either definer may be unset; its list then goes to EnsureTable empty.
  if (row.defineFields) row.defineFields(fields);
  if (row.defineTags) row.defineTags(tags, row.name);
  return EnsureTable(env, row.name, path, fields, tags) == 0;
}

ButtonGroup* buildMainMenu(AppScreen& screen, DbEnvironment& env) {
  auto* bar = new (std::nothrow) ButtonGroup(&screen, 1, screen.columns(), 0, 0);
  if (bar == nullptr) return nullptr;
  int16_t column = kFirstColumn;
  for (const RecordManager& row : screen.managers()) {
    if (managerAvailable(env, row)) addButton(*bar, row.command, row.label, column);
  }
  addButton(*bar, AppScreen::kAboutCommand, "A~B~OUT", column);
  addButton(*bar, cmd::Exit, "E~X~IT", column);
  return bar;
}

}  // namespace quillon
