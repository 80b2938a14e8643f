// Makes the readers and writers of every archive format. Safe from any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "archive/archive.h"

namespace zav {

// Reading tar, 7z and RAR, and writing 7z, need "7z.dll". A writer replaces the contents of its `stream`, which must
// outlive it. Each call raises when the file cannot be opened or is no archive of that format.
class TArchiveReadWriteFactory final : public IInterface {
 public:
  Ref<IArchiveReader> CreateZipReaderByName(const std::string& file_name) const;
  Ref<IArchiveReader> CreateZipReaderByStream(const Ref<IBinaryData>& stream) const;
  // Fetching an item that unpacks to more than `most` bytes raises; the two above take archive/decoded_size.h's
  // ceiling of tiles.
  Ref<IArchiveReader> CreateZipReaderByStreamUpTo(const Ref<IBinaryData>& stream, uint64_t most) const;
  // With `append` the entries of an existing archive are kept.
  Ref<IArchiveWriter> CreateZipWriterByName(const std::string& file_name, bool append = false) const;
  Ref<IArchiveWriter> CreateZipWriterByStream(std::vector<uint8_t>& stream) const;

  Ref<IArchiveReader> CreateTarReaderByName(const std::string& file_name) const;
  Ref<IArchiveReader> CreateTarReaderByStream(const Ref<IBinaryData>& stream) const;
  Ref<IArchiveWriter> CreateTarWriterByName(const std::string& file_name) const;
  Ref<IArchiveWriter> CreateTarWriterByStream(std::vector<uint8_t>& stream) const;

  Ref<IArchiveReader> Create7zReaderByName(const std::string& file_name) const;
  Ref<IArchiveReader> Create7zReaderByStream(const Ref<IBinaryData>& stream) const;
  Ref<IArchiveWriter> Create7zWriterByName(const std::string& file_name) const;
  Ref<IArchiveWriter> Create7zWriterByStream(std::vector<uint8_t>& stream) const;

  Ref<IArchiveReader> CreateRarReaderByName(const std::string& file_name) const;
  Ref<IArchiveReader> CreateRarReaderByStream(const Ref<IBinaryData>& stream) const;
};

using IArchiveReadWriteFactory = TArchiveReadWriteFactory;

}  // namespace zav
