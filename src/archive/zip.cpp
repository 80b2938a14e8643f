// Zip archives through minizip, which is linked in: map packages must open without "7z.dll".
#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <algorithm>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "archive/archive_writer.h"
#include "archive/decoded_size.h"
#include "archive/formats.h"
#include "core/date_time.h"
#include "core/text/text.h"
#include "core/text/text_encoding.h"

namespace zav {
namespace {

constexpr char kDamaged[] = "Not a zip archive, or a damaged one";
constexpr char kCannotWrite[] = "Cannot write the zip archive";
constexpr size_t kLongestName = 0xFFFF;
constexpr size_t kLargestCount = 0xFFFF;  // A larger one is stored as this.
constexpr uLong kEncryptedFlag = 1;
constexpr uLong kUtf8Flag = 0x800;
constexpr uLong kArchiveAttribute = 32;
constexpr uLong kMadeBy =
    0x0A14;  // Windows, version 2.0. For DOS, some tools would take even UTF-8 names as code page text.

// The structure keeps a bare pointer to `stream`, so the stream must outlive the minizip handle
// opened with it. The structure itself may be a local, since minizip copies it.
template <class Stream>
zlib_filefunc64_def Callbacks(Stream& stream) {
  // Static, so that the lambdas below can use it without a capture; one with a capture would not
  // convert to the function pointer that minizip takes.
  static constexpr auto self = [](voidpf opaque) { return static_cast<Stream*>(opaque); };
  zlib_filefunc64_def callbacks{};
  callbacks.opaque = &stream;
  // The stream is open already, so the path is ignored and the stream's own address serves as the
  // handle; null would mean a failed open.
  callbacks.zopen64_file = [](voidpf opaque, const void*, int) { return opaque; };
  callbacks.zclose_file = [](voidpf, voidpf) { return 0; };
  callbacks.zerror_file = [](voidpf, voidpf) { return 1; };  // Asked after a short read, which is always a fault.
  callbacks.ztell64_file = [](voidpf opaque, voidpf) -> ZPOS64_T { return self(opaque)->Position(); };
  callbacks.zseek64_file = [](voidpf opaque, voidpf, ZPOS64_T offset, int origin) -> long {
    return self(opaque)->Try([&] { self(opaque)->Seek(static_cast<int64_t>(offset), origin); }) ? 0 : -1;
  };
  // `count` is assigned once Read has returned, so a read that raises reports 0 bytes.
  callbacks.zread_file = [](voidpf opaque, voidpf, void* buffer, uLong size) {
    uLong count = 0;
    self(opaque)->Try([&] { count = self(opaque)->Read(buffer, size); });
    return count;
  };
  // Keeps the call to Write from being compiled for an input stream. The other callbacks serve
  // output too: to append, minizip first reads back the existing directory.
  if constexpr (std::is_same_v<Stream, ArchiveOutput>) {
    callbacks.zwrite_file = [](voidpf opaque, voidpf, const void* buffer, uLong size) -> uLong {
      return self(opaque)->Try([&] { self(opaque)->Write(buffer, size); }) ? size : 0;
    };
  }
  return callbacks;
}

// With "/" as the separator, and without a drive or a server and share.
std::string ZipForm(std::string_view stored) {
  // "C:\maps\a.txt" becomes "C:/maps/a.txt", where ":/" is found at 1, and erasing 3 characters
  // leaves "maps/a.txt".
  std::string name = ReplaceAll(stored, "\\", "/");
  if (const size_t drive = name.find(":/"); drive != std::string::npos) name.erase(0, drive + 2);
  // "//srv/share/a.txt" loses the slashes, then "srv/", then "share/", which leaves "a.txt". When
  // no "/" is left, npos + 1 wraps to 0 and nothing is erased.
  if (const size_t server = name.find("//"); server != std::string::npos) {
    name.erase(0, server + 2);
    for (int part = 0; part < 2; ++part) name.erase(0, name.find('/') + 1);
  }
  return name;
}

// Names are stored and looked up through this same key, so "Maps\A.TXT" finds "maps/a.txt". Only
// ASCII letters are folded; the bytes of other UTF-8 characters stay as they are.
std::string LookupKey(std::string_view name) {
  std::string key = ZipForm(name);
  for (char& c : key) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return key;
}

// minizip cannot open an archive that is nothing but its end record.
bool IsEmptyArchive(ArchiveInput& input) {
  // The 12 bytes compared are the signature, two disk numbers and two entry counts. The '?'
  // filling keeps an input shorter than that from matching the zeros.
  std::string start(12, '?');
  input.Read(start.data(), start.size());
  return start == std::string("PK\5\6") + std::string(8, '\0');
}

// The constructor walks the directory once and notes where each entry lies; contents are unpacked
// on request. All requests move the one current entry of the same minizip handle, so two
// extractions must not overlap.
class TArchiveReadByKaZip final : public IArchiveReader {
 public:
  TArchiveReadByKaZip(std::unique_ptr<ArchiveInput> input, uint64_t most) : input_(std::move(input)), most_(most) {
    // `zip_` stays null here. That is harmless because `entries_` is empty too, so no lookup gets
    // as far as Extract.
    if (IsEmptyArchive(*input_)) return;
    zlib_filefunc64_def callbacks = Callbacks(*input_);
    zip_.reset(unzOpen2_64("", &callbacks));
    input_->Check(zip_ != nullptr, kDamaged);
    // Name lengths are 16-bit in a zip, so this one buffer holds the longest without cutting it.
    std::string name(kLongestName, '\0');
    // minizip takes a stored count of 0xFFFF as "unknown" and reads on until something is no
    // longer a directory record, which ends in an error. With that many entries listed, any final
    // result is therefore accepted.
    int result = unzGoToFirstFile(zip_.get());
    for (; result == UNZ_OK; result = unzGoToNextFile(zip_.get())) ListCurrentEntry(name);
    input_->Check(result == UNZ_END_OF_LIST_OF_FILE || entries_.size() >= kLargestCount, kDamaged);
  }

  int GetItemsCount() const override { return static_cast<int>(entries_.size()); }

  Ref<IBinaryData> GetItemByName(std::string_view name) override {
    const auto found = by_name_.find(LookupKey(name));
    return found == by_name_.end() ? nullptr : Extract(entries_[found->second]);
  }

  std::string GetItemNameByIndex(int index) const override {
    return index >= 0 && index < GetItemsCount() ? entries_[index].name : "";
  }

  // An empty name stands for an index out of range. An entry whose name ZipForm reduces to
  // nothing, such as "C:/", gives an empty item as well.
  ArchiveItem GetItemByIndex(int index) override {
    std::string name = GetItemNameByIndex(index);
    if (name.empty()) return {};
    return {std::move(name), Extract(entries_[index])};
  }

 private:
  struct Entry {
    std::string name;
    unz64_file_pos place;
    uint64_t size;
    bool encrypted;
  };

  void ListCurrentEntry(std::string& buffer) {
    unz_file_info64 info{};
    unz64_file_pos place{};
    input_->Check(
        unzGetCurrentFileInfo64(zip_.get(), &info, buffer.data(), buffer.size(), nullptr, 0, nullptr, 0) == UNZ_OK &&
            unzGetFilePos64(zip_.get(), &place) == UNZ_OK,
        kDamaged);
    // Many packers store UTF-8 without saying so, and 8-bit text is hardly ever valid as that.
    const std::string name = Utf8OrAnsiToUtf8({buffer.data(), info.size_filename});
    // Must come before the push_back, while size() is still the index of the new entry. For a
    // duplicate name emplace keeps the first; later ones can be reached by index.
    by_name_.emplace(LookupKey(name), entries_.size());
    entries_.push_back(
        {ReplaceAll(ZipForm(name), "/", "\\"), place, info.uncompressed_size, (info.flag & kEncryptedFlag) != 0});
  }

  Ref<IBinaryData> Extract(const Entry& entry) {
    const std::string cannot = "Cannot unpack \"" + entry.name + "\": ";
    // The declared size is checked before anything is allocated for it.
    input_->Check(FitsDecodedSize(entry.size, most_), cannot + TooLargeReason(most_));
    const std::string failure = cannot + "it is damaged, encrypted or of an unknown method";
    input_->Check(!entry.encrypted && unzGoToFilePos64(zip_.get(), &entry.place) == UNZ_OK &&
                      unzOpenCurrentFile(zip_.get()) == UNZ_OK,
                  failure);
    // The declared size may be false, so the buffer grows as data arrives. With 1000 bytes at
    // first and 5000 declared, it goes to 2000, 4000 and then 5000. The doubling is done in 64
    // bits so that it cannot wrap where size_t is narrower.
    std::vector<uint8_t> bytes(FirstOutputSize(entry.size));
    size_t size = 0;
    while (size < entry.size) {
      if (size == bytes.size()) ResizeOutput(bytes, std::min(uint64_t{2} * size, entry.size));
      const int count = unzReadCurrentFile(zip_.get(), bytes.data() + size, bytes.size() - size);
      // Zero is an early end and a negative count an error; both leave `size` short, which the
      // check after the loop reports.
      if (count <= 0) break;
      size += count;
    }
    // Closing compares the checksum.
    input_->Check(unzCloseCurrentFile(zip_.get()) == UNZ_OK && size == entry.size, failure);
    return TakeOutput(std::move(bytes), size);
  }

  const std::unique_ptr<ArchiveInput> input_;
  const uint64_t most_;
  // Declared after `input_`, so it is destroyed first and the handle is closed while its stream
  // still exists.
  std::unique_ptr<void, int (*)(unzFile)> zip_{nullptr, unzClose};
  std::vector<Entry> entries_;
  std::unordered_map<std::string, size_t> by_name_;
};

tm_zip DosTime(TDateTime local_time) {
  DateTimeParts parts = DecodeDateTime(local_time);
  // A DOS date holds the years 1980 to 2107. A date outside moves to the nearest end as a whole:
  // 15 June 1975 becomes 1 January 1980.
  if (parts.year < 1980) parts = {1980, 1, 1};
  if (parts.year > 2107) parts = {2107, 12, 31};
  tm_zip time{};
  time.tm_year = parts.year;
  // minizip counts months from 0, so March is 2, but takes the year in full.
  time.tm_mon = parts.month - 1;
  time.tm_mday = parts.day;
  time.tm_hour = parts.hour;
  time.tm_min = parts.minute;
  time.tm_sec = parts.second;
  return time;
}

class TArchiveWriteByKaZip final : public ArchiveWriter {
 public:
  TArchiveWriteByKaZip(std::unique_ptr<ArchiveOutput> output, ByteSpan existing, int existing_count)
      : ArchiveWriter(std::move(output), existing_count) {
    // Appending works on a copy: minizip loads the directory of what was just written and puts new
    // entries in its place. A count of 0 copies nothing and starts afresh, even if `existing`
    // holds a bare end record.
    if (existing_count > 0) output_->Write(existing.data(), existing.size());
    zlib_filefunc64_def callbacks = Callbacks(*output_);
    zip_.reset(
        zipOpen2_64("", existing_count > 0 ? APPEND_STATUS_ADDINZIP : APPEND_STATUS_CREATE, nullptr, &callbacks));
    output_->Check(zip_ != nullptr, kCannotWrite);
  }

 private:
  // Gives zipClose the one-argument form of a deleter. The null comment keeps the one an existing
  // archive has.
  static int Close(zipFile zip) { return zipClose(zip, nullptr); }

  void WriteEntry(const Ref<IBinaryData>& data, const std::string& name, TDateTime local_time) override {
    output_->Check(name.size() <= kLongestName, "The name is too long for a zip archive");
    zip_fileinfo info{};
    info.tmz_date = DosTime(local_time);
    info.external_fa = kArchiveAttribute;
    // ASCII reads the same in either encoding, so the flag is set only where it matters.
    const bool ascii = std::ranges::all_of(name, [](char c) { return (c & 0x80) == 0; });
    // Negative window bits give raw deflate data without a zlib header, as the zip format
    // requires.
    int result = zipOpenNewFileInZip4_64(zip_.get(), name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                         Z_BEST_SPEED, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                                         kMadeBy, ascii ? 0 : kUtf8Flag, 0);
    // Empty data still gets its entry, opened and closed with nothing between. The first failure
    // skips the remaining steps.
    if (result == ZIP_OK && data->Size() > 0) result = zipWriteInFileInZip(zip_.get(), data->Buffer(), data->Size());
    if (result == ZIP_OK) result = zipCloseFileInZip(zip_.get());
    output_->Check(result == ZIP_OK, kCannotWrite);
  }

  // Closing writes the directory, so its result has to be checked here. Releasing first keeps the
  // destructor from closing the handle again, even after a failure.
  void WriteEnd() override { output_->Check(Close(zip_.release()) == ZIP_OK, kCannotWrite); }

  std::unique_ptr<void, int (*)(zipFile)> zip_{nullptr, Close};
};

}  // namespace

Ref<IArchiveReader> MakeZipReader(std::unique_ptr<ArchiveInput> input, uint64_t most) {
  return MakeRef<TArchiveReadByKaZip>(std::move(input), most);
}

Ref<IArchiveWriter> MakeZipWriter(std::unique_ptr<ArchiveOutput> output, const Ref<IBinaryData>& existing) {
  const ByteSpan bytes = existing ? existing->Bytes() : ByteSpan();
  // Opening the existing archive as a reader counts its entries and also makes a damaged one fail
  // before any output is written.
  const int count = bytes.empty() ? 0 : MakeZipReader(std::make_unique<ArchiveInput>(bytes))->GetItemsCount();
  return MakeRef<TArchiveWriteByKaZip>(std::move(output), bytes, count);
}

}  // namespace zav
