/*
 * Converts between lists of field values and CSV text, one record at a time. csvRecord builds a
 * line through appendCsvField, which adds quotes only where needsQuotes asks for them.
 * CsvReader::next takes bytes straight from the stream buffer with one byte of lookahead and hands
 * a quoted field to readQuoted, which stops just after the closing quote so that next can judge
 * what follows. Both advance currentLine_, so line() and the error texts count lines alike.
 */
#include "dbftool/csv.h"

namespace quillon {
namespace {

bool needsQuotes(std::string_view field) {
  if (field.empty()) return false;
  if (field.front() == ' ' || field.back() == ' ') return true;
  return field.find_first_of(",\"\r\n") != std::string_view::npos;
}

}  // namespace

void appendCsvField(std::string_view field, bool first, std::string* line) {
  if (!first) line->push_back(',');
  if (!needsQuotes(field)) {
    line->append(field);
    return;
  }
  line->push_back('"');
  for (char c : field) {
    if (c == '"') line->push_back('"');
    line->push_back(c);
  }
  line->push_back('"');
}

std::string csvRecord(const std::vector<std::string>& fields) {
  std::string line;
  if (fields.size() == 1 && fields[0].empty()) {
    line = "\"\"";
  } else {
    for (size_t i = 0; i < fields.size(); ++i) appendCsvField(fields[i], i == 0, &line);
  }
  line += "\r\n";
  return line;
}

CsvReader::CsvReader(std::istream& in) : buf_(in.rdbuf()) {}

int CsvReader::get() {
  int c = buf_ ? buf_->sbumpc() : std::char_traits<char>::eof();
  // Bytes come back as 0 to 255, so 0xEF compares equal in next() and -1 is left to mean the end
  // of input.
  return c == std::char_traits<char>::eof() ? -1 : static_cast<unsigned char>(c);
}

int CsvReader::peek() {
  int c = buf_ ? buf_->sgetc() : std::char_traits<char>::eof();
  return c == std::char_traits<char>::eof() ? -1 : static_cast<unsigned char>(c);
}

int CsvReader::next(std::vector<std::string>* fields) {
  fields->clear();
  error_.clear();
  if (!started_) {
    started_ = true;
    if (peek() == 0xEF) {
      // EF can only start a byte order mark here: every other character it
      // starts lies outside code page 437.
      get();
      if (get() != 0xBB || get() != 0xBF) {
        error_ = "line 1: invalid UTF-8";
        return -1;
      }
    }
  }
  // Empty lines between records.
  for (;;) {
    int c = peek();
    if (c == '\n') {
      get();
      ++currentLine_;
    } else if (c == '\r') {
      get();
      if (peek() == '\n') get();
      ++currentLine_;
    } else {
      break;
    }
  }
  if (peek() < 0) return 0;
  recordLine_ = currentLine_;
  for (;;) {
    std::string field;
    int end = -1;  // what ended the field: ',', CR, LF or the end of input
    if (peek() == '"') {
      get();
      if (!readQuoted(&field)) return -1;
      end = get();
      if (end >= 0 && end != ',' && end != '\r' && end != '\n') {
        error_ = "line " + std::to_string(currentLine_) + ": text after a closing quote";
        return -1;
      }
    } else {
      for (end = get(); end >= 0 && end != ',' && end != '\r' && end != '\n'; end = get()) {
        if (end == '"') {
          error_ = "line " + std::to_string(currentLine_) + ": quote inside an unquoted field";
          return -1;
        }
        field.push_back(static_cast<char>(end));
      }
    }
    fields->push_back(std::move(field));
    // A comma promises another field, so "a," at the end of the input gives two fields, the second
    // empty.
    if (end == ',') continue;
    if (end == '\r' && peek() == '\n') get();
    if (end >= 0) ++currentLine_;
    return 1;
  }
}

bool CsvReader::readQuoted(std::string* field) {
  long opened = currentLine_;
  for (;;) {
    int c = get();
    if (c < 0) {
      error_ = "line " + std::to_string(opened) + ": quoted field is not closed";
      return false;
    }
    if (c == '"') {
      // Only a look ahead: the byte after the closing quote stays unread for next() to check.
      if (peek() != '"') return true;
      get();
    }
    // The CR of a CR LF is not counted here, as its LF comes round next and would count the line
    // twice.
    if (c == '\n' || (c == '\r' && peek() != '\n')) ++currentLine_;
    field->push_back(static_cast<char>(c));
  }
}

}  // namespace quillon
