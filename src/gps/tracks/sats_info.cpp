/*
 * Converts satellite tables to the compact text of a GPX log and back. The writer puts a talker id
 * ahead of its satellites and leaves out a talker that has none, and the reader carries the last
 * id it met over the items that follow. Both halves share one fixed layout of 20 hex digits, so a
 * change to either must be made in both.
 */
#include "gps/tracks/sats_info.h"

#include <algorithm>

#include "core/text/format.h"
#include "core/text/number_text.h"
#include "core/text/text.h"

namespace zav {
namespace {

bool StartsWithHex(std::string_view text, size_t digits) {
  return text.size() >= digits &&
         std::ranges::all_of(text.substr(0, digits), [](char c) { return HexDigitValue(c) >= 0; });
}

// Cuts two digits for each byte of the number off `text`.
template <class Number>
Number TakeHex(std::string_view& text) {
  int value = 0;
  for (size_t i = 0; i < 2 * sizeof(Number); ++i, text.remove_prefix(1)) value = value * 16 + HexDigitValue(text[0]);
  return static_cast<Number>(value);
}

// Traced on 1100002A0200002D010E: PRN 17, SNR 42, status 2, flags 0, elevation 45, azimuth 270.
// The caller has checked all 20 digits.
TKYRGPS_REPLAY_RECORD::Satellite ReadSatellite(std::string_view item) {
  const auto low = TakeHex<uint8_t>(item);
  const auto prn = static_cast<uint16_t>(TakeHex<uint8_t>(item) << 8 | low);
  // Braces evaluate their items from left to right, so the cuts follow the order of the text.
  return {{prn, TakeHex<int16_t>(item), TakeHex<uint8_t>(item), TakeHex<uint8_t>(item)},
          {TakeHex<int16_t>(item), TakeHex<int16_t>(item)}};
}

}  // namespace

std::string FormatSatsInfo(const SatelliteLists& lists, char nav_mode) {
  std::string text;
  for (size_t talker = 0; talker < lists.size(); ++talker) {
    std::string items;
    for (const Ref<IGPSSatelliteInfo>& satellite : *lists[talker]) {
      if (!satellite || !satellite->GetBaseParams().IsPresent()) continue;
      const auto [prn, snr, status, flags] = satellite->GetBaseParams();
      const auto [elevation, azimuth] = satellite->GetSkyParams();
      // The masks keep a negative number at four digits: -1 becomes ffff, which the cast in
      // TakeHex turns back into -1.
      items += Format("%.2x%.2x%.4x%.2x%.2x%.4x%.4x,", prn & 0xFF, prn >> 8, snr & 0xFFFF, status, flags,
                      elevation & 0xFFFF, azimuth & 0xFFFF);
    }
    if (!items.empty()) text.append(kTalkers[talker]).append(",").append(items);
  }
  return text + IntToHex(static_cast<uint8_t>(nav_mode), 2);
}

void ReadSatsInfo(std::string_view text, TKYRGPS_REPLAY_RECORD& record) {
  std::vector<std::string_view> tokens = Split(text, ',');
  if (tokens.empty()) tokens.emplace_back();
  // The last token is the mode, 41 being 'A'. Without two hex digits there, NavMode keeps its
  // value.
  if (StartsWithHex(tokens.back(), 2)) record.position.NavMode = TakeHex<char>(tokens.back());
  tokens.pop_back();

  auto& [fix, tables] = record.satellites.emplace(TKYRGPS_REPLAY_RECORD::Satellites{});
  std::optional<size_t> talker;
  for (const std::string_view token : tokens) {
    if (SameText(token, "GP") || SameText(token, "GL")) talker = TalkerIndex(token);
    // An id sets the talker and then fails this length test. Satellites ahead of the first id are
    // dropped.
    if (!talker || !StartsWithHex(token, 20)) continue;
    FixBlock& block = fix.blocks[*talker];
    if (block.FixCount == kMaxSatellites) continue;
    tables[*talker][block.FixCount] = ReadSatellite(token);
    block.FixPRN[block.FixCount] = tables[*talker][block.FixCount].base.PRN;
    block.FixCountRaw = ++block.FixCount;
  }
}

}  // namespace zav
