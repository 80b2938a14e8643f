// The comma-separated fields of one sentence, read as the types of gps/nmea/records.h. A missing field is an empty one.
#pragma once

#include <string_view>
#include <vector>

#include "gps/nmea/records.h"

namespace zav {

class NmeaFields {
 public:
  // `data` must outlive the use of the fields.
  void Assign(std::string_view data);

  std::string_view Data() const { return data_; }
  int Count() const { return static_cast<int>(fields_.size()); }

  std::string_view Text(int index) const { return index >= 0 && index < Count() ? fields_[index] : std::string_view(); }
  char Char(int index) const { return Text(index).empty() ? '\0' : Text(index).front(); }
  int16_t Integer(int index) const;
  uint8_t Byte(int index) const { return static_cast<uint8_t>(Integer(index)); }
  float Single(int index) const;
  // Takes the hemisphere from the next field.
  TKYRGPS_NMEA_COORD Coordinate(int index) const;
  TKYRGPS_NMEA_TIME Time(int index) const;
  TKYRGPS_NMEA_DATE Date(int index) const;

 private:
  std::string_view data_;
  std::vector<std::string_view> fields_;
};

}  // namespace zav
