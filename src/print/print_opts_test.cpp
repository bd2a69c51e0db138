/*
 * Checks the initial options, the accepted destination codes and the names given to jobs. Ports
 * are tested without any window, while the file cases run the real input box on queued keys. In
 * those, the keys must be in the queue before destinationName is called, since it returns only
 * when the box has closed.
 */
#include "print/print_opts.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/keys.h"
#include "tui/screen.h"
#include "tui/test_dialogs.h"

namespace quillon {
namespace {

TEST(PrintOpts, InitialValues) {
  PrintOpts options;
  EXPECT_TRUE(options.isA("PrintOpts"));
  EXPECT_FALSE(options.isA("Window"));
  EXPECT_EQ(options.destination(), '1');
  EXPECT_STREQ(options.fileName(), "");
  EXPECT_EQ(options.linesPerPage(), 66);
  EXPECT_EQ(options.columns(), 80);
  EXPECT_FALSE(options.formFeed());
  // Indexes 0 to 3 are the four margins; the rest lie just outside that range or far from it and
  // must give 0.
  const struct {
    int16_t index, margin;
  } margins[] = {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {-1, 0}, {4, 0}, {100, 0}};
  for (const auto& m : margins) EXPECT_EQ(options.margin(m.index), m.margin) << m.index;
}

TEST(PrintOpts, DestinationCodesOneToFiveAreTaken) {
  // One object runs through the cases in order, so a refused code must leave the last accepted
  // one: '0' after '5' still gives '5'.
  const struct {
    char code;
    bool taken;
    char after;
  } cases[] = {{'3', true, '3'}, {'5', true, '5'}, {'0', false, '5'}, {'6', false, '5'},
               {'L', false, '5'}, {'\0', false, '5'}, {'1', true, '1'}};
  PrintOpts options;
  for (const auto& c : cases) {
    EXPECT_EQ(options.setDestination(c.code), c.taken) << c.code;
    EXPECT_EQ(options.destination(), c.after) << c.code;
  }
}

TEST(PrintOpts, PortsNameTheirDevice) {
  PrintOpts options;
  for (char code : {'1', '2', '3', '4'}) {
    ASSERT_TRUE(options.setDestination(code));
    // A null owner will do here because codes '1' to '4' return before the input box is reached.
    EXPECT_EQ(std::string(options.destinationName(nullptr)), std::string("LPT") + code);
  }
}

class PrintOptsFileTest : public DialogTest {
 protected:
  PrintOptsFileTest() { options_.setDestination(PrintOpts::kFileDestination); }
  void type(const std::string& text) { keys_.type(text); }
  Screen screen_;
  PrintOpts options_;
};

TEST_F(PrintOptsFileTest, TheFileNameIsAskedForOnEveryJobPrefilledWithTheLast) {
  type("C:\\OUT\\LIST.TXT");
  keys_.push(key::Enter);
  keys_.push(key::Enter);
  const char* name = options_.destinationName(&screen_);
  ASSERT_NE(name, nullptr);
  EXPECT_STREQ(name, "C:\\OUT\\LIST.TXT");
  EXPECT_TRUE(snapshots_.snapshots.front().contains("Enter file-name for print output"));

  // The next job shows the last name; Enter takes it as it is.
  snapshots_.snapshots.clear();
  keys_.push(key::Enter);
  keys_.push(key::Enter);
  name = options_.destinationName(&screen_);
  ASSERT_NE(name, nullptr);
  EXPECT_STREQ(name, "C:\\OUT\\LIST.TXT");
  EXPECT_TRUE(snapshots_.snapshots.front().contains("C:\\OUT\\LIST.TXT"));

  // Cancelled: null, and the last name stays for the next time.
  keys_.push(key::End);
  type("X");
  keys_.push(key::Esc);
  // The X went into the box's copy only, so the stored name below has no X at its end.
  EXPECT_EQ(options_.destinationName(&screen_), nullptr);
  EXPECT_STREQ(options_.fileName(), "C:\\OUT\\LIST.TXT");
}

TEST_F(PrintOptsFileTest, FileNamesHoldAtMost59Characters) {
  type(std::string(70, 'n'));
  keys_.push(key::Enter);
  keys_.push(key::Enter);
  const char* name = options_.destinationName(&screen_);
  ASSERT_NE(name, nullptr);
  // The buffer is 60 bytes with the terminator, so 11 of the 70 typed characters are dropped.
  EXPECT_EQ(std::string(name), std::string(59, 'n'));
}

TEST_F(PrintOptsFileTest, ABlankNameIsNotTaken) {
  keys_.push(key::Enter);
  keys_.push(key::Enter);  // refused: the box stays
  keys_.push(key::Esc);
  // Null comes from the Esc; had a blank name been taken, the answer would be a pointer to an
  // empty text.
  EXPECT_EQ(options_.destinationName(&screen_), nullptr);
}

}  // namespace
}  // namespace quillon
