// Files and folders.
//
// Paths are UTF-8 and behave as on Windows in both builds: "\" and "/" both separate, and letter case does not count.
// A FileSystem is safe from any thread; the objects that it hands out serve one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/status.h"

namespace zav {

using ByteSpan = std::span<const uint8_t>;

namespace platform {

struct FileInfo {
  bool is_folder = false;
  uint64_t size = 0;
  // UTC. Where the system keeps no creation time, `created` equals `modified`.
  TDateTime created = 0;
  TDateTime accessed = 0;
  TDateTime modified = 0;
};

// An open file, closed on destruction. Failures raise SystemError.
class File {
 public:
  virtual ~File() = default;

  // Fills `buffer` from `offset` and returns the number of bytes read, which is less only at the end of the file.
  virtual size_t ReadAt(uint64_t offset, std::span<uint8_t> buffer) = 0;
  // Writes all of `bytes` after what was written before.
  virtual void Write(ByteSpan bytes) = 0;
  // Returns once what was written is on the disk.
  virtual void Flush() = 0;
  virtual uint64_t Size() = 0;
  virtual FileInfo Info() = 0;
  // Sets the creation, access and write times. Call it after the last write.
  virtual void SetTimes(TDateTime utc) = 0;
};

// A whole file mapped read-only.
class MappedFile {
 public:
  virtual ~MappedFile() = default;
  virtual ByteSpan Bytes() const = 0;
};

struct FolderEntry {
  std::string name;
  bool is_folder = false;
};

// The entries of one folder without "." and "..", in the file system's order.
class FolderReader {
 public:
  virtual ~FolderReader() = default;
  virtual std::optional<FolderEntry> Next() = 0;
};

enum class OpenMode {
  kRead,        // An existing file; others may read.
  kReadShared,  // An existing file; others may read, write and delete.
  kCreate,      // Replaces an existing file; others may read.
  kCreateNew,   // Fails with kExists for an existing file; others may read.
  kAppend,      // Creates a missing file and writes at its end; others may read, write and delete.
};

class FileSystem {
 public:
  static FileSystem& System();
  virtual ~FileSystem() = default;

  // Returns null and sets `status` on failure. A folder cannot be opened.
  virtual std::unique_ptr<File> Open(const std::string& path, OpenMode mode, Status& status) = 0;
  // Returns null for a file that is missing, empty, of 2 GiB or more, or cannot be mapped.
  virtual std::unique_ptr<MappedFile> Map(const std::string& path) = 0;
  // Returns null when the folder cannot be listed.
  virtual std::unique_ptr<FolderReader> List(const std::string& folder) = 0;
  virtual std::optional<FileInfo> Stat(const std::string& path) = 0;

  // Makes one level; the parent must exist.
  virtual Status CreateFolder(const std::string& path) = 0;
  virtual Status RemoveFolder(const std::string& path) = 0;
  virtual Status Remove(const std::string& path) = 0;
  // Atomic within a volume. Without `replace`, an existing `to` gives kExists.
  virtual Status Rename(const std::string& from, const std::string& to, bool replace) = 0;
};

inline FileSystem& Files() { return Replaceable<FileSystem>::Current(); }

// "C:", or any other letter and ":".
constexpr bool StartsWithDrive(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' && (path[0] | 0x20) >= 'a' && (path[0] | 0x20) <= 'z';
}

// Whether `path` names its place without the working folder: it starts with "\" (a drive's root or a network path) or
// with a drive. On Windows "/Maps" is relative, as the system's PathIsRelative has it; natively, where the system's
// own absolute paths start with "/", it is absolute.
bool IsAbsolutePath(std::string_view path);

// The spelling of `path` (still UTF-8) to hand to a library that opens files by itself.
std::string SystemPath(const std::string& path);

// The process's working folder, with "\" as separator.
std::string WorkingFolder();

}  // namespace platform
}  // namespace zav
