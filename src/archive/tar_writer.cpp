// Archives in the ustar form, through libarchive.
#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <limits>

#include "archive/archive_writer.h"
#include "archive/formats.h"

namespace zav {
namespace {

// Entries go through libarchive, which passes the finished bytes to WriteBytes and so to output_.
// That belongs to the base class and is destroyed after tar_, so it still exists if freeing the
// archive writes something.
class TArchiveWriteByLibTar final : public ArchiveWriter {
 public:
  explicit TArchiveWriteByLibTar(std::unique_ptr<ArchiveOutput> output) : ArchiveWriter(std::move(output), 1) {
    if (!tar_) throw std::bad_alloc();
    // The format has to be set before opening. Zero bytes per block turns off blocking, so output
    // is passed on without being gathered into fixed-size blocks.
    Check(archive_write_set_format_ustar(tar_.get()) == ARCHIVE_OK &&
          archive_write_set_bytes_per_block(tar_.get(), 0) == ARCHIVE_OK &&
          archive_write_open(tar_.get(), output_.get(), nullptr, WriteBytes, nullptr) == ARCHIVE_OK);
  }

 private:
  static la_ssize_t WriteBytes(archive*, void* context, const void* buffer, size_t size) {
    auto& output = *static_cast<ArchiveOutput*>(context);
    // An exception must not pass through libarchive's C code, so a failed write is reported as -1,
    // which makes the libarchive call fail and brings control back to Check.
    return output.Try([&] { output.Write(buffer, size); }) ? static_cast<la_ssize_t>(size) : -1;
  }

  void WriteEntry(const Ref<IBinaryData>& data, const std::string& name, TDateTime local_time) override {
    const std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(), archive_entry_free);
    if (!entry) throw std::bad_alloc();
    archive_entry_copy_pathname(entry.get(), name.c_str());
    archive_entry_set_mode(entry.get(), AE_IFREG | 0644);
    // A tar header precedes its data and states the size, so the size must be known before the
    // header is written.
    archive_entry_set_size(entry.get(), data->Size());
    const int64_t time = std::clamp<int64_t>(LocalTimeToUnix(local_time), 0, kLatestTime);
    archive_entry_set_mtime(entry.get(), static_cast<time_t>(time), 0);
    // The order is fixed: header, data, then the finish that pads the entry. A count that differs
    // from the data's size is treated as failure.
    Check(archive_write_header(tar_.get(), entry.get()) == ARCHIVE_OK &&
          archive_write_data(tar_.get(), data->Buffer(), data->Size()) == data->Size() &&
          archive_write_finish_entry(tar_.get()) == ARCHIVE_OK);
  }

  // Closing writes the end mark of the archive. Freeing tar_ would close it too, but its result
  // would go unnoticed.
  void WriteEnd() override { Check(archive_write_close(tar_.get()) == ARCHIVE_OK); }

  void Check(bool succeeded) const {
    // libarchive may have no text for an error and then returns null, which must not be added to a
    // string.
    const char* reason = archive_error_string(tar_.get());
    output_->Check(succeeded, std::string("Cannot write the tar archive: ") + (reason ? reason : "unknown error"));
  }

  // Eleven octal digits, the most that the ustar time field holds: 8589934591 seconds. Where
  // time_t has 32 bits, its own maximum of 2147483647 is the limit. WriteEntry raises times before
  // 1970 to 0.
  static constexpr int64_t kLatestTime = std::min<int64_t>(077777777777, std::numeric_limits<time_t>::max());

  const std::unique_ptr<archive, decltype(&archive_write_free)> tar_{archive_write_new(), archive_write_free};
};

}  // namespace

Ref<IArchiveWriter> MakeTarWriter(std::unique_ptr<ArchiveOutput> output) {
  return MakeRef<TArchiveWriteByLibTar>(std::move(output));
}

}  // namespace zav
