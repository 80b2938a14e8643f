// Makers of versions from stored texts. No text is refused. Safe from any thread.
#pragma once

#include <string>
#include <string_view>

#include "storage/versions/map_version.h"

namespace zav {

class IMapVersionFactory : public virtual IInterface {
 public:
  virtual Ref<IMapVersionInfo> CreateByStoreString(std::string_view text, bool show_prev_version) const = 0;
  // The given version itself when it already fits; the empty version for nil.
  virtual Ref<IMapVersionInfo> CreateByMapVersion(const Ref<IMapVersionInfo>& version,
                                                  bool show_prev_version) const = 0;
  virtual bool IsSameFactory(const Ref<IMapVersionFactory>& other) const = 0;
};

class TMapVersionFactorySimpleString final : public IMapVersionFactory {
 public:
  Ref<IMapVersionInfo> CreateByStoreString(std::string_view text, bool show_prev_version) const override;
  Ref<IMapVersionInfo> CreateByMapVersion(const Ref<IMapVersionInfo>& version, bool show_prev_version) const override;
  bool IsSameFactory(const Ref<IMapVersionFactory>& other) const override;
};

// Ignores the show-previous flag. Parsing is lossy: a path of digits reads as a number, and a bad number is dropped.
class TMapVersionFactoryGE final : public IMapVersionFactory {
 public:
  Ref<IMapVersionInfo> CreateByStoreString(std::string_view text, bool show_prev_version) const override;
  Ref<IMapVersionInfo> CreateByMapVersion(const Ref<IMapVersionInfo>& version, bool show_prev_version) const override;
  bool IsSameFactory(const Ref<IMapVersionFactory>& other) const override;
  Ref<IMapVersionInfo> CreateByParts(uint16_t server_number, std::string tile_date, std::string path) const;
};

using IMapVersionFactoryGE = TMapVersionFactoryGE;

class TMapVersionFactoryList final : public IInterface {
 public:
  Ref<IMapVersionFactory> GetSimpleVersionFactory() const { return simple_; }
  Ref<IMapVersionFactory> GetGEVersionFactory() const { return structured_; }
  Ref<IMapVersionFactory> GetVersionFactoryByCacheType(int code) const;

 private:
  const Ref<IMapVersionFactory> simple_ = MakeRef<TMapVersionFactorySimpleString>();
  const Ref<IMapVersionFactory> structured_ = MakeRef<TMapVersionFactoryGE>();
};

using IMapVersionFactoryList = TMapVersionFactoryList;

}  // namespace zav
