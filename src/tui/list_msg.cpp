/*
 * Hands kind and target to Msg and keeps title and source as plain pointers, without copying what
 * they point to.
 */
#include "tui/list_msg.h"

namespace quillon {

ListMsg::ListMsg(uint8_t operation, const char* title, ListSource* source, int32_t selected,
                 WIN0* target)
    : Msg(msgkind::List, target),
      operation_(operation),
      title_(title),
      source_(source),
      selected_(selected) {}

// Names other than its own go on to Msg, so the check climbs the class chain.
bool ListMsg::isA(std::string_view name) const { return name == "ListMsg" || Msg::isA(name); }

}  // namespace quillon
