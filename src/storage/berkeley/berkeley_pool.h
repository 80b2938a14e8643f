// The open database files of one cache, at most a fixed number of them. Safe from any thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "storage/berkeley/berkeley_database.h"

namespace zav {

class EBerkeleyDBPool : public Exception {
 public:
  using Exception::Exception;
};

// A database is in use for as long as somebody besides the pool holds a reference to it.
class TBerkeleyDBPool {
 public:
  using Factory = std::function<Ref<TBerkeleyDB>(const std::string& file_name, bool for_change)>;

  TBerkeleyDBPool(int size, uint32_t ttl_ms, Factory create_database)
      : size_(size), ttl_(ttl_ms), create_database_(std::move(create_database)) {}

  // Nil when the file is not open.
  Ref<TBerkeleyDB> Find(const std::string& file_name);
  // Opens the file if need be, in a full pool in place of the idle one that was used longest ago. A change needs a
  // handle in the logs, which takes the place of one that only reads.
  Ref<TBerkeleyDB> Acquire(const std::string& file_name, bool for_change);

  // Lets go of the file if it has changed on the disk since it was opened, and says whether it did. With
  // `trust_recent` a look of a moment ago stands.
  bool DropIfChanged(const std::string& file_name, bool trust_recent);
  void Drop(const std::string& file_name);
  void Clear();

  // Closes the files that have been idle too long and flushes the rest. Returns how many stay open.
  int Sync();

 private:
  struct FileStamp {
    uint64_t size = 0;
    TDateTime modified = 0;

    bool operator==(const FileStamp&) const = default;
  };

  struct TPoolRec {
    std::string file_name;
    Ref<TBerkeleyDB> database;
    FileStamp stamp;
    uint32_t stamp_checked;
    uint32_t last_used;

    bool IsIdle() const { return database->GetRefCount() == 1; }
  };

  static FileStamp StampOf(const std::string& file_name);
  std::vector<TPoolRec>::iterator Place(const std::string& file_name);

  const int size_;
  const uint32_t ttl_;
  const Factory create_database_;
  const Ref<IReadWriteSync> lock_ = MakeSyncSRWOrCS(true);
  std::vector<TPoolRec> records_;  // The one used last comes first.
};

}  // namespace zav
