/*
 * Turns a maker's own sentence into model flags and texts, each text paired with its place in the
 * unit's information. Sentences of SRF are read by code, those of other makers by a table in which
 * the first matching rule names the fields to copy. Nothing is kept between calls, and a sentence
 * that matches nothing gives empty facts.
 */
#include "gps/devices/proprietary.h"

#include <algorithm>
#include <array>

#include "core/text/text.h"

namespace zav {
namespace {

using enum unit_info::Index;

// Stand for a field's number.
constexpr int kWholeData = -1;
// The special values are negative, so they cannot collide with a field's number.
constexpr int kDateOfFields567 = -2;
constexpr int kPulseOfField11 = -3;

// Entries left out of a rule are zero-filled. No index has the value 0, so a zero target marks an
// unused entry.
struct Copy {
  int field;
  unit_info::Index target;
};

// An empty condition holds for any sentence.
struct Rule {
  std::string_view maker;
  std::string_view sub_id;
  std::string_view field0;
  std::string_view field1;
  std::array<Copy, 5> copies;  // Up to the first without a target.
};

// clang-format off
constexpr Rule kRules[] = {
    {"GRM", "M", "", "", {{{kWholeData, kDatumName}}}},
    {"GRM", "T", "", "", {{{0, kModelFull}}}},
    {"GRM", "C", "", "", {{{2, kDatumIndex}, {9, kBaudRate}, {kPulseOfField11, kPpsMode}}}},
    {"MGN", "ST", "", "", {{{0, kFirmwareVersion}, {4, kBatteryHours}}}},
    {"MGN", "VER", "", "", {{{0, kProductId}, {1, kSoftwareVersion}, {2, kModelSimple}, {3, kDatabaseId}}}},
    {"EMT", "", "100", "", {{{1, kFirmwareVersion}, {2, kFirmwareRelease}, {3, kDatumIndex}}}},
    {"MTK", "530", "", "", {{{0, kDatumIndex}}}},
    {"MTK", "704", "", "", {{{0, kFirmwareVersion}, {1, kFirmwareBuild}, {2, kFirmwareRelease}}}},
    {"MTK", "705", "", "", {{{0, kFirmwareVersion}, {1, kFirmwareBuild}, {2, kFirmwareRelease}}}},
    {"TNL", "ID", "", "", {{{0, kMachineId}, {1, kProductId}, {2, kFirmwareVersion}, {3, kFirmwareSubVersion},
                            {4, kFirmwareRelease}}}},
    {"TNL", "RVR", "", "", {{{1, kModelSimple}, {2, kFirmwareVersion}, {3, kFirmwareSubVersion}, {4, kFirmwareBuild},
                             {kDateOfFields567, kFirmwareRelease}}}},
    {"TNL", "RDM", "", "", {{{0, kDatumIndex}}}},
    {"CSI", "", "CS0", "", {{{1, kFirmwareVersion}, {2, kUnitNumber}}}},
    {"RWI", "RID", "", "", {{{0, kChannels}, {1, kSoftwareVersion}, {2, kSoftwareRelease}}}},
    {"DME", "", "4", "1", {{{2, kFirmwareVersion}}}},
    {"DME", "", "4", "2", {{{2, kHardwareVersion}}}},
    {"DME", "", "4", "3", {{{2, kSoftwareVersion}}}},
    {"DME", "", "4", "4", {{{2, kSbasVersion}}}},
    {"XEM", "VR", "M", "", {{{1, kFirmwareName}, {2, kFirmwareVersion}, {3, kFirmwareSubVersion}, {4, kFirmwareBuild},
                             {kDateOfFields567, kFirmwareRelease}}}},
    {"XEM", "VR", "N", "", {{{1, kSoftwareName}, {2, kSoftwareVersion}, {3, kSoftwareSubVersion}, {4, kSoftwareBuild},
                             {kDateOfFields567, kSoftwareRelease}}}},
};
// clang-format on

bool Holds(std::string_view condition, std::string_view text) { return condition.empty() || SameText(condition, text); }

// Fields 5, 6 and 7 holding 24, 03 and 2011 give "2011/03/24".
std::string TextOf(int field, const NmeaFields& fields) {
  if (field == kDateOfFields567) {
    return std::string(fields.Text(7)).append("/").append(fields.Text(6)).append("/").append(fields.Text(5));
  }
  // Any value but 2 gives an empty text, which still goes into the facts.
  if (field == kPulseOfField11) return fields.Text(11) == "2" ? "1 Hz" : "";
  return std::string(Trim(field == kWholeData ? fields.Data() : fields.Text(field)));
}

ReceiverFacts ReadSirfSentence(std::string_view sub_id, const NmeaFields& fields) {
  // These sentences only tell the model; their fields are not read.
  if (sub_id == "161") return {kSirfUblox, {}};
  if (sub_id == "140" || sub_id == "151") return {kSirfGlobalSat, {}};
  if (sub_id != "TXT") return {};

  // The order does not matter, as no label begins another: "Version2: 3" differs from "Version:"
  // at its eighth character.
  constexpr std::pair<std::string_view, unit_info::Index> kLabels[] = {
      {"Version2:", kFirmwareVersion}, {"Version:", kChipsetVersion}, {"Baud rate:", kBaudRate}, {"CHNL:", kChannels}};
  // A TXT sentence sets this flag even when none of its fields has a known label.
  ReceiverFacts facts{kSirfGlobalSat, {}};
  for (int field = 0; field < fields.Count(); ++field) {
    const std::string_view text = Trim(fields.Text(field));
    for (const auto& [label, target] : kLabels) {
      // A field "CHNL: 12" gives "12" for kChannels. A field shorter than the label is compared
      // whole and does not match.
      if (SameText(text.substr(0, label.size()), label))
        facts.texts.emplace_back(target, Trim(text.substr(label.size())));
    }
  }
  return facts;
}

}  // namespace

ReceiverFacts ReadProprietarySentence(std::string_view maker, std::string_view sub_id, const NmeaFields& fields) {
  if (maker == "SRF") return ReadSirfSentence(sub_id, fields);
  // "RVR" becomes "VR", as the table has it. The check for empty is needed, since removing from an
  // empty view is undefined.
  if (maker == "XEM" && !sub_id.empty()) sub_id.remove_prefix(1);  // Tells a query from a response.

  // The maker must match exactly, while an empty condition is skipped. The DME rules share field 0
  // and are told apart by field 1 alone.
  const Rule* rule = std::ranges::find_if(kRules, [&](const Rule& rule) {
    return rule.maker == maker && Holds(rule.sub_id, sub_id) && Holds(rule.field0, fields.Text(0)) &&
           Holds(rule.field1, fields.Text(1));
  });
  ReceiverFacts facts;
  if (rule == std::end(kRules)) return facts;
  for (const auto& [field, target] : rule->copies) {
    // Empty fields are passed on too, as empty texts.
    if (target != 0) facts.texts.emplace_back(target, TextOf(field, fields));
  }
  return facts;
}

}  // namespace zav
