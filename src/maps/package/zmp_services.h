// What reading map packages needs from the rest of the program.
#pragma once

#include "archive/archive_factory.h"
#include "config/languages/language_manager.h"
#include "content/content_type_manager.h"
#include "geometry/coord_converter_factory.h"
#include "imaging/bitmap32_static_factory.h"
#include "maps/scripts/script_factory.h"
#include "settings/map_settings.h"

namespace zav {

struct ZmpServices {
  Ref<IZmpConfig> defaults;
  Ref<ILanguageManager> languages;
  Ref<ICoordConverterFactory> coord_converters;
  Ref<IArchiveReadWriteFactory> archives;
  Ref<IContentTypeManager> content_types;
  Ref<IBitmap32StaticFactory> bitmaps;
  Ref<IScriptControlFactory> scripts = nullptr;  // With nil, packages get no script helper.
};

}  // namespace zav
