/*
 * Packs and unpacks single buffers as 7z archives and keeps the library loaded only while it is in
 * use. T7zHolder makes both coders at the first request, and each coder holds its own reference to
 * the library. A periodic check drops the holder's references after an interval without requests.
 * Coders already handed out keep working, and the library goes when the last reference to it does.
 * The lock guards the holder's fields, not the coding itself.
 */
#include "archive/seven_zip_holder.h"

#include <algorithm>
#include <utility>

#include "archive/seven_zip/in_archive.h"
#include "archive/seven_zip/out_archive.h"

namespace zav {
namespace {

constexpr uint32_t kIdleCheckMs = 30000;

// Any exception in make leaves result nil, so callers of the coders see one kind of failure,
// whatever its cause.
Ref<IBinaryData> OrNil(auto&& make) {
  Ref<IBinaryData> result;
  IgnoreErrors([&] { result = make(); });
  return result;
}

// An archive object of the library serves one call at a time and is cheap, so each call makes its own.
class TSimple7zCompressor final : public ISimple7zCompressor {
 public:
  // Raises for a library that refuses the settings.
  explicit TSimple7zCompressor(Ref<seven_zip::Library> library) : library_(std::move(library)) {
    // A trial run on a throwaway archive object, so refused settings show up here and not as a nil
    // from every Compress.
    seven_zip::OutArchive(library_).UseTileSettings();
  }

  Ref<IBinaryData> Compress(ByteSpan source) override {
    return OrNil([&] {
      seven_zip::OutArchive archive(library_);
      // Settings belong to one archive object, so they are applied again for each new one.
      archive.UseTileSettings();
      std::vector<uint8_t> bytes;
      ArchiveOutput output(bytes);
      const seven_zip::NewItem item{source, "", 0};
      archive.Write({&item, 1}, output);
      return TBinaryDataByMemStream::CreateWithOwnedStream(std::move(bytes));
    });
  }

 private:
  const Ref<seven_zip::Library> library_;
};

class TSimple7zDecompressor final : public ISimple7zDecompressor {
 public:
  explicit TSimple7zDecompressor(Ref<seven_zip::Library> library) : library_(std::move(library)) {}

  Ref<IBinaryData> Decompress(ByteSpan source, int32_t size_hint) override {
    return OrNil([&] {
      ArchiveInput input(source);
      // Item 0 is the buffer. An archive without items raises in Extract and so gives nil, and a
      // negative hint counts as none.
      return seven_zip::InArchive(library_, SevenZipFormat::k7z, input).Extract(0, std::max(size_hint, 0));
    });
  }

 private:
  const Ref<seven_zip::Library> library_;
};

}  // namespace

// on_time_ is declared last, so the lock and the coders that UnloadIfIdle touches are ready before
// it and outlive it.
T7zHolder::T7zHolder(const Ref<INotifierTime>& time_notifier, std::string library_name)
    : library_name_(std::move(library_name)),
      on_time_(time_notifier, MakeRef<TListenerTimeCheck>(kIdleCheckMs, [this] { UnloadIfIdle(); })) {}

Ref<ISimple7zDecompressor> T7zHolder::GetDecompressor() {
  // A write lock even for a getter, because Use changes fields. The reference is copied before the
  // lock is released, so a later unload cannot take the coder from the caller.
  WriteLock lock(lock_);
  Use();
  return decompressor_;
}

Ref<ISimple7zCompressor> T7zHolder::GetCompressor() {
  WriteLock lock(lock_);
  Use();
  return compressor_;
}

void T7zHolder::Use() {
  used_ = true;
  // A failed load is remembered and not tried again. After an idle unload decompressor_ is nil, so
  // the next request loads the library anew.
  if (unavailable_ || decompressor_) return;
  const auto library = MakeRef<seven_zip::Library>(library_name_);
  unavailable_ = !library->IsLoaded();
  if (unavailable_) return;
  decompressor_ = MakeRef<TSimple7zDecompressor>(library);
  compressor_ = MakeRef<TSimple7zCompressor>(library);
}

void T7zHolder::UnloadIfIdle() {
  WriteLock lock(lock_);
  // Clears the mark and unloads only if it was clear already. With checks at 30 and 60 seconds, a
  // last request at second 5 is noted by the first check and the second one unloads.
  if (std::exchange(used_, false)) return;
  decompressor_ = nullptr;
  compressor_ = nullptr;
}

}  // namespace zav
