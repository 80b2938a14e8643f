#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>

#include "platform/encoding.h"

namespace zav::platform {
namespace {

Status Result(int result) { return result == 0 ? Status{} : Status::Last(); }

std::string WithSlashes(std::string path) {
  std::ranges::replace(path, '\\', '/');
  return path;
}

TDateTime FromTimespec(timespec time) {
  return kUnixEpoch + (static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9) / kSecondsPerDay;
}

FileInfo ToInfo(const struct stat& data) {
  const TDateTime modified = FromTimespec(data.st_mtim);
  const bool is_folder = S_ISDIR(data.st_mode);
  return {is_folder, is_folder ? 0 : static_cast<uint64_t>(data.st_size), modified, FromTimespec(data.st_atim),
          modified};
}

class PosixFile final : public File {
 public:
  PosixFile(int descriptor, std::string path) : descriptor_(descriptor), path_(std::move(path)) {}
  ~PosixFile() override { close(descriptor_); }

  size_t ReadAt(uint64_t offset, std::span<uint8_t> buffer) override {
    size_t done = 0;
    while (done < buffer.size() && offset + done <= INT64_MAX - buffer.size()) {
      const ssize_t count = pread(descriptor_, &buffer[done], buffer.size() - done, static_cast<off_t>(offset + done));
      if (count == 0) break;
      done += Transferred(count);
    }
    return done;
  }

  void Write(ByteSpan bytes) override {
    while (!bytes.empty()) bytes = bytes.subspan(Transferred(write(descriptor_, bytes.data(), bytes.size())));
  }

  void Flush() override { Result(fdatasync(descriptor_)).Check(path_); }
  uint64_t Size() override { return Info().size; }

  FileInfo Info() override {
    struct stat data {};
    Result(fstat(descriptor_, &data)).Check(path_);
    return ToInfo(data);
  }

  void SetTimes(TDateTime utc) override {
    const double days = std::isnan(utc) ? 0 : std::clamp(utc, -109'000.0, 2'958'465.0);
    const double milliseconds = std::round((days - kUnixEpoch) * kSecondsPerDay * 1000);
    const double seconds = std::floor(milliseconds / 1000);
    const timespec time{static_cast<time_t>(seconds), static_cast<long>(milliseconds - seconds * 1000) * 1'000'000};
    const timespec times[] = {time, time};
    Result(futimens(descriptor_, times)).Check(path_);
  }

  int descriptor() const { return descriptor_; }

 private:
  size_t Transferred(ssize_t count) const {
    if (count < 0 && errno != EINTR) throw SystemError(Status::Last(), path_);
    return std::max<ssize_t>(count, 0);
  }

  const int descriptor_;
  const std::string path_;
};

class PosixMappedFile final : public MappedFile {
 public:
  PosixMappedFile(void* view, size_t size) : view_(view), size_(size) {}
  ~PosixMappedFile() override { munmap(view_, size_); }

  ByteSpan Bytes() const override { return {static_cast<const uint8_t*>(view_), size_}; }

 private:
  void* const view_;
  const size_t size_;
};

class PosixFolderReader final : public FolderReader {
 public:
  explicit PosixFolderReader(DIR* folder) : folder_(folder) {}
  ~PosixFolderReader() override { closedir(folder_); }

  std::optional<FolderEntry> Next() override {
    while (const dirent* entry = readdir(folder_)) {
      const std::string_view name = entry->d_name;
      if (name != "." && name != "..") return FolderEntry{std::string(name), IsFolder(*entry)};
    }
    return std::nullopt;
  }

 private:
  bool IsFolder(const dirent& entry) const {
    if (entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK) return entry.d_type == DT_DIR;
    struct stat data {};
    return fstatat(dirfd(folder_), entry.d_name, &data, 0) == 0 && S_ISDIR(data.st_mode);
  }

  DIR* const folder_;
};

// `path` with each part that exists in another letter case spelled as it is on the disk.
std::string OnDisk(const std::string& path) {
  if (path.empty() || access(path.c_str(), F_OK) == 0) return path;
  const size_t name_start = path.rfind('/') + 1;
  const std::string folder = name_start == 0 ? "" : OnDisk(path.substr(0, name_start - 1)) + '/';
  const std::string name = path.substr(name_start);

  std::string as_given = folder + name;
  if (access(as_given.c_str(), F_OK) == 0) return as_given;
  if (DIR* handle = opendir(folder.empty() ? "." : folder.c_str())) {
    PosixFolderReader reader(handle);
    const std::u16string wanted = Utf8ToUtf16(name);
    while (const auto entry = reader.Next()) {
      if (entry->name.size() == name.size() &&
          std::ranges::equal(Utf8ToUtf16(entry->name), wanted, {}, ToUpper, ToUpper)) {
        return folder + entry->name;
      }
    }
  }
  return as_given;
}

class PosixFileSystem final : public FileSystem {
 public:
  std::unique_ptr<File> Open(const std::string& path, OpenMode mode, Status& status) override {
    return OpenFile(path, mode, status);
  }

  std::unique_ptr<MappedFile> Map(const std::string& path) override {
    Status status;
    const auto file = OpenFile(path, OpenMode::kRead, status);
    const uint64_t size = file ? file->Size() : 0;
    if (size == 0 || size > INT32_MAX) return nullptr;
    void* view = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file->descriptor(), 0);
    return view == MAP_FAILED ? nullptr : std::make_unique<PosixMappedFile>(view, size);
  }

  std::unique_ptr<FolderReader> List(const std::string& folder) override {
    DIR* handle = opendir(folder.empty() ? "." : SystemPath(folder).c_str());
    return handle ? std::make_unique<PosixFolderReader>(handle) : nullptr;
  }

  std::optional<FileInfo> Stat(const std::string& path) override {
    struct stat data {};
    if (stat(WithSlashes(path).c_str(), &data) != 0 && stat(SystemPath(path).c_str(), &data) != 0) return std::nullopt;
    return ToInfo(data);
  }

  Status CreateFolder(const std::string& path) override { return Result(mkdir(SystemPath(path).c_str(), 0777)); }
  Status RemoveFolder(const std::string& path) override { return Result(rmdir(SystemPath(path).c_str())); }
  Status Remove(const std::string& path) override { return Result(unlink(SystemPath(path).c_str())); }

  Status Rename(const std::string& from, const std::string& to, bool replace) override {
    return Result(renameat2(AT_FDCWD, SystemPath(from).c_str(), AT_FDCWD, SystemPath(to).c_str(),
                            replace ? 0 : RENAME_NOREPLACE));
  }

 private:
  static std::unique_ptr<PosixFile> OpenFile(const std::string& path, OpenMode mode, Status& status) {
    const int flags = O_CLOEXEC | (mode == OpenMode::kCreate      ? O_RDWR | O_CREAT | O_TRUNC
                                   : mode == OpenMode::kCreateNew ? O_RDWR | O_CREAT | O_EXCL
                                   : mode == OpenMode::kAppend    ? O_WRONLY | O_CREAT | O_APPEND
                                                                  : O_RDONLY);
    // Most reads name the file as it is spelled; a new file must first be looked for under its other spellings.
    int descriptor = flags & O_CREAT ? -1 : open(WithSlashes(path).c_str(), flags);
    if (descriptor < 0) descriptor = open(SystemPath(path).c_str(), flags, 0666);
    if (descriptor < 0) {
      status = Status::Last();
      return nullptr;
    }
    auto file = std::make_unique<PosixFile>(descriptor, path);
    status = file->Info().is_folder ? Status{Status::Kind::kDenied, EISDIR} : Status{};
    return status.Ok() ? std::move(file) : nullptr;
  }
};

}  // namespace

FileSystem& FileSystem::System() {
  static PosixFileSystem files;
  return files;
}

bool IsAbsolutePath(std::string_view path) {
  return path.starts_with('/') || path.starts_with('\\') || StartsWithDrive(path);
}

std::string SystemPath(const std::string& path) {
  return path.size() < PATH_MAX ? OnDisk(WithSlashes(path)) : WithSlashes(path);
}

std::string WorkingFolder() {
  char buffer[PATH_MAX];
  if (!getcwd(buffer, sizeof buffer)) throw SystemError(Status::Last(), "Working folder");
  std::string folder = buffer;
  std::ranges::replace(folder, '/', '\\');
  return folder;
}

}  // namespace zav::platform
