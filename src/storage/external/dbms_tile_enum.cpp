#include "storage/external/dbms_tile_enum.h"

#include "core/text/format.h"
#include "storage/external/dbms_error.h"

namespace zav {

TEnumTileInfoByETS::TEnumTileInfoByETS(Ref<IDbmsHost> storage, const Entries& entries, bool exclusive, bool flag)
    : storage_(std::move(storage)),
      entries_(entries),
      request_{nullptr, 0, nullptr, ets::kAllAnsi | (flag ? ets::kWantsData : 0) | (exclusive ? ets::kExclusive : 0),
               0} {
  code_ = Locked([&] { return entries_.make(entries_.context, &handle_, 0, storage_.get()); });
}

TEnumTileInfoByETS::~TEnumTileInfoByETS() {
  storage_->CallLocked(true, [&] {
    if (handle_) entries_.kill(&handle_, 0);
    return uint8_t{0};
  });
}

std::optional<TTileInfo> TEnumTileInfoByETS::Next() {
  if (code_ != ets::kOk || !handle_) return std::nullopt;
  TTileInfo info;
  code_ = Locked([&] { return entries_.next(&handle_, &info, &request_); });
  if (code_ == ets::kEndOfEnumeration) return std::nullopt;
  if (code_ != ets::kOk) throw EETSCriticalError(Format("%s (%d)", kETSCriticalError, code_));
  return info;
}

}  // namespace zav
