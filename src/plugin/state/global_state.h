// The composition root: the one object that builds, wires and tears down every service of the module.
// Build it, load its maps and destroy it on the host's thread.
#pragma once

#include <memory>
#include <string>

#include "maps/map_types_main_list.h"
#include "settings/global_config.h"

namespace zav {

class TGlobalState {
 public:
  // All folders and files are found from the module's folder; the settings file is named after the host.
  // A failure destroys what was built and raises.
  TGlobalState(const std::string& module_file, const std::string& host_file);
  ~TGlobalState();

  // Raises when no base map can be loaded.
  void LoadMaps();

  const IGlobalConfig& GetConfig() const;
  const TMapTypesMainList& GetMainMapsList() const;

 private:
  // Kept out of this header, which would otherwise include every layer.
  struct Services;
  const std::unique_ptr<Services> services_;
};

}  // namespace zav
