/*
 * Builds a data notification as a Msg of kind Data and passes type names it does not know to Msg.
 */
#include "tui/data_msg.h"

namespace quillon {

DataBMsg::DataBMsg(uint8_t operation, int16_t groupNumber, int16_t fieldNumber, WIN0* target)
    : Msg(msgkind::Data, target),
      operation_(operation),
      groupNumber_(groupNumber),
      fieldNumber_(fieldNumber) {}

bool DataBMsg::isA(std::string_view name) const { return name == "DataBMsg" || Msg::isA(name); }

}  // namespace quillon
