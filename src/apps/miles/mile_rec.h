#pragma once
// MileRec: one trip of the mileage log, a plain record (neither keyed nor
// dated) of six columns:
//
//   1 DATE    D 8    day of the trip
//   2 DESC    C 40   destination
//   3 ODBEG   N 6.0  odometer reading at the start
//   4 ODEND   N 6.0  odometer reading at the end
//   5 CHRGCD  C 10   charge code, the account the trip is charged to (capitals)
//   6 VEHID   C 6    vehicle (capitals)
//
// Tags, named from the alias's first four letters, the field number of
// ODBEG and a letter (MILE3A, MILE3B for MILES):
//   <alias>3A  ODBEG                  ascending
//   <alias>3B  VEHID+STR(ODBEG,6,0)   unique, a duplicate write refused (20)
//
// A new trip is dated today, with the texts empty and both readings 0.
// ErrorText, after the base check:
//   - a reading below 0 or above 999999 (typed with a sign, or read from
//     a table another program wrote) is refused: "Odometer reading must be
//     from 0 to 999999", so no write ever cuts it;
//   - "Distance traveled must be greater than 0" unless ODEND > ODBEG;
//   - when ODBEG or VEHID changed since the record was read or prepared,
//     "Beginning Odometer reading must be unique" if the unique tag holds
//     the key of another record, or the table has no unique tag. The
//     table's selected tag is the same afterwards.
// Each message comes with the element id of the reading's entry.
//
// Name lists: a trip may refer to the charge-code list (up to 120 codes)
// and the vehicle list (up to 20). Copies made with SharingCopy share the
// same lists; a list lives as long as some record refers to it and is
// saved, when changed, as the last of them goes (NameList's destructor).
// A successful Save (0) adds the trip's non-empty VEHID and CHRGCD to
// them; a full list learns nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/date_data_field.h"
#include "data/db_object.h"
#include "data/long_data_field.h"
#include "data/text_data_field.h"
#include "data/upper_text_data_field.h"
#include "tables/name_list.h"

namespace quillon {

class Field4info;
class Tag4info;

class MileRec : public DbObject {
 public:
  enum FieldNumber : int16_t {
    kDate = 1,
    kDesc,
    kOdBeg,
    kOdEnd,
    kChargeCode,
    kVehicle,
  };
  static constexpr int16_t kDescWidth = 40;
  static constexpr int16_t kOdometerWidth = 6;
  static constexpr int16_t kChargeCodeWidth = 10;
  static constexpr int16_t kVehicleWidth = 6;
  static constexpr int16_t kChargeCodeCapacity = 120;
  static constexpr int16_t kVehicleCapacity = 20;

  // lists may be null (no such list).
  explicit MileRec(int16_t groupNumber = 0, std::shared_ptr<NameList> chargeCodes = nullptr,
                   std::shared_ptr<NameList> vehicles = nullptr);

  bool isA(std::string_view name) const override;
  // The base step, then today, empty texts and readings 0; the record
  // counts as changed.
  int SetAppend(Table* table) override;
  const char* ErrorText(int16_t* controlId) const override;
  // The base Save; on 0 the lists learn VEHID and CHRGCD.
  int Save() override;

  // A new record of the same group with this one's values, sharing its
  // name lists; null when memory runs out.
  std::unique_ptr<MileRec> SharingCopy() const;

  // ODEND - ODBEG.
  int64_t Distance() const;
  // VEHID / CHRGCD without blanks at either end.
  std::string Vehicle() const;
  std::string ChargeCode() const;

  NameList* chargeCodes() const { return chargeCodes_.get(); }
  NameList* vehicles() const { return vehicles_.get(); }

  static void DefineFields(Field4info& fields);
  static void DefineTags(Tag4info& tags, std::string_view alias);
  // The names of the two tags for a table alias.
  static std::string OdometerTagName(std::string_view alias);
  static std::string UniqueTagName(std::string_view alias);
  // The unique tag's key of a trip: vehicle left-justified in 6, reading
  // right-justified in 6.
  static std::string UniqueKey(std::string_view vehicle, int32_t odometer);

  // A name list of capacity loaded from fileName; null when the name is
  // null or empty (the list does not exist). A file that cannot be read
  // gives an empty list that a save creates.
  static std::shared_ptr<NameList> OpenNameList(const char* fileName, int16_t capacity);

  DateDataField date{GroupNumber(), kDate};
  TextDataField desc{GroupNumber(), kDesc, kDescWidth};
  LongDataField odBeg{GroupNumber(), kOdBeg, kOdometerWidth};
  LongDataField odEnd{GroupNumber(), kOdEnd, kOdometerWidth};
  UpperTextDataField chargeCode{GroupNumber(), kChargeCode, kChargeCodeWidth};
  UpperTextDataField vehicle{GroupNumber(), kVehicle, kVehicleWidth};

 private:
  // False when the unique tag holds the trip's key for another record, or
  // there is no unique tag.
  bool StartIsUnique() const;

  std::shared_ptr<NameList> chargeCodes_;
  std::shared_ptr<NameList> vehicles_;
};

}  // namespace quillon
