// The files of one kind of attachment, spread over folders by the digits of their names. Safe from any thread.
#pragma once

#include <string>
#include <string_view>

#include "core/ref.h"
#include "core/synchronizer.h"

namespace zav {

// Groups of three characters counted from the end, each followed by "\". A shorter leading group is dropped, and
// files on disk rely on that: "1234567" gives "234\567\".
std::string DigitsToThreeDigitFolders(std::string_view text);

// Makes missing folders. Returns the number of bytes written; on failure 0, and an existing file stays as it was.
size_t WriteStringToFile(const std::string& file_name, std::string_view text);

// Names come from downloaded text, so one that could lead out of the root is refused: it has no file name, does not
// exist, and cannot be saved or deleted.
class TMapAttachmentsStorage final : public IInterface {
 public:
  // An empty `root` stands for the working folder.
  TMapAttachmentsStorage(int sub_index, std::string_view root, std::string extension);

  int GetSubIndex() const { return sub_index_; }
  std::string GetFileName(std::string_view name) const;
  bool Exists(std::string_view name) const;
  // True when at least one byte was written.
  bool SaveString(std::string_view name, std::string_view content);
  bool Delete(std::string_view name);

 private:
  const Ref<IReadWriteSync> lock_ = MakeSyncSRWOrCS();
  const int sub_index_;
  const std::string root_;
  const std::string extension_;
};

using IMapAttachmentsStorage = TMapAttachmentsStorage;

}  // namespace zav
