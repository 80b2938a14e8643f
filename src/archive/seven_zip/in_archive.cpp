/*
 * Opens an archive through the library's object, lists its items and unpacks one at a time into
 * memory. The library pulls the archive's bytes through stream_ and pushes unpacked ones through
 * the stream that Extraction hands it, so control passes back into our code during Open and
 * Extract. Properties come back as a Value, whose type is tested before its content is used. The
 * result codes of opening, counting, fetching item properties and extracting become exceptions
 * through the Check of the streams.
 */
#include "archive/seven_zip/in_archive.h"

#include <optional>

#include "archive/decoded_size.h"
#include "core/text/text.h"
#include "platform/ole_string.h"

namespace zav::seven_zip {
namespace {

constexpr TGUID kInArchiveId = InterfaceId(6, 0x60);
enum InArchiveSlot { kOpen = 3, kClose, kGetNumberOfItems, kGetProperty, kExtract, kGetArchiveProperty };

// How far into the input the library may search for the start of an archive: 1 MiB.
constexpr uint64_t kLatestStart = 1 << 20;
constexpr char kDamaged[] = "Not an archive of the expected format, or a damaged one";

// In a solid archive the library also passes through the items before the wanted one.
class Extraction final : public Callback<IArchiveExtractCallback, IProgress> {
 public:
  Extraction(uint32_t index, ArchiveOutput& output) : wanted_(index), stream_(output) {}

  // The result is empty until the library reports on the wanted item, and an empty optional does
  // not equal 0. An item that was never reached therefore counts as failed.
  bool Succeeded() const { return result_ == 0; }

  Result ZAV_STDCALL GetStream(uint32_t index, ISequentialOutStream** stream, int32_t) override {
    // SetOperationResult gets no index, so the flag carries over which item its result belongs to.
    // A null stream tells the library that the item's bytes are not wanted.
    at_wanted_ = index == wanted_;
    *stream = at_wanted_ ? &stream_ : nullptr;
    return kOk;
  }
  Result ZAV_STDCALL SetOperationResult(int32_t result) override {
    if (at_wanted_) result_ = result;
    return kOk;
  }

 private:
  const uint32_t wanted_;
  OutStream stream_;
  bool at_wanted_ = false;
  std::optional<int32_t> result_;
};

}  // namespace

// Members are built in the order input_, stream_, archive_ and destroyed in reverse, so the
// library's object is released while the stream it reads from still exists.
InArchive::InArchive(Ref<Library> library, SevenZipFormat format, ArchiveInput& input)
    : input_(input), stream_(input), archive_(std::move(library), format, kInArchiveId) {
  const Result result = archive_.Call(kOpen, static_cast<IInStream*>(&stream_), &kLatestStart, nullptr);
  input_.Check(result == kOk, kDamaged);
  // An archive that breaks off between two items opens, with a flag.
  Value errors;
  // The call's own result is ignored: if the library does not know the property, errors stays
  // empty and passes the check below.
  archive_.Call(kGetArchiveProperty, Property::kErrorFlags, &errors);
  input_.Check(errors.type != Value::kUInt32 || static_cast<uint32_t>(errors.number) == 0, kDamaged);
}

InArchive::~InArchive() { archive_.Call(kClose); }

uint32_t InArchive::Count() const {
  uint32_t count = 0;
  input_.Check(archive_.Call(kGetNumberOfItems, &count) == kOk, kDamaged);
  return count;
}

std::string InArchive::Path(uint32_t index) const {
  const Value value = ItemProperty(index, Property::kPath);
  if (value.type != Value::kText) return "";
  // The temporary OleString takes over the text that the library allocated and frees it after the
  // conversion.
  return ReplaceAll(platform::FromOleString(platform::OleString(value.text)), "/", "\\");
}

bool InArchive::IsFolder(uint32_t index) const {
  const Value value = ItemProperty(index, Property::kIsFolder);
  // A variant bool fills just 16 bits, with true as 0xFFFF, so the rest of the number is cut off
  // before the test.
  return value.type == Value::kBool && static_cast<uint16_t>(value.number) != 0;
}

Ref<IBinaryData> InArchive::Extract(uint32_t index, size_t size_hint) {
  input_.Check(index < Count(), "The archive has no such item");
  // The size that the archive states spares unpacking an item that would be refused.
  const Value stated = ItemProperty(index, Property::kSize);
  // A stated 20 MiB is refused here, being over 16 MiB. A missing or understated size passes, and
  // then the ceiling given to output limits what is really written.
  input_.Check(stated.type != Value::kUInt64 || FitsDecodedSize(stated.number),
               "Cannot unpack an item: " + TooLargeReason(kMaxDecodedSize));
  std::vector<uint8_t> bytes;
  // The hint saves reallocations but is not relied on: a hint of 10 MiB reserves just 4 MiB.
  bytes.reserve(FirstOutputSize(size_hint));
  ArchiveOutput output(bytes, kMaxDecodedSize);
  Extraction extraction(index, output);
  const Result result =
      archive_.Call(kExtract, &index, uint32_t{1}, int32_t{0}, static_cast<IArchiveExtractCallback*>(&extraction));
  input_.Check(true, {});
  output.Check(result == kOk && extraction.Succeeded(),
               "Cannot unpack an item: it is damaged, encrypted or of an unknown method");
  // Taken before the move, since function arguments have no fixed order of evaluation and the
  // moved vector could already be empty.
  const size_t size = bytes.size();
  return TakeOutput(std::move(bytes), size);
}

Value InArchive::ItemProperty(uint32_t index, Property property) const {
  Value value;
  input_.Check(archive_.Call(kGetProperty, index, property, &value) == kOk, kDamaged);
  return value;
}

}  // namespace zav::seven_zip
