/*
 * Writes a list of items as a new 7z archive. Write hands the library an output stream and an
 * Update, and the library then calls back for each item's properties and for a stream with its
 * bytes. UseTileSettings, where wanted, has to come before Write, because it configures the same
 * object that does the writing. The items are only referenced, so their bytes must stay alive
 * until Write returns.
 */
#include "archive/seven_zip/out_archive.h"

#include <deque>
#include <iterator>

#include "archive/seven_zip/streams.h"
#include "platform/ole_string.h"

namespace zav::seven_zip {
namespace {

constexpr TGUID kOutArchiveId = InterfaceId(6, 0xA0);
constexpr TGUID kSetPropertiesId = InterfaceId(6, 0x03);
constexpr int kUpdateItemsSlot = 3;
constexpr int kSetPropertiesSlot = 3;
constexpr uint32_t kArchiveAttribute = 0x20;

Value PropertyOf(const NewItem& item, Property property) {
  switch (property) {
    case Property::kPath:
      // An empty path is answered with an empty value, which leaves the item unnamed. Otherwise
      // release gives up our ownership, as the library frees the text that it receives.
      return item.path.empty() ? Value() : Value::Text(platform::ToOleString(item.path).release());
    case Property::kIsFolder:
    case Property::kIsAntiItem:
      return Value::Number(Value::kBool, 0);
    case Property::kSize:
      return Value::Number(Value::kUInt64, item.bytes.size());
    case Property::kAttributes:
      return Value::Number(Value::kUInt32, kArchiveAttribute);
    case Property::kCreated:
    case Property::kModified:
      return Value::Number(Value::kFileTime, item.file_time);
    default:
      return {};
  }
}

class Update final : public Callback<IArchiveUpdateCallback, IProgress> {
 public:
  explicit Update(std::span<const NewItem> items) : items_(items) {
    // Each stream keeps a reference to its input, and the library gets pointers to the streams.
    // Growing a deque at its end leaves its elements in place, whereas a vector could move them
    // and leave those dangling.
    for (const NewItem& item : items) streams_.emplace_back(inputs_.emplace_back(item.bytes));
  }

  Result ZAV_STDCALL GetUpdateItemInfo(uint32_t, int32_t* new_data, int32_t* new_properties,
                                       uint32_t* index_in_archive) override {
    if (new_data) *new_data = 1;
    if (new_properties) *new_properties = 1;
    // The largest index means that the item has no counterpart in an older archive, so both its
    // data and its properties are asked of this object.
    if (index_in_archive) *index_in_archive = UINT32_MAX;
    return kOk;
  }
  Result ZAV_STDCALL GetProperty(uint32_t index, Property property, Value* value) override {
    // Converting a path can raise, and an exception must not travel through the library's frames,
    // so it becomes a result code.
    return IgnoreErrors([&] { *value = PropertyOf(items_[index], property); }) ? kOk : kFailed;
  }
  Result ZAV_STDCALL GetStream(uint32_t index, ISequentialInStream** stream) override {
    *stream = &streams_[index];
    // Rewinds, so that an item requested a second time is again read from its first byte.
    return streams_[index].Seek(0, 0, nullptr);
  }

 private:
  const std::span<const NewItem> items_;
  std::deque<ArchiveInput> inputs_;
  std::deque<InStream> streams_;
};

}  // namespace

OutArchive::OutArchive(Ref<Library> library) : archive_(std::move(library), SevenZipFormat::k7z, kOutArchiveId) {}

void OutArchive::UseTileSettings() {
  const platform::OleString off = platform::ToOleString("OFF");
  const platform::OleString method = platform::ToOleString("LZMA");
  // Names and values pair up by position. The 20 for "d" is a power of two, 1 << 20 bytes or 1
  // MiB, and "0" names the first coding method.
  const wchar_t* const names[] = {L"d", L"s", L"X", L"MT", L"0"};
  // The texts are lent here, not given away: off and method still own them and free them when the
  // function ends. Using release as in PropertyOf would leak them.
  const Value values[] = {Value::Number(Value::kUInt32, 20), Value::Text(off.get()), Value::Number(Value::kUInt32, 5),
                          Value::Number(Value::kUInt32, 1), Value::Text(method.get())};
  // A second interface of the same object, so what is set through it still holds for archive_ once
  // this reference is gone.
  const Object settings(archive_, kSetPropertiesId);
  const Result result = settings.Call(kSetPropertiesSlot, +names, +values, static_cast<uint32_t>(std::size(names)));
  if (result != kOk) throw EArchiveError(platform::Status{platform::Status::Kind::kOther, result}.Message());
}

void OutArchive::Write(std::span<const NewItem> items, ArchiveOutput& output) {
  OutStream stream(output);
  Update update(items);
  const Result result =
      archive_.Call(kUpdateItemsSlot, static_cast<ISequentialOutStream*>(&stream), static_cast<uint32_t>(items.size()),
                    static_cast<IArchiveUpdateCallback*>(&update));
  output.Check(result == kOk, "Cannot write the 7z archive");
  // A 7z archive has a header at its start that is completed last, so the position is put back at
  // the end for whatever is written next.
  output.Seek(0, 2);
}

}  // namespace zav::seven_zip
