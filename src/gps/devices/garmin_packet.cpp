/*
 * Turns raw bytes into packets and back, reads the position and satellite records out of them, and
 * writes packets as hexadecimal log lines that can be read in again. Records are cut number by
 * number in wire order, because they are packed and the structs may have padding.
 */
#include "gps/devices/garmin_packet.h"

#include <algorithm>
#include <initializer_list>

#include "core/text/number_text.h"

namespace zav {
namespace {

using GarminPacket = TKYRGPS_GARMIN_PACKET;

// The comma fold runs from left to right, so the order of the arguments must be that of the
// record.
template <class... Numbers>
void TakeAll(std::string_view& bytes, Numbers&... numbers) {
  ((numbers = GarminPacket::Take<Numbers>(bytes)), ...);
}

// Some receivers send a record under a garbled header, and stored logs hold such packets.
bool HoldsRecord(const GarminPacket& packet, uint16_t id, size_t size, std::initializer_list<uint16_t> odd_ids) {
  if (packet.Is(GarminPacket::kApplicationLayer, id)) return packet.data.size() >= size;
  // With an unreliable header the exact size helps to recognise the record, while a proper packet
  // may also be longer.
  return (packet.type == 200 || packet.type == 72) && packet.data.size() == size &&
         std::ranges::count(odd_ids, packet.id) > 0;
}

}  // namespace

TDateTime GarminTimeToValue(const GarminPosition& position) {
  constexpr TDateTime kGarminEpoch = 32873;
  // With wn_days 0, tow 86413 and 13 leap seconds, this gives 1 + 32873 = 32874, which is 1
  // January 1990.
  return (position.tow - position.leap_scnds) / kSecondsPerDay + (position.wn_days + kGarminEpoch);
}

std::optional<GarminPacket> TKYRGPS_GARMIN_PACKET::Parse(std::string_view bytes) {
  if (bytes.size() < kHeaderSize) return std::nullopt;
  const auto type = static_cast<uint8_t>(Take<uint32_t>(bytes));
  const auto id = static_cast<uint16_t>(Take<uint32_t>(bytes));
  const auto size = Take<uint32_t>(bytes);
  // The header is already cut off here, so only data is compared. Bytes beyond the announced size
  // are left out of the packet.
  if (size > bytes.size()) return std::nullopt;
  return GarminPacket{type, id, bytes.substr(0, size)};
}

std::string TKYRGPS_GARMIN_PACKET::Bytes() const {
  const uint32_t header[] = {type, id, static_cast<uint32_t>(data.size())};
  return std::string(reinterpret_cast<const char*>(header), sizeof header).append(data);
}

std::optional<GarminPosition> TKYRGPS_GARMIN_PACKET::AsPosition() const {
  if (!HoldsRecord(*this, 51, 64, {0x8848, 0x88C8, 0x8948, 0xB7C8})) return std::nullopt;
  std::string_view bytes = data;
  GarminPosition p{};
  TakeAll(bytes, p.alt, p.epe, p.eph, p.epv, p.fix, p.tow, p.lat, p.lon, p.east, p.north, p.up, p.msl_hght,
          p.leap_scnds, p.wn_days);
  return p;
}

std::optional<GarminSatellites> TKYRGPS_GARMIN_PACKET::AsSatellites() const {
  if (!HoldsRecord(*this, 114, 84, {0x77C8, 0x87C8, 0x8A48})) return std::nullopt;
  std::string_view bytes = data;
  GarminSatellites satellites{};
  // A satellite takes 1 + 2 + 1 + 2 + 1 = 7 bytes, and twelve of them the 84 checked above.
  for (GarminSatellite& s : satellites) TakeAll(bytes, s.id, s.snr, s.elevation, s.azimuth, s.status);
  return satellites;
}

std::string GarminLogLine(std::string_view bytes) {
  const std::optional<GarminPacket> packet = GarminPacket::Parse(bytes);
  std::string line;
  // Bytes after the packet's end are not logged; if no packet can be parsed, at most the first 12
  // bytes are.
  for (const char byte : bytes.substr(0, GarminPacket::kHeaderSize + (packet ? packet->data.size() : 0))) {
    line += IntToHex(static_cast<uint8_t>(byte), 2);
  }
  return line + "\r\n";
}

// Expects the line without its "\r\n", which are no hexadecimal digits and would make it give
// nothing. "0A31" gives the bytes 10 and 49.
std::optional<std::string> ParseGarminLogLine(std::string_view line) {
  if (line.empty() || line.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  for (size_t i = 0; i < line.size(); i += 2) {
    const int high = HexDigitValue(line[i]);
    const int low = HexDigitValue(line[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes += static_cast<char>(high * 16 + low);
  }
  return bytes;
}

}  // namespace zav
