#include "platform/terminal_display.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/cp437.h"

// curses last: its macros must not reach the headers above.
#include <curses.h>

namespace quillon {
namespace {

// curses running on a pseudo-terminal of 25 x 80, its output drained by a
// thread so that refreshes never block.
class CursesOnPty : public testing::Test {
 protected:
  void SetUp() override {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(::grantpt(master_), 0);
    ASSERT_EQ(::unlockpt(master_), 0);
    slave_ = std::fopen(::ptsname(master_), "r+");
    ASSERT_NE(slave_, nullptr);
    drain_ = std::thread([this] {
      char buffer[4096];
      while (!stop_ && ::read(master_, buffer, sizeof buffer) > 0) {
      }
    });
    ::setenv("LINES", "25", 1);
    ::setenv("COLUMNS", "80", 1);
    screen_ = newterm("xterm-256color", slave_, slave_);
    ASSERT_NE(screen_, nullptr);
    start_color();
    use_default_colors();
    for (short c = 0; c < 16; ++c) init_pair(static_cast<short>(c + 1), c, -1);
  }
  void TearDown() override {
    if (screen_ != nullptr) {
      endwin();
      delscreen(screen_);
    }
    ::unsetenv("LINES");
    ::unsetenv("COLUMNS");
    stop_ = true;
    if (slave_ != nullptr) std::fclose(slave_);
    if (drain_.joinable()) drain_.join();
    ::close(master_);
  }

  // What curses holds for a cell of its screen (0-based).
  struct Shown {
    wchar_t character;
    short pair;
    attr_t attributes;
  };
  static Shown shownAt(int row, int column) {
    cchar_t cell;
    mvwin_wch(stdscr, row, column, &cell);
    wchar_t text[CCHARW_MAX + 1] = {};
    attr_t attributes = 0;
    short pair = 0;
    getcchar(&cell, text, &attributes, &pair, nullptr);
    return {text[0], pair, attributes & (A_BOLD | A_REVERSE | A_BLINK)};
  }

  // The text curses shows on row r, trailing blanks dropped.
  static std::wstring shownRow(int row) {
    std::wstring text;
    for (int c = 0; c < COLS; ++c) text += shownAt(row, c).character;
    return text.substr(0, text.find_last_not_of(L' ') + 1);
  }
  // The terminal (and curses) now has rows x columns, as after SIGWINCH.
  static void d_resize(int rows, int columns) { resize_term(rows, columns); }

  static void write(TerminalDisplay& d, int row, int column, uint8_t attribute, const std::string& text) {
    d.setPosition(row, column);
    d.setColor(attribute);
    d.write(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(text.size()));
  }

  int master_ = -1;
  FILE* slave_ = nullptr;
  SCREEN* screen_ = nullptr;
  std::thread drain_;
  std::atomic<bool> stop_{false};
};

TEST_F(CursesOnPty, CellsReachCursesAsUnicodeInTheirColours) {
  TerminalDisplay d(25, 80, ColorMode::Colors16, true);
  write(d, 1, 1, 0x0B, "\xC9\xCD\xBB");
  write(d, 2, 5, 0x09, "A\x82");
  write(d, 3, 1, 0x17, "b");
  d.update();

  struct Case {
    int row, column;
    wchar_t character;
    short pair;
    attr_t attributes;
  };
  const Case cases[] = {
      {0, 0, L'╔', 15, 0}, {0, 1, L'═', 15, 0}, {0, 2, L'╗', 15, 0},
      {1, 4, L'A', 13, 0}, {1, 5, L'é', 13, 0},
      {2, 0, L'b', 8, A_BLINK},
      {0, 3, L' ', 0, 0},  // never written
  };
  for (const Case& c : cases) {
    Shown s = shownAt(c.row, c.column);
    EXPECT_EQ(s.character, c.character) << c.row << "," << c.column;
    EXPECT_EQ(s.pair, c.pair) << c.row << "," << c.column;
    EXPECT_EQ(s.attributes, c.attributes) << c.row << "," << c.column;
  }
  int row = 0, column = 0;
  d.position(row, column);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(column, 2);
}

TEST_F(CursesOnPty, MonochromeAndNonUtf8Forms) {
  TerminalDisplay mono(25, 80, ColorMode::Monochrome, true);
  write(mono, 1, 1, 0x09, "T");
  write(mono, 1, 2, 0x0E, "Y");
  EXPECT_EQ(shownAt(0, 0).attributes, static_cast<attr_t>(A_BOLD | A_REVERSE));
  EXPECT_EQ(shownAt(0, 0).pair, 0);
  EXPECT_EQ(shownAt(0, 1).attributes, static_cast<attr_t>(A_BOLD));

  TerminalDisplay plain(25, 80, ColorMode::Colors8, false);
  write(plain, 2, 1, 0x0C, "\xC9\x82");
  chtype corner = mvwinch(stdscr, 1, 0);
  EXPECT_EQ(corner & A_CHARTEXT, NCURSES_ACS('l') & A_CHARTEXT);
  EXPECT_EQ(PAIR_NUMBER(static_cast<int>(corner)), 2);  // red, bold
  EXPECT_NE(corner & A_BOLD, 0u);
  EXPECT_EQ(mvwinch(stdscr, 1, 1) & A_CHARTEXT, static_cast<chtype>('e'));
}

TEST_F(CursesOnPty, WritesStopAtTheEndOfTheRowAndPositionsAreClamped) {
  TerminalDisplay d(25, 80, ColorMode::Colors16, true);
  write(d, 1, 78, 0x07, "abcdef");
  EXPECT_EQ(d.charAt(0, 77), 'a');
  EXPECT_EQ(d.charAt(0, 79), 'c');
  EXPECT_EQ(d.charAt(1, 0), ' ');  // nothing spills onto the next row
  int row = 0, column = 0;
  d.position(row, column);
  EXPECT_EQ(column, 81);
  d.setPosition(0, -5);
  d.position(row, column);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(column, 1);
  d.setPosition(99, 99);
  d.position(row, column);
  EXPECT_EQ(row, 25);
  EXPECT_EQ(column, 81);
  d.update();  // the cursor beyond the grid stays on the terminal
}

TEST_F(CursesOnPty, ResizeKeepsTheGridAndNeedsItsSizeAgain) {
  // Started larger than the layout: the grid keeps that size, and a
  // terminal made smaller than it shows the notice, not a cut screen whose
  // buttons and status line are gone.
  d_resize(30, 100);
  TerminalDisplay d(30, 100, ColorMode::Colors16, true);
  write(d, 1, 1, 0x07, "top-left");
  write(d, 30, 100, 0x07, "z");
  d.resized(25, 80);
  EXPECT_TRUE(d.showingSizeNotice());
  // Written while the notice stands: kept, shown once the grid fits again.
  write(d, 20, 70, 0x0E, "far");
  write(d, 27, 90, 0x07, "y");
  d.update();
  EXPECT_EQ(LINES, 25);
  EXPECT_EQ(COLS, 80);
  std::wstring all;
  for (int r = 0; r < 25; ++r) all += shownRow(r) + L"\n";
  EXPECT_NE(all.find(L"QUILLON needs a terminal of at least 100×30, the size it started in;"),
            std::wstring::npos);
  EXPECT_NE(all.find(L"this one is 80×25"), std::wstring::npos);
  EXPECT_EQ(all.find(L"top-left"), std::wstring::npos);

  d.resized(35, 110);
  EXPECT_FALSE(d.showingSizeNotice());
  EXPECT_EQ(d.rows(), 30);
  EXPECT_EQ(d.columns(), 100);
  EXPECT_EQ(shownAt(0, 0).character, L't');
  EXPECT_EQ(shownAt(19, 69).character, L'f');
  EXPECT_EQ(shownAt(19, 69).pair, 12);
  EXPECT_EQ(shownAt(26, 89).character, L'y');
  EXPECT_EQ(shownAt(29, 99).character, L'z');
  EXPECT_EQ(shownAt(32, 105).character, L' ');  // outside the grid: blank
  d.resized(0, 0);  // a nonsense size is ignored
  EXPECT_EQ(LINES, 35);
}

TEST_F(CursesOnPty, BelowTheLayoutTheSizeNoticeStandsInPlaceOfTheGrid) {
  // Started at 20 x 60: the grid is the layout's 25 x 80, the terminal shows
  // the notice, and what is written waits in the grid.
  d_resize(20, 60);
  TerminalDisplay d(20, 60, ColorMode::Colors16, true);
  EXPECT_EQ(d.rows(), 25);
  EXPECT_EQ(d.columns(), 80);
  EXPECT_TRUE(d.showingSizeNotice());
  write(d, 1, 1, 0x0B, "menu");
  write(d, 25, 79, 0x07, "z");
  d.update();
  std::wstring all;
  for (int r = 0; r < 20; ++r) all += shownRow(r) + L"\n";
  EXPECT_NE(all.find(L"QUILLON needs a terminal of at least 80×25;"), std::wstring::npos);
  EXPECT_NE(all.find(L"this one is 60×20"), std::wstring::npos);
  EXPECT_EQ(all.find(L"menu"), std::wstring::npos);

  // Large enough: the whole grid, in its colours.
  d.resized(25, 80);
  EXPECT_FALSE(d.showingSizeNotice());
  EXPECT_EQ(shownRow(0), L"menu");
  EXPECT_EQ(shownAt(0, 0).pair, 15);  // light cyan
  EXPECT_EQ(shownAt(24, 78).character, L'z');
  for (int r = 1; r < 24; ++r) EXPECT_EQ(shownRow(r), L"") << r;

  // One row short: the notice again, naming the new size.
  d.resized(24, 80);
  EXPECT_TRUE(d.showingSizeNotice());
  all.clear();
  for (int r = 0; r < 24; ++r) all += shownRow(r) + L"\n";
  EXPECT_NE(all.find(L"this one is 80×24"), std::wstring::npos) << "one line when it fits";
}

TEST_F(CursesOnPty, DetachedDisplayDrawsNothing) {
  TerminalDisplay d(25, 80, ColorMode::Colors16, true);
  d.detach();
  write(d, 1, 1, 0x07, "x");
  d.update();
  d.bell();
  EXPECT_EQ(d.charAt(0, 0), 'x');
  EXPECT_EQ(shownAt(0, 0).character, L' ');
}

}  // namespace
}  // namespace quillon
