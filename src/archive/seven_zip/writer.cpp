// The writer of 7z archives, which compresses nothing until it has every item.
#include <algorithm>

#include "archive/archive_writer.h"
#include "archive/formats.h"
#include "archive/seven_zip/out_archive.h"

namespace zav {
namespace {

// Counts 100 ns steps from 1601. Unix time 0 becomes 11644473600 seconds, or 116444736000000000
// steps. Anything before 1601 is raised to the lower bound and gives 0, where it would otherwise
// wrap to a huge unsigned number.
uint64_t FileTime(TDateTime local_time) {
  constexpr int64_t kSecondsFrom1601To1970 = 11644473600;
  const uint64_t seconds =
      std::max(LocalTimeToUnix(local_time), -kSecondsFrom1601To1970) + uint64_t{kSecondsFrom1601To1970};
  return seconds * 10'000'000;
}

class TArchiveWriteBy7Zip final : public ArchiveWriter {
 public:
  explicit TArchiveWriteBy7Zip(std::unique_ptr<ArchiveOutput> output) : ArchiveWriter(std::move(output), 1) {}

 private:
  void WriteEntry(const Ref<IBinaryData>& data, const std::string& name, TDateTime local_time) override {
    // An item holds just a view of the bytes, so this reference keeps them alive until WriteEnd
    // has passed them to the library.
    kept_.push_back(data);
    items_.push_back({data->Bytes(), name, FileTime(local_time)});
  }

  void WriteEnd() override { archive_.Write(items_, *output_); }

  // Made together with the writer, so a missing library raises before any entry is accepted.
  // UseTileSettings is not called, so the library's defaults apply.
  seven_zip::OutArchive archive_{seven_zip::Library::Require()};
  std::vector<Ref<IBinaryData>> kept_;
  std::vector<seven_zip::NewItem> items_;
};

}  // namespace

Ref<IArchiveWriter> Make7zWriter(std::unique_ptr<ArchiveOutput> output) {
  return MakeRef<TArchiveWriteBy7Zip>(std::move(output));
}

}  // namespace zav
