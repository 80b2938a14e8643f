// The databases under one cache root. Safe from any thread.
//
// Another program usually has the cache open while we draw from it, so reading touches nothing. Only the first change
// opens the logging environment, with its recovery; from then on reads of the files that it has open go through it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "storage/berkeley/berkeley_config.h"
#include "storage/berkeley/berkeley_pool.h"
#include "storage/berkeley/berkeley_refusals.h"

namespace zav {

class TBerkeleyDBEnv final : public IInterface {
 public:
  // `root` ends with a separator. `epsg` is stamped into new files.
  TBerkeleyDBEnv(std::string root, int32_t epsg, const TTileStorageBerkeleyDBConfigStatic& config, BerkeleyLog log);
  ~TBerkeleyDBEnv() override { Close(); }

  const std::string& GetRootPath() const { return root_; }
  // For the files under the root, by their names relative to it.
  BerkeleyRefusals& Refusals() { return refusals_; }

  // Returns what `read` returns, which is whether it found what it wanted; false for a missing file. After a failure,
  // or a miss in a file that has changed, `read` runs once more, on a fresh handle that reads the file itself; but not
  // after EBerkeleyDBRefusedBefore. Nothing is written. `name` is relative to the root.
  bool Read(const std::string& name, const std::function<bool(TBerkeleyDB&)>& read);

  // Runs `change` in a transaction, which is committed when it returns true and tried again after a deadlock. Creates
  // a missing file. False also when the cache is read-only or its logs belong to another release of the library.
  bool Change(const std::string& name, const std::function<bool(TBerkeleyDB&, __db_txn*)>& change);

  // Writes everything out and closes idle files. Returns how many stay open.
  int Sync();
  // Closes every file and the logs. The object can be used again.
  void Close() noexcept;

 private:
  bool StartLogging();
  void Configure(__db_env& environment);
  void Checkpoint();
  // In the logs for a change, else only for reading and outside them.
  Ref<TBerkeleyDB> CreateDatabase(const std::string& file_name, bool for_change);
  bool Transact(const std::function<bool(__db_txn*)>& work);
  // Whether the file is there, where a look of a moment ago that found none stands. A missing file costs a search of
  // its folder, in a file system whose names ignore case, and a hole is looked for in two files at every repaint.
  bool Exists(const std::string& file_name);

  const std::string root_;
  const int32_t epsg_;
  const TTileStorageBerkeleyDBConfigStatic config_;
  const BerkeleyLog log_;
  const Ref<BerkeleyReporter> reporter_;
  const Ref<IReadWriteSync> lock_ = MakeSyncSRWOrResource();  // Shared by reads; all else holds it alone.
  std::unique_ptr<__db_env, void (*)(__db_env*)> handle_{nullptr, nullptr};
  uint32_t logs_removed_ = 0;
  TBerkeleyDBPool pool_;
  BerkeleyRefusals refusals_;
  const Ref<IReadWriteSync> missing_lock_ = MakeSyncSRWOrCS();
  std::unordered_map<std::string, uint32_t> missing_;  // The files found missing, with the tick count of the look.
};

using IBerkeleyDBEnvironment = TBerkeleyDBEnv;

}  // namespace zav
