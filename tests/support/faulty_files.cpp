/*
 * Passes file operations on to the real file system unless a switch makes them fail first. Open
 * wraps the real file in an object that looks at the same switches on each read and write, so a
 * test can turn a fault on while a file is open. The wrapper keeps only a reference to the
 * switches, so they must outlive it.
 */
#include "support/faulty_files.h"

#include <algorithm>

namespace zav::test {
namespace {

using namespace platform;

constexpr Status kDenied{Status::Kind::kDenied, 5};
constexpr Status kDeviceFailed{Status::Kind::kOther, 28};

class FaultyFile final : public File {
 public:
  FaultyFile(FaultyFiles& faults, std::unique_ptr<File> file) : faults_(faults), file_(std::move(file)) {}

  size_t ReadAt(uint64_t offset, std::span<uint8_t> buffer) override {
    // Raised before the real read, so the buffer stays untouched and after_read is not called.
    if (faults_.fail_read) throw SystemError(kDeviceFailed, "Injected read fault");
    const size_t read = file_->ReadAt(offset, buffer);
    if (faults_.after_read) faults_.after_read(read);
    return read;
  }

  void Write(ByteSpan bytes) override {
    // The space is one budget for the files opened here. With 10 bytes left, a write of 16 stores
    // 10, leaves 0 and raises.
    const int64_t fits = std::min<int64_t>(faults_.space_left, std::ssize(bytes));
    faults_.space_left -= fits;
    file_->Write(bytes.first(fits));
    if (fits < std::ssize(bytes)) throw SystemError(kDeviceFailed, "Injected full disk");
  }

  void Flush() override { file_->Flush(); }
  uint64_t Size() override { return file_->Size(); }
  FileInfo Info() override { return file_->Info(); }
  void SetTimes(TDateTime utc) override { file_->SetTimes(utc); }

 private:
  FaultyFiles& faults_;
  const std::unique_ptr<File> file_;
};

}  // namespace

std::unique_ptr<File> FaultyFiles::Open(const std::string& path, OpenMode mode, Status& status) {
  // fail_create spares these two modes; fail_open stops every mode.
  const bool reading = mode == OpenMode::kRead || mode == OpenMode::kReadShared;
  if (fail_open || (fail_create && !reading)) {
    status = kDenied;
    return nullptr;
  }
  auto file = System().Open(path, mode, status);
  return file ? std::make_unique<FaultyFile>(*this, std::move(file)) : nullptr;
}

std::unique_ptr<MappedFile> FaultyFiles::Map(const std::string& path) {
  // A mapping is read without ReadAt, so fail_read has to refuse it here.
  return fail_open || fail_read ? nullptr : System().Map(path);
}

std::unique_ptr<FolderReader> FaultyFiles::List(const std::string& folder) { return System().List(folder); }
std::optional<FileInfo> FaultyFiles::Stat(const std::string& path) { return System().Stat(path); }
Status FaultyFiles::CreateFolder(const std::string& path) {
  return fail_create ? kDenied : System().CreateFolder(path);
}
Status FaultyFiles::RemoveFolder(const std::string& path) {
  // The real call is left out, so the folder is still there after the failure.
  return fail_remove ? kDenied : System().RemoveFolder(path);
}
Status FaultyFiles::Remove(const std::string& path) { return fail_remove ? kDenied : System().Remove(path); }

Status FaultyFiles::Rename(const std::string& from, const std::string& to, bool replace) {
  return fail_rename ? kDenied : System().Rename(from, to, replace);
}

}  // namespace zav::test
