#include "storage/external/dbms_callbacks.h"

#include "platform/encoding.h"
#include "storage/external/library_callback.h"

namespace zav {
namespace {

TTileInfoType TypeOf(const ets::TileResult& result) {
  using enum TTileInfoType;
  return result.flags & ets::kExists ? kExists : result.flags & ets::kIsMarker ? kTneExists : kNotExists;
}

}  // namespace

uint32_t ZAV_STDCALL DbmsCallbacks::OnSelect(void* host, TTileInfo* target, const ets::TileRequest* request,
                                             const ets::TileResult* result) {
  return Guarded(host, target, [&](IDbmsHost& storage) {
    Assert(request && result);
    Read(storage, *result, request->flags, *target);
  });
}

uint32_t ZAV_STDCALL DbmsCallbacks::OnVersion(void* host, VersionList* target, const ets::TileRequest* request,
                                              const ets::VersionItem* item) {
  return Guarded(host, target, [&](IDbmsHost& storage) {
    Assert(request && item && item->result != nullptr);
    target->push_back(Version(storage, item->result->version, request->flags & ets::kAnsiVersionOut));
  });
}

uint32_t ZAV_STDCALL DbmsCallbacks::OnRectTile(void* host, RectTarget* target, const ets::RectRequest*,
                                               const ets::RectItem* item) {
  if (host && target && item && !target->rect.Contains({item->x, item->y})) return ets::kOutsideRect;
  return Guarded(host, target, [&](IDbmsHost&) {
    Assert(item);
    target->items[TileIndexInRect(target->rect, {item->x, item->y})] = {item->result.load_date, TypeOf(item->result)};
  });
}

uint32_t ZAV_STDCALL DbmsCallbacks::OnEnumTile(void* host, TTileInfo* target, const ets::RectRequest* request,
                                               const ets::EnumItem* item) {
  return Guarded(host, target, [&](IDbmsHost& storage) {
    Assert(request && item && item->tile != nullptr);
    target->Tile = {item->tile->x, item->tile->y};
    target->Zoom = static_cast<Zoom>(item->tile->zoom - 1);
    Read(storage, item->result, request->flags | ets::kWantsData, *target);
  });
}

uint32_t ZAV_STDCALL DbmsCallbacks::OnVersionChoice(void* host, void* anything, const ets::VersionChoice* choice) {
  return Guarded(host, anything, [&](IDbmsHost& storage) {
    Assert(choice);
    if (const auto config = storage.VersionConfig())
      config->SetVersion(Version(storage, choice->version, choice->flags & 1));
  });
}

std::string DbmsCallbacks::ReadText(const void* text, bool is_8_bit) {
  if (!text) return {};
  if (is_8_bit) return platform::AnsiToUtf8(static_cast<const char*>(text));
  return platform::Utf16ToUtf8(static_cast<const char16_t*>(text));
}

template <class Body>
uint32_t DbmsCallbacks::Guarded(void* host, const void* target, Body body) {
  if (!host) return ets::kNoHost;
  if (!target) return ets::kNoTarget;
  return AnswerLibrary<uint32_t>(ets::kCallbackFailed, [&] {
    body(*static_cast<IDbmsHost*>(host));
    return ets::kOk;
  });
}

Ref<IMapVersionInfo> DbmsCallbacks::Version(const IDbmsHost& storage, const void* text, bool is_8_bit) {
  return storage.VersionOfText(ReadText(text, is_8_bit));
}

void DbmsCallbacks::Read(const IDbmsHost& storage, const ets::TileResult& result, uint32_t flags, TTileInfo& info) {
  info.InfoType = TypeOf(result);
  info.LoadDate = result.load_date;
  info.Size = result.size;
  if (info.InfoType == TTileInfoType::kNotExists) return;
  info.VersionInfo = Version(storage, result.version, flags & ets::kAnsiVersionOut);
  if (info.InfoType != TTileInfoType::kExists) return;
  info.ContentType = storage.ContentTypeOfText(ReadText(result.content_type, flags & ets::kAnsiTypeOut));
  if ((flags & ets::kWantsData) && result.data && result.size > 0) {
    info.Data = TBinaryData::Create(ByteSpan(static_cast<const uint8_t*>(result.data), size_t{result.size}));
  }
}

}  // namespace zav
