// The readers and writers behind the factory.
#pragma once

#include <memory>

#include "archive/archive.h"
#include "archive/archive_stream.h"
#include "archive/decoded_size.h"

namespace zav {

// The formats that "7z.dll" serves, by the byte that tells their class identifiers apart.
enum class SevenZipFormat : uint8_t { kRar = 0x03, k7z = 0x07, kRar5 = 0xCC, kTar = 0xEE };

// Fetching an item that unpacks to more than `most` bytes raises.
Ref<IArchiveReader> MakeZipReader(std::unique_ptr<ArchiveInput> input, uint64_t most = kMaxDecodedSize);
// Keeps the entries of `existing`, which may be nil.
Ref<IArchiveWriter> MakeZipWriter(std::unique_ptr<ArchiveOutput> output, const Ref<IBinaryData>& existing = nullptr);

Ref<IArchiveWriter> MakeTarWriter(std::unique_ptr<ArchiveOutput> output);

// kRar stands for both generations of that format.
Ref<IArchiveReader> MakeSevenZipReader(std::unique_ptr<ArchiveInput> input, SevenZipFormat format);
Ref<IArchiveWriter> Make7zWriter(std::unique_ptr<ArchiveOutput> output);

}  // namespace zav
