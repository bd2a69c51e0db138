/*
 * Sends a command line to the command it names and turns the outcome into an exit status. A static
 * table holds the usage, help, options, argument limits and function of each command. runDbftool
 * looks the first argument up there, has parseArgs split the rest by that command's options, and
 * then prints help, reports a usage error or runs the function. Whatever went to io.out is flushed
 * and checked by outputWritten before the status is answered, so lost output fails a command whose
 * work was done.
 */
#include "dbftool/dbftool.h"

#include <cstring>
#include <ostream>
#include <string_view>

#include "dbftool/commands.h"
#include "dbftool/fd_output.h"

namespace quillon {
namespace {

struct Command {
  // The views point at the string literals in commands(), which last as long as the program. A
  // text put together at run time would need an owner elsewhere.
  std::string_view name;
  std::string_view usage;
  std::string_view help;
  // In the table below, true goes with options whose usage shows a value (--tag NAME) and false
  // with bare switches (--all).
  std::vector<OptionSpec> options;
  // Both limits include the table's path: create needs 2, the table and at least one field, while
  // info takes exactly 1. Functions such as runCreate read positional[0] unchecked, relying on
  // runDbftool to have applied the minimum first.
  size_t minArgs;
  size_t maxArgs;
  int (*run)(const ParsedArgs&, ToolIo&);
};

const std::vector<Command>& commands() {
  // Built on the first call and never changed after it, which lets runDbftool keep a pointer to an
  // entry. The overview lists the commands in this order.
  static const std::vector<Command> all = {
      {"info", "info TABLE",
       "Shows the table's version, last update, record count, fields (name, type,\n"
       "length, decimals) and tags (name, key, unique, index file).\n",
       {}, 1, 1, runInfo},
      {"create", "create TABLE NAME:TYPE:LEN[:DEC]... [--tag NAME=EXPR[:unique][:descending]]...",
       "Creates an empty table with the fields given, in order, and one index file\n"
       "per tag listed in the table's group file. TYPE is C, N, F, D, L or M; the\n"
       "length of D (8), L (1) and M (10) may be left out. Existing files are never\n"
       "replaced.\n",
       {{"tag", true}}, 2, SIZE_MAX, runCreate},
      {"export", "export TABLE [--tag NAME] [--query EXPR] [--deleted | --vcard]",
       "Writes the records as CSV (RFC 4180, UTF-8) with a header row of field names,\n"
       "in the order of the tag (record order without one). Character fields lose\n"
       "their trailing blanks, dates are CCYYMMDD, logicals T or F, memos their text.\n"
       "--query keeps the records for which EXPR is true. Deleted records are left\n"
       "out unless --deleted is given; a first column DELETED() then marks them.\n"
       "--vcard writes the cards of a card table as vCards 4.0 instead (UTF-8, RFC\n"
       "6350): ORG from COMPANY, FN and N from CONTACT, TEL from PHONE1 and PHONE2,\n"
       "ADR from STREET, CITY, STATE and ZIPCODE, NOTE from NOTES, CATEGORIES from\n"
       "CRDFILE. A table without the card fields is refused.\n",
       {{"tag", true}, {"query", true}, {"deleted", false}, {"vcard", false}}, 1, 1, runExport},
      {"import", "import TABLE [--vcard] < FILE.csv|FILE.vcf",
       "Appends the CSV rows of standard input; the header row names the fields\n"
       "(in any order; fields not named stay blank; a DELETED() column marks rows\n"
       "deleted). Every row is checked before anything is written: a row with the\n"
       "wrong number of fields, a value too long, a number that does not fit, an\n"
       "invalid date or logical, a character code page 437 cannot hold, or a key a\n"
       "unique tag already has refuses the whole input, listed by line number.\n"
       "--vcard reads vCards (4.0 or 3.0) into a card table instead: each card gets\n"
       "the next KEYTHIS and today's DATECRT and DATEUPDT, CRDFILE its first\n"
       "category. Telephone numbers must have 10 digits (7 without the area code)\n"
       "and zip codes 5 or 9; a value too long for its field refuses the input.\n"
       "What a card holds beyond the table (a third telephone number, a second\n"
       "address) is named in notes; EMAIL, URL and other properties are left out.\n",
       {{"vcard", false}}, 1, 1, runImport},
      {"check", "check TABLE [--all]",
       "Checks the records and every tag against them: every date a real date or\n"
       "blank, every memo field pointing at a memo inside the memo file that ends\n"
       "with its end mark; each tag's tree, its order and shape, the key count,\n"
       "every record's key and the uniqueness of unique keys. Problems are listed\n"
       "(up to 20 for the records and 20 per tag unless --all), with what mends\n"
       "them, and the exit status is 1.\n",
       {{"all", false}}, 1, 1, runCheck},
      {"reindex", "reindex TABLE [--tag NAME=EXPR[:unique][:descending]]...",
       "Rebuilds every tag from the records, whatever state its tree is in. An index\n"
       "file whose header is damaged is written anew from the key expression, FOR\n"
       "filter and flags it still holds. When even those cannot be read (check says\n"
       "so), --tag gives the tag's key again as create takes it; a tag given with\n"
       "--tag is written anew from that definition.\n",
       {{"tag", true}}, 1, 1, runReindex},
      {"pack", "pack TABLE",
       "Removes the deleted records and rebuilds every tag. The memo file keeps its\n"
       "size.\n",
       {}, 1, 1, runPack},
      {"eval", "eval TABLE EXPR [--tag NAME]",
       "Prints, for every record in the order of the tag, its number, a tab and the\n"
       "value of the expression. Character values keep their blanks; control codes\n"
       "and the backslash are escaped (\\n, \\t, \\\\, \\xNN).\n",
       {{"tag", true}}, 2, 2, runEval},
  };
  return all;
}

void printOverview(std::ostream& out) {
  out << "usage: dbftool COMMAND TABLE [ARGS...]\n\n"
         "Looks after dBASE III tables (.DBF with .DBT memos) and their Clipper\n"
         "indexes (.NTX listed in a .CGP group). TABLE may be a DOS-style path.\n\n"
         "commands:\n";
  for (const Command& c : commands()) out << "  dbftool " << c.usage << "\n";
  out << "\n'dbftool COMMAND --help' describes a command. Exit status: 0 done, 1 a check\n"
         "found problems or input was refused, 2 a usage error, a table that cannot be\n"
         "opened or a failed operation.\n";
}

// Whether everything written to io.out reached it; says so when not.
bool outputWritten(std::string_view command, ToolIo& io) {
  // A short output may still sit in the buffer with no write attempted. The flush makes a full
  // disk show in the stream state tested next.
  io.out.flush();
  if (io.out) return true;
  io.err << "dbftool " << command << ": writing the output failed";
  // The reason is known only when the stream writes through an FdOutputBuffer that recorded an
  // error number. With another kind of buffer the cast gives null and the message ends without a
  // reason.
  if (const auto* fd = dynamic_cast<const FdOutputBuffer*>(io.out.rdbuf()); fd && fd->error()) {
    io.err << ": " << std::strerror(fd->error());
  }
  io.err << "\n";
  return false;
}

}  // namespace

int runDbftool(const std::vector<std::string>& args, ToolIo& io) {
  if (args.empty()) {
    // Usage nobody asked for goes to the error stream and counts as a failure; the same text after
    // --help is regular output.
    printOverview(io.err);
    return kExitFailure;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    printOverview(io.out);
    return outputWritten("--help", io) ? kExitOk : kExitFailure;
  }
  const Command* command = nullptr;
  for (const Command& c : commands()) {
    if (c.name == args[0]) command = &c;
  }
  if (command == nullptr) {
    io.err << "dbftool: unknown command \"" << args[0] << "\" (dbftool --help lists them)\n";
    return kExitFailure;
  }
  ParsedArgs parsed;
  // From here `why` holds the first complaint, and each later check is skipped once it is set. A
  // bad option is therefore reported even when --help stands beside it.
  std::string why = parseArgs(std::vector<std::string>(args.begin() + 1, args.end()),
                              command->options, &parsed);
  // Help comes before the argument counts, so "dbftool check --help" works without a table.
  if (why.empty() && parsed.help) {
    io.out << "usage: dbftool " << command->usage << "\n\n" << command->help;
    return outputWritten(command->name, io) ? kExitOk : kExitFailure;
  }
  if (why.empty() && parsed.positional.size() < command->minArgs) {
    // "eval" alone gives "no table named"; "eval TABLE" has 1 of its 2 arguments and gives "too
    // few arguments".
    why = parsed.positional.empty() ? "no table named" : "too few arguments";
  }
  if (why.empty() && parsed.positional.size() > command->maxArgs) why = "too many arguments";
  if (!why.empty()) {
    io.err << "dbftool " << command->name << ": " << why << "\nusage: dbftool " << command->usage
           << "\n";
    return kExitFailure;
  }
  int status = command->run(parsed, io);
  // Lost output overrides the command's own status: a check that found problems answers 2 instead
  // of 1 when its report could not be written.
  return outputWritten(command->name, io) ? status : kExitFailure;
}

}  // namespace quillon
