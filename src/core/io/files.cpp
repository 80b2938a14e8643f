/*
 * Turns the platform's file calls into ones that raise or return null, and builds folder creation
 * and file replacement on them. The named open functions all go through OpenFile.
 * WriteFileAtomically takes its file from CreateTemporaryBeside, fills and closes it, and renames
 * it over the target.
 */
#include "core/io/files.h"

#include <atomic>

#include "core/io/path.h"
#include "core/text/number_text.h"

namespace zav {
namespace {

using platform::File;
using platform::Files;
using platform::OpenMode;
using platform::Status;

}  // namespace

std::unique_ptr<File> OpenFile(const std::string& name, OpenMode mode, bool raise) {
  Status status;
  auto file = Files().Open(name, mode, status);
  if (!file && raise) throw platform::SystemError(status, name);
  return file;
}

std::unique_ptr<File> OpenFileForRead(const std::string& name, bool raise) {
  return OpenFile(name, OpenMode::kRead, raise);
}

std::unique_ptr<File> CreateFileForWrite(const std::string& name, bool raise) {
  return OpenFile(name, OpenMode::kCreate, raise);
}

std::unique_ptr<File> OpenFileForAppend(const std::string& name) { return OpenFile(name, OpenMode::kAppend, false); }

std::optional<platform::FileInfo> GetFileAttrEx(const std::string& name) { return Files().Stat(name); }

bool FileExists(const std::string& name) {
  const auto info = Files().Stat(name);
  return info && !info->is_folder;
}

bool DirectoryExists(const std::string& name) {
  const auto info = Files().Stat(name);
  return info && info->is_folder;
}

// Climbs to the nearest existing folder and creates the missing ones on the way back. For
// "C:\a\b\" `own` is "C:\a\b" and `parent` is "C:\a\".
bool ForceDirectories(const std::string& folder) {
  if (folder.empty()) return false;
  if (DirectoryExists(folder)) return true;
  const std::string own = ExcludeTrailingPathDelimiter(folder);
  const std::string parent = ExtractFilePath(own);
  // The length test ends the recursion at a drive: the parent of "C:" is "C:" again.
  if (!parent.empty() && parent.size() < folder.size() && !ForceDirectories(parent)) return false;
  // Somebody else may have made it meanwhile.
  return Files().CreateFolder(own).Ok() || DirectoryExists(folder);
}

bool ForceFileFolder(const std::string& file_name) {
  const std::string folder = ExtractFilePath(file_name);
  return folder.empty() || ForceDirectories(folder);
}

// Another process may be choosing names in the same folder.
std::unique_ptr<File> CreateTemporaryBeside(const std::string& target, std::string& name) {
  // Shared by all threads, so each attempt in this process takes another number. Starting at the
  // tick count makes a clash with another process less likely.
  static std::atomic<uint32_t> serial{platform::TickCount()};
  Status status;
  for (int attempt = 0; attempt < 1000; ++attempt) {
    name = ExtractFilePath(target) + '~' + IntToHex(serial++, 8) + ".tmp~";
    if (auto file = Files().Open(name, OpenMode::kCreateNew, status)) return file;
    // Only a name already taken is worth another number; a different failure would most likely
    // repeat.
    if (status.kind != Status::Kind::kExists) break;
  }
  throw platform::SystemError(status, target);
}

void WriteFileAtomically(const std::string& name, ByteSpan bytes, const ReplaceOptions& options) {
  std::string temporary;
  auto file = CreateTemporaryBeside(name, temporary);
  try {
    file->Write(bytes);
    if (options.flush) file->Flush();
    // Set after writing, which would otherwise update the write time again.
    if (options.utc_time) file->SetTimes(*options.utc_time);
    // Closed before the rename, since Windows can refuse to rename an open file.
    file.reset();
    Files().Rename(temporary, name, true).Check(name);
  } catch (...) {
    file.reset();
    // The result is ignored, so that the caller gets the first error.
    Files().Remove(temporary);
    throw;
  }
}

}  // namespace zav
