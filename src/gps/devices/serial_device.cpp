/*
 * Drives an NMEA receiver from finding its port to carrying out commands. Reading only queues raw
 * pieces of the stream; ParsePacket later cuts them into sentences, and the parser calls the
 * handlers bound here. What proprietary sentences reveal about maker and model is kept in the
 * parser, and from there decides which sections of the command file a script is taken from.
 */
#include "gps/devices/serial_device.h"

#include <algorithm>

#include "core/exception.h"
#include "core/io/binary_data.h"
#include "gps/devices/proprietary.h"
#include "platform/encoding.h"
#include "xml/gps_text.h"

namespace zav {

std::string Tkyrgps_device_com_nmea::PrepareDevicePath() {
  std::string name = Source();
  if (Params().autodetect_port) {
    checker_.SetTimeouts(Params().connect_timeout_s, true);
    // At most one answer comes back, as only the first is asked for. Without any, the configured
    // source is used.
    for (TCOMCheckerObject::Answer& answer : checker_.Detect(Params().autodetect_kinds, true)) {
      if (const int number = ComPortNumber(answer.name); number >= 0) name = "COM" + std::to_string(number);
      // The search leaves the port open, so it is handed over rather than opened a second time.
      MarkOpen(std::move(answer.port));
    }
  }
  // Windows opens ports above COM9 only with the prefix. An empty name stays empty.
  return name.empty() || name.find(kDevicePrefix) != std::string::npos ? name : std::string(kDevicePrefix) + name;
}

bool Tkyrgps_device_com_nmea::InitializeOpenedDevice() {
  ReadLock lock(definition_lock_);
  return Port()->SetUpSerial({port_definition_, Params().baud_rate, Params().NoDataTimeoutMs()});
}

bool Tkyrgps_device_com_nmea::SendStartupCommands() {
  // Only the query below decides the result; failures of these sentences are not noticed.
  if (const auto bodies = commands_.Values("COMMON", "start")) SendSentences(*bodies);
  return SendToDevice(BuildQueryBody("CC", "GP", "RMC"), false);
}

// Silence is no error here: the engine times it.
bool Tkyrgps_device_com_nmea::ReadDeviceData() {
  uint8_t buffer[4096];
  const std::optional<size_t> count = Port()->Read(buffer);
  // No value means a failed read, zero bytes mean silence. A missing value compares below 0U, so
  // neither is queued.
  if (!count) Fail(kReadFailed);
  std::string text(AsText({buffer, count.value_or(0)}));
  std::erase(text, '\0');  // Line noise, at which a reader of the log would stop.
  if (count > 0U) Enqueue(std::move(text));
  return false;
}

void Tkyrgps_device_com_nmea::ParsePacket(const Packet& packet) {
  // A packet may end in the middle of a sentence. Errors are caught for each sentence, so a bad
  // one does not cost the rest of the packet.
  cutter_.Feed(packet.bytes, [this](std::string_view text) { IgnoreErrors([&] { parser_.ParseSentence(text); }); });
}

bool Tkyrgps_device_com_nmea::SendToDevice(std::string_view data, bool as_it_is) {
  return read_only_ || WriteToPort(as_it_is ? std::string(data) : BuildSentence(data));
}

void Tkyrgps_device_com_nmea::ExecuteCommand(int32_t code, const std::string& parameter) {
  Tkyrgps_device_base::ExecuteCommand(code, parameter);
  if (code == kResetDgpsCommand) RunScript("resetdgps");
  // The key is the code in decimal: 0x10000000 runs the script "268435456".
  if (code >= kFirstScriptCommand) RunScript(std::to_string(code));
  if (code == kPortDefinitionCommand && !parameter.empty()) {
    WriteLock lock(definition_lock_);
    // Used when the port is next initialized; an open port keeps its settings.
    port_definition_ = TrimBlanks(parameter);
  }
}

NmeaHandlers Tkyrgps_device_com_nmea::MakeHandlers() {
  NmeaHandlers handlers = RecordDispatch();
  handlers.time = std::bind_front(&Tkyrgps_device_com_nmea::OnTime, this);
  handlers.proprietary = std::bind_front(&Tkyrgps_device_com_nmea::OnProprietary, this);
  return handlers;
}

void Tkyrgps_device_com_nmea::OnProprietary(std::string_view maker, std::string_view sub_id, const NmeaFields& fields) {
  const ReceiverFacts facts = ReadProprietarySentence(maker, sub_id, fields);
  parser_.SetModelFlags(FindManufacturer(maker), facts.model_flags);
  for (const auto& [index, text] : facts.texts) SetUnitInfo(index, platform::AnsiToUtf8(text));
}

// The clock is set by the first sentence of a new second, and never across a minute, where the date may have changed.
void Tkyrgps_device_com_nmea::OnTime(const TKYRGPS_NMEA_DATE* date, const TKYRGPS_NMEA_TIME& time) {
  if (!clock_requested_ || (date && !NmeaDateToValue(*date)) || !NmeaTimeToValue(time)) return;
  // After a dated 10:15:07, a time of 10:15:08 sets the clock, with the stored date if it has none
  // itself. 10:16:00 does not, but if dated it starts a new pair.
  if (last_time_ && time.second != last_time_->time.second && time.minute == last_time_->time.minute) {
    // Has a value: this date, or the stored one, passed the check above.
    const TDateTime day = NmeaDateToValue(date ? *date : last_time_->date).value();
    // Cleared first, so one request sets the clock at most once, even if setting it fails.
    clock_requested_ = false;
    last_time_.reset();
    platform::Devices().SetSystemClock(day + NmeaTimeToValue(time).value());
  } else if (date) {
    last_time_ = {*date, time};
  }
}

std::vector<std::string> Tkyrgps_device_com_nmea::ScriptSections() const {
  std::vector<std::string> sections;
  for (size_t maker = 1; maker < kManufacturers.size(); ++maker) {
    if (!parser_.ManufacturerSeen(maker)) continue;
    const uint16_t model = parser_.ModelFlags(maker);
    if (model == 0) sections.emplace_back(kManufacturers[maker]);
    if (model == kSirfUblox) sections.emplace_back("SRF/U-BLOX");
    if (model == kSirfGlobalSat) sections.emplace_back("SRF/GLOBALSAT");
  }
  // COMMON serves only when no maker gave a section; it is not added to theirs.
  if (sections.empty()) sections.emplace_back("COMMON");
  return sections;
}

void Tkyrgps_device_com_nmea::RunScript(const std::string& key) {
  std::vector<std::string> script;
  for (const std::string& section : ScriptSections()) {
    auto bodies = commands_.Values(section, key);
    const size_t slash = section.find('/');
    // When "SRF/U-BLOX" lacks the key, "SRF/" is tried, with its slash.
    if (!bodies && slash != std::string::npos) bodies = commands_.Values(section.substr(0, slash + 1), key);
    if (bodies) script.insert(script.end(), bodies->begin(), bodies->end());
  }
  SendSentences(script);
}

void Tkyrgps_device_com_nmea::SendSentences(const std::vector<std::string>& bodies) {
  // Pauses between sentences, not before the first. A pause that returns false drops the rest.
  for (size_t i = 0; !read_only_ && i < bodies.size() && (i == 0 || Pause(100)); ++i) {
    SendToDevice(platform::Utf8ToAnsi(bodies[i]), false);
  }
}

}  // namespace zav
