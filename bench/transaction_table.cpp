/*
 * Generates the same pseudo-random account transactions for a given count and seed, and appends
 * them to an engine table. forEachTransaction builds the records from a single BenchRandom and
 * hands them to a callback; makeTransactions is that loop with a callback that keeps them all.
 * appendTransactions passes records to appendTransaction one by one and flushes at the end. Since
 * all values come from one sequence of draws, adding, dropping or moving a draw changes what is
 * generated after it.
 */
#include "transaction_table.h"

#include <cstdio>

#include "apps/checkbook/account_trans.h"
#include "xbase/code4.h"
#include "xbase/date_util.h"
#include "xbase/engine_result.h"
#include "xbase/table.h"
#include "xbase/table_definition.h"

namespace quillon {
namespace {

const char* const kAccounts[] = {"BANK", "CASH", "VISA", "MASTERCARD", "SAVINGS",
                                 "PAYROLL", "PETTY", "AMEX", "LOAN", "BROKERAGE"};
const char* const kInitials[] = {"ABC", "JMS", "KL", "RT", "MEW", "DO"};
const char* const kUserCodes[] = {"RENT", "UTILITY", "SALARY", "GROCERY", "FUEL", "INSURANCE",
                                  "TAX", "OFFICE", "TRAVEL", "MEALS", "PHONE", "REPAIRS",
                                  "POSTAGE", "LEGAL", "BANKFEE", "INTEREST", "DONATION",
                                  "TRAINING", "SOFTWARE", "HARDWARE", "ADVERT", "FREIGHT",
                                  "CLEANING", "PARKING", ""};
const char* const kDescriptions[] = {
    "Monthly rent", "Electric company", "Paycheck deposit", "Hardware store", "Gas station",
    "Insurance premium", "Quarterly tax payment", "Office supplies", "Airline tickets",
    "Client lunch", "Telephone bill", "Roof repair", "Stamps and parcels", "Attorney fees",
    "Service charge", "Interest earned", "Charity donation", "Seminar fee", "Accounting package",
    "Printer cartridges", "Newspaper advertisement", "Courier delivery", "Window cleaning",
    "Parking garage", "Transfer from savings", "Refund from supplier", "Water utility",
    "Internet service", "Cash withdrawal", "Deposit of receipts", "M\x81ller GmbH invoice",
    "Caf\x82 supplies", "Loan repayment", "Brokerage transfer", "Petty cash top-up",
    "Vehicle registration", "Trade show booth", "Bookkeeping", "Security system", "Uniforms"};

std::string dateText(int32_t julian) {
  char buf[8];
  dtosFromJulian(julian, buf);
  return std::string(buf, 8);
}

// 8 base-36 digits of n, as keyed records number themselves.
std::string base36(uint64_t n) {
  static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string s(8, '0');
  // Fills from the right and stops when n runs out, leaving leading zeros: 37 gives 00000011. The
  // fixed width keeps text order equal to number order; digits beyond the eighth are lost.
  for (int i = 7; i >= 0 && n > 0; --i, n /= 36) s[i] = digits[n % 36];
  return s;
}

}  // namespace

std::string padded(const std::string& text, size_t width) {
  std::string s = text.substr(0, width);
  s.resize(width, ' ');
  return s;
}

uint64_t BenchRandom::next() {
  // The state moves by a fixed step and the lines below scramble only a copy of it. Unsigned
  // arithmetic wraps, so the sequence does not depend on the platform.
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::vector<TransactionRecord> makeTransactions(int count, uint64_t seed) {
  std::vector<TransactionRecord> records;
  records.reserve(count);
  forEachTransaction(count, seed, [&](TransactionRecord&& record) {
    records.push_back(std::move(record));
    return 0;
  });
  return records;
}

int forEachTransaction(int count, uint64_t seed,
                       const std::function<int(TransactionRecord&&)>& visit) {
  BenchRandom r(seed);
  const int32_t first = julianFromYmd(2015, 1, 1);
  // One running cheque number per account. After 1,000 cheques the first account reaches 2001,
  // where the second began, so a number can occur under several accounts.
  uint32_t cheque[10] = {1001, 2001, 3001, 4001, 5001, 6001, 7001, 8001, 9001, 10001};
  for (int i = 0; i < count; ++i) {
    // About 27 transactions a day over ten years, entered a little late.
    int32_t created = first + static_cast<int32_t>(static_cast<int64_t>(i) * 3650 / count);
    int32_t traded = created - static_cast<int32_t>(r.below(10));
    int32_t updated = created + (r.below(4) == 0 ? static_cast<int32_t>(r.below(60)) : 0);
    uint32_t account = r.below(10);
    std::string document;
    // Three in five get a cheque number, one in five an invoice number, and the rest stay blank.
    // Both formats give ten characters, such as 0000001001 or INV0000042.
    switch (r.below(5)) {
      case 0: case 1: case 2: {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%010u", cheque[account]++);
        document = buf;
        break;
      }
      case 3: {
        char buf[16];
        std::snprintf(buf, sizeof buf, "INV%07u", r.below(10000000));
        document = buf;
        break;
      }
      default: break;
    }
    std::string description = pick(r, kDescriptions);
    if (r.below(3) == 0) description += " #" + std::to_string(r.below(1000));
    // Mostly small amounts, a few large ones.
    double cents = static_cast<double>(r.below(100000)) * (r.below(10) == 0 ? 99 : 1) / 10.0;
    char amount[16];
    // The added cent keeps the amount above zero. The largest, 99999 * 99 / 10 cents, prints as
    // 9899.91 and stays within eight characters.
    std::snprintf(amount, sizeof amount, "%8.2f", cents / 100.0 + 0.01);
    // Drawn once and used twice below, so that the flag and AMEND_ID agree. The id names a key 1
    // to 50 records ahead, which near the end may lie past the last record.
    bool amended = r.below(100) == 0;
    // A braced list is evaluated left to right, which fixes the order of the draws inside it.
    if (int rc = visit({
        base36(static_cast<uint64_t>(i)),
        dateText(created),
        dateText(updated),
        padded(kAccounts[account], 12),
        padded(pick(r, kInitials), 3),
        dateText(traded),
        r.below(10) < 3 ? "+" : "-",
        padded(document, 10),
        padded(description, 40),
        r.below(100) < 15 ? "T" : "F",
        padded(pick(r, kUserCodes), 10),
        amount,
        r.below(50) == 0 ? "T" : "F",
        amended ? "T" : "F",
        amended ? base36(static_cast<uint64_t>(i) + 1 + r.below(50)) : std::string(8, ' '),
        })) {
      return rc;
    }
  }
  return 0;
}

Table* createTransactionTable(CODE4& env, const std::string& path) {
  // The account manager's own table layout and tags, as EnsureTable makes them.
  Field4info fields(env);
  AccountTrans::DefineFields(fields);
  Tag4info tags(env);
  AccountTrans::DefineTags(tags, "CHCKBK");
  return env.create(path, fields, &tags);
}

int appendTransaction(Table& table, const TransactionRecord& record) {
  if (int rc = table.appendStart()) return rc;
  // The record's own size sets the loop, so the six-field trips of the mileage log pass through
  // here as well. The table's fields count from 1, hence f + 1.
  for (size_t f = 0; f < record.size(); ++f) {
    table.field(static_cast<int>(f) + 1)->assign(record[f]);
  }
  return table.append();
}

int appendTransactions(Table& table, const std::vector<TransactionRecord>& records) {
  for (const TransactionRecord& record : records) {
    // Stops at the first failure: earlier records stay appended, and the flush is not reached.
    if (int rc = appendTransaction(table, record)) return rc;
  }
  return table.flush();
}

}  // namespace quillon
