// The tiles in one open SQLite file. Safe from any thread. A failed operation is logged and answers false or nothing.
#pragma once

#include <functional>
#include <optional>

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

class TTileStorageSQLiteHandler : public IInterface {
 public:
  // Nil when the file cannot be opened. Only a writable handler makes or changes the file, its tables included.
  static Ref<TTileStorageSQLiteHandler> Open(const Ref<ITileStorageSQLiteHolder>& holder, const std::string& file_name,
                                             bool writable);

  bool IsWritable() const { return writable_; }

  // Nil when nothing is stored.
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
  TTileStorageSQLiteHandler(Ref<ITileStorageSQLiteHolder> holder, const std::string& file_name, bool writable)
      : holder_(std::move(holder)), writable_(writable), connection_(file_name, writable) {}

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
  // stack: a file with far more of them than tiles need could take the editor down, and is not read.
  void CheckViews();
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

  const Ref<IReadWriteSync> lock_ = MakeSyncCS();
  std::optional<SqlRows> fetch_;
};

using ITileStorageSQLiteHandler = TTileStorageSQLiteHandler;

// One for each schema.
Ref<ITileStorageSQLiteHandler> MakeOwnSchemaHandler(const Ref<ITileStorageSQLiteHolder>& holder,
                                                    const std::string& file_name, bool writable);
Ref<ITileStorageSQLiteHandler> MakeMBtilesHandler(const Ref<ITileStorageSQLiteHolder>& holder,
                                                  const std::string& file_name, bool writable);

}  // namespace zav
