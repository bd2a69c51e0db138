#pragma once
// Print scripts: small text files that lay out one printed page or label
// with literal texts, boxes and lines at fixed positions and placeholders
// for record fields.
//
// One command per line. Lines are read in pieces of at most 255
// characters (a longer line becomes two or more lines, the later ones
// usually in error), each trimmed of blanks, tabs and its line end.
// Numbers are unsigned decimal integers with blanks allowed around them;
// coordinates are column first, then row, from 0 at the page's top left
// (inside the margins). Nothing may follow a command.
//
//   ; remark                   a comment
//   (empty line)               ignored
//   @[C|R]col,row:text         text plain at (row, col), or centred on col
//                              (C), or ending just before col (R); the
//                              letter in either case; the text (leading
//                              blanks skipped) must not be empty
//   [col1,row1,col2,row2]      a single-line box with those corners
//   -row,col1,col2             a single horizontal line, col1 to col2
//   |col,row1,row2             a single vertical line, row1 to row2
//   $L col,row(alias:field[:width])
//                              a field placeholder (print_item.h): L is P,
//                              C or R in either case (blanks before it);
//                              alias and field are 1 to 11 letters, digits
//                              or "_" with blanks around them; width < 80
// Any other first character is an error, and so is a line holding a zero
// byte (a binary file).
//
// A line in error stops the script: the lines before it have drawn on the
// page, nothing after it is read.

#include <cstdint>
#include <string_view>

namespace quillon {

class PrintPage;

// Runs the script file (a program path) on page: 0 when every line was
// read, -1 when the file cannot be opened or read or a line is in error.
int16_t runScript(PrintPage& page, const char* fileName);

// One line of a script (already trimmed or not): 0 when it is a comment,
// empty, or a well-formed command, which has then been applied to the
// page; -1 when it is in error, and the page is unchanged.
int16_t runScriptLine(PrintPage& page, std::string_view line);

}  // namespace quillon
