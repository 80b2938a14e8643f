/*
 * Gives a test a randomly named folder beside the program's own and deletes it at the end. Reading
 * and writing go through a checked Open, while listing the contents and deleting them share one
 * recursive walk. Names are relative to the folder and use "\".
 */
#include "support/temp_folder.h"

#include <random>

#include "core/io/binary_data.h"
#include "core/io/path.h"
#include "core/text/number_text.h"
#include "platform/library.h"

namespace zav::test {
namespace {

// The real one, so that a test's injected faults do not hit its own set-up.
platform::FileSystem& Disk() { return platform::FileSystem::System(); }

std::unique_ptr<platform::File> Open(const std::string& path, platform::OpenMode mode) {
  platform::Status status;
  auto file = Disk().Open(path, mode, status);
  // Checked before the pointer is returned, because the callers dereference it at once.
  status.Check(path);
  return file;
}

// Calls `visit(name, is_folder)` for all that is below `root + folder`, a folder after what it holds.
template <class Visit>
void Walk(const std::string& root, const std::string& folder, const Visit& visit) {
  std::vector<platform::FolderEntry> entries;
  // The listing is read to its end and closed before the first visit, since a visit may delete the
  // very entries it listed.
  if (const auto reader = Disk().List(root + folder)) {
    while (auto entry = reader->Next()) entries.push_back(*entry);
  }
  for (const auto& [name, is_folder] : entries) {
    // The trailing "\" marks a folder in the visited name and also makes the path a ready prefix
    // for what is below it.
    const std::string path = folder + name + (is_folder ? "\\" : "");
    if (is_folder) Walk(root, path, visit);
    visit(path, is_folder);
  }
}

}  // namespace

TempFolder::TempFolder() {
  const std::string parent = CombinePath(ExtractFilePath(platform::HostFileName()), "..\\temp\\");
  Disk().CreateFolder(parent);
  platform::Status status;
  // Only a name that is already taken leads to another try; any other failure ends the loop and is
  // reported by the check below.
  do {
    root_ = parent + IntToHex(std::random_device()(), 8) + '\\';
    status = Disk().CreateFolder(root_);
  } while (status.kind == platform::Status::Kind::kExists);
  status.Check(root_);
}

TempFolder::~TempFolder() {
  Walk(root_, "", [this](const std::string& name, bool is_folder) {
    is_folder ? Disk().RemoveFolder(Path(name)) : Disk().Remove(Path(name));
  });
  Disk().RemoveFolder(root_);
}

std::string TempFolder::Write(std::string_view name, std::string_view bytes) const {
  // For "a\b\c.txt" this makes "a" and then "a\b". A folder that already exists is no error, so
  // the status is ignored.
  for (size_t i = 0; i < name.size(); ++i) {
    if (IsPathDelimiter(name[i])) Disk().CreateFolder(Path(name.substr(0, i)));
  }
  // The file is a temporary, closed at the end of the statement, so it can be opened again right
  // away.
  Open(Path(name), platform::OpenMode::kCreate)->Write(AsBytes(bytes));
  return Path(name);
}

std::string TempFolder::Read(std::string_view name) const {
  return std::string(
      TBinaryDataByMemStream::CreateFromFile(*Open(Path(name), platform::OpenMode::kReadShared))->Text());
}

std::map<std::string, std::string> TempFolder::Contents() const {
  std::map<std::string, std::string> contents;
  Walk(root_, "", [&](const std::string& name, bool is_folder) { contents[name] = is_folder ? "" : Read(name); });
  return contents;
}

}  // namespace zav::test
