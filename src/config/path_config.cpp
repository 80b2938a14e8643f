#include "config/path_config.h"

#include "core/io/path.h"

namespace zav {

TPathConfig::TPathConfig(std::string key, std::string default_path, Ref<TPathConfig> base)
    : key_(std::move(key)), default_path_(std::move(default_path)), base_(std::move(base)), path_(default_path_) {
  UpdateFullPath();
  on_base_change_ = Follow(base_);
}

Ref<TPathConfig> TPathConfig::GetBasePathConfig() const {
  ConfigReadLock lock(*this);
  return base_;
}

void TPathConfig::SetBasePathConfig(const Ref<TPathConfig>& base) {
  // The old subscription ends outside the lock, since that waits for a callback that takes it.
  Subscription other = Follow(base);
  Change([&] {
    std::swap(on_base_change_, other);
    base_ = base;
    UpdateFullPath();
  });
}

std::string TPathConfig::GetPath() const {
  ConfigReadLock lock(*this);
  return path_;
}

void TPathConfig::SetPath(std::string path) {
  Change([&] {
    if (path == path_) return;
    path_ = std::move(path);
    UpdateFullPath();
  });
}

bool TPathConfig::GetIsRelative() const { return IsRelativePath(GetPath()); }

std::string TPathConfig::GetFullPath() const {
  ReadLock lock(full_path_lock_);
  return full_path_;
}

void TPathConfig::DoReadConfig(const Ref<IConfigDataProvider>& provider) {
  if (provider && !key_.empty()) SetPath(provider->ReadString(key_, path_));
}

void TPathConfig::DoWriteConfig(const Ref<IConfigDataWriteProvider>& provider) {
  if (provider && !key_.empty()) provider->WriteString(key_, path_);
}

Subscription TPathConfig::Follow(const Ref<TPathConfig>& base) {
  if (!base) return {};
  return {base->GetChangeNotifier(), [this] { Change([this] { UpdateFullPath(); }); }};
}

void TPathConfig::UpdateFullPath() {
  std::string full_path = path_;
  if (IsRelativePath(path_)) {
    const std::string relative = path_.empty() ? "." : path_;
    full_path = base_ ? CombinePath(base_->GetFullPath(), relative) : ExpandFileName(relative);
  }
  WriteLock lock(full_path_lock_);
  if (full_path == full_path_) return;
  full_path_ = std::move(full_path);
  SetChanged();
}

}  // namespace zav
