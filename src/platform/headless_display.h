#pragma once
// A display without a terminal, for tests: keeps the grid of cells and
// records every positioned write (position, colour, characters).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display.h"

namespace quillon {

class HeadlessDisplay : public Display {
 public:
  struct Write {
    int row;      // 1-based, where the write started
    int column;   // 1-based
    uint8_t attribute;
    std::string text;  // code page 437 bytes
  };

  HeadlessDisplay(int rows, int columns);

  int rows() const override { return rows_; }
  int columns() const override { return columns_; }
  void setPosition(int row, int column) override;
  void position(int& row, int& column) const override;
  void setColor(uint8_t attribute) override { color_ = attribute; }
  void write(const uint8_t* characters, int count) override;
  void update() override { ++updates_; }
  void bell() override { ++bells_; }

  // Every write since construction or the last clearLog(), in order.
  const std::vector<Write>& writes() const { return writes_; }
  void clearLog() { writes_.clear(); }
  int bells() const { return bells_; }
  int updates() const { return updates_; }

  // The grid: 0-based row and column.
  uint8_t charAt(int row, int column) const;
  uint8_t attributeAt(int row, int column) const;
  // Row r (0-based) as code page 437 bytes; cells never written read as blanks.
  std::string rowText(int row) const;
  // True when text appears somewhere on the grid.
  bool contains(const std::string& text) const;

 private:
  int rows_;
  int columns_;
  int row_ = 1;
  int column_ = 1;
  uint8_t color_ = 7;
  int bells_ = 0;
  int updates_ = 0;
  std::vector<uint8_t> chars_;
  std::vector<uint8_t> attributes_;
  std::vector<Write> writes_;
};

}  // namespace quillon
