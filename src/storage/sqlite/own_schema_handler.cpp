// A file of one block of tiles: table t with x, y, size s, time d, bytes b, and optionally version v and content type
// c.

#include "archive/compression.h"
#include "core/text/number_text.h"
#include "storage/sqlite/sqlite_handler.h"

namespace zav {
namespace {

// Statements about one tile have X, Y and the version as parameters 1 to 3.
constexpr char kWhereTile[] = " WHERE x=?1 AND y=?2";
// The size of the nearest older version: with versions 3, 5 and 8 stored and ?3 = 8, that of 5.
// NULL when nothing older exists, which Save and Delete treat differently.
constexpr char kPreviousSize[] = "(SELECT s FROM t WHERE x=?1 AND y=?2 AND v<?3 ORDER BY v DESC LIMIT 1)";

bool IsReal(const Ref<IMapVersionInfo>& version) { return !StoreStringOf(version).empty(); }

// ReadSchema has to run first: version_column_ and has_content_type_ shape the statements of all
// the methods below.
class TTileStorageSQLiteHandlerComplex final : public TTileStorageSQLiteHandler {
 public:
  TTileStorageSQLiteHandlerComplex(const Ref<ITileStorageSQLiteHolder>& holder, const std::string& file_name,
                                   bool writable, SqliteUse use)
      : TTileStorageSQLiteHandler(holder, file_name, writable, use) {}

 private:
  std::span<const char* const> TablesRead() const override {
    static constexpr const char* kTables[] = {"t"};
    return kTables;
  }

  enum class VersionColumn { kNone, kInteger, kText };

  bool ReadSchema() override {
    if (writable_ && !HasTable("t")) RunScript(holder_->GetCreateScript());
    if (!writable_ && !HasTable("t")) return false;
    const SqlRows columns = connection_.Query("SELECT * FROM t WHERE 0=1");
    // The optional columns are found by name, so they may stand anywhere; with both, the five
    // fixed ones make seven.
    for (int i = 0; i < columns.ColumnCount(); ++i) {
      if (SameText(columns.ColumnName(i), "c")) has_content_type_ = true;
      if (!SameText(columns.ColumnName(i), "v")) continue;
      // Any declared type but TEXT, even none, is handled as an integer.
      version_column_ = SameText(columns.DeclaredType(i), "TEXT") ? VersionColumn::kText : VersionColumn::kInteger;
    }
    CheckColumnCount(columns.ColumnCount(), 5, 7);
    return true;
  }

  bool HasVersions() const { return version_column_ != VersionColumn::kNone; }

  // Of the type that decides how the library compares it with the column.
  SqlValue VersionValue(std::string_view text) const {
    if (version_column_ != VersionColumn::kInteger) return std::string(text);
    if (text.empty()) return 0;
    // "12" becomes the number 12, while "$12" and "abc" stay texts. SQLite sorts integers before
    // texts, so in an integer column "abc" is newer than all numbers.
    if (const auto number = text.starts_with('$') ? std::nullopt : TryStrToInt64(text)) return *number;
    return std::string(text);
  }

  SqlValues KeyOf(const TilePlace& place) const {
    return {place.tile.X, place.tile.Y, VersionValue(StoreStringOf(place.version))};
  }

  // Exact match, newest up to the asked version, or, without a real version, newest of all. The
  // last two end in ORDER BY, so only a LIMIT may follow them; Delete can append a condition
  // because it asks for the exact match.
  std::string VersionFilter(const std::string& column, const Ref<IMapVersionInfo>& version, bool use_previous) const {
    if (!HasVersions()) return "";
    if (!use_previous) return " AND " + column + "=?3";
    return (IsReal(version) ? " AND " + column + "<=?3" : "") + " ORDER BY v DESC";
  }

  std::string SelectColumns(bool with_data) const {
    // ReadRow counts on these positions: v is 4, c is 5 and b is 6, with NULL in place of an
    // absent column.
    return std::string("SELECT x,y,s,d,") + (HasVersions() ? "v," : "NULL,") + (has_content_type_ ? "c," : "NULL,") +
           (with_data ? "b" : "NULL") + " FROM t";
  }

  std::optional<TTileInfo> Select(const TilePlace& place, bool use_previous, bool with_data) override {
    SqlRows rows = connection_.Query(
        SelectColumns(with_data) + kWhereTile + VersionFilter("v", place.version, use_previous) + " LIMIT 1",
        KeyOf(place));
    if (!rows.Next()) return std::nullopt;
    return ReadRow(rows, place, with_data);
  }

  // With use_previous a tile comes up once for each version that fits, newest first, so its first
  // row is the one that counts.
  SqlRows SelectRect(const TRect& rect, Zoom, const Ref<IMapVersionInfo>& version, bool use_previous) override {
    const SqlValue value = VersionValue(StoreStringOf(version));
    // A text asked of an integer column is compared as text: for "1b" the row 20 is left out,
    // because "20" sorts after it. Without the cast all integers would come before the text and
    // match.
    const bool as_text = version_column_ == VersionColumn::kInteger && std::holds_alternative<std::string>(value);
    return connection_.Query("SELECT x,y,s,d FROM t WHERE x>=?1 AND y>=?2 AND x<?4 AND y<?5" +
                                 VersionFilter(as_text ? "cast(v as TEXT)" : "v", version, use_previous),
                             {rect.Left, rect.Top, value, rect.Right, rect.Bottom});
  }

  SqlRows SelectAll() override { return connection_.Query(SelectColumns(true)); }

  // The version that was asked for when the row has it, so that "007" stays "007" and 0 stays no version.
  Ref<IMapVersionInfo> RowVersion(std::string_view text, const Ref<IMapVersionInfo>& asked) const {
    const SqlValue value = VersionValue(StoreStringOf(asked));
    const auto* number = std::get_if<int64_t>(&value);
    // Asked for "007", the value is 7 and the row's text "7" equals it, so the caller's own
    // version object is returned. A row found as a previous version differs and gets one from the
    // holder.
    const bool same = number ? text == std::to_string(*number) : SameText(text, StoreStringOf(asked));
    return same || !HasVersions() ? asked : holder_->GetVersionInfo(text);
  }

  TTileInfo ReadRow(const SqlRows& row, const TilePlace& asked, bool with_data) const override {
    // Starts out as a marker, and the early return below leaves it so. The zoom is the asked one
    // because the table has no column for it.
    TTileInfo info{.Tile = {static_cast<int32_t>(row.Integer(0)), static_cast<int32_t>(row.Integer(1))},
                   .LoadDate = ReadDate(row, 3),
                   .VersionInfo = RowVersion(row.Text(4), asked.version),
                   .Zoom = asked.zoom,
                   .InfoType = TTileInfoType::kTneExists};
    const uint32_t size = ReadSize(row, 2);
    const ByteSpan bytes = row.Bytes(6);
    if (size == 0 || (with_data && bytes.empty())) return info;

    info.InfoType = TTileInfoType::kExists;
    info.Size = size;
    info.ContentType = holder_->GetContentType(row.Text(5));
    if (!with_data) return info;
    // No column says whether b is packed; s does, as Save writes the unpacked size there. With s =
    // 1000, 600 stored bytes are unpacked and 1000 are taken as they are.
    const bool compressed = holder_->GetTileCompressionMode() != 0 && bytes.size() < size;
    info.Data = compressed ? DecompressToBinaryData(bytes, static_cast<int32_t>(size)) : TBinaryData::Create(bytes);
    return info;
  }

  bool Save(const TSaveTileAllData& save) override {
    // Null also when packing yields nothing, and then the plain bytes are stored. Must live until
    // Execute returns, because the bytes are bound without a copy.
    const Ref<IBinaryData> packed =
        save.data ? CompressTileData(save.data, holder_->GetTileCompressionMode()) : nullptr;
    const bool own_type = !save.content_type || SameText(save.content_type->GetContentType(),
                                                         holder_->GetSetup().content_type->GetContentType());
    SqlValues values = KeyOf(save.place);
    values.emplace_back(ToSeconds(save.load_date));
    values.emplace_back(save.data ? save.data->Size() : 0);
    values.push_back(save.data ? SqlValue((packed ? packed : save.data)->Bytes()) : nullptr);
    // The storage's own type is stored as NULL, so c is filled only for tiles that deviate from
    // it.
    values.push_back(save.data && !own_type ? SqlValue(save.content_type->GetContentType()) : nullptr);

    // SELECT in place of VALUES, so that a WHERE can be added below.
    std::string sql = InsertVerb(save.flags) + " INTO t (x,y,d,s,b" + (HasVersions() ? ",v" : "") +
                      (has_content_type_ ? ",c" : "") + ") SELECT ?1,?2,?4,?5,?6" + (HasVersions() ? ",?3" : "") +
                      (has_content_type_ ? ",?7" : "");
    if (HasVersions() && IsReal(save.place.version) && (save.flags & stfCheckPrevVersion)) {
      // If the nearest older version has 500 bytes and so does this tile, nothing is inserted and
      // the result is false; only sizes are compared. IS NOT lets the first version in, where the
      // older size is NULL.
      sql += std::string(" WHERE ?5 IS NOT ") + kPreviousSize;
    }
    return connection_.Execute(sql, values) > 0;
  }

  bool Delete(const TDeleteTileAllData& request) override {
    if (request.only_if_same_as_previous && !HasVersions()) return false;
    std::string sql = std::string("DELETE FROM t") + kWhereTile + VersionFilter("v", request.place.version, false);
    // With no older version the comparison with NULL is never true, so the tile stays.
    if (request.only_if_same_as_previous) sql += std::string(" AND s=") + kPreviousSize;
    return connection_.Execute(sql, KeyOf(request.place)) > 0;
  }

  bool Move(const TilePlace& from, const Ref<IMapVersionInfo>& to, TSetTileVersionFlags flags) override {
    if (!HasVersions()) return false;
    SqlValues values = KeyOf(from);
    values.push_back(VersionValue(StoreStringOf(to)));
    // REPLACE removes a row that holds the target version under the table's key, where ABORT
    // raises an error. A move onto the same version matches no row and returns false.
    return connection_.Execute(std::string("UPDATE OR ") + (flags & svfReplaceExisting ? "REPLACE" : "ABORT") +
                                   " t SET v=?4" + kWhereTile + " AND v=?3 AND v<>?4",
                               values) > 0;
  }

  std::vector<Ref<IMapVersionInfo>> SelectVersions(TPoint tile) override {
    std::vector<Ref<IMapVersionInfo>> versions;
    if (!HasVersions()) return versions;
    // Unsorted; versions come in whatever order the table yields them.
    for (SqlRows rows = connection_.Query(std::string("SELECT v FROM t") + kWhereTile, {tile.X, tile.Y});
         rows.Next();) {
      versions.push_back(holder_->GetVersionInfo(rows.Text(0)));
    }
    return versions;
  }

  VersionColumn version_column_ = VersionColumn::kNone;
  bool has_content_type_ = false;
};

}  // namespace

Ref<ITileStorageSQLiteHandler> MakeOwnSchemaHandler(const Ref<ITileStorageSQLiteHolder>& holder,
                                                    const std::string& file_name, bool writable, SqliteUse use) {
  return MakeRef<TTileStorageSQLiteHandlerComplex>(holder, file_name, writable, use);
}

}  // namespace zav
