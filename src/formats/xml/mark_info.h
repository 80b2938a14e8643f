// What a KML Placemark or a GPX track or waypoint says besides its geometry.
#pragma once

#include <string>

#include "vector/vector_data_loader.h"
#include "xml/xml_walker.h"

namespace zav {

struct MarkInfo {
  std::string name;
  std::string description;
  Ref<IMarkParams> params;
  Ref<IMarkAppearance> appearance;
};

// Without options there is only the name and the description.
MarkInfo GetMarkInfo(TKYRGPS_XML_PARSER_DATA& element, MarkGeometryKind kind,
                     const Ref<IImportVectorDataOptions>& options);

// Black and not set for a name that GPX does not know.
TColor32WithFlag DisplayColorNameToColor32(std::string_view name);

}  // namespace zav
