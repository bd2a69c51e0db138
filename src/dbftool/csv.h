#pragma once
// CSV as RFC 4180 describes it: records of comma-separated fields, a field
// in double quotes when it holds a comma, a quote, a line break or blanks
// at either end, a quote inside such a field written twice.
//
// Writing ends every record with CR LF. A record of one empty field is
// written as "" so that it is not an empty line.
//
// Reading accepts CR LF, LF or a lone CR as the end of a record; inside
// quotes every byte is kept as it stands, line breaks included. Empty lines
// between records are skipped. A UTF-8 byte order mark before the first
// record is dropped. Errors name the line they were found on.

#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

// Appends one field (with its separator unless it is the first) to *line.
void appendCsvField(std::string_view field, bool first, std::string* line);
// The whole record with its CR LF.
std::string csvRecord(const std::vector<std::string>& fields);

class CsvReader {
 public:
  explicit CsvReader(std::istream& in);

  // Reads the next record into *fields. 1 when a record was read, 0 at the
  // end of the input, -1 on malformed input (see error()).
  int next(std::vector<std::string>* fields);
  // The line the record last read starts on (1-based).
  long line() const { return recordLine_; }
  // The reason and line of the last -1.
  const std::string& error() const { return error_; }

 private:
  int get();
  int peek();
  // Reads a quoted field after its opening quote, up to the closing one.
  bool readQuoted(std::string* field);

  std::streambuf* buf_;
  long currentLine_ = 1;
  long recordLine_ = 0;
  bool started_ = false;
  std::string error_;
};

}  // namespace quillon
