#include "storage/external/cache_library.h"

#include "platform/encoding.h"
#include "storage/external/library_callback.h"

namespace zav {
namespace {

using namespace dll_cache;
using Answer = CacheLibrary::Answer;
using VersionSet = std::set<std::string, TextLess>;

// A query with the version text that its head points to.
template <class Record>
struct Query {
  Query(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version)
      : text(platform::Utf8ToAnsi(StoreStringOf(version))) {
    record.head = {sizeof record, 0, zoom, tile.X, tile.Y, version ? text.c_str() : nullptr};
  }

  const std::string text;
  Record record{};
};

// A callback's answer: true when it took what the library gave, false also when it raised.
template <class Body>
uint8_t Guarded(Body body) {
  return AnswerLibrary<uint8_t>(false, body);
}

uint8_t ZAV_STDCALL OnTileBytes(void*, TileQuery* query, const uint8_t* bytes) {
  return Guarded([&] {
    if (!query || !bytes || query->size == 0 || query->size > INT32_MAX || !query->host_stream) return false;
    static_cast<Answer*>(query->host_stream)->data = TBinaryData::Create(ByteSpan(bytes, query->size));
    return true;
  });
}

uint8_t ZAV_STDCALL OnTile(void* user, TileQuery* query, const uint8_t* bytes, const char* version) {
  const bool took_bytes = OnTileBytes(user, query, bytes);
  const bool took_version = Guarded([&] {
    if (!query) return false;
    if (query->flags & kIsRequestedVersion) return true;
    if (!version || !user) return false;
    // The record goes out with this field nil, and the query picks the text up from it.
    const std::unique_ptr<std::string> earlier(static_cast<std::string*>(query->host_version));
    query->host_version = nullptr;
    query->host_version = std::make_unique<std::string>(platform::AnsiToUtf8(version)).release();
    return true;
  });
  return took_bytes || took_version;
}

uint8_t ZAV_STDCALL OnVersion(void*, VersionsQuery* query, const char* version) {
  return Guarded([&] {
    if (!query || !version) return false;
    static_cast<VersionSet*>(query->host_list)->insert(platform::AnsiToUtf8(version));
    return true;
  });
}

struct RectTarget {
  TRect rect;
  TArrayOfTileInfoShortInternal& items;
};

uint8_t ZAV_STDCALL OnRectTile(void*, TGetTileRectFullInfo* query) {
  if (!query) return false;
  const auto& [rect, items] = *static_cast<RectTarget*>(query->host_items);
  const TPoint tile{query->head.x, query->head.y};
  if (!rect.Contains(tile)) return false;
  TTileInfoShortInternal& item = items[TileIndexInRect(rect, tile)];
  if (item.InfoType != TTileInfoType::kUnknown) return false;
  using enum TTileInfoType;
  item = {query->load_date, query->flags & kIsMarker ? kTneExists : query->size > 0 ? kExists : kNotExists};
  return true;
}

uint8_t ZAV_STDCALL OnFindComment(void*, const uint8_t* jpeg, uint32_t size, const uint8_t** text, uint32_t* length) {
  const auto comment = jpeg && text && length ? FindJpegComment({jpeg, size}) : std::nullopt;
  if (!comment) return false;
  *text = comment->data();
  *length = static_cast<uint32_t>(comment->size());
  return true;
}

template <class Call>
std::optional<Answer> AskForTile(TileQuery& record, bool with_data, Call call) {
  Answer answer;
  record.wants_bytes = with_data;
  record.host_stream = with_data ? &answer : nullptr;
  const bool succeeded = Guarded(call);
  if (const std::unique_ptr<std::string> text{static_cast<std::string*>(record.host_version)}) answer.version = *text;
  if (!succeeded) return std::nullopt;
  answer.size = record.size;
  answer.is_marker = record.flags & kIsMarker;
  answer.is_requested_version = record.flags & kIsRequestedVersion;
  answer.load_date = record.load_date;
  return answer;
}

}  // namespace

std::optional<ByteSpan> FindJpegComment(ByteSpan jpeg) {
  const std::string_view head = AsText(jpeg).substr(0, 1024);
  const size_t start = head.find("\xFF\xD8");
  const size_t marker = start == std::string_view::npos ? start : head.find("\xFF\xFE", start + 2);
  if (marker == std::string_view::npos || jpeg.size() - marker < 4) return std::nullopt;
  const size_t length = jpeg[marker + 2] << 8 | jpeg[marker + 3];
  if (jpeg.size() - marker - 4 < length) return std::nullopt;
  return jpeg.subspan(marker + 4, length);
}

CacheLibrary::CacheLibrary(const std::string& library_name, Use use, std::function<void(bool)> on_availability)
    : on_availability_(std::move(on_availability)), library_(platform::Library::LoadByName(library_name)) {
  Init* init = nullptr;
  if (!library_ || !library_->Bind(init, "DLLCache_Init") || !init(&context_, 0, this)) return;
  library_->Bind(uninit_, "DLLCache_Uninit");
  if (!context_) return;

  if (SetInformation* set = nullptr; library_->Bind(set, "DLLCache_SetInformation")) {
    set(&context_, kAvailabilityCallbackId, 0, reinterpret_cast<void*>(OnAvailability));
    if (use == Use::kImagery) set(&context_, kCommentFinderId, 0, reinterpret_cast<void*>(OnFindComment));
  }
  if (use == Use::kImagery) {
    library_->Bind(query_tile_, "DLLCache_QueryTile");
    library_->Bind(enum_versions_, "DLLCache_EnumTileVersions");
    library_->Bind(query_rect_, "DLLCache_QueryTileRectInfo");
  } else {
    library_->Bind(query_terrain_tile_, "DLLCache_QueryTerrainTile");
  }
  if (query_terrain_tile_ || (query_tile_ && enum_versions_)) library_->Bind(set_path_, "DLLCache_SetPath");
}

CacheLibrary::~CacheLibrary() {
  if (uninit_) uninit_(&context_);
}

uint8_t ZAV_STDCALL CacheLibrary::OnAvailability(void* user, uint8_t available) {
  return AnswerLibrary<uint8_t>(0, [&] {
    if (user) static_cast<CacheLibrary*>(user)->on_availability_(available != 0);
    return 0;
  });
}

bool CacheLibrary::SetPath(const std::string& folder) {
  return set_path_ && set_path_(&context_, platform::Utf8ToAnsi(folder).c_str());
}

std::optional<Answer> CacheLibrary::QueryTile(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                              bool with_data) {
  Query<TileQuery> query(tile, zoom, version);
  return AskForTile(query.record, with_data,
                    [&] { return query_tile_ && query_tile_(&context_, &query.record, OnTile); });
}

std::optional<Answer> CacheLibrary::QueryTerrainTile(TPoint tile, Zoom zoom) {
  Query<TileQuery> query(tile, zoom, nullptr);
  return AskForTile(query.record, true,
                    [&] { return query_terrain_tile_ && query_terrain_tile_(&context_, &query.record, OnTileBytes); });
}

VersionSet CacheLibrary::EnumTileVersions(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version) {
  VersionSet versions;
  Query<VersionsQuery> query(tile, zoom, version);
  query.record.host_list = &versions;
  if (!enum_versions_ || !enum_versions_(&context_, &query.record, OnVersion)) versions.clear();
  return versions;
}

bool CacheLibrary::QueryTileRectInfo(const TRect& rect, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                     TArrayOfTileInfoShortInternal& items) {
  RectTarget target{rect, items};
  Query<TGetTileRectFullInfo> query({}, zoom, version);
  query.record = {query.record.head, 0, 0, rect.Left, rect.Top, rect.Right, rect.Bottom, 0, 0, &target};
  return query_rect_ && query_rect_(&context_, &query.record, OnRectTile);
}

}  // namespace zav
