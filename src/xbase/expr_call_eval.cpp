// Evaluation of function calls (declared in expr_functions.h).

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/clock.h"
#include "xbase/date_util.h"
#include "xbase/expr_functions.h"
#include "xbase/expr_number.h"
#include "xbase/expr_source.h"
#include "xbase/expression.h"
#include "xbase/index_key.h"

namespace quillon {
namespace {

// Today from the platform clock (which tests may fix), the time of day
// from the calendar time.
void systemClock(int* t) {
  // Fills t with year, month, day, hour, minute and second, the order a clock hook has to follow
  // too.
  int32_t today = julianFromDtos(todayDate());
  ymdFromJulian(today, &t[0], &t[1], &t[2]);
  std::time_t now = currentTime();
  std::tm tm{};
  localtime_r(&now, &tm);
  t[3] = tm.tm_hour;
  t[4] = tm.tm_min;
  t[5] = tm.tm_sec;
}

// A clock set in the options replaces the system clock for both DATE() and TIME(); options may be
// null here.
void readClock(const EvalContext& ctx, int* t) {
  if (ctx.options != nullptr && ctx.options->clock != nullptr) {
    ctx.options->clock(t);
  } else {
    systemClock(t);
  }
}

// The result is a view of the node's own buffer, so it holds only until this node is evaluated
// again or destroyed.
void charResult(ExprNode& c, Value& out) {
  out.type = ValueType::kCharacter;
  out.text = c.buf;
}

// Clearing the text and fromField marks the number as computed. Otherwise keyBytes would build a
// key from field text left over in out.
void numberResult(double v, Value& out) {
  out.type = ValueType::kNumeric;
  out.number = v;
  out.text = {};
  out.fromField = false;
}

void dateResult(int32_t julian, Value& out) {
  out.type = ValueType::kDate;
  out.julian = julian;
  out.text = {};
  out.fromField = false;
}

void logicalResult(bool v, Value& out) {
  out.type = ValueType::kLogical;
  out.logical = v;
}

bool isBlankText(std::string_view s) {
  // An empty string counts as blank too; tabs and other white space do not.
  return s.find_first_not_of(' ') == std::string_view::npos;
}

// The key text of a value as ASCEND() and DESCEND() see it.
void keyBytes(const ExprNode& arg, const Value& v, std::string* out) {
  if (v.type == ValueType::kCharacter) {
    out->assign(v.text);
  } else if (v.type == ValueType::kDate) {
    // A date straight from a field already has its stored text, which is taken as it is; a
    // computed one is written out from its day number.
    if (v.fromField) {
      out->assign(v.text);
    } else {
      out->resize(8);
      dtosFromJulian(v.julian, out->data());
    }
  } else if (v.fromField) {
    // A blank field gives all '0' here, without the '.' its index key has.
    if (isBlankText(v.text)) {
      out->assign(v.text.size(), '0');
      return;
    }
    // The key of a numeric field is as wide as the field, while computed numbers share one fixed
    // width.
    out->resize(v.text.size());
    numericFieldKey(v.text, static_cast<int>(v.text.size()), v.decimals,
                    out->data());
  } else {
    (void)arg;
    out->resize(kComputedKeyLength);
    numericValueKey(v.number, kComputedKeyLength, kComputedKeyDecimals,
                    out->data());
  }
}

// Halves go away from zero, so -2.5 becomes -3 at 0 places. Negative places round left of the
// point: 1250 at -2 is scaled to 12.5, rounded to 13 and scaled back to 1300.
double roundHalfAway(double x, int places) {
  if (!std::isfinite(x)) return x;
  if (places > 15) places = 15;
  if (places < -15) places = -15;
  double p = std::pow(10.0, places);
  // Rounding the scaled value to 15 significant digits first makes 2.675
  // round to 2.68, as a decimal reading of the number expects.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", x * p);
  double scaled = std::strtod(buf, nullptr);
  return std::round(scaled) / p;
}

}  // namespace

// Evaluates the arguments it needs through evalNode, which leads back here for nested calls, and
// stores the result in out. Numbers, dates and logicals are stored by value. Text is a view,
// either of c.buf or of the bytes an argument returned, so it must be used or copied before the
// tree is evaluated again. Argument counts are not checked here: the node must already carry the
// arguments its function indexes.
void evalCall(ExprNode& c, EvalContext& ctx, Value& out) {
  auto& a = c.args;
  Value v;
  switch (c.fn) {
    case ExprFn::kAbs:
      evalNode(*a[0], ctx, v);
      return numberResult(std::fabs(v.number), out);
    case ExprFn::kInt:
      evalNode(*a[0], ctx, v);
      // Cuts toward zero, so INT(-2.7) is -2 and not -3.
      return numberResult(std::trunc(v.number), out);
    case ExprFn::kRound: {
      Value places;
      evalNode(*a[0], ctx, v);
      evalNode(*a[1], ctx, places);
      double p = places.number;
      // NaN and large values are dealt with before the cast, because converting a double that does
      // not fit an int is undefined.
      int n = std::isnan(p) ? 0
              : p > 15      ? 15
              : p < -15     ? -15
                            : static_cast<int>(p);
      return numberResult(roundHalfAway(v.number, n), out);
    }
    case ExprFn::kMod: {
      Value d;
      evalNode(*a[0], ctx, v);
      evalNode(*a[1], ctx, d);
      // A zero divisor gives the dividend back, where fmod() would yield NaN.
      if (d.number == 0) return numberResult(v.number, out);
      // fmod() takes the sign of the dividend. For MOD(5, -3) it gives 2, and adding the divisor
      // makes that -1.
      double r = std::fmod(v.number, d.number);
      // The result takes the sign of the divisor: MOD(-5, 3) = 1.
      if (r != 0 && ((r < 0) != (d.number < 0))) r += d.number;
      return numberResult(r, out);
    }
    case ExprFn::kAllTrim:
    case ExprFn::kLTrim:
    case ExprFn::kRTrim: {
      evalNode(*a[0], ctx, v);
      std::string_view s = v.text;
      // ALLTRIM passes both tests and is cut at both ends; the other two skip one of them. Text of
      // nothing but spaces becomes empty.
      if (c.fn != ExprFn::kRTrim) {
        size_t b = s.find_first_not_of(' ');
        s = b == std::string_view::npos ? std::string_view() : s.substr(b);
      }
      if (c.fn != ExprFn::kLTrim) {
        size_t e = s.find_last_not_of(' ');
        s = e == std::string_view::npos ? std::string_view()
                                        : s.substr(0, e + 1);
      }
      // A view of the argument's bytes: nothing to copy.
      out.type = ValueType::kCharacter;
      out.text = s;
      return;
    }
    case ExprFn::kUpper:
    case ExprFn::kLower: {
      evalNode(*a[0], ctx, v);
      c.buf.assign(v.text);
      bool up = c.fn == ExprFn::kUpper;
      // Only the ASCII letters change, byte by byte, so the length stays the same whatever the
      // locale.
      for (char& ch : c.buf) {
        if (up && ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
        if (!up && ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
      }
      return charResult(c, out);
    }
    case ExprFn::kAscend:
    case ExprFn::kDescend:
      evalNode(*a[0], ctx, v);
      keyBytes(*a[0], v, &c.buf);
      // Turns the byte order round: 'A' (65) becomes 191 and 'B' (66) becomes 190, so B now sorts
      // before A. A zero byte stays zero, as 256 does not fit in a byte.
      if (c.fn == ExprFn::kDescend) {
        for (char& ch : c.buf) {
          ch = static_cast<char>(256 - static_cast<unsigned char>(ch));
        }
      }
      return charResult(c, out);
    // The text to look for is the first argument. Positions count from 1 and 0 means not found,
    // also for an empty search text, which find() would report at the start.
    case ExprFn::kAt: {
      Value hay;
      evalNode(*a[0], ctx, v);
      evalNode(*a[1], ctx, hay);
      size_t pos =
          v.text.empty() ? std::string_view::npos : hay.text.find(v.text);
      return numberResult(pos == std::string_view::npos ? 0 : pos + 1.0, out);
    }
    case ExprFn::kLen:
      evalNode(*a[0], ctx, v);
      return numberResult(static_cast<double>(v.text.size()), out);
    case ExprFn::kVal:
      evalNode(*a[0], ctx, v);
      return numberResult(numberFromText(v.text), out);
    case ExprFn::kChr: {
      evalNode(*a[0], ctx, v);
      // n mod 256; codes outside the 16-bit range give CHR(0).
      double m = v.number >= -32768 && v.number <= 32767
                     ? std::fmod(std::trunc(v.number), 256.0)
                     : 0;
      // fmod() keeps the minus sign: -1 stays -1 and becomes 255 here, while 321 is already 65.
      if (m < 0) m += 256;
      c.buf.assign(1, static_cast<char>(static_cast<unsigned char>(m)));
      return charResult(c, out);
    }
    case ExprFn::kCtod:
      evalNode(*a[0], ctx, v);
      return dateResult(julianFromCtod(v.text, ctx.options->dateFormat), out);
    case ExprFn::kStod:
      evalNode(*a[0], ctx, v);
      return dateResult(julianFromDtos(v.text), out);
    case ExprFn::kDate: {
      int t[6];
      readClock(ctx, t);
      return dateResult(julianFromYmd(t[0], t[1], t[2]), out);
    }
    case ExprFn::kTime: {
      int t[6];
      readClock(ctx, t);
      char buf[32];
      // The remainders hold each part to two digits even if a clock hook returns more, which gives
      // the 8 characters copied below.
      std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t[3] % 100, t[4] % 100,
                    t[5] % 100);
      c.buf.assign(buf, 8);
      return charResult(c, out);
    }
    case ExprFn::kDay:
    case ExprFn::kMonth:
    case ExprFn::kYear: {
      evalNode(*a[0], ctx, v);
      int y, m, d;
      ymdFromJulian(v.julian, &y, &m, &d);
      int r = c.fn == ExprFn::kDay ? d : c.fn == ExprFn::kMonth ? m : y;
      return numberResult(r, out);
    }
    // Without a record source the record counts as not deleted, and the record number and count
    // below are 0.
    case ExprFn::kDel:
      c.buf.assign(1,
                   ctx.source != nullptr && ctx.source->deleted() ? '*' : ' ');
      return charResult(c, out);
    case ExprFn::kDeleted:
      return logicalResult(ctx.source != nullptr && ctx.source->deleted(), out);
    case ExprFn::kRecNo:
      return numberResult(
          ctx.source != nullptr ? ctx.source->recordNumber() : 0, out);
    case ExprFn::kRecCount:
      return numberResult(ctx.source != nullptr ? ctx.source->recordCount() : 0,
                          out);
    case ExprFn::kDtoc:
      evalNode(*a[0], ctx, v);
      c.buf = dtocFromJulian(v.julian, ctx.options->dateFormat);
      return charResult(c, out);
    case ExprFn::kDtos:
      evalNode(*a[0], ctx, v);
      c.buf.resize(8);
      dtosFromJulian(v.julian, c.buf.data());
      return charResult(c, out);
    case ExprFn::kEmpty:
      evalNode(*a[0], ctx, v);
      switch (v.type) {
        case ValueType::kCharacter:
          return logicalResult(isBlankText(v.text), out);
        case ValueType::kNumeric:
          return logicalResult(v.number == 0, out);
        case ValueType::kDate:
          // Day numbers of 0 or less stand for a blank date.
          return logicalResult(v.julian <= 0, out);
        case ValueType::kLogical:
          return logicalResult(!v.logical, out);
      }
      return;
    case ExprFn::kIif: {
      Value cond;
      evalNode(*a[0], ctx, cond);
      // Only the chosen branch is evaluated, straight into out, so an error in the other one
      // cannot arise.
      ExprNode& branch = cond.logical ? *a[1] : *a[2];
      evalNode(branch, ctx, out);
      // The branch may be a plain field. Dropping its text makes later code such as keyBytes work
      // from the value instead.
      if (c.type == ValueType::kNumeric || c.type == ValueType::kDate) {
        out.fromField = false;  // an IIF result is computed
        out.text = {};
      } else if (c.type == ValueType::kCharacter && branch.length < c.length) {
        // The shorter branch is padded to the longer one's length.
        c.buf.assign(out.text);
        // The padding comes from the declared lengths, not the current text: branches of 3 and 5
        // characters add 2 spaces to the shorter. The result then has to move to c.buf, as a view
        // cannot be extended.
        c.buf.append(static_cast<size_t>(c.length - branch.length), ' ');
        charResult(c, out);
      }
      return;
    }
    case ExprFn::kLeft:
    case ExprFn::kRight: {
      evalNode(*a[0], ctx, v);
      size_t n = static_cast<size_t>(c.count1);
      // The limit also keeps the subtraction for RIGHT() from wrapping below zero. RIGHT("ABCDE",
      // 2) starts at 5 - 2 = 3 and gives "DE".
      if (n > v.text.size()) n = v.text.size();
      out.type = ValueType::kCharacter;
      out.text = c.fn == ExprFn::kLeft ? v.text.substr(0, n)
                                       : v.text.substr(v.text.size() - n);
      return;
    }
    case ExprFn::kSubstr: {
      evalNode(*a[0], ctx, v);
      // count1 counts from 1: SUBSTR("ABCDEF", 3, 2) starts at index 2 and gives "CD".
      size_t start = static_cast<size_t>(c.count1 - 1);
      out.type = ValueType::kCharacter;
      // substr() throws when the start lies past the end, so that case is answered with empty
      // text. A count reaching past the end is simply cut short.
      out.text = start >= v.text.size()
                     ? std::string_view()
                     : v.text.substr(start, static_cast<size_t>(c.count2));
      return;
    }
    case ExprFn::kPadL:
    case ExprFn::kPadR: {
      evalNode(*a[0], ctx, v);
      char fill = ' ';
      size_t n = static_cast<size_t>(c.count1);
      std::string_view s = v.text;
      if (a.size() > 2) {
        Value f;
        evalNode(*a[2], ctx, f);
        // Just the first byte of the third argument is used, and an empty one leaves the space:
        // PADL("7", 3, "0") gives "007".
        if (!f.text.empty()) fill = f.text[0];
      }
      if (s.size() >= n) {
        c.buf.assign(s.substr(0, n));  // too long: the left part stays
      } else if (c.fn == ExprFn::kPadL) {
        c.buf.assign(n - s.size(), fill);
        c.buf.append(s);
      } else {
        c.buf.assign(s);
        c.buf.append(n - s.size(), fill);
      }
      return charResult(c, out);
    }
    case ExprFn::kReplicate: {
      evalNode(*a[0], ctx, v);
      c.buf.clear();
      // At most kMaxValueLength bytes, and no looping over an empty string.
      size_t times = v.text.empty() ? 0 : static_cast<size_t>(c.count1);
      // Whole copies only: 10 bytes of text allow 65535 / 10 = 6553 copies. The divisor 1 avoids
      // dividing by zero for empty text.
      size_t most = static_cast<size_t>(kMaxValueLength) /
                    (v.text.empty() ? 1 : v.text.size());
      if (times > most) times = most;
      for (size_t i = 0; i < times; ++i) c.buf.append(v.text);
      return charResult(c, out);
    }
    case ExprFn::kSpace:
      c.buf.assign(static_cast<size_t>(c.count1), ' ');
      return charResult(c, out);
    case ExprFn::kStr:
    case ExprFn::kStrZero:
      evalNode(*a[0], ctx, v);
      if (c.fn == ExprFn::kStr) {
        formatStr(v.number, c.count1, c.count2, &c.buf);
      } else {
        formatStrZero(v.number, c.count1, c.count2, &c.buf);
      }
      return charResult(c, out);
    case ExprFn::kNone:
      break;
  }
  // Reached when no case has returned, as for a node without a function. The fresh Value keeps the
  // caller from reading an earlier result.
  ctx.error = kExprUnrecFunction;
  out = Value();
}

}  // namespace quillon
