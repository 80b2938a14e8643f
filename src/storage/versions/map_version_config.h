// Which version a map shows. Only what differs from the package's default is written.
#pragma once

#include <atomic>

#include "config/config_data_element.h"
#include "storage/versions/map_version_factory.h"

namespace zav {

class TMapVersionConfig final : public TConfigDataElementBase {
 public:
  TMapVersionConfig(Ref<IMapVersionInfo> default_version, Ref<IMapVersionFactory> factory);

  // Needs no lock, as the factory is fixed for the config's lifetime.
  const Ref<IMapVersionFactory>& GetVersionFactory() const { return factory_; }
  // Never nil.
  Ref<IMapVersionInfo> GetVersion() const;
  void SetVersion(const Ref<IMapVersionInfo>& version);
  bool GetShowPrevVersion() const;
  void SetShowPrevVersion(bool show);
  bool GetDontKeepIfSameAsPrevVersion() const { return dont_keep_if_same_; }
  // Not announced.
  void SetDontKeepIfSameAsPrevVersion(bool dont_keep) { dont_keep_if_same_ = dont_keep; }

 private:
  void DoReadConfig(const Ref<IConfigDataProvider>& provider) override;
  void DoWriteConfig(const Ref<IConfigDataWriteProvider>& provider) override;

  const Ref<IMapVersionInfo> default_version_;
  const Ref<IMapVersionFactory> factory_;
  // Held apart from `version_`, because a structured version reports false whatever is set here.
  bool show_prev_version_ = false;
  // Atomic because it is read and set without the config lock that guards the flag above and the
  // version below.
  std::atomic<bool> dont_keep_if_same_{false};
  // Replaced and never altered in place, so a version handed out earlier stays as it was.
  Ref<IMapVersionInfo> version_;
};

using IMapVersionConfig = TMapVersionConfig;

}  // namespace zav
