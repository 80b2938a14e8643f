#include "storage/sqlite/sqlite_handler.h"

#include <algorithm>
#include <cmath>

#include "core/text/format.h"

namespace zav {

Ref<TTileStorageSQLiteHandler> TTileStorageSQLiteHandler::Open(const Ref<ITileStorageSQLiteHolder>& holder,
                                                               const std::string& file_name, bool writable) {
  try {
    const auto make = holder->GetSchema() == SqliteSchema::kOwn ? MakeOwnSchemaHandler : MakeMBtilesHandler;
    Ref<TTileStorageSQLiteHandler> handler = make(holder, file_name, writable);
    handler->RunScript(holder->GetOpenScript(writable));
    handler->CheckViews();
    if (!handler->ReadSchema()) return nullptr;
    handler->RunScript(holder->GetExtraScript());
    return handler;
  } catch (const ESQLite3Exception& error) {
    holder->WriteLog("init", GetSQLite3LibraryInfo());
    holder->WriteLog("init", error.what());
    return nullptr;
  }
}

template <class Work>
auto TTileStorageSQLiteHandler::Run(std::string_view log_kind, Work work) -> decltype(work()) {
  WriteLock lock(lock_);
  try {
    return work();
  } catch (const std::exception& error) {
    holder_->WriteLog(log_kind, error.what());
    return decltype(work())();
  }
}

Ref<ITileInfoBasic> TTileStorageSQLiteHandler::GetTileInfo(const TilePlace& place, bool use_previous, bool with_data) {
  const auto row = Run("select", [&] { return Select(place, use_previous, with_data); });
  if (!row) return nullptr;
  if (row->InfoType == TTileInfoType::kTneExists) return MakeRef<TTileInfoBasicTNE>(row->VersionInfo, row->LoadDate);
  if (!with_data) return MakeRef<TTileInfoBasicExists>(row->Size, row->ContentType, row->VersionInfo, row->LoadDate);
  return MakeRef<TTileInfoBasicExistsWithTile>(row->Data, row->ContentType, row->VersionInfo, row->LoadDate);
}

void TTileStorageSQLiteHandler::GetTileRectInfo(const TRect& rect, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                                bool use_previous, TArrayOfTileInfoShortInternal& items) {
  Run("fillmap", [&] {
    for (SqlRows rows = SelectRect(rect, zoom, version, use_previous); rows.Next();) {
      const TPoint tile{static_cast<int32_t>(rows.Integer(0)), static_cast<int32_t>(rows.Integer(1))};
      if (!rect.Contains(tile)) continue;
      TTileInfoShortInternal& item = items[TileIndexInRect(rect, tile)];
      if (item.InfoType != TTileInfoType::kUnknown) continue;
      item = {ReadDate(rows, 3), ReadSize(rows, 2) > 0 ? TTileInfoType::kExists : TTileInfoType::kTneExists};
    }
  });
}

std::vector<Ref<IMapVersionInfo>> TTileStorageSQLiteHandler::GetListOfTileVersions(TPoint tile) {
  return Run("getver", [&] { return SelectVersions(tile); });
}

bool TTileStorageSQLiteHandler::SaveTile(const TSaveTileAllData& save) {
  return Run("replace", [&] { return Save(save); });
}

bool TTileStorageSQLiteHandler::DeleteTile(const TDeleteTileAllData& request) {
  return Run("delete", [&] { return Delete(request); });
}

bool TTileStorageSQLiteHandler::SetTileVersion(const TilePlace& from, const Ref<IMapVersionInfo>& to,
                                               TSetTileVersionFlags flags) {
  return Run("custom", [&] { return Move(from, to, flags); });
}

bool TTileStorageSQLiteHandler::Vacuum(const std::function<bool()>& cancel) {
  return Run("custom", [&] {
    connection_.Vacuum(cancel);
    return true;
  });
}

std::optional<TTileInfo> TTileStorageSQLiteHandler::FetchNext(const TilePlace& file) {
  return Run("select", [&]() -> std::optional<TTileInfo> {
    if (!fetch_) fetch_ = SelectAll();
    // A row that cannot be read costs only itself; a file that cannot be stepped through ends here.
    while (fetch_->Next()) {
      try {
        return ReadRow(*fetch_, file, true);
      } catch (const std::exception& error) {
        holder_->WriteLog("select", error.what());
      }
    }
    return std::nullopt;
  });
}

bool TTileStorageSQLiteHandler::HasTable(const char* name) {
  return connection_
      .Query("SELECT 1 FROM sqlite_master WHERE type IN ('table','view') AND name=?1 COLLATE NOCASE",
             {std::string(name)})
      .Next();
}

void TTileStorageSQLiteHandler::CheckViews() {
  // The most that the views of a tile file need, with room to spare; a few hundred levels at the most.
  constexpr int64_t kMaxLetters = 8 << 10;
  SqlRows rows = connection_.Query("SELECT total(length(sql)) FROM sqlite_master WHERE type IN ('view','trigger')");
  if (rows.Next() && rows.Integer(0) > kMaxLetters) {
    throw ESQLite3Exception(
        Format("Its views and triggers hold %d letters of SQL, more than %d", rows.Integer(0), kMaxLetters));
  }
}

void TTileStorageSQLiteHandler::RunScript(const TTileStorageSQLiteHolder::Script& script) {
  for (const std::string& line : script) {
    try {
      connection_.RunScript(line);
    } catch (const ESQLite3ErrorWithCode& error) {
      if (writable_ || !error.IsReadOnly()) throw;
      holder_->WriteLog("init", error.what());
    }
  }
}

void TTileStorageSQLiteHandler::CheckColumnCount(int count, int least, int most) const {
  if (count < least || count > most) holder_->WriteLog("init", "Invalid column count");
}

TDateTime TTileStorageSQLiteHandler::ReadDate(const SqlRows& row, int column) {
  if (row.IsNull(column)) return 0;
  return kUnixEpoch + static_cast<double>(row.Integer(column)) / kSecondsPerDay;
}

int64_t TTileStorageSQLiteHandler::ToSeconds(TDateTime date) {
  return std::llround((date - kUnixEpoch) * kSecondsPerDay);
}

uint32_t TTileStorageSQLiteHandler::ReadSize(const SqlRows& row, int column) {
  return static_cast<uint32_t>(std::clamp<int64_t>(row.Integer(column), 0, INT32_MAX));
}

std::string TTileStorageSQLiteHandler::InsertVerb(TSaveTileFlags flags) {
  return flags & stfKeepExisting ? "INSERT OR IGNORE" : "INSERT OR REPLACE";
}

}  // namespace zav
