/*
 * Keeps one trip of the mileage log as a record with six fields and describes the table that
 * stores it. SetAppend prepares a blank trip, ErrorText judges the values entered, and Save writes
 * them and then adds the vehicle and charge code to the name lists. A start reading may occur once
 * per vehicle; the unique tag from DefineTags and the key from UniqueKey must agree byte for byte
 * for StartIsUnique to find a duplicate.
 */
#include "apps/miles/mile_rec.h"

#include <cstdio>
#include <new>

#include "profile/profile_entry.h"
#include "xbase/code4.h"
#include "xbase/engine_result.h"
#include "xbase/table.h"
#include "xbase/table_definition.h"

namespace quillon {

namespace {

std::string trimmed(const FixedTextDataField& f) {
  const std::string_view raw(f.Bytes() ? f.Bytes() : "", static_cast<size_t>(f.Length()));
  return std::string(trimProfileSpace(raw));
}

// The largest reading the 6-digit columns hold.
constexpr int32_t kMaxReading = 999999;

// A reading no odometer shows, or that the column cannot hold.
bool outOfRange(const LongDataField& f) { return f.Value() < 0 || f.Value() > kMaxReading; }

// A missing list or a blank name is passed over, so callers need not test for either.
void learn(NameList* list, const std::string& text) {
  if (list != nullptr && !text.empty()) list->add(text.c_str());
}

}  // namespace

// The name lists are shared, not copied, and either may be null. The fields are added in the order
// in which DefineFields lists the columns.
MileRec::MileRec(int16_t groupNumber, std::shared_ptr<NameList> chargeCodes,
                 std::shared_ptr<NameList> vehicles)
    : DbObject(groupNumber),
      chargeCodes_(std::move(chargeCodes)),
      vehicles_(std::move(vehicles)) {
  for (DataField* f :
       std::initializer_list<DataField*>{&date, &desc, &odBeg, &odEnd, &chargeCode, &vehicle}) {
    AddField(f);
  }
}

bool MileRec::isA(std::string_view name) const {
  return name == "MileRec" || DbObject::isA(name);
}

// Both readings start at 0, a distance of 0, so ErrorText refuses the new record until readings
// are entered.
int MileRec::SetAppend(Table* table) {
  if (int rc = DbObject::SetAppend(table)) return rc;
  date.SetToday();
  desc.SetString("");
  chargeCode.SetString("");
  vehicle.SetString("");
  odBeg.SetValue(0);
  odEnd.SetValue(0);
  // Values that were there already would leave the record unchanged, and
  // Save would then append nothing (and the uniqueness test be skipped).
  MarkChanged();
  return 0;
}

// The first failing check decides the message, and the base class goes first. The uniqueness test
// comes last because it needs a seek, and it runs only when a part of the key, start reading or
// vehicle, has changed.
const char* MileRec::ErrorText(int16_t* controlId) const {
  if (const char* base = DbObject::ErrorText(controlId)) return base;
  const char* message = nullptr;
  const LongDataField* focus = &odBeg;
  if (outOfRange(odBeg) || outOfRange(odEnd)) {
    message = "Odometer reading must be from 0 to 999999";
    // The cursor goes to the end reading only when the start is in range; with both out of range
    // the start comes first.
    if (!outOfRange(odBeg)) focus = &odEnd;
  } else if (Distance() <= 0) {
    // A start of 1200 with an end of 1200 gives 0 and is refused, as is an end of 1150, which
    // gives -50.
    message = "Distance traveled must be greater than 0";
  } else if ((odBeg.IsChanged() || vehicle.IsChanged()) && !StartIsUnique()) {
    message = "Beginning Odometer reading must be unique";
  }
  if (message != nullptr && controlId != nullptr) *controlId = focus->elementId();
  return message;
}

// Without a table or the unique tag nothing can be looked up, and the answer is false, not a
// presumed true.
bool MileRec::StartIsUnique() const {
  Table* t = table();
  if (t == nullptr) return false;
  Tag* unique = t->tag(UniqueTagName(t->alias()));
  if (unique == nullptr) return false;
  Tag* selected = t->selected();
  t->select(unique);
  const std::string_view id(vehicle.Bytes() ? vehicle.Bytes() : "",
                            static_cast<size_t>(vehicle.Length()));
  const int rc = t->seek(UniqueKey(id, odBeg.Value()));
  // Finding this very record is no duplicate: a reading that was changed and then put back must
  // still pass.
  const bool taken = rc == kEngineOk && t->recordNumber() != RecordNumber();
  t->select(selected);
  // A seek that found nothing leaves a soft result: not an error here.
  t->environment().setErrorCode(0);
  return !taken;
}

// The names are learned only after a successful write, so those of a record that was not saved
// stay out of the lists.
int MileRec::Save() {
  const int rc = DbObject::Save();
  if (rc == 0) {
    learn(vehicles_.get(), Vehicle());
    learn(chargeCodes_.get(), ChargeCode());
  }
  return rc;
}

// The copy has its own field values but the same two lists, so a name learned through one is known
// to the other. Null when memory runs out.
std::unique_ptr<MileRec> MileRec::SharingCopy() const {
  auto copy = std::unique_ptr<MileRec>(new (std::nothrow)
                                           MileRec(GroupNumber(), chargeCodes_, vehicles_));
  if (copy) copy->CopyFrom(*this);
  return copy;
}

int64_t MileRec::Distance() const {
  // Both readings are widened before the subtraction: 2000000000 less -2000000000 is 4000000000,
  // too large for 32 bits.
  return static_cast<int64_t>(odEnd.Value()) - static_cast<int64_t>(odBeg.Value());
}

std::string MileRec::Vehicle() const { return trimmed(vehicle); }
std::string MileRec::ChargeCode() const { return trimmed(chargeCode); }

void MileRec::DefineFields(Field4info& fields) {
  fields.add("DATE", 'D', 8, 0);
  fields.add("DESC", 'C', kDescWidth, 0);
  fields.add("ODBEG", 'N', kOdometerWidth, 0);
  fields.add("ODEND", 'N', kOdometerWidth, 0);
  fields.add("CHRGCD", 'C', kChargeCodeWidth, 0);
  fields.add("VEHID", 'C', kVehicleWidth, 0);
}

// The first tag orders by reading alone and lets vehicles share one; the second refuses a repeated
// pair of vehicle and reading.
void MileRec::DefineTags(Tag4info& tags, std::string_view alias) {
  tags.add(OdometerTagName(alias), "ODBEG");
  char expression[32];
  std::snprintf(expression, sizeof expression, "%s+STR(%s,6,0)", "VEHID", "ODBEG");
  tags.add(UniqueTagName(alias), expression, "", kUniqueRefused);
}

std::string MileRec::OdometerTagName(std::string_view alias) {
  return MakeTagName(alias, kOdBeg, 'A');
}

// Both tags are named from the same field number, and only the closing letter keeps them apart.
std::string MileRec::UniqueTagName(std::string_view alias) {
  return MakeTagName(alias, kOdBeg, 'B');
}

// The vehicle is cut or padded to its column width, so the reading always begins at the same
// place; 1234 becomes two blanks and the four digits.
std::string MileRec::UniqueKey(std::string_view vehicle, int32_t odometer) {
  const std::string id(vehicle.substr(0, kVehicleWidth));
  // The reading as STR(ODBEG,6,0) writes it: right-justified without a
  // sign place, so that six-digit readings keep to their six characters.
  char key[32];
  std::snprintf(key, sizeof key, "%-*.*s%*ld", kVehicleWidth, kVehicleWidth, id.c_str(),
                kOdometerWidth, static_cast<long>(odometer));
  return key;
}

// No file name means no list, and the null returned is what learn accepts as nothing to add to.
std::shared_ptr<NameList> MileRec::OpenNameList(const char* fileName, int16_t capacity) {
  if (fileName == nullptr || *fileName == '\0') return nullptr;
  auto list = std::shared_ptr<NameList>(new (std::nothrow) NameList(capacity));
  if (list) list->load(fileName);
  return list;
}

}  // namespace quillon
