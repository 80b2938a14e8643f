// The open files of one SQLite or MBTiles cache, at most a few dozen of them. Safe from any thread.
#pragma once

#include <string>
#include <vector>

#include "core/events/subscription.h"
#include "storage/naming/versions_by_subfolders.h"
#include "storage/sqlite/sqlite_handler.h"

namespace zav {

// A sweep three minutes after the last use closes the files that were not used since the one before. A file that was
// missing, or that could not be read, is looked at again at most once in a short moment, and opened again only once it
// has changed; a file that another program held, or whose statements took too long, also after a sweep. The reason
// that a file cannot be read is logged once. The sweep also counts as a change of the version folders, so that a
// folder made from outside is found after a few.
class SqliteFileList {
 public:
  enum class Access { kRead, kChange, kCreate };

  // Without a time notifier nothing is swept. The version folders may be nil.
  SqliteFileList(Ref<ITileStorageSQLiteHolder> holder, const Ref<INotifierTime>& time_notifier,
                 Ref<IMapVersionsBySubfolders> version_folders = nullptr);

  // Nil when the file is missing and not to be created, or cannot be opened.
  Ref<ITileStorageSQLiteHandler> Get(const std::string& file_name, Access access);

 private:
  // What the file system says of a file and its log of changes; all zero for a missing file.
  struct FileStamp {
    uint64_t size = 0;
    TDateTime modified = 0;
    uint64_t wal_size = 0;
    TDateTime wal_modified = 0;
    bool exists = false;

    bool operator==(const FileStamp&) const = default;
  };

  struct Entry {
    std::string file_name;
    Ref<ITileStorageSQLiteHandler> handler;  // Nil for a missing file, or one that was not opened.
    FileStamp stamp;                         // When it was last opened or looked at.
    uint32_t looked = 0;
    std::string refusal;  // What was logged of it last.
    bool retry = false;   // Though it has not changed.
    bool passing = false;
    bool used = true;
  };

  static FileStamp StampOf(const std::string& file_name);
  Ref<ITileStorageSQLiteHandler> Open(Entry& entry, Access access);
  void Sweep();

  const Ref<ITileStorageSQLiteHolder> holder_;
  const Ref<IMapVersionsBySubfolders> version_folders_;
  const Ref<IReadWriteSync> lock_ = MakeSyncSRWOrCS();
  std::vector<Entry> entries_;  // The one used last comes first.
  const Ref<IListenerTimeWithUsedFlag> sweep_;
  const Subscription on_time_;
};

}  // namespace zav
