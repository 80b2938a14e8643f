// An MBTiles file: all zooms of one version. Unlike the public format its rows count from the north, as existing
// caches have them.

#include "core/text/format.h"
#include "storage/sqlite/sqlite_handler.h"

namespace zav {
namespace {

constexpr char kWhereTile[] = " WHERE zoom_level=?1 AND tile_column=?2 AND tile_row=?3";

// In the order of ?1 to ?3 in kWhereTile. Statements that need more values append them from ?4 on.
SqlValues KeyOf(const TilePlace& place) { return {place.zoom, place.tile.X, place.tile.Y}; }

// ReadSchema has to run before the other overrides, since the columns and metadata it finds decide
// the text of their statements and what a row means.
class TTileStorageSQLiteHandlerMBtiles final : public TTileStorageSQLiteHandler {
 public:
  TTileStorageSQLiteHandlerMBtiles(const Ref<ITileStorageSQLiteHolder>& holder, const std::string& file_name,
                                   bool writable, SqliteUse use)
      : TTileStorageSQLiteHandler(holder, file_name, writable, use) {}

 private:
  std::span<const char* const> TablesRead() const override {
    static constexpr const char* kTables[] = {"tiles", "metadata"};
    return kTables;
  }

  bool ReadSchema() override {
    ReadMetadata();
    // Either gap is enough to run the script, so it can meet a file that already has one of the
    // two tables.
    if (writable_ && (!content_type_ || !HasTable("tiles"))) {
      RunScript(holder_->GetCreateScript());
      if (!content_type_) AddMetadata();
      // AddMetadata has read the rows back, so a type still missing here means that the file's
      // format row gave none. That is logged, and the file is used all the same.
      if (!content_type_) holder_->WriteLog("init", "Invalid metadata: format");
    }
    if (!writable_ && !HasTable("tiles")) return false;

    // The condition gives no rows; the statement is there for its column names.
    const SqlRows columns = connection_.Query("SELECT * FROM tiles WHERE 0=1");
    const auto is = [&](int column, const char* name) { return SameText(columns.ColumnName(column), name); };
    // The optional columns are known by position: time only at index 4, size at 4 or 5. A column
    // past the end has an empty name, so a table of four columns sets neither flag.
    has_time_ = is(4, "tile_time");
    has_size_ = is(4, "tile_size") || is(5, "tile_size");
    CheckColumnCount(columns.ColumnCount(), 4, 6);
    return true;
  }

  // Names match in any case, rows may come in any order, and of two rows with one name the later
  // wins. Runs a second time after AddMetadata has filled the gaps.
  void ReadMetadata() {
    if (!HasTable("metadata")) return;
    TTileStorageMetadataData metadata;
    for (SqlRows rows = connection_.Query("SELECT * FROM metadata"); rows.Next();) {
      const std::string name = LowerCase(rows.Text(0));
      // A view into the current row, gone with the next step, so whatever is kept has to be
      // copied.
      const std::string_view value = rows.Text(1);
      if (name == "name") metadata.name = value;
      if (name == "type") metadata.is_overlay = SameText(value, "overlay");
      if (name == "description") metadata.description = value;
      if (name == "version") version_ = holder_->GetVersionInfo(value);
      if (name == "format") {
        metadata.format = value;
        // "png" in any case gives PNG; "jpg" and all other values give JPEG.
        content_type_ = holder_->GetContentType(SameText(value, "png") ? "image/png" : "image/jpeg");
      }
    }
    // Without a format the holder keeps its own metadata, which AddMetadata then needs to fill the
    // file.
    if (content_type_) holder_->SetMetadata(metadata);
  }

  // Other tools make the table without a key, so nothing here may count on one.
  void AddMetadataRow(const char* name, const std::string& value) {
    // Test and insert are one statement. LIKE ignores case, so a row named "Format" keeps its
    // value and no "format" row is put beside it.
    connection_.Execute(
        "INSERT INTO metadata(name,value) SELECT ?1,?2 WHERE NOT EXISTS (SELECT 1 FROM metadata WHERE name LIKE ?1)",
        {std::string(name), value});
  }

  void AddMetadata() {
    const TTileStorageMetadataData metadata = holder_->GetMetadata();
    AddMetadataRow("name", metadata.name);
    AddMetadataRow("type", metadata.is_overlay ? "overlay" : "baselayer");
    AddMetadataRow("description", metadata.description);
    AddMetadataRow("format", metadata.format);
    // Rows that were already there have won over the holder's values, so the fields are set from
    // what the file now says.
    ReadMetadata();
  }

  void RecordVersion(const Ref<IMapVersionInfo>& version) {
    // Saving more tiles of the same version stops here and does not touch the metadata.
    if (!version || (version_ && SameText(version_->GetStoreString(), version->GetStoreString()))) return;
    // Changes a row that exists; where there is none this does nothing and the next call inserts
    // it. The version belongs to the whole file, so the tiles stored earlier are read back with
    // the new one as well.
    connection_.Execute("UPDATE metadata SET value=?1 WHERE name LIKE 'version'", {version->GetStoreString()});
    AddMetadataRow("version", version->GetStoreString());
    version_ = version;
  }

  std::string SizeColumn() const { return has_size_ ? "tile_size" : "length(tile_data)"; }

  std::string SelectColumns(bool with_data) const {
    // ReadRow counts on these positions: column 0, row 1, size 2, time 3, zoom 4, data 5. NULL
    // holds the place of whatever is absent or not wanted.
    return "SELECT tile_column,tile_row," + SizeColumn() + (has_time_ ? ",tile_time" : ",NULL") + ",zoom_level," +
           (with_data ? "tile_data" : "NULL") + " FROM tiles";
  }

  // Neither the asked version nor the wish for a previous one narrows the search, as a file holds
  // a single version.
  std::optional<TTileInfo> Select(const TilePlace& place, bool, bool with_data) override {
    SqlRows rows = connection_.Query(SelectColumns(with_data) + kWhereTile + " LIMIT 1", KeyOf(place));
    if (!rows.Next()) return std::nullopt;
    return ReadRow(rows, place, with_data);
  }

  // Right and Bottom are outside: Left 2 and Right 5 give columns 2, 3 and 4.
  SqlRows SelectRect(const TRect& rect, Zoom zoom, const Ref<IMapVersionInfo>&, bool) override {
    return connection_.Query(
        SelectColumns(false) +
            " WHERE zoom_level=?1 AND tile_column>=?2 AND tile_row>=?3 AND tile_column<?4 AND tile_row<?5",
        {zoom, rect.Left, rect.Top, rect.Right, rect.Bottom});
  }

  SqlRows SelectAll() override { return connection_.Query(SelectColumns(true)); }

  TTileInfo ReadRow(const SqlRows& row, const TilePlace& asked, bool with_data) const override {
    const uint32_t size = ReadSize(row, 2);
    const ByteSpan bytes = row.Bytes(5);
    // A row with tile_size 100 and NULL data counts as a tile while only its facts are asked for,
    // and as a marker once the data is wanted.
    const bool exists = size > 0 && !(with_data && bytes.empty());
    return {.Tile = {static_cast<int32_t>(row.Integer(0)), static_cast<int32_t>(row.Integer(1))},
            .LoadDate = ReadDate(row, 3),
            .VersionInfo = version_ ? version_ : asked.version,
            .ContentType = !exists         ? nullptr
                           : content_type_ ? content_type_
                                           : holder_->GetContentType(""),
            .Data = exists && with_data ? TBinaryData::Create(bytes) : nullptr,
            .Size = exists ? size : 0,
            .Zoom = static_cast<Zoom>(row.Integer(4)),
            .InfoType = exists ? TTileInfoType::kExists : TTileInfoType::kTneExists};
  }

  bool Save(const TSaveTileAllData& save) override {
    // Compared only when the data and both types are known, so a marker or a file without a format
    // passes. Done before RecordVersion, so that a refused tile does not change the file's
    // version.
    if (save.data && save.content_type && content_type_ &&
        save.content_type->GetContentType() != content_type_->GetContentType()) {
      throw ESQLite3Exception(
          Format("Contenttype %s instead of %s", save.content_type->GetContentType(), content_type_->GetContentType()));
    }
    RecordVersion(save.place.version);
    SqlValues values = KeyOf(save.place);
    // The bytes are bound without a copy and have to live until Execute returns; `save` holds them
    // that long.
    values.push_back(save.data ? SqlValue(save.data->Bytes()) : nullptr);
    values.emplace_back(ToSeconds(save.load_date));
    values.emplace_back(save.data ? save.data->Size() : 0);
    // Parameters keep their numbers when a column is absent: with size but no time the list ends
    // in ?4,?6, and the fifth value is bound but unused. With neither, binding stops at ?4.
    return connection_.Execute(InsertVerb(save.flags) + " INTO tiles (zoom_level,tile_column,tile_row,tile_data" +
                                   (has_time_ ? ",tile_time" : "") + (has_size_ ? ",tile_size" : "") +
                                   ") VALUES (?1,?2,?3,?4" + (has_time_ ? ",?5" : "") + (has_size_ ? ",?6" : "") + ")",
                               values) > 0;
  }

  bool Delete(const TDeleteTileAllData& request) override {
    SqlValues values = KeyOf(request.place);
    values.emplace_back(request.previous_size);
    // Measured as in the selects, so a tile that has changed its size since the caller saw it is
    // left alone.
    const std::string same_size = request.only_if_same_as_previous ? " AND " + SizeColumn() + "=?4" : "";
    return connection_.Execute(std::string("DELETE FROM tiles") + kWhereTile + same_size, values) > 0;
  }

  Ref<IMapVersionInfo> version_;             // Nil without a "version" row. Its tiles carry it.
  Ref<IContentTypeInfoBasic> content_type_;  // Nil without a "format" row.
  bool has_time_ = false;
  bool has_size_ = false;
};

}  // namespace

Ref<ITileStorageSQLiteHandler> MakeMBtilesHandler(const Ref<ITileStorageSQLiteHolder>& holder,
                                                  const std::string& file_name, bool writable, SqliteUse use) {
  return MakeRef<TTileStorageSQLiteHandlerMBtiles>(holder, file_name, writable, use);
}

}  // namespace zav
