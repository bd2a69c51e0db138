// Parses fuzzed expression text against a small in-memory table and, when
// it parses, evaluates it on every record, builds its key text and turns
// the text into a seek value. Checks that what the expression promises
// holds: the value has the declared type and key text the key length.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "xbase/expr_test_source.h"
#include "xbase/expression.h"

namespace {

using quillon::TestExprSource;

void fixedClock(int* t) {
  t[0] = 2026, t[1] = 12, t[2] = 22, t[3] = 10, t[4] = 30, t[5] = 0;
}

struct Tables {
  TestExprSource main{"TYPES"};
  TestExprSource other{"OTHER"};
  Tables() {
    main.addField("NAME", 'C', 10);
    main.addField("CODE", 'C', 4);
    main.addField("AMOUNT", 'N', 9, 2);
    main.addField("QTY", 'N', 5);
    main.addField("BORN", 'D', 8);
    main.addField("ACTIVE", 'L', 1);
    main.addField("NOTES", 'M', 10);
    main.addField("RATE", 'F', 20, 10);
    main.addRecord({"Smith     ", "A1  ", "  1234.50", "   12", "19700215", "T",
                    "First memo line.\r\nSecond line.",
                    "        0.1250000000"});
    main.addRecord({"brown     ", "B2  ", "   -17.25", "   -3", "19651103", "F",
                    "", "       -3.0000000000"},
                   true);
    main.addRecord({"          ", "    ", "         ", "     ", "        ", " ",
                    "", "                    "});
    main.addRecord({"m\x81ller    ", "ZZ  ", "-99999.99", "99999", "20000230",
                    "?", std::string(1500, 'x'), "********************"});
    other.addField("CODE", 'C', 3);
    other.addField("N", 'N', 4, 1);
    other.addRecord({"abc", "-1.5"});
    main.addOther(&other);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Tables* tables = new Tables();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  quillon::ExprOptions options;
  options.clock = fixedClock;
  std::unique_ptr<quillon::Expression> e;
  int rc = quillon::Expression::parse(tables->main, text, &e, options);
  if (rc != 0) {
    if (e != nullptr || quillon::exprErrorMessage(rc)[0] == '\0') abort();
    return 0;
  }
  std::string key;
  for (int r = 1; r <= 4; ++r) {
    tables->main.go(r);
    quillon::Value v;
    if (e->evaluate(&v) != 0) abort();
    if (v.type != e->type()) abort();
    if (e->keyText(&key) != 0) abort();
    if (key.size() != static_cast<size_t>(e->keyLength())) abort();
    bool logical;
    if ((e->evaluateLogical(&logical) == 0) != e->isLogical()) abort();
  }
  e->seekKey(text, &key);
  return 0;
}
