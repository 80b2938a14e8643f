#include "storage/sqlite/sqlite_file_list.h"

#include <algorithm>

#include "core/io/files.h"
#include "platform/clock.h"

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

SqliteFileList::FileStamp SqliteFileList::StampOf(const std::string& file_name) {
  FileStamp stamp;
  if (const auto file = GetFileAttrEx(file_name); file && !file->is_folder) {
    stamp = {file->size, file->modified, 0, 0, true};
    if (const auto wal = GetFileAttrEx(file_name + "-wal")) {
      stamp.wal_size = wal->size;
      stamp.wal_modified = wal->modified;
    }
  }
  return stamp;
}

Ref<ITileStorageSQLiteHandler> SqliteFileList::Get(const std::string& file_name, Access access) {
  // A look at the folder is cheap, but not at every tile of every repaint.
  constexpr uint32_t kMoment = 250;
  sweep_->ActivateAndUse();
  WriteLock lock(lock_);
  auto known = std::ranges::find_if(entries_, [&](const Entry& e) { return SameText(e.file_name, file_name); });
  if (known == entries_.end()) {
    if (entries_.size() == kMostEntries) entries_.pop_back();
    Entry added;
    added.file_name = file_name;
    added.retry = true;
    known = entries_.insert(entries_.begin(), std::move(added));
  } else {
    known->used = true;
    std::rotate(entries_.begin(), known, known + 1);
    known = entries_.begin();
  }
  Entry& entry = *known;
  if (entry.handler && entry.handler->IsRefused()) {
    // Its statement was stopped, and logged. It stays refused while the file stays as it was when it was opened.
    entry.looked = platform::TickCount();
    entry.passing = true;
    entry.refusal = entry.handler->GetStopMessage();
    entry.handler = nullptr;
  }
  if (entry.handler) {
    if (access == Access::kRead || entry.handler->IsWritable()) return entry.handler;
  } else if (access == Access::kRead && !entry.retry) {
    // Missing, or not to be read, and the map program may have just written it.
    const uint32_t now = platform::TickCount();
    if (now - entry.looked < kMoment) return nullptr;
    entry.looked = now;
    if (StampOf(file_name) == entry.stamp) return nullptr;
  }
  return Open(entry, access);
}

Ref<ITileStorageSQLiteHandler> SqliteFileList::Open(Entry& entry, Access access) {
  entry.handler = nullptr;
  entry.retry = false;
  entry.looked = platform::TickCount();
  // Taken first, so that a change while it is opened counts as one.
  entry.stamp = StampOf(entry.file_name);
  if (!entry.stamp.exists && !(access == Access::kCreate && ForceFileFolder(entry.file_name))) return nullptr;
  SqliteRefusal refusal;
  entry.handler =
      TTileStorageSQLiteHandler::Open(holder_, entry.file_name, access != Access::kRead, SqliteUse::kLookUp, &refusal);
  if (entry.handler) {
    entry.handler->SetLogged(entry.refusal);
  } else if (!refusal.message.empty() && refusal.message != entry.refusal) {
    holder_->WriteLog("init", refusal.message);
    entry.refusal = refusal.message;
  }
  entry.passing = refusal.passing;
  return entry.handler;
}

void SqliteFileList::Sweep() {
  if (version_folders_) version_folders_->CountChange();
  WriteLock lock(lock_);
  // A file that was missing costs no more than a look to find again; a refused one keeps what was logged of it.
  std::erase_if(entries_, [](const Entry& entry) { return !entry.handler && !entry.stamp.exists; });
  std::erase_if(entries_, [](const Entry& entry) { return entry.handler && !entry.used; });
  for (Entry& entry : entries_) {
    entry.used = false;
    if (!entry.handler && entry.passing) entry.retry = true;
  }
  if (!entries_.empty()) sweep_->ActivateAndUse();
}

}  // namespace zav
