// Writes every archive and buffer form into the working folder, for check.sh to hand to the usual tools.
#include "archive/archive_factory.h"
#include "archive/compression.h"
#include "core/io/files.h"

int main() {
  using namespace zav;
  const auto data = TBinaryDataByMemStream::CreateFromFile("plain");
  const auto factory = MakeRef<TArchiveReadWriteFactory>();
  for (const auto& writer : {factory->CreateZipWriterByName("out.zip"), factory->CreateTarWriterByName("out.tar"),
                             factory->Create7zWriterByName("out.7z")}) {
    writer->AddFile(data, "dir\\Карта.txt", 45000.5);
    writer->Finish();
  }
  // Needs the zip finished above. The temporary writer is released at the end of the statement,
  // which completes the file again.
  factory->CreateZipWriterByName("out.zip", true)->AddFile(data, "appended", 45000.5);
  Set7zHolder(MakeRef<T7zHolder>(nullptr));
  // The result is used unchecked, and it is null when packing does not make the data smaller, so
  // `plain` must be compressible.
  WriteFileAtomically("tile.zlib", CompressTileData(data, kCompressZlib)->Bytes());
  WriteFileAtomically("tile.gz", CompressTileData(data, kCompressGzip)->Bytes());
  WriteFileAtomically("tile.7z", CompressTileData(data, kCompress7z)->Bytes());
  Set7zHolder(nullptr);
}
