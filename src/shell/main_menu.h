#pragma once
// The main menu: a one-row ButtonGroup across the top of the application
// screen with a button for each record manager whose table is open or can be
// made ready, then "A~B~OUT" (command 25) and "E~X~IT" (command 4).
//
// A record manager is offered when a table with its application name as
// alias is open (opened from the profile's "DATA" section); otherwise when
// its profile section has a "PATH" and EnsureTable readies the table there
// from the manager's definitions. Buttons are 8 wide, the first at column 1,
// each next one 9 columns on; an item left out takes no place.

#include <span>

#include "shell/record_manager.h"

namespace quillon {

class AppScreen;
class ButtonGroup;
class DbEnvironment;

// Whether the row's table is ready (open, found or created).
bool managerAvailable(DbEnvironment& env, const RecordManager& row);

// Creates the bar as a child of the screen and adds its buttons, the
// screen's record managers first. Null when the bar cannot be allocated.
ButtonGroup* buildMainMenu(AppScreen& screen, DbEnvironment& env);

}  // namespace quillon
