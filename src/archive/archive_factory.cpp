/*
 * Wraps the source or target of each call in an ArchiveInput or ArchiveOutput and hands that
 * stream over to the maker of the format's reader or writer. Zip has a reader of its own, while
 * tar, 7z and RAR share MakeSevenZipReader and differ only in the SevenZipFormat passed. The
 * factory keeps no state. A file is opened, or a temporary one created, during the call itself, so
 * a bad path raises here and not at the first item.
 */
#include "archive/archive_factory.h"

#include "archive/formats.h"
#include "core/io/files.h"

namespace zav {
namespace {

// The type of the source picks the ArchiveInput constructor: a string is a file name to open,
// while a buffer is read in place and kept referenced.
std::unique_ptr<ArchiveInput> Input(const auto& source) { return std::make_unique<ArchiveInput>(source); }
// Taken by reference because ArchiveOutput binds to the caller's vector; a by-value parameter
// would leave the archive in a copy that dies here.
std::unique_ptr<ArchiveOutput> Output(auto& target) { return std::make_unique<ArchiveOutput>(target); }

}  // namespace

Ref<IArchiveReader> TArchiveReadWriteFactory::CreateZipReaderByName(const std::string& file_name) const {
  return MakeZipReader(Input(file_name));
}

Ref<IArchiveReader> TArchiveReadWriteFactory::CreateZipReaderByStream(const Ref<IBinaryData>& stream) const {
  return MakeZipReader(Input(stream));
}

Ref<IArchiveReader> TArchiveReadWriteFactory::CreateZipReaderByStreamUpTo(const Ref<IBinaryData>& stream,
                                                                          uint64_t most) const {
  return MakeZipReader(Input(stream), most);
}

Ref<IArchiveWriter> TArchiveReadWriteFactory::CreateZipWriterByName(const std::string& file_name, bool append) const {
  // Appending to a missing file starts a new archive. The old file can still be read in the next
  // line, since Output only creates a temporary file beside it.
  const bool keep = append && FileExists(file_name);
  return MakeZipWriter(Output(file_name), keep ? TBinaryDataByMemStream::CreateFromFile(file_name) : nullptr);
}

Ref<IArchiveWriter> TArchiveReadWriteFactory::CreateZipWriterByStream(std::vector<uint8_t>& stream) const {
  return MakeZipWriter(Output(stream));
}

Ref<IArchiveReader> TArchiveReadWriteFactory::CreateTarReaderByName(const std::string& file_name) const {
  return MakeSevenZipReader(Input(file_name), SevenZipFormat::kTar);
}

Ref<IArchiveReader> TArchiveReadWriteFactory::CreateTarReaderByStream(const Ref<IBinaryData>& stream) const {
  return MakeSevenZipReader(Input(stream), SevenZipFormat::kTar);
}

Ref<IArchiveWriter> TArchiveReadWriteFactory::CreateTarWriterByName(const std::string& file_name) const {
  return MakeTarWriter(Output(file_name));
}

Ref<IArchiveWriter> TArchiveReadWriteFactory::CreateTarWriterByStream(std::vector<uint8_t>& stream) const {
  return MakeTarWriter(Output(stream));
}

Ref<IArchiveReader> TArchiveReadWriteFactory::Create7zReaderByName(const std::string& file_name) const {
  return MakeSevenZipReader(Input(file_name), SevenZipFormat::k7z);
}

Ref<IArchiveReader> TArchiveReadWriteFactory::Create7zReaderByStream(const Ref<IBinaryData>& stream) const {
  return MakeSevenZipReader(Input(stream), SevenZipFormat::k7z);
}

Ref<IArchiveWriter> TArchiveReadWriteFactory::Create7zWriterByName(const std::string& file_name) const {
  return Make7zWriter(Output(file_name));
}

Ref<IArchiveWriter> TArchiveReadWriteFactory::Create7zWriterByStream(std::vector<uint8_t>& stream) const {
  return Make7zWriter(Output(stream));
}

Ref<IArchiveReader> TArchiveReadWriteFactory::CreateRarReaderByName(const std::string& file_name) const {
  return MakeSevenZipReader(Input(file_name), SevenZipFormat::kRar);
}

Ref<IArchiveReader> TArchiveReadWriteFactory::CreateRarReaderByStream(const Ref<IBinaryData>& stream) const {
  return MakeSevenZipReader(Input(stream), SevenZipFormat::kRar);
}

}  // namespace zav
