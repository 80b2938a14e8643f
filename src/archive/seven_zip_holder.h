// The 7z form of a buffer: a whole archive with one unnamed LZMA item, coded by "7z.dll". Safe from any thread.
#pragma once

#include <cstdint>

#include "core/events/notifier_time.h"
#include "core/events/subscription.h"
#include "core/io/binary_data.h"
#include "core/synchronizer.h"

namespace zav {

// Both coders keep the library loaded, serve any number of threads at once and answer nil for any failure.
class ISimple7zCompressor : public virtual IInterface {
 public:
  virtual Ref<IBinaryData> Compress(ByteSpan source) = 0;
};

class ISimple7zDecompressor : public virtual IInterface {
 public:
  virtual Ref<IBinaryData> Decompress(ByteSpan source, int32_t size_hint) = 0;
};

// Loads the library at first use and lets go of it 30 to 60 seconds after the last.
class T7zHolder final : public IInterface {
 public:
  // With a nil notifier the library stays loaded.
  explicit T7zHolder(const Ref<INotifierTime>& time_notifier, std::string library_name = "7z.dll");

  // Nil when the library is missing, which is found out only once.
  Ref<ISimple7zDecompressor> GetDecompressor();
  Ref<ISimple7zCompressor> GetCompressor();

 private:
  void Use();
  void UnloadIfIdle();

  const std::string library_name_;
  const Ref<IReadWriteSync> lock_ = MakeSyncCSWithSpin(4096);
  Ref<ISimple7zDecompressor> decompressor_;
  Ref<ISimple7zCompressor> compressor_;
  bool used_ = false;
  bool unavailable_ = false;
  Subscription on_time_;
};

using I7zHolder = T7zHolder;

}  // namespace zav
