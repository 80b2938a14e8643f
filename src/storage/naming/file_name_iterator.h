// Walks over folders. Names are relative to a root, with "\" as separator, in the file system's order. A folder that
// cannot be listed yields nothing. An iterator serves one thread at a time.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ref.h"
#include "platform/file_system.h"

namespace zav {

class IFileNameIterator : public IInterface {
 public:
  // With a trailing separator unless it is empty.
  const std::string& GetRootFolderName() const { return root_; }
  // Nothing at the end.
  virtual std::optional<std::string> Next() = 0;
  virtual void Reset() = 0;

 protected:
  explicit IFileNameIterator(std::string_view root);

 private:
  const std::string root_;
};

// The start folder, then its subfolders down to `max_depth`, breadth first. A subfolder whose name matches one of
// `ignored_masks` is left out with all that is below it.
class TFoldersIteratorRecursiveByLevels final : public IFileNameIterator {
 public:
  TFoldersIteratorRecursiveByLevels(std::string_view root, std::string folder, int max_depth,
                                    std::vector<std::string> ignored_masks = {});

  std::optional<std::string> Next() override;
  void Reset() override { queue_ = {{start_, 0}}; }

 private:
  const std::string start_;
  const int max_depth_;
  const std::vector<std::string> ignored_masks_;
  std::deque<std::pair<std::string, int>> queue_;
};

// The entries of one folder that match the first mask, then those that match the second, and so on.
class TFileNameIteratorInFolderByMaskList final : public IFileNameIterator {
 public:
  TFileNameIteratorInFolderByMaskList(std::string_view root, std::string_view folder, std::vector<std::string> masks,
                                      bool files_only);

  std::optional<std::string> Next() override;
  void Reset() override;

 private:
  const std::string folder_;
  const std::vector<std::string> masks_;
  const bool files_only_;
  size_t mask_ = 0;
  std::unique_ptr<platform::FolderReader> reader_;
};

// Makes an iterator over `folder` below `root`.
using IFileNameIteratorFactory =
    std::function<Ref<IFileNameIterator>(const std::string& root, const std::string& folder)>;

IFileNameIteratorFactory FoldersByLevels(int max_depth, std::vector<std::string> ignored_masks = {});
IFileNameIteratorFactory EntriesByMasks(std::vector<std::string> masks, bool files_only);

// What `files` yields in each folder that `folders` yields.
class TFileNameIteratorFolderWithSubfolders final : public IFileNameIterator {
 public:
  TFileNameIteratorFolderWithSubfolders(const std::string& root, const std::string& folder,
                                        const IFileNameIteratorFactory& folders, IFileNameIteratorFactory files);

  std::optional<std::string> Next() override;
  void Reset() override;

 private:
  const Ref<IFileNameIterator> folders_;
  const IFileNameIteratorFactory make_files_;
  Ref<IFileNameIterator> files_;
};

// A tree walk: FolderWithSubfolders(FoldersByLevels(6), EntriesByMasks({"*.zmp"}, false))(root, "").
IFileNameIteratorFactory FolderWithSubfolders(IFileNameIteratorFactory folders, IFileNameIteratorFactory files);

}  // namespace zav
