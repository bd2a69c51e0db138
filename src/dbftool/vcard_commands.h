#pragma once
// dbftool export --vcard and import --vcard: the cards of a card table
// (card_vcard.h) as vCards, and vCards appended as cards.

#include "dbftool/command_line.h"
#include "dbftool/tool_io.h"

namespace quillon {

class TableExpression;
class TableSession;

// Writes one vCard 4.0 per undeleted record of the open session's table in
// its selected order (those query keeps, when given) on io.out. A table
// without the card fields is refused (status 2).
int exportVcards(TableSession& session, TableExpression* query, ToolIo& io);

// import TABLE --vcard < FILE.vcf: every card of the input read and
// checked first; only when all pass are they appended, each with the next
// record key and today's date stamps, as the program gives them. A refused
// input writes nothing and lists the problems by line (status 1); what a
// card had that the table cannot hold (a third telephone number, a second
// address) is told of in notes.
int importVcards(const ParsedArgs& args, ToolIo& io);

}  // namespace quillon
