#pragma once
// What dbftool check and reindex agree on about a tag's index file before
// the engine opens it:
//   kIntact       its header is sound and its key binds to the table: the
//                 engine opens it, and a reindex rebuilds its tree whatever
//                 state the tree is in
//   kRecoverable  its header is damaged (a root pointer outside the file, a
//                 key length no page can hold, a file cut short), but the
//                 signature, key expression, FOR filter and flags can
//                 still be read and fit the table: reindex writes the file
//                 anew from them
//   kLost         not even that (no file, a file cut inside its key
//                 expression, text that does not fit the table): the tag's
//                 definition must be given again (reindex --tag)

#include <string>

#include "xbase/table_definition.h"

namespace quillon {

class Table;

struct TagRecovery {
  enum State { kIntact, kRecoverable, kLost };
  State state = kLost;
  TagDefinition definition;  // what the file holds, unless kLost
  std::string why;           // what is wrong with the file, unless kIntact
};

// Reads the index file at host path `file` of the tag the group lists as
// `entry` (its name, perhaps with an extension) of `table`.
TagRecovery inspectTagFile(Table& table, const std::string& entry, const std::string& file);

// The tag's name for a group entry: without directory or extension.
std::string tagNameOf(const std::string& entry);

}  // namespace quillon
