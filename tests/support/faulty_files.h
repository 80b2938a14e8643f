// The real file system with failures on demand. It is in charge for as long as it lives.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "platform/file_system.h"

namespace zav::test {

class FaultyFiles : public platform::FileSystem {
 public:
  // A write beyond this many bytes stores what fits and fails, as on a full disk.
  std::atomic<int64_t> space_left{INT64_MAX};
  std::atomic<bool> fail_open{false};
  std::atomic<bool> fail_read{false};
  std::atomic<bool> fail_create{false};  // Files opened for writing, and folders.
  std::atomic<bool> fail_remove{false};
  std::atomic<bool> fail_rename{false};
  // Called with the bytes that each read of a file opened here gave, once the read is done; set before the files are
  // used.
  std::function<void(size_t)> after_read;

  std::unique_ptr<platform::File> Open(const std::string& path, platform::OpenMode mode,
                                       platform::Status& status) override;
  std::unique_ptr<platform::MappedFile> Map(const std::string& path) override;
  std::unique_ptr<platform::FolderReader> List(const std::string& folder) override;
  std::optional<platform::FileInfo> Stat(const std::string& path) override;
  platform::Status CreateFolder(const std::string& path) override;
  platform::Status RemoveFolder(const std::string& path) override;
  platform::Status Remove(const std::string& path) override;
  platform::Status Rename(const std::string& from, const std::string& to, bool replace) override;

 private:
  platform::Replaceable<platform::FileSystem> in_charge_{*this};
};

}  // namespace zav::test
