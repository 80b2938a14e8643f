#include "storage/external/dbms_tile_enum.h"

#include "core/text/format.h"

namespace zav {

TTileStorageDBMS::TEnumTileInfoByETS::TEnumTileInfoByETS(Ref<TTileStorageDBMS> storage, bool flag)
    : storage_(std::move(storage)), request_{nullptr, 0, nullptr, ets::kAllAnsi | (flag ? ets::kWantsData : 0), 0} {
  if (storage_->NeedsExclusive(Kind::kRead)) request_.flags |= ets::kExclusive;
  code_ = Locked([&] { return storage_->make_enum_(&storage_->context_, &handle_, 0, storage_.get()); });
}

TTileStorageDBMS::TEnumTileInfoByETS::~TEnumTileInfoByETS() {
  WriteLock lock(storage_->lock_);
  if (handle_) storage_->kill_enum_(&handle_, 0);
}

std::optional<TTileInfo> TTileStorageDBMS::TEnumTileInfoByETS::Next() {
  if (code_ != ets::kOk || !handle_) return std::nullopt;
  TTileInfo info;
  code_ = Locked([&] { return storage_->next_enum_(&handle_, &info, &request_); });
  if (code_ == ets::kEndOfEnumeration) return std::nullopt;
  if (code_ != ets::kOk) throw EETSCriticalError(Format("%s (%d)", kETSCriticalError, code_));
  return info;
}

}  // namespace zav
