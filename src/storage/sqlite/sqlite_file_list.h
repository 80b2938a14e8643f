// The open files of one SQLite or MBTiles cache, at most a few dozen of them. Safe from any thread.
#pragma once

#include <string>
#include <vector>

#include "core/events/subscription.h"
#include "storage/naming/versions_by_subfolders.h"
#include "storage/sqlite/sqlite_handler.h"

namespace zav {

// A sweep three minutes after the last use closes the files that were not used since the one before. A file that was
// missing is looked for again at each use. The sweep also counts as a change of the version folders, so that a folder
// made from outside is found after a few.
class SqliteFileList {
 public:
  enum class Access { kRead, kChange, kCreate };

  // Without a time notifier nothing is swept. The version folders may be nil.
  SqliteFileList(Ref<ITileStorageSQLiteHolder> holder, const Ref<INotifierTime>& time_notifier,
                 Ref<IMapVersionsBySubfolders> version_folders = nullptr);

  // Nil when the file is missing and not to be created, or cannot be opened.
  Ref<ITileStorageSQLiteHandler> Get(const std::string& file_name, Access access);

 private:
  struct Entry {
    std::string file_name;
    Ref<ITileStorageSQLiteHandler> handler;  // Nil for a missing file.
    bool used = true;
  };

  void Sweep();

  const Ref<ITileStorageSQLiteHolder> holder_;
  const Ref<IMapVersionsBySubfolders> version_folders_;
  const Ref<IReadWriteSync> lock_ = MakeSyncSRWOrCS();
  std::vector<Entry> entries_;  // The one used last comes first.
  const Ref<IListenerTimeWithUsedFlag> sweep_;
  const Subscription on_time_;
};

}  // namespace zav
