// What a JPEG photograph says about itself in its EXIF and IPTC data.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/point.h"
#include "platform/file_system.h"

namespace zav {

// Texts are UTF-8, and empty when absent.
struct PhotoMetadata {
  std::optional<TDoublePoint> position;
  std::optional<double> altitude;
  std::array<uint8_t, 3> gps_version{};
  std::string make;
  std::string model;
  std::optional<TDateTime> taken;
  std::string windows_keywords;
  std::string author;

  // From IPTC.
  std::vector<std::string> keywords;
  std::string country;
  std::string province;
  std::string city;
  std::string sub_location;
};

// Gives what can be read; damaged parts, and bytes that are no JPEG, give nothing.
PhotoMetadata ReadPhotoMetadata(ByteSpan jpeg);

}  // namespace zav
