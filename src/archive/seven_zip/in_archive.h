// An archive opened by the library. Failures raise.
#pragma once

#include <string>

#include "archive/seven_zip/library.h"
#include "archive/seven_zip/streams.h"

namespace zav::seven_zip {

class InArchive {
 public:
  // `input` must outlive the object.
  InArchive(Ref<Library> library, SevenZipFormat format, ArchiveInput& input);
  ~InArchive();

  uint32_t Count() const;
  // With "\" as the separator.
  std::string Path(uint32_t index) const;
  bool IsFolder(uint32_t index) const;
  Ref<IBinaryData> Extract(uint32_t index, size_t size_hint = 0);

 private:
  Value ItemProperty(uint32_t index, Property property) const;

  ArchiveInput& input_;
  InStream stream_;
  const Object archive_;
};

}  // namespace zav::seven_zip
