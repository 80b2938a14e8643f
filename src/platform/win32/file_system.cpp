#include "platform/file_system.h"

#include <windows.h>

#include <utility>

#include "platform/win32/file_time.h"
#include "platform/win32/handle.h"
#include "platform/win32/wide.h"

namespace zav::platform {
namespace {

Status Result(BOOL succeeded) { return succeeded ? Status{} : Status::Last(); }

// `Data` is one of the system's records of attributes, which share their field names.
template <class Data>
FileInfo ToInfo(const Data& data) {
  return {(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
          uint64_t{data.nFileSizeHigh} << 32 | data.nFileSizeLow, FromFileTime(data.ftCreationTime),
          FromFileTime(data.ftLastAccessTime), FromFileTime(data.ftLastWriteTime)};
}

Handle OpenHandle(const std::string& path, OpenMode mode, Status& status) {
  struct Way {
    DWORD access, sharing, disposition;
  };
  constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  constexpr Way kWays[] = {
      {GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING},                     // kRead
      {GENERIC_READ, kShareAll, OPEN_EXISTING},                           // kReadShared
      {GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS},     // kCreate
      {GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, CREATE_NEW},        // kCreateNew
      {FILE_APPEND_DATA | FILE_READ_ATTRIBUTES, kShareAll, OPEN_ALWAYS},  // kAppend
  };
  const Way& way = kWays[static_cast<int>(mode)];
  const std::wstring name = ToWide(path);
  Handle handle =
      Own(CreateFileW(name.c_str(), way.access, way.sharing, nullptr, way.disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
  status = Result(handle != nullptr);
  return handle;
}

class WindowsFile final : public File {
 public:
  WindowsFile(Handle handle, std::string path) : handle_(std::move(handle)), path_(std::move(path)) {}

  size_t ReadAt(uint64_t offset, std::span<uint8_t> buffer) override {
    if (buffer.empty() || offset > INT64_MAX) return 0;
    OVERLAPPED place = At(offset);
    DWORD count = 0;
    if (!ReadFile(handle_.get(), buffer.data(), buffer.size(), &count, &place) && GetLastError() != ERROR_HANDLE_EOF) {
      throw SystemError(Status::Last(), path_);
    }
    return count;
  }

  void Write(ByteSpan bytes) override {
    while (!bytes.empty()) {
      // A read moves the file pointer, so the place is given each time. A handle for appending ignores it.
      OVERLAPPED place = At(written_);
      DWORD count = 0;
      Result(WriteFile(handle_.get(), bytes.data(), bytes.size(), &count, &place)).Check(path_);
      if (count == 0) throw SystemError({Status::Kind::kOther, ERROR_WRITE_FAULT}, path_);
      written_ += count;
      bytes = bytes.subspan(count);
    }
  }

  void Flush() override { Result(FlushFileBuffers(handle_.get())).Check(path_); }

  uint64_t Size() override {
    LARGE_INTEGER size;
    Result(GetFileSizeEx(handle_.get(), &size)).Check(path_);
    return size.QuadPart;
  }

  FileInfo Info() override {
    // GetFileInformationByHandle would also ask for the volume, which costs more than reading a tile.
    FILETIME created, accessed, modified;
    Result(GetFileTime(handle_.get(), &created, &accessed, &modified)).Check(path_);
    return {false, Size(), FromFileTime(created), FromFileTime(accessed), FromFileTime(modified)};
  }

  void SetTimes(TDateTime utc) override {
    const FILETIME time = ToFileTime(utc);
    Result(SetFileTime(handle_.get(), &time, &time, &time)).Check(path_);
  }

 private:
  static OVERLAPPED At(uint64_t offset) {
    OVERLAPPED place{};
    place.Offset = static_cast<DWORD>(offset);
    place.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return place;
  }

  const Handle handle_;
  const std::string path_;
  uint64_t written_ = 0;
};

// Keeps the file open, so that nobody writes to it under the view.
class WindowsMappedFile final : public MappedFile {
 public:
  WindowsMappedFile(Handle file, ByteSpan view) : file_(std::move(file)), view_(view) {}
  ~WindowsMappedFile() override { UnmapViewOfFile(view_.data()); }

  ByteSpan Bytes() const override { return view_; }

 private:
  const Handle file_;
  const ByteSpan view_;
};

class WindowsFolderReader final : public FolderReader {
 public:
  WindowsFolderReader(HANDLE search, const WIN32_FIND_DATAW& first) : search_(search), data_(first) {}
  ~WindowsFolderReader() override { FindClose(search_); }

  std::optional<FolderEntry> Next() override {
    while (std::exchange(at_first_, false) || FindNextFileW(search_, &data_)) {
      const std::wstring_view name = data_.cFileName;
      if (name != L"." && name != L"..") return FolderEntry{FromWide(name), ToInfo(data_).is_folder};
    }
    return std::nullopt;
  }

 private:
  HANDLE search_;
  WIN32_FIND_DATAW data_;
  bool at_first_ = true;
};

class WindowsFileSystem final : public FileSystem {
 public:
  std::unique_ptr<File> Open(const std::string& path, OpenMode mode, Status& status) override {
    Handle handle = OpenHandle(path, mode, status);
    return handle ? std::make_unique<WindowsFile>(std::move(handle), path) : nullptr;
  }

  std::unique_ptr<MappedFile> Map(const std::string& path) override {
    Status status;
    Handle file = OpenHandle(path, OpenMode::kRead, status);
    LARGE_INTEGER size;
    if (!file || !GetFileSizeEx(file.get(), &size) || size.QuadPart == 0 || size.QuadPart > INT32_MAX) return nullptr;
    const Handle mapping = Own(CreateFileMappingW(file.get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
    const void* view = mapping ? MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0) : nullptr;
    if (!view) return nullptr;
    return std::make_unique<WindowsMappedFile>(std::move(file),
                                               ByteSpan(static_cast<const uint8_t*>(view), size.LowPart));
  }

  std::unique_ptr<FolderReader> List(const std::string& folder) override {
    const bool delimited = folder.empty() || folder.ends_with('\\') || folder.ends_with('/');
    WIN32_FIND_DATAW first;
    HANDLE search = FindFirstFileExW(ToWide(folder + (delimited ? "*" : "\\*")).c_str(), FindExInfoBasic, &first,
                                     FindExSearchNameMatch, nullptr, 0);
    return search == INVALID_HANDLE_VALUE ? nullptr : std::make_unique<WindowsFolderReader>(search, first);
  }

  std::optional<FileInfo> Stat(const std::string& path) override {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(ToWide(path).c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    return ToInfo(data);
  }

  Status CreateFolder(const std::string& path) override {
    return Result(CreateDirectoryW(ToWide(path).c_str(), nullptr));
  }
  Status RemoveFolder(const std::string& path) override { return Result(RemoveDirectoryW(ToWide(path).c_str())); }
  Status Remove(const std::string& path) override { return Result(DeleteFileW(ToWide(path).c_str())); }

  Status Rename(const std::string& from, const std::string& to, bool replace) override {
    return Result(MoveFileExW(ToWide(from).c_str(), ToWide(to).c_str(), replace ? MOVEFILE_REPLACE_EXISTING : 0));
  }
};

}  // namespace

FileSystem& FileSystem::System() {
  static WindowsFileSystem files;
  return files;
}

// As PathIsRelative has it.
bool IsAbsolutePath(std::string_view path) { return path.starts_with('\\') || StartsWithDrive(path); }

std::string SystemPath(const std::string& path) { return path; }

std::string WorkingFolder() {
  std::wstring folder(GetCurrentDirectoryW(0, nullptr), L'\0');
  const DWORD length = GetCurrentDirectoryW(folder.size(), folder.data());
  if (length == 0 || length >= folder.size()) throw SystemError(Status::Last(), "Working folder");
  return FromWide({folder.data(), length});
}

}  // namespace zav::platform
