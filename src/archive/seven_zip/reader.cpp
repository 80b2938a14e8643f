// The reader of tar, 7z and RAR archives.
#include <algorithm>

#include "archive/formats.h"
#include "archive/seven_zip/in_archive.h"

namespace zav {
namespace {

// A position in names_ is also the library's item index, so folders and unnamed items keep their
// places and are counted. Leaving them out would make Extract fetch the wrong item.
class TArchiveReadBy7Zip final : public IArchiveReader {
 public:
  TArchiveReadBy7Zip(std::unique_ptr<ArchiveInput> input, SevenZipFormat format)
      : input_(std::move(input)), archive_(seven_zip::Library::Require(), format, *input_) {
    for (uint32_t index = 0, count = archive_.Count(); index < count; ++index) names_.push_back(archive_.Path(index));
  }

  int GetItemsCount() const override { return static_cast<int>(names_.size()); }

  Ref<IBinaryData> GetItemByName(std::string_view name) override {
    // For a missing name, find returns the end, whose index equals the item count, and
    // GetItemByIndex answers that with an empty item. Among equal names the first wins.
    return GetItemByIndex(static_cast<int>(std::ranges::find(names_, name) - names_.begin())).data;
  }

  std::string GetItemNameByIndex(int index) const override {
    return index >= 0 && index < GetItemsCount() ? names_[index] : "";
  }

  ArchiveItem GetItemByIndex(int index) override {
    // The name test comes first because it also rejects indices out of range, so the library is
    // asked only about existing items.
    if (GetItemNameByIndex(index).empty() || archive_.IsFolder(index)) return {};
    return {names_[index], archive_.Extract(index)};
  }

 private:
  const std::unique_ptr<ArchiveInput> input_;
  seven_zip::InArchive archive_;
  std::vector<std::string> names_;
};

// The seventh byte tells the generations apart: 1 in RAR5, 0 in the older form. The buffer starts
// as zeros, so an input too short to fill it does not match, and the rewind lets the library start
// from the beginning.
bool IsRar5(ArchiveInput& input) {
  std::string signature(7, '\0');
  input.Read(signature.data(), signature.size());
  input.Seek(0, 0);
  return signature == "Rar!\x1A\x07\x01";
}

}  // namespace

Ref<IArchiveReader> MakeSevenZipReader(std::unique_ptr<ArchiveInput> input, SevenZipFormat format) {
  if (format == SevenZipFormat::kRar && IsRar5(*input)) format = SevenZipFormat::kRar5;
  return MakeRef<TArchiveReadBy7Zip>(std::move(input), format);
}

}  // namespace zav
