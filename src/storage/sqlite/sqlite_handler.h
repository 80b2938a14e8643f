// The tiles in one open SQLite file. Safe from any thread. A failed operation is logged and answers false or nothing.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <span>
#include <unordered_map>

#include "storage/caches/tile_stamp.h"
#include "storage/sqlite/sqlite_connection.h"
#include "storage/sqlite/sqlite_holder.h"

namespace zav {

struct TilePlace {
  TPoint tile;
  Zoom zoom = 0;
  Ref<IMapVersionInfo> version;
};

struct TSaveTileAllData {
  TilePlace place;
  TDateTime load_date = 0;
  Ref<IContentTypeInfoBasic> content_type;
  Ref<IBinaryData> data;  // Nil for a marker.
  TSaveTileFlags flags = 0;
};

struct TDeleteTileAllData {
  TilePlace place;
  bool only_if_same_as_previous = false;
  uint32_t previous_size = 0;  // For MBTiles, where the previous version is in another file.
};

// Why a file was not opened. Empty when it has no tile table, which is no fault.
struct SqliteRefusal {
  std::string message;
  bool passing = false;  // Says nothing of the file itself; see IsPassingSqliteError.
};

class TTileStorageSQLiteHandler : public IInterface {
 public:
  // Nil when the file cannot be opened, with the reason in `refusal`, or else in the log. Only a writable handler
  // makes or changes the file, its tables included.
  static Ref<TTileStorageSQLiteHandler> Open(const Ref<ITileStorageSQLiteHolder>& holder, const std::string& file_name,
                                             bool writable, SqliteUse use = SqliteUse::kLookUp,
                                             SqliteRefusal* refusal = nullptr);

  bool IsWritable() const { return writable_; }
  // A statement of the file was stopped, which was logged: the file is not to be read again until it changes.
  bool IsRefused() const { return refused_; }
  // Of a refused handler.
  const std::string& GetStopMessage() const { return stop_message_; }
  // What was logged of the file before: a stop that says the same is not logged again.
  void SetLogged(std::string message) { logged_ = std::move(message); }

  // Nil when nothing is stored. An answer without data is remembered until the file changes, which is looked at at
  // most once in a short moment: a repeated look costs no statement.
  Ref<ITileInfoBasic> GetTileInfo(const TilePlace& place, bool use_previous, bool with_data);
  // Fills the items that are still unknown.
  void GetTileRectInfo(const TRect& rect, Zoom zoom, const Ref<IMapVersionInfo>& version, bool use_previous,
                       TArrayOfTileInfoShortInternal& items);
  std::vector<Ref<IMapVersionInfo>> GetListOfTileVersions(TPoint tile);
  // These answer whether a row changed.
  bool SaveTile(const TSaveTileAllData& save);
  bool DeleteTile(const TDeleteTileAllData& request);
  bool SetTileVersion(const TilePlace& from, const Ref<IMapVersionInfo>& to, TSetTileVersionFlags flags);
  bool Vacuum(const std::function<bool()>& cancel);
  // The file's rows one after another, for a handler that does nothing else. `file` is what its name tells.
  std::optional<TTileInfo> FetchNext(const TilePlace& file);

 protected:
  TTileStorageSQLiteHandler(Ref<ITileStorageSQLiteHolder> holder, const std::string& file_name, bool writable,
                            SqliteUse use)
      : holder_(std::move(holder)), writable_(writable), connection_(file_name, writable, use) {}

  // Returns whether the tile table is there.
  virtual bool ReadSchema() = 0;
  virtual std::optional<TTileInfo> Select(const TilePlace& place, bool use_previous, bool with_data) = 0;
  // Rows of X, Y, size and time, in which a tile's best version comes first.
  virtual SqlRows SelectRect(const TRect& rect, Zoom zoom, const Ref<IMapVersionInfo>& version, bool use_previous) = 0;
  virtual SqlRows SelectAll() = 0;
  // Of a row of SelectAll.
  virtual TTileInfo ReadRow(const SqlRows& row, const TilePlace& asked, bool with_data) const = 0;
  virtual bool Save(const TSaveTileAllData& save) = 0;
  virtual bool Delete(const TDeleteTileAllData& request) = 0;
  virtual bool Move(const TilePlace&, const Ref<IMapVersionInfo>&, TSetTileVersionFlags) { return false; }
  virtual std::vector<Ref<IMapVersionInfo>> SelectVersions(TPoint) { return {}; }

  // A view of the name counts too: other tools keep each image once, under a view that joins them to their places.
  bool HasTable(const char* name);
  // Reading a view expands each view, subquery and common table that it names within the last, on the thread's
  // stack: a file whose tables `read` lead to far more of them than tiles need could take the editor down, and is not
  // read. A writer also runs the triggers of its tables.
  void CheckViews(std::span<const char* const> read);
  // The tables and views that a handler's own statements name.
  virtual std::span<const char* const> TablesRead() const = 0;
  void RunScript(const TTileStorageSQLiteHolder::Script& script);
  void CheckColumnCount(int count, int least, int most) const;
  // NULL stands for no date.
  static TDateTime ReadDate(const SqlRows& row, int column);
  static int64_t ToSeconds(TDateTime date);
  static uint32_t ReadSize(const SqlRows& row, int column);
  static std::string InsertVerb(TSaveTileFlags flags);

  const Ref<ITileStorageSQLiteHolder> holder_;
  const bool writable_;
  SqliteConnection connection_;

 private:
  template <class Work>
  auto Run(std::string_view log_kind, Work work) -> decltype(work());
  // A change of the file through this connection, which does not change its data version as this connection sees it.
  template <class Change>
  bool Write(std::string_view log_kind, Change change);
  // Notes a change of the file by another connection, at most once in a short moment.
  void Freshen();
  // After a change of the file through this connection.
  void Revise();

  struct AnswerKey {
    int64_t tile;
    std::string version;
    uint8_t zoom;
    uint8_t flags;
    bool operator==(const AnswerKey&) const = default;
  };
  struct AnswerHash {
    size_t operator()(const AnswerKey& key) const;
  };

  const Ref<IReadWriteSync> lock_ = MakeSyncCS();
  std::optional<SqlRows> fetch_;
  std::string logged_;
  std::string stop_message_;  // Set before refused_.
  std::atomic<bool> refused_{false};
  // Of the file as this connection knows it; no two connections, nor two states of one, share a number.
  uint64_t revision_ = 0;
  int64_t data_version_ = 0;
  uint32_t freshened_ = 0;
  // Since the last change of the revision.
  std::unordered_map<AnswerKey, Ref<ITileInfoBasic>, AnswerHash> answers_;
};

using ITileStorageSQLiteHandler = TTileStorageSQLiteHandler;

// One for each schema.
Ref<ITileStorageSQLiteHandler> MakeOwnSchemaHandler(const Ref<ITileStorageSQLiteHolder>& holder,
                                                    const std::string& file_name, bool writable, SqliteUse use);
Ref<ITileStorageSQLiteHandler> MakeMBtilesHandler(const Ref<ITileStorageSQLiteHolder>& holder,
                                                  const std::string& file_name, bool writable, SqliteUse use);

// Only the letters A to Z are lowered, as the library compares names.
std::string AsciiLower(std::string text);

}  // namespace zav
