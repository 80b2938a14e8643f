#include "storage/berkeley/berkeley_environment.h"

#include <db.h>

#include "core/io/files.h"
#include "core/text/format.h"
#include "core/text/text.h"

namespace zav {
namespace {

constexpr std::string_view kConfigFile =
    "set_flags DB_TXN_NOWAIT on\r\n"
    "set_flags DB_TXN_WRITE_NOSYNC on\r\n"
    "set_lg_dir .\r\n"
    "set_data_dir ..\r\n"
    "set_cachesize 0 2097152 1\r\n"
    "mutex_set_max 30000\r\n"
    "set_lg_max 10485760\r\n"
    "set_lg_bsize 2097152\r\n"
    "log_set_config DB_LOG_AUTO_REMOVE on\r\n";

// The name of a log in `folder` that another release wrote, or an empty text. Opening the environment would convert
// such logs, after which the program that owns the cache could no longer open it.
std::string FindForeignLog(const std::string& folder) {
  const auto reader = platform::Files().List(folder);
  while (const auto entry = reader ? reader->Next() : std::nullopt) {
    if (entry->is_folder || !StartsText(entry->name, "log.")) continue;
    uint32_t header[5] = {};
    OpenFile(folder + entry->name, platform::OpenMode::kReadShared)
        ->ReadAt(0, {reinterpret_cast<uint8_t*>(header), sizeof header});
    if (header[3] == DB_LOGMAGIC && header[4] != DB_LOGVERSION) return entry->name;
  }
  return {};
}

}  // namespace

TBerkeleyDBEnv::TBerkeleyDBEnv(std::string root, int32_t epsg, const TTileStorageBerkeleyDBConfigStatic& config,
                               BerkeleyLog log)
    : root_(std::move(root)),
      epsg_(epsg),
      config_(config),
      log_(std::move(log)),
      reporter_(MakeRef<BerkeleyReporter>(root_, log_)),
      pool_(config.PoolSize, config.PoolObjectTTL, std::bind_front(&TBerkeleyDBEnv::CreateDatabase, this)) {}

bool TBerkeleyDBEnv::Read(const std::string& name, const std::function<bool(TBerkeleyDB&)>& read) {
  const std::string file_name = root_ + name;
  const auto attempt = [&] {
    Ref<TBerkeleyDB> database = pool_.Find(file_name);
    if (!database && Exists(file_name)) database = pool_.Acquire(file_name, /*for_change=*/false);
    return database && read(*database);
  };

  ReadLock lock(lock_);
  // The logs' handle of a file that has been changed holds what is not on the disk yet. Every other file is read
  // without the logs, which also reads those that were copied into the cache without theirs.
  if (const auto changed = pool_.Find(file_name); changed && changed->IsLogged()) {
    try {
      return read(*changed);
    } catch (const EBerkeleyDBRefusedBefore&) {
      throw;
    } catch (const Exception&) {
      // Another program that writes the file without the logs leaves pages in their cache that no longer fit with
      // the file's. What the file itself holds is judged once more.
      const auto fresh = MakeRef<TBerkeleyDB>(file_name, reporter_);
      return read(*fresh);
    }
  }
  pool_.DropIfChanged(file_name, /*trust_recent=*/true);
  try {
    if (attempt()) return true;
    if (!pool_.DropIfChanged(file_name, /*trust_recent=*/false)) return false;
  } catch (const EBerkeleyDBRefusedBefore&) {
    throw;
  } catch (const Exception&) {
    // Pages read before and after the other program's write do not fit together.
    pool_.Drop(file_name);
  }
  return attempt();
}

bool TBerkeleyDBEnv::Exists(const std::string& file_name) {
  // As long as the pool trusts a file's stamp; far more files than a view shows are remembered.
  constexpr uint32_t kMoment = 250;
  constexpr size_t kMostRemembered = 1024;
  const uint32_t now = platform::TickCount();
  {
    ReadLock lock(missing_lock_);
    if (const auto found = missing_.find(file_name); found != missing_.end() && now - found->second < kMoment) {
      return false;
    }
  }
  const bool exists = FileExists(file_name);
  WriteLock lock(missing_lock_);
  if (exists) {
    missing_.erase(file_name);
  } else {
    if (missing_.size() >= kMostRemembered) missing_.clear();
    missing_[file_name] = now;
  }
  return exists;
}

bool TBerkeleyDBEnv::Change(const std::string& name, const std::function<bool(TBerkeleyDB&, DB_TXN*)>& change) {
  WriteLock lock(lock_);
  {
    WriteLock forget(missing_lock_);
    missing_.erase(root_ + name);  // It is made if need be.
  }
  if (!StartLogging() || !ForceFileFolder(root_ + name)) return false;
  const Ref<TBerkeleyDB> database = pool_.Acquire(root_ + name, /*for_change=*/true);
  return Transact([&](DB_TXN* transaction) { return change(*database, transaction); });
}

bool TBerkeleyDBEnv::Transact(const std::function<bool(DB_TXN*)>& work) {
  constexpr uint32_t kRetryPause = 50;
  for (int retries = config_.OnDeadLockRetryCount;; --retries) {
    try {
      DB_TXN* begun = nullptr;
      BerkeleyReporter::Check([&] { return handle_->txn_begin(handle_.get(), nullptr, &begun, DB_TXN_NOWAIT); });
      std::unique_ptr<DB_TXN, void (*)(DB_TXN*)> transaction(begun, [](DB_TXN* t) { t->abort(t); });
      if (!work(begun)) return false;
      BerkeleyReporter::Check([&] { return begun->commit(transaction.release(), 0); });
      return true;
    } catch (const EBerkeleyDBDeadlock&) {
      if (retries <= 0) throw;
      platform::CurrentClock().Sleep(kRetryPause);
    }
  }
}

Ref<TBerkeleyDB> TBerkeleyDBEnv::CreateDatabase(const std::string& file_name, bool for_change) {
  if (!for_change) return MakeRef<TBerkeleyDB>(file_name, reporter_);

  // The logs name the file relative to the root, so that the cache can be moved.
  const std::string relative_name = platform::SystemPath(file_name).substr(root_.size());
  const bool is_new = !FileExists(file_name);
  auto database = MakeRef<TBerkeleyDB>(*handle_, file_name, relative_name, is_new ? config_.DatabasePageSize : 0,
                                       config_.OnDeadLockRetryCount, reporter_);
  if (is_new) {
    Transact([&](DB_TXN* transaction) {
      if (database->Exists(TBerkeleyDBMetaKey(), transaction)) return false;
      database->Write(TBerkeleyDBMetaKey(), TBerkeleyDBMetaValue{epsg_}.Serialize(), transaction);
      return true;
    });
  }
  return database;
}

bool TBerkeleyDBEnv::StartLogging() {
  if (handle_) return true;
  if (config_.IsReadOnly) return false;
  const std::string folder = root_ + "env\\";
  if (const std::string log = FindForeignLog(folder); !log.empty()) {
    log_(Format("The cache is not changed: %s was written by another release of Berkeley DB", folder + log));
    return false;
  }
  if (!ForceDirectories(folder)) return false;
  if (!FileExists(folder + "DB_CONFIG")) WriteFileAtomically(folder + "DB_CONFIG", AsBytes(kConfigFile));

  pool_.Clear();
  DB_ENV* created = nullptr;
  BerkeleyReporter::Check([&] { return db_env_create(&created, 0); });
  decltype(handle_) environment(created, [](DB_ENV* e) { e->close(e, 0); });
  Configure(*created);
  constexpr uint32_t kFlags =
      DB_CREATE | DB_RECOVER | DB_THREAD | DB_INIT_LOCK | DB_INIT_LOG | DB_INIT_MPOOL | DB_INIT_TXN | DB_PRIVATE;
  BerkeleyReporter::Check([&] { return created->open(created, platform::SystemPath(folder).c_str(), kFlags, 0); });
  handle_ = std::move(environment);
  return true;
}

// The same as kConfigFile says, for a "DB_CONFIG" that says less.
void TBerkeleyDBEnv::Configure(DB_ENV& environment) {
  DB_ENV* const e = &environment;
  reporter_->Attach(environment, "BerkeleyDB Env");
  for (const auto& set : std::initializer_list<std::function<int()>>{
           [e] { return e->set_flags(e, DB_TXN_NOWAIT | DB_TXN_WRITE_NOSYNC, 1); },
           [e] { return e->set_lg_dir(e, "."); }, [e] { return e->set_data_dir(e, ".."); },
           [e] { return e->set_cachesize(e, 0, 2097152, 1); }, [e] { return e->mutex_set_max(e, 30000); },
           [e] { return e->set_lg_max(e, 10485760); }, [e] { return e->set_lg_bsize(e, 2097152); },
           [e] { return e->log_set_config(e, DB_LOG_AUTO_REMOVE, 1); }}) {
    BerkeleyReporter::Check(set);
  }
  if (!config_.IsFullVerboseMode) return;
  for (const uint32_t category :
       {DB_VERB_DEADLOCK, DB_VERB_FILEOPS, DB_VERB_FILEOPS_ALL, DB_VERB_RECOVERY, DB_VERB_REGISTER, DB_VERB_REPLICATION,
        DB_VERB_REP_ELECT, DB_VERB_REP_LEASE, DB_VERB_REP_MISC, DB_VERB_REP_MSGS, DB_VERB_REP_SYNC, DB_VERB_REP_SYSTEM,
        DB_VERB_REPMGR_CONNFAIL, DB_VERB_REPMGR_MISC, DB_VERB_WAITSFOR}) {
    BerkeleyReporter::Check([&] { return e->set_verbose(e, category, 1); });
  }
}

void TBerkeleyDBEnv::Checkpoint() {
  constexpr uint32_t kLogRemovalInterval = 30'000;
  if (!handle_) return;
  BerkeleyReporter::Check([&] { return handle_->txn_checkpoint(handle_.get(), 0, 0, DB_FORCE); });
  if (platform::TickCount() - logs_removed_ <= kLogRemovalInterval) return;
  logs_removed_ = platform::TickCount();
  BerkeleyReporter::Check([&] { return handle_->log_archive(handle_.get(), nullptr, DB_ARCH_REMOVE); });
}

int TBerkeleyDBEnv::Sync() {
  WriteLock lock(lock_);
  Checkpoint();
  return pool_.Sync();
}

void TBerkeleyDBEnv::Close() noexcept {
  WriteLock lock(lock_);
  pool_.Clear();
  IgnoreErrors([this] { Checkpoint(); });
  handle_.reset();
}

}  // namespace zav
