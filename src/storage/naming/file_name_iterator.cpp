/*
 * Walks a folder tree lazily, one name for each call of Next. One iterator yields folders, another
 * the entries of a single folder that match its masks, and the combined one draws folders from one
 * iterator and makes a new iterator for the entries of each. Listings join the root to a relative
 * folder, while the names handed out stay relative to the root. The factories at the end bind the
 * settings, so that root and folder can be given later.
 */
#include "storage/naming/file_name_iterator.h"

#include <algorithm>

#include "core/io/path.h"

namespace zav {

IFileNameIterator::IFileNameIterator(std::string_view root) : root_(IncludeTrailingPathDelimiter(root)) {}

TFoldersIteratorRecursiveByLevels::TFoldersIteratorRecursiveByLevels(std::string_view root, std::string folder,
                                                                     int max_depth,
                                                                     std::vector<std::string> ignored_masks)
    : IFileNameIterator(root),
      start_(std::move(folder)),
      max_depth_(max_depth),
      ignored_masks_(std::move(ignored_masks)),
      queue_{{start_, 0}} {}

// A folder is listed just before it is handed out, and its subfolders join the back of the queue,
// which gives the breadth-first order. With a limit of 1 the start folder, at depth 0, is listed,
// and its subfolders come out without being listed themselves.
std::optional<std::string> TFoldersIteratorRecursiveByLevels::Next() {
  if (queue_.empty()) return std::nullopt;
  // The pair is moved into a copy first, since pop_front destroys the element.
  auto [folder, depth] = std::move(queue_.front());
  queue_.pop_front();
  const std::string prefix = IncludeTrailingPathDelimiter(folder);
  if (const auto reader = depth < max_depth_ ? platform::Files().List(GetRootFolderName() + prefix) : nullptr) {
    while (const auto entry = reader->Next()) {
      const auto matches = [&](const std::string& mask) { return MatchesMask(entry->name, mask); };
      if (entry->is_folder && std::ranges::none_of(ignored_masks_, matches))
        queue_.emplace_back(prefix + entry->name, depth + 1);
    }
  }
  return std::move(folder);
}

TFileNameIteratorInFolderByMaskList::TFileNameIteratorInFolderByMaskList(std::string_view root, std::string_view folder,
                                                                         std::vector<std::string> masks,
                                                                         bool files_only)
    : IFileNameIterator(root),
      folder_(IncludeTrailingPathDelimiter(folder)),
      masks_(std::move(masks)),
      files_only_(files_only) {}

std::optional<std::string> TFileNameIteratorInFolderByMaskList::Next() {
  // The mask and the reader outlive the call, so the next one goes on after the last match. Each
  // mask lists the folder anew, so an entry that matches two masks comes out twice.
  for (; mask_ < masks_.size(); ++mask_, reader_.reset()) {
    if (!reader_) reader_ = platform::Files().List(GetRootFolderName() + folder_);
    if (!reader_) continue;
    while (const auto entry = reader_->Next()) {
      if (!(files_only_ && entry->is_folder) && MatchesMask(entry->name, masks_[mask_])) return folder_ + entry->name;
    }
  }
  return std::nullopt;
}

void TFileNameIteratorInFolderByMaskList::Reset() {
  mask_ = 0;
  reader_.reset();
}

TFileNameIteratorFolderWithSubfolders::TFileNameIteratorFolderWithSubfolders(const std::string& root,
                                                                             const std::string& folder,
                                                                             const IFileNameIteratorFactory& folders,
                                                                             IFileNameIteratorFactory files)
    : IFileNameIterator(root), folders_(folders(root, folder)), make_files_(std::move(files)) {}

std::optional<std::string> TFileNameIteratorFolderWithSubfolders::Next() {
  while (true) {
    // There is no file iterator before the first folder or after Reset. A folder without matches
    // does not end the walk: the loop goes on to the next.
    if (auto name = files_ ? files_->Next() : std::nullopt) return name;
    const auto folder = folders_->Next();
    if (!folder) return std::nullopt;
    files_ = make_files_(GetRootFolderName(), *folder);
  }
}

void TFileNameIteratorFolderWithSubfolders::Reset() {
  folders_->Reset();
  // Otherwise the rest of the folder last worked on would come out before the start folder.
  files_ = nullptr;
}

IFileNameIteratorFactory FoldersByLevels(int max_depth, std::vector<std::string> ignored_masks) {
  // The factory keeps its own masks and copies them into each iterator, so it can be called many
  // times.
  return [max_depth, ignored_masks = std::move(ignored_masks)](const std::string& root, const std::string& folder) {
    return MakeRef<TFoldersIteratorRecursiveByLevels>(root, folder, max_depth, ignored_masks);
  };
}

IFileNameIteratorFactory EntriesByMasks(std::vector<std::string> masks, bool files_only) {
  return [masks = std::move(masks), files_only](const std::string& root, const std::string& folder) {
    return MakeRef<TFileNameIteratorInFolderByMaskList>(root, folder, masks, files_only);
  };
}

IFileNameIteratorFactory FolderWithSubfolders(IFileNameIteratorFactory folders, IFileNameIteratorFactory files) {
  return [folders = std::move(folders), files = std::move(files)](const std::string& root, const std::string& folder) {
    return MakeRef<TFileNameIteratorFolderWithSubfolders>(root, folder, folders, files);
  };
}

}  // namespace zav
