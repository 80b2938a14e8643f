// Editions of a map's imagery. Versions and their lists are immutable, and so safe from any thread.
#pragma once

#include <cstdint>
#include <string>

#include "core/lists/static_lists.h"
#include "core/ref.h"

namespace zav {

class IMapVersionInfo : public IInterface {
 public:
  virtual std::string GetUrlString() const = 0;
  // What tiles are stored under. Empty for the unversioned state.
  const std::string& GetStoreString() const { return store_string_; }
  const std::string& GetCaption() const { return store_string_; }
  // An older version may stand in for a tile that is missing in this one.
  bool GetShowPrevVersion() const { return show_prev_version_; }

 protected:
  IMapVersionInfo(std::string store_string, bool show_prev_version)
      : store_string_(std::move(store_string)), show_prev_version_(show_prev_version) {}

 private:
  const std::string store_string_;
  const bool show_prev_version_;
};

// Empty for nil. The result points into the version.
inline std::string_view StoreStringOf(const Ref<IMapVersionInfo>& version) {
  return version ? std::string_view(version->GetStoreString()) : std::string_view();
}

// A version that is a plain text.
class TMapVersionInfo final : public IMapVersionInfo {
 public:
  explicit TMapVersionInfo(std::string text, bool show_prev_version = false)
      : IMapVersionInfo(std::move(text), show_prev_version) {}

  std::string GetUrlString() const override { return GetStoreString(); }
};

// A version of the outside cache libraries, stored as "path\number[date]" without the parts that are empty or 0.
class TMapVersionInfoGE final : public IMapVersionInfo {
 public:
  TMapVersionInfoGE(uint16_t server_number, std::string tile_date, std::string path);

  std::string GetUrlString() const override { return {}; }
  uint16_t GetServerNumber() const { return server_number_; }
  const std::string& GetTileDate() const { return tile_date_; }
  const std::string& GetPath() const { return path_; }

 private:
  const uint16_t server_number_;
  const std::string tile_date_;
  const std::string path_;
};

using IMapVersionInfoGE = TMapVersionInfoGE;
using TMapVersionListStatic = StaticList<Ref<IMapVersionInfo>>;
using IMapVersionListStatic = TMapVersionListStatic;

}  // namespace zav
