/*
 * Keeps the shown version and the show-previous flag in step: both setters have the factory supply
 * a version for the current flag, and announce only when something changed. Reading goes through
 * the same setters, so loaded values are announced like any others. Writing compares the current
 * values with those of the default version.
 */
#include "storage/versions/map_version_config.h"

#include "config/setting.h"

namespace zav {
namespace {

constexpr char kVersionKey[] = "Version";
constexpr char kShowPrevKey[] = "ShowPrevVersion";
constexpr char kDontKeepKey[] = "DontKeepIfSameAsPrevVersion";

}  // namespace

// A nil default becomes the version with the empty text, so later code can use it unchecked.
// `version_` is made in the body because it needs the asserted factory.
TMapVersionConfig::TMapVersionConfig(Ref<IMapVersionInfo> default_version, Ref<IMapVersionFactory> factory)
    : default_version_(default_version ? std::move(default_version) : MakeRef<TMapVersionInfo>("")),
      factory_(std::move(factory)),
      show_prev_version_(default_version_->GetShowPrevVersion()) {
  Assert(factory_);
  version_ = factory_->CreateByMapVersion(default_version_, show_prev_version_);
}

Ref<IMapVersionInfo> TMapVersionConfig::GetVersion() const {
  ConfigReadLock lock(*this);
  return version_;
}

void TMapVersionConfig::SetVersion(const Ref<IMapVersionInfo>& version) {
  Change([&] {
    if (version == version_) return;
    // The config's own flag wins over that of the given version, which is why DoReadConfig can
    // pass false when it makes one.
    version_ = factory_->CreateByMapVersion(version, show_prev_version_);
    SetChanged();
  });
}

bool TMapVersionConfig::GetShowPrevVersion() const {
  ConfigReadLock lock(*this);
  return show_prev_version_;
}

void TMapVersionConfig::SetShowPrevVersion(bool show) {
  Change([&] {
    if (show == show_prev_version_) return;
    show_prev_version_ = show;
    // Versions are immutable, so another flag takes another version object; the structured factory
    // ignores the flag and returns the same one.
    version_ = factory_->CreateByMapVersion(version_, show);
    SetChanged();
  });
}

void TMapVersionConfig::DoReadConfig(const Ref<IConfigDataProvider>& provider) {
  if (!provider) return;
  // The current values serve as defaults, so a missing key changes nothing.
  const std::string text = provider->ReadString(kVersionKey, version_->GetStoreString());
  // Comparing the texts first avoids replacing, and announcing, a version that is already shown.
  if (text != version_->GetStoreString()) SetVersion(factory_->CreateByStoreString(text, false));
  SetShowPrevVersion(provider->ReadBool(kShowPrevKey, show_prev_version_));
  dont_keep_if_same_ = provider->ReadBool(kDontKeepKey, dont_keep_if_same_);
}

void TMapVersionConfig::DoWriteConfig(const Ref<IConfigDataWriteProvider>& provider) {
  if (!provider) return;
  WriteDifference(*provider, kVersionKey, version_->GetStoreString(), default_version_->GetStoreString());
  WriteDifference(*provider, kShowPrevKey, show_prev_version_, default_version_->GetShowPrevVersion());
  // This flag is not part of a version, so its default is a fixed false.
  WriteDifference(*provider, kDontKeepKey, dont_keep_if_same_.load(), false);
}

}  // namespace zav
