/*
 * Speaks to a receiver through its USB driver, from the handshake to the steady flow of packets.
 * The handshake asks for the USB packet size, starts a session and requests the product data,
 * reading after each request for the awaited answer. Whole packets, then and later, pass through
 * Accept, which queues them and keeps what they tell of the unit. The protocols learned this way
 * decide how SendStartupCommands asks for positions, so the handshake must come first.
 */
#include "gps/devices/garmin_device.h"

#include <algorithm>
#include <bit>

#include "core/io/binary_data.h"
#include "core/text/format.h"
#include "core/text/text.h"
#include "gps/devices/command_file.h"
#include "platform/encoding.h"
#include "xml/gps_text.h"

namespace zav {
namespace {

using GarminPacket = TKYRGPS_GARMIN_PACKET;

constexpr char kInterfaceClass[] = "{2C9C45C2-8E7D-4C08-A12D-816BBAE722C0}";

// Control requests of the driver.
constexpr uint32_t kAsyncIn = 0x222140;
constexpr uint32_t kUsbPacketSize = 0x222144;
constexpr uint32_t kApiVersion = 0x222000;

// Packet ids of the USB layer.
constexpr uint8_t kUsb = GarminPacket::kUsbLayer;
constexpr uint16_t kDataAvailable = 2;
constexpr uint16_t kStartSession = 5;
constexpr uint16_t kSessionStarted = 6;

// Packet ids of the application layer.
constexpr uint8_t kApplication = GarminPacket::kApplicationLayer;
constexpr uint16_t kUserData = 2;
constexpr uint16_t kCommandOfL001 = 10;
constexpr uint16_t kCommandOfL002 = 11;
constexpr uint16_t kExtendedProductData = 248;
constexpr uint16_t kProtocolArray = 253;
constexpr uint16_t kProductRequest = 254;
constexpr uint16_t kProductData = 255;

constexpr size_t kLargestPacket = 4096;

// Cuts at each zero byte and drops pieces left empty: "Unit\0\0 A\r\n\0" adds "Unit" and "A".
void AppendStrings(std::vector<std::string>& list, std::string_view data) {
  for (const std::string_view piece : Split(data, '\0')) {
    std::string text(TrimBlanks(platform::AnsiToUtf8(piece)));
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    if (!text.empty()) list.push_back(std::move(text));
  }
}

// The last line for the key wins, and its second character decides: "=1" gives true, "=0" gives
// false, and so does a line of one character. No line at all gives nothing, which lets the caller
// fall back.
std::optional<bool> ReadOption(const CommandFile& file, std::string_view section, std::string_view key) {
  const std::vector<std::string_view> lines = file.Lines(section, key);
  if (lines.empty()) return std::nullopt;
  return lines.back().size() >= 2 && lines.back()[1] != '0';
}

}  // namespace

// The COMMON options hold until the product data names the receiver, so they already govern the
// first reads of the handshake.
Tkyrgps_device_usb_garmin::Tkyrgps_device_usb_garmin(DeviceSetup setup) : Tkyrgps_device_base(std::move(setup)) {
  ReadOptions("", "");
}

std::string Tkyrgps_device_usb_garmin::PrepareDevicePath() {
  return Source().empty() ? platform::Devices().FindDevice(kInterfaceClass) : Source();
}

bool Tkyrgps_device_usb_garmin::InitializeOpenedDevice() {
  const std::optional<uint32_t> packet_size = AskDriver(kUsbPacketSize);
  // Stored before the first Request, because WritePacket needs it to end transfers properly. Of
  // the API version below, only the fact of an answer counts, not its value.
  usb_packet_size_ = packet_size.value_or(0);
  return packet_size && AskDriver(kApiVersion) && Request({kUsb, kStartSession, ""}, Awaited::kSessionStarted) &&
         Request({kApplication, kProductRequest, ""}, Awaited::kProtocolArray);
}

bool Tkyrgps_device_usb_garmin::SendStartupCommands() {
  constexpr char kStartPositionData[] = {49, 0};
  const bool l002 = std::ranges::any_of(protocols_, [](const std::string& name) { return SameText(name, "L002"); });
  // A receiver that listed L002 gets the command under id 11, others under 10. The length is
  // spelled out because the second byte is 0 and would end a plain string.
  return WritePacket(
      GarminPacket{kApplication, l002 ? kCommandOfL002 : kCommandOfL001, {kStartPositionData, 2}}.Bytes());
}

bool Tkyrgps_device_usb_garmin::SendToDevice(std::string_view data, bool as_it_is) {
  return WritePacket(as_it_is ? std::string(data) : GarminPacket{kApplication, kUserData, data}.Bytes());
}

std::optional<uint32_t> Tkyrgps_device_usb_garmin::AskDriver(uint32_t code) const {
  std::array<uint8_t, 4> answer{};
  if (!Port()->Control(code, answer)) return std::nullopt;
  return std::bit_cast<uint32_t>(answer);
}

// A transfer ends with a USB packet that is not full, an empty one if need be.
bool Tkyrgps_device_usb_garmin::WritePacket(std::string_view bytes) const {
  if (!WriteToPort(bytes)) return false;
  // With USB packets of 64 bytes, a transfer of 64 is followed by an empty write and one of 14 is
  // not. The test for 0 keeps the remainder defined.
  if (const uint32_t size = usb_packet_size_; size != 0 && bytes.size() % size == 0) WriteToPort("");
  return true;
}

bool Tkyrgps_device_usb_garmin::Request(const GarminPacket& packet, Awaited answer) {
  return WritePacket(packet.Bytes()) && RunReadLoop([&] { return ReadCycle(answer); }) && !MustEnd();
}

bool Tkyrgps_device_usb_garmin::ReadCycle(Awaited awaited) {
  const std::string first = ReadInterrupt();
  bool came = Accept(first, awaited);
  const std::optional<GarminPacket> packet = GarminPacket::Parse(first);
  bool data_waits = packet && packet->Is(kUsb, kDataAvailable);
  // The bulk pipe is read when data was announced, and also when the interrupt pipe gave nothing;
  // any other interrupt packet ends the cycle.
  if (!first.empty() && !data_waits) return came;

  while (!MustEnd() && !(came && awaited == Awaited::kProtocolArray && break_on_last_protocol_packet_)) {
    const std::string bytes = ReadBulk();
    // After an announcement, empty reads are passed over until the first bytes come; from then on
    // an empty read ends the cycle. Reads of nothing, A, B and nothing deliver A and B.
    if (bytes.empty() && !data_waits) break;
    if (!bytes.empty()) data_waits = false;
    came |= Accept(bytes, awaited);
  }
  return came;
}

std::string Tkyrgps_device_usb_garmin::ReadInterrupt() {
  std::string bytes;
  uint8_t buffer[64];
  // A part shorter than 64 bytes ends the packet: 76 bytes come as 64 and 12, and 64 bytes as 64
  // and 0. The size check ends a run of full parts at 4160 bytes.
  for (size_t count = sizeof buffer; count == sizeof buffer && bytes.size() <= kLargestPacket;) {
    const std::optional<size_t> received = Port()->Control(kAsyncIn, buffer);
    if (!received) {
      Fail(kReadFailed);
      return {};
    }
    count = *received;
    bytes += AsText({buffer, count});
  }
  return bytes;
}

std::string Tkyrgps_device_usb_garmin::ReadBulk() {
  uint8_t buffer[kLargestPacket];
  const std::optional<size_t> count = Port()->Read(buffer);
  if (!count) Fail(kReadFailed);
  return std::string(AsText({buffer, count.value_or(0)}));
}

bool Tkyrgps_device_usb_garmin::Accept(const std::string& bytes, Awaited awaited) {
  const std::optional<GarminPacket> packet = GarminPacket::Parse(bytes);
  if (!packet) return false;
  Enqueue(bytes);

  std::string_view data = packet->data;
  if (packet->Is(kUsb, kSessionStarted) && data.size() >= 4) {
    SetUnitInfo(unit_info::kUnitNumber, std::to_string(GarminPacket::Take<uint32_t>(data)));
    return awaited == Awaited::kSessionStarted;
  }
  if (packet->Is(kApplication, kProtocolArray)) {
    // Once protocols are known, a repeated array adds no duplicates, but it still answers the
    // request.
    if (protocols_.empty()) TakeProtocols(data);
    return awaited == Awaited::kProtocolArray;
  }
  if (packet->Is(kApplication, kProductData) && data.size() >= 4) TakeProductData(data);
  if (packet->Is(kApplication, kExtendedProductData)) AppendStrings(descriptions_, data);
  return false;
}

// Each entry is a character and a 16-bit number: the bytes 'L', 2, 0 become "L002", the form
// SendStartupCommands looks for. One or two bytes left over are ignored.
void Tkyrgps_device_usb_garmin::TakeProtocols(std::string_view data) {
  while (data.size() >= 3) {
    const char tag = GarminPacket::Take<char>(data);
    protocols_.push_back(tag + Format("%.3d", GarminPacket::Take<uint16_t>(data)));
  }
}

// Needs at least four bytes, which Accept has checked. The first string becomes the model and
// leaves descriptions_; clearing the list first keeps a repeated answer from piling up.
void Tkyrgps_device_usb_garmin::TakeProductData(std::string_view data) {
  const std::string product_id = std::to_string(GarminPacket::Take<uint16_t>(data));
  SetUnitInfo(unit_info::kProductId, product_id);
  SetUnitInfo(unit_info::kSoftwareVersion, std::to_string(GarminPacket::Take<int16_t>(data)));
  descriptions_.clear();
  AppendStrings(descriptions_, data);
  std::string model;
  if (!descriptions_.empty()) {
    model = descriptions_.front();
    descriptions_.erase(descriptions_.begin());
    SetUnitInfo(unit_info::kModelFull, model);
  }
  ReadOptions(product_id, model);
}

void Tkyrgps_device_usb_garmin::ReadOptions(const std::string& product_id, const std::string& description) {
  constexpr char kBreak[] = "BreakOnLastProtocolPacket";
  const CommandFile file = CommandFile::Load("kyrgps_garmin.ini");
  const auto applies = [&](const char* check, const std::string& section) {
    return ReadOption(file, "COMMON", check) == true && !section.empty() && file.HasSection(section);
  };
  // The product number's section wins over the model's, and either counts only if COMMON turns its
  // check on and the file has it. A chosen section without the break option falls back to COMMON,
  // then to false.
  const std::string section = applies("CheckByNumericProductID", product_id)    ? product_id
                              : applies("CheckByModelDescription", description) ? description
                                                                                : "COMMON";
  break_on_last_protocol_packet_ =
      ReadOption(file, section, kBreak).value_or(ReadOption(file, "COMMON", kBreak).value_or(false));
}

}  // namespace zav
