// The readers of KML, GPX and photographs. They may raise for bad bytes, and nothing worse.
#include "../tests/vector/vector_services.h"
#include "formats/import/photo_metadata.h"
#include "formats/kml/kml_string_loaders.h"
#include "formats/xml/xml_info_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zav;
  const test::VectorServices services;
  const std::string_view bytes = AsText({data, size});
  IgnoreErrors(
      [&] { services.Load(*MakeRef<TXmlInfoSimpleParser>(services.factory, nullptr, services.counters), bytes); });
  IgnoreErrors([&] { services.Load(*MakeRef<TKmlInfoSimpleParser>(services.factory, nullptr), bytes); });
  ReadPhotoMetadata({data, size});
  return 0;
}
