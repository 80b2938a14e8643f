#include "storage/sqlite/sqlite_handler.h"

#include <new>

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/text/format.h"
#include "platform/clock.h"

namespace zav {

namespace {

std::atomic<uint64_t> revisions{0};

// An answer about a tile that carries what this connection knows of the file, so that a tile changed from outside
// tells even when its size and date stay the same.
template <class Info>
class TSqliteAnswer final : public Info, public ITileRevision {
 public:
  template <class... Arguments>
  explicit TSqliteAnswer(uint64_t revision, Arguments&&... arguments)
      : Info(std::forward<Arguments>(arguments)...), revision_(revision) {}
  uint64_t GetRevision() const override { return revision_; }

 private:
  const uint64_t revision_;
};

// Adds each name that `sql` may use for a table or view, in lower case, to `names`: every word and every quoted text.
// It finds more than the names, never fewer.
void AddNamesIn(std::string_view sql, std::vector<std::string>& names) {
  const auto is_word = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           static_cast<unsigned char>(c) >= 0x80;
  };
  for (size_t i = 0; i < sql.size();) {
    const char c = sql[i];
    const std::string_view rest = sql.substr(i);
    std::string name;
    // A comment names nothing, and a quote within it opens nothing.
    if (rest.starts_with("--")) {
      i = std::min(sql.find('\n', i), sql.size());
      continue;
    }
    if (rest.starts_with("/*")) {
      i = std::min(sql.find("*/", i + 2), sql.size() - 2) + 2;
      continue;
    }
    if (c == '"' || c == '`' || c == '\'' || c == '[') {
      const char close = c == '[' ? ']' : c;
      for (++i; i < sql.size(); ++i) {
        if (sql[i] != close) {
          name += sql[i];
        } else if (close != ']' && i + 1 < sql.size() && sql[i + 1] == close) {
          name += sql[++i];
        } else {
          break;
        }
      }
      ++i;
    } else if (is_word(c)) {
      for (; i < sql.size() && is_word(sql[i]); ++i) name += sql[i];
    } else {
      ++i;
      continue;
    }
    names.push_back(AsciiLower(std::move(name)));
  }
}

}  // namespace

std::string AsciiLower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

Ref<TTileStorageSQLiteHandler> TTileStorageSQLiteHandler::Open(const Ref<ITileStorageSQLiteHolder>& holder,
                                                               const std::string& file_name, bool writable,
                                                               SqliteUse use, SqliteRefusal* refusal) {
  try {
    const auto make = holder->GetSchema() == SqliteSchema::kOwn ? MakeOwnSchemaHandler : MakeMBtilesHandler;
    Ref<TTileStorageSQLiteHandler> handler = make(holder, file_name, writable, use);
    handler->RunScript(holder->GetOpenScript(writable));
    handler->CheckViews(handler->TablesRead());
    if (!handler->ReadSchema()) return nullptr;
    handler->RunScript(holder->GetExtraScript());
    handler->data_version_ = handler->connection_.DataVersion();
    handler->freshened_ = platform::TickCount();
    handler->Revise();
    return handler;
  } catch (const ESQLite3Exception& error) {
    const std::string message = Format("%s; SQLite %s", error.what(), GetSQLite3LibraryInfo());
    if (refusal) {
      *refusal = {message, IsPassingSqliteError(error)};
    } else {
      holder->WriteLog("init", message);
    }
    return nullptr;
  }
}

template <class Work>
auto TTileStorageSQLiteHandler::Run(std::string_view log_kind, Work work) -> decltype(work()) {
  WriteLock lock(lock_);
  if (refused_) return decltype(work())();
  try {
    return work();
  } catch (const ESQLite3Stopped& error) {
    stop_message_ = error.what();
    refused_ = true;
    if (stop_message_ != logged_) holder_->WriteLog(log_kind, stop_message_);
  } catch (const std::exception& error) {
    holder_->WriteLog(log_kind, error.what());
  }
  return decltype(work())();
}

void TTileStorageSQLiteHandler::Freshen() {
  constexpr uint32_t kMoment = 250;
  const uint32_t now = platform::TickCount();
  if (now - freshened_ < kMoment) return;
  freshened_ = now;
  const int64_t version = connection_.DataVersion();
  if (version == data_version_) return;
  data_version_ = version;
  Revise();
}

void TTileStorageSQLiteHandler::Revise() {
  revision_ = ++revisions;
  answers_.clear();
}

size_t TTileStorageSQLiteHandler::AnswerHash::operator()(const AnswerKey& key) const {
  return std::hash<int64_t>()(key.tile) ^ std::hash<std::string>()(key.version) ^ (size_t{key.zoom} << 2 | key.flags);
}

Ref<ITileInfoBasic> TTileStorageSQLiteHandler::GetTileInfo(const TilePlace& place, bool use_previous, bool with_data) {
  // Enough for the tiles of several views; a look costs more once they are forgotten, and is no less right.
  constexpr size_t kMostAnswers = 1024;
  return Run("select", [&]() -> Ref<ITileInfoBasic> {
    Freshen();
    const AnswerKey key{int64_t{place.tile.X} << 32 | static_cast<uint32_t>(place.tile.Y),
                        std::string(StoreStringOf(place.version)), place.zoom,
                        static_cast<uint8_t>(use_previous | with_data << 1)};
    if (const auto known = answers_.find(key); known != answers_.end()) return known->second;
    if (answers_.size() >= kMostAnswers) answers_.clear();
    // Until it is known otherwise, the answer is none: a row that cannot be read is logged once, not at each look.
    Ref<ITileInfoBasic>& answer = answers_[key];
    const auto row = [&] {
      try {
        return Select(place, use_previous, with_data);
      } catch (const ESQLite3Exception& error) {
        // A lock or a short moment says nothing of the tile, which the next look asks again.
        if (IsPassingSqliteError(error)) answers_.erase(key);
        throw;
      } catch (const std::bad_alloc&) {
        answers_.erase(key);
        throw;
      }
    }();
    if (!row) return nullptr;
    if (row->InfoType == TTileInfoType::kTneExists) {
      return answer = MakeRef<TSqliteAnswer<TTileInfoBasicBase>>(revision_, TTileInfoType::kTneExists, row->VersionInfo,
                                                                 row->LoadDate);
    }
    if (!with_data) {
      return answer = MakeRef<TSqliteAnswer<TTileInfoBasicExists>>(revision_, row->Size, row->ContentType,
                                                                   row->VersionInfo, row->LoadDate);
    }
    answers_.erase(key);  // Its bytes are not kept here.
    return MakeRef<TSqliteAnswer<TTileInfoBasicExistsWithTile>>(revision_, row->Data, row->ContentType,
                                                                row->VersionInfo, row->LoadDate);
  });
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

// A change through this connection does not change the file's data version as it sees it.
template <class Change>
bool TTileStorageSQLiteHandler::Write(std::string_view log_kind, Change change) {
  return Run(log_kind, [&] {
    bool changed = false;
    TryFinally([&] { changed = change(); }, [this] { Revise(); });
    return changed;
  });
}

bool TTileStorageSQLiteHandler::SaveTile(const TSaveTileAllData& save) {
  return Write("replace", [&] { return Save(save); });
}

bool TTileStorageSQLiteHandler::DeleteTile(const TDeleteTileAllData& request) {
  return Write("delete", [&] { return Delete(request); });
}

bool TTileStorageSQLiteHandler::SetTileVersion(const TilePlace& from, const Ref<IMapVersionInfo>& to,
                                               TSetTileVersionFlags flags) {
  return Write("custom", [&] { return Move(from, to, flags); });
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

void TTileStorageSQLiteHandler::CheckViews(std::span<const char* const> read) {
  // The most that the views of a tile file need, with room to spare; a few hundred levels at the most.
  constexpr int64_t kMaxLetters = 8 << 10;
  int64_t letters = 0;
  std::vector<std::string> names;
  std::vector<std::string> seen;
  const auto take = [&](std::string_view sql) {
    letters += static_cast<int64_t>(sql.size());
    if (letters > kMaxLetters) {
      throw ESQLite3Exception(
          Format("The views and triggers that its tiles reach hold more than %d letters of SQL", kMaxLetters));
    }
    AddNamesIn(sql, names);
  };
  for (const char* table : read) names.emplace_back(AsciiLower(table));
  if (writable_) {
    // A write runs the triggers of the tables that it writes, and they may read views.
    for (SqlRows rows = connection_.Query("SELECT tbl_name, sql FROM sqlite_master WHERE type='trigger'");
         rows.Next();) {
      const std::string table = AsciiLower(std::string(rows.Text(0)));
      if (std::ranges::any_of(read, [&](const char* name) { return table == name; })) take(rows.Text(1));
    }
  }
  // Each round reads the names of the views, and the SQL of those newly reached.
  while (!names.empty()) {
    std::ranges::sort(names);
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::erase_if(names, [&](const std::string& name) { return std::ranges::binary_search(seen, name); });
    if (names.empty()) break;
    seen.insert(seen.end(), names.begin(), names.end());
    std::ranges::sort(seen);
    const std::vector<std::string> wanted = std::move(names);
    names.clear();
    for (SqlRows rows = connection_.Query("SELECT name, sql FROM sqlite_master WHERE type='view'"); rows.Next();) {
      if (std::ranges::binary_search(wanted, AsciiLower(std::string(rows.Text(0))))) take(rows.Text(1));
    }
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
