// Everyday operations on files by name. Those that raise do so with platform::SystemError.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/file_system.h"

namespace zav {

// A file that cannot be opened raises, or gives null when `raise` is false.
std::unique_ptr<platform::File> OpenFile(const std::string& name, platform::OpenMode mode, bool raise = true);
std::unique_ptr<platform::File> OpenFileForRead(const std::string& name, bool raise = true);
std::unique_ptr<platform::File> CreateFileForWrite(const std::string& name, bool raise = true);
// Never raises.
std::unique_ptr<platform::File> OpenFileForAppend(const std::string& name);

std::optional<platform::FileInfo> GetFileAttrEx(const std::string& name);
// The entry exists and is a file.
bool FileExists(const std::string& name);
bool DirectoryExists(const std::string& name);

// Make the folder, or the folder of the file, with every missing parent. They return whether it exists afterwards.
bool ForceDirectories(const std::string& folder);
bool ForceFileFolder(const std::string& file_name);

// Creates a new file (extension ".tmp~") beside `target`, and sets `name` to its path.
std::unique_ptr<platform::File> CreateTemporaryBeside(const std::string& target, std::string& name);

struct ReplaceOptions {
  // Given to the new file as its creation, access and write time.
  std::optional<TDateTime> utc_time = std::nullopt;
  // Waits for the disk before the old file goes, so that even a power cut leaves one of the two whole.
  bool flush = true;
};

// Writes a temporary file (extension ".tmp~") beside `name` and renames it over `name`. A failure raises, leaves an
// existing file as it was and leaves no temporary file.
void WriteFileAtomically(const std::string& name, ByteSpan bytes, const ReplaceOptions& options = {});

}  // namespace zav
