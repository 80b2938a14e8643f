/*
 * Maps an attachment's name to a file under the root, then tests, writes or deletes that file
 * under a read-write lock. GetFileName is the gate: its empty result means a refused name, and the
 * other methods must not pass that on as a path.
 */
#include "maps/package/attachments_storage.h"

#include "core/exception.h"
#include "core/io/binary_data.h"
#include "core/io/files.h"
#include "core/io/path.h"

namespace zav {

std::string DigitsToThreeDigitFolders(std::string_view text) {
  std::string folders;
  // Starting at the remainder drops the short leading group: "123456" gives "123\456\", while "12"
  // gives no folder.
  for (size_t start = text.size() % 3; start < text.size(); start += 3) folders.append(text.substr(start, 3)) += '\\';
  return folders;
}

size_t WriteStringToFile(const std::string& file_name, std::string_view text) {
  const bool written = IgnoreErrors([&] {
    ForceFileFolder(file_name);
    WriteFileAtomically(file_name, AsBytes(text));
  });
  // An empty text gives 0 even when the file was written.
  return written ? text.size() : 0;
}

TMapAttachmentsStorage::TMapAttachmentsStorage(int sub_index, std::string_view root, std::string extension)
    : sub_index_(sub_index), root_(IncludeTrailingPathDelimiter(root)), extension_(std::move(extension)) {}

std::string TMapAttachmentsStorage::GetFileName(std::string_view name) const {
  if (name.find_first_of("\\/:") != std::string_view::npos || name.find("..") != std::string_view::npos) return {};
  return root_ + DigitsToThreeDigitFolders(name) + std::string(name) + extension_;
}

bool TMapAttachmentsStorage::Exists(std::string_view name) const {
  // Needs no lock, as the root and the extension are const.
  const std::string file_name = GetFileName(name);
  ReadLock lock(lock_);
  return !file_name.empty() && FileExists(file_name);
}

bool TMapAttachmentsStorage::SaveString(std::string_view name, std::string_view content) {
  const std::string file_name = GetFileName(name);
  WriteLock lock(lock_);
  return !file_name.empty() && WriteStringToFile(file_name, content) > 0;
}

bool TMapAttachmentsStorage::Delete(std::string_view name) {
  // Exists lets go of its read lock before the write lock is taken, and turns refused names away
  // before Remove.
  if (!Exists(name)) return false;
  WriteLock lock(lock_);
  return platform::Files().Remove(GetFileName(name)).Ok();
}

}  // namespace zav
