// Tiles in an outside database, reached through "ulvarn.dll". Without the library reads find nothing and saves raise.
#pragma once

#include <optional>

#include "content/content_type_manager.h"
#include "storage/caching_storage.h"
#include "storage/external/dbms_error.h"
#include "storage/external/dbms_host.h"
#include "storage/external/ets_abi.h"

namespace zav {

// Reached by callers that hold a storage and want to pass a command to its library. An empty text
// is still a result; only a missing one gives nullopt.
class ITileStorageETSOptions : public virtual IInterface {
 public:
  struct Result {
    std::string text;
    uint8_t flags = 0;  // The library's own; with 2 it asked for the memory cache to be cleared.
  };

  // Nothing when the library gave no text back.
  virtual std::optional<Result> ExecOption(const std::string& name, const std::string& argument, int32_t value) = 0;
};

// Tiles kept by the outside library. IDbmsHost is a private base because only the library's
// callbacks and the tile scan need it: through it they get versions, content types and the lock,
// while ordinary callers do not see it.
class TTileStorageDBMS final : public CachingStorage,
                               public ISetMapVersionConfig,
                               public ITileStorageETSOptions,
                               private IDbmsHost {
 public:
  struct Options {
    // Sent together with the setup's path as the two parts of the connection data, both turned
    // into ANSI first.
    std::string database_root = {};
    // Passed to the library unchanged, as one byte.
    uint8_t compression_mode = 0;
    // Used when the library names a content type. An empty name gives the setup's own type without
    // it.
    Ref<IContentTypeManager> content_types = nullptr;
    Ref<ITileInfoBasicMemCache> mem_cache = nullptr;  // May be nil.
    Ref<INotifierTime> time_notifier = nullptr;       // May be nil.
    std::string library_name = "ulvarn.dll";
  };

  TTileStorageDBMS(const StorageSetup& setup, const Options& options);
  ~TTileStorageDBMS() override;

  Ref<ITileInfoBasic> GetTileInfo(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                  TTileInfoWants wants) override;
  bool DeleteTile(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                  bool only_if_same_as_prev_version) override;
  bool SaveTile(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version, TDateTime load_date,
                const Ref<IContentTypeInfoBasic>& content_type, const Ref<IBinaryData>& data,
                TSaveTileFlags flags) override;
  bool SetTileVersion(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& old_version,
                      const Ref<IMapVersionInfo>& new_version, TSetTileVersionFlags flags) override;
  // Tells whether the library has the entry point, not whether there is a connection, so
  // SetTileVersion can still return false.
  bool GetAllowSetTileVersion() const override { return set_version_ != nullptr; }
  Ref<IMapVersionListStatic> GetListOfTileVersions(TPoint tile, Zoom zoom,
                                                   const Ref<IMapVersionInfo>& version) override;
  // Tiles that the library does not report stay unknown.
  Ref<ITileRectInfo> GetTileRectInfo(TRect rect, Zoom zoom, const Ref<IMapVersionInfo>& version) override;
  Ref<IEnumTileInfo> ScanTiles(bool ignore_tne) override;

  void SetMapVersionConfig(const Ref<IMapVersionConfig>& config) override;
  std::optional<Result> ExecOption(const std::string& name, const std::string& argument, int32_t value) override;

 private:
  // Matters only to NeedsExclusive, where the lock letter 'Q' makes reads exclusive and leaves
  // writes shared.
  enum class Kind { kRead, kWrite };

  Ref<IMapVersionInfo> VersionOfText(const std::string& text) const override;
  Ref<IContentTypeInfoBasic> ContentTypeOfText(const std::string& name) const override;
  Ref<IMapVersionConfig> VersionConfig() const override;
  // Lets the tile scan call the library under the same lock as this class.
  uint8_t CallLocked(bool exclusive, const std::function<uint8_t()>& call) override { return Locked(exclusive, call); }

  bool Bind();
  void Connect(const Options& options);
  bool IsConnected() const;
  bool NeedsExclusive(Kind kind) const;
  // The lock is held for exactly one call and released before the code is judged. Between two
  // attempts of Invoke other threads may therefore get in.
  template <class Call>
  uint8_t Locked(bool exclusive, Call call) {
    if (exclusive) {
      WriteLock lock(lock_);
      return call();
    }
    ReadLock lock(lock_);
    return call();
  }
  template <class Request, class Call>
  uint8_t Invoke(Kind kind, Request& request, Call call);
  void Sync();

  const Ref<IContentTypeManager> content_types_;
  // Apart from lock_, so that VersionConfig can be asked for through IDbmsHost during a library
  // call, when lock_ is already held.
  const Ref<IReadWriteSync> config_lock_ = MakeSyncSRWOrCS();
  Ref<IMapVersionConfig> version_config_;

  const Ref<IReadWriteSync> lock_ = MakeSyncSRWOrCS();  // Around every call to the library.
  // The library keeps writing here after Bind has passed the address. Read its letters through
  // Letter and not directly.
  ets::Status status_;
  void* context_ = nullptr;
  // Declared after status_ and context_, and so destroyed before them: the library is let go while
  // the records it was given still exist.
  const std::unique_ptr<platform::Library> library_;
  // The entry points stay null until Bind finds them, and are not changed after construction.
  ets::Command* uninitialize_ = nullptr;
  ets::SetInformation* set_information_ = nullptr;
  ets::Command* sync_ = nullptr;
  ets::QueryTile* select_ = nullptr;
  ets::Insert* insert_tile_ = nullptr;
  ets::Insert* insert_marker_ = nullptr;
  ets::Delete* delete_ = nullptr;
  ets::SetVersion* set_version_ = nullptr;
  ets::QueryTile* enum_versions_ = nullptr;
  ets::QueryRect* query_rect_ = nullptr;
  ets::MakeEnum* make_enum_ = nullptr;
  ets::NextEnum* next_enum_ = nullptr;
  ets::Command* kill_enum_ = nullptr;
  ets::ExecOption* exec_option_ = nullptr;
  ets::FreeMem* free_mem_ = nullptr;

  // Saves, deletions and version changes report their use to it; reads do not.
  const Ref<IListenerTimeWithUsedFlag> idle_check_;
  // Declared last, so that it ends before the listener it refers to. The destructor resets it
  // earlier still.
  Subscription on_time_;
};

using TTileStorageETS = TTileStorageDBMS;

}  // namespace zav
