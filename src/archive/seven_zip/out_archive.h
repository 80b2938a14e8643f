// A new 7z archive, written by the library in one go. Failures raise.
#pragma once

#include <span>
#include <string>

#include "archive/seven_zip/library.h"

namespace zav::seven_zip {

struct NewItem {
  ByteSpan bytes;
  std::string path;        // Empty for an unnamed item.
  uint64_t file_time = 0;  // In 100 ns since 1601, UTC.
};

class OutArchive {
 public:
  explicit OutArchive(Ref<Library> library);

  // The settings of the stored tile form, in place of the library's defaults: LZMA, 1 MiB, not solid, one thread.
  void UseTileSettings();
  void Write(std::span<const NewItem> items, ArchiveOutput& output);

 private:
  const Object archive_;
};

}  // namespace zav::seven_zip
