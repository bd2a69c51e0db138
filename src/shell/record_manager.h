#pragma once
// The record managers the main menu can start, one row each: the menu
// button, the application name (at once the table's alias, the name of its
// profile section and the manager window's name), the window field of the
// application screen that holds its open window, its table definition and
// its window factory.
//
// To add a record manager, add its row to recordManagers() in
// record_managers.cpp; the menu, the first-use creation of its table and the
// command that opens it follow from the row. Rows are offered in table
// order.

#include <cstdint>
#include <span>

namespace quillon {

class AppScreen;
class DbEnvironment;
class Field4info;
class Tag4info;
class Window;

// The application screen's window fields that record managers use.
enum class ManagerSlot : uint8_t { kCard, kMileage, kAccount };

struct RecordManager {
  const char* label;  // the menu button, hot key between tildes ("C~A~RD")
  int16_t command;    // posted by the button: 90 card, 91 mileage, 93 account
  const char* name;   // "CARD2", "MILES", "CHCKBK"
  ManagerSlot slot;
  // Fill the (empty) definitions the table is created from on first use.
  // name: the application name, from which tag names are made.
  void (*defineFields)(Field4info& fields);
  void (*defineTags)(Tag4info& tags, const char* name);
  // Creates the manager window as a child of `screen` (so the screen owns
  // it); null when it cannot be made.
  Window* (*create)(DbEnvironment& env, AppScreen& screen, const char* name);
  // Builds the window's contents (the list manager's open with no title);
  // the result is not examined.
  void (*open)(Window& window);
};

// The record managers of the program, in menu order.
std::span<const RecordManager> recordManagers();

}  // namespace quillon
