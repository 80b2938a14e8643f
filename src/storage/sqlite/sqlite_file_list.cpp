#include "storage/sqlite/sqlite_file_list.h"

#include <algorithm>

#include "core/io/files.h"

namespace zav {
namespace {

constexpr uint32_t kSweepInterval = 180'000;
constexpr size_t kMostEntries = 32;

}  // namespace

SqliteFileList::SqliteFileList(Ref<ITileStorageSQLiteHolder> holder, const Ref<INotifierTime>& time_notifier,
                               Ref<IMapVersionsBySubfolders> version_folders)
    : holder_(std::move(holder)),
      version_folders_(std::move(version_folders)),
      sweep_(MakeRef<TListenerTTLCheck>(kSweepInterval, [this] { Sweep(); })),
      on_time_(time_notifier, sweep_) {}

Ref<ITileStorageSQLiteHandler> SqliteFileList::Get(const std::string& file_name, Access access) {
  sweep_->ActivateAndUse();
  WriteLock lock(lock_);
  const auto known = std::ranges::find_if(entries_, [&](const Entry& e) { return SameText(e.file_name, file_name); });
  if (known != entries_.end()) {
    // A missing file costs a look at the folder: the map program makes new ones while the editor draws, and the
    // draws keep the sweep from coming.
    const bool still_missing = known->handler || !FileExists(file_name);
    if (still_missing && (access == Access::kRead || (known->handler && known->handler->IsWritable()))) {
      known->used = true;
      std::rotate(entries_.begin(), known, known + 1);
      return entries_.front().handler;
    }
    entries_.erase(known);
  }

  Ref<ITileStorageSQLiteHandler> handler;
  if (FileExists(file_name) || (access == Access::kCreate && ForceFileFolder(file_name))) {
    handler = TTileStorageSQLiteHandler::Open(holder_, file_name, access != Access::kRead);
    if (!handler) return nullptr;  // Not noted, so that it is tried again.
  }
  if (entries_.size() == kMostEntries) entries_.pop_back();
  entries_.insert(entries_.begin(), {file_name, handler});
  return handler;
}

void SqliteFileList::Sweep() {
  if (version_folders_) version_folders_->CountChange();
  WriteLock lock(lock_);
  std::erase_if(entries_, [](const Entry& entry) { return !entry.used || !entry.handler; });
  for (Entry& entry : entries_) entry.used = false;
  if (!entries_.empty()) sweep_->ActivateAndUse();
}

}  // namespace zav
