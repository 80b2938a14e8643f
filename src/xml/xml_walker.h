// Walks a GPX, KML or other XML document depth first, calling back at five stages of every element that it knows, with
// a record into which the element's attributes and value children have been folded. Keeps no state between calls.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>

#include "core/io/binary_data.h"
#include "xml/gpx_tags.h"
#include "xml/kml_tags.h"
#include "xml/xml_document.h"

namespace zav {

enum class XmlKind : uint8_t { kUnknown, kGpx, kKml, kOther };

// kClose always follows kOpen, also when the rest was skipped or the walk aborted. A value child is in the record from
// the stage after it in the document.
enum class XmlStage : uint8_t { kOpen, kAttributes, kBeforeChild, kAfterChild, kClose };

struct TKYRGPS_XML_PARSER_STATE {
  std::string file_name;
  Ref<IBinaryData> stream;
  XmlKind kind = XmlKind::kUnknown;
  XmlStage stage = XmlStage::kOpen;
  int top_level_count = 0;

  // How the callback steers the walk.
  bool abort = false;       // Ends the whole walk.
  bool skip_rest = false;   // Leaves out what is left of this element.
  bool skip_child = false;  // At kBeforeChild: does not enter that child.
};

struct TKYRGPS_XML_PARSER_OPTIONS {
  // With both, the display colour of a GPX route or track is read.
  bool read_track_extensions = false;
  bool read_garmin_track_extension = false;
  // Called for a file that is neither GPX nor KML by its extension. Unless it sets the stream, nothing is walked.
  std::function<void(TKYRGPS_XML_PARSER_STATE&)> on_unknown_file = nullptr;
};

// Any node of a document of another kind, text nodes too.
struct OtherXmlData {
  std::string name;
  std::string value;
  std::string namespace_uri;
  std::string prefix;
  std::string local_name;
  uint16_t node_type = 0;  // As the DOM numbers them: 1 element, 3 text, 4 CDATA.
  bool has_child_nodes = false;
};

// Valid during the callbacks of its element and of that element's descendants.
struct TKYRGPS_XML_PARSER_DATA {
  TKYRGPS_XML_PARSER_DATA* parent = nullptr;
  int depth = 0;
  std::variant<GpxData, KmlData, OtherXmlData> record;

  // Each for its own kind of document.
  GpxData& gpx() { return std::get<GpxData>(record); }
  KmlData& kml() { return std::get<KmlData>(record); }
  OtherXmlData& other() { return std::get<OtherXmlData>(record); }
};

using TKYRGPS_XML_PARSER_CALLBACK = std::function<void(TKYRGPS_XML_PARSER_DATA&, TKYRGPS_XML_PARSER_STATE&)>;

// Walks `stream`, whose root element tells its kind, or without one the file, whose extension does. Loading errors
// (xml/xml_document.h), file errors and what the callback raises reach the caller.
void ParseXmlDocument(const std::string& file_name, const TKYRGPS_XML_PARSER_CALLBACK& callback,
                      const TKYRGPS_XML_PARSER_OPTIONS& options = {}, Ref<IBinaryData> stream = nullptr);

// Hands a style value of a KML element, if it has that value, to its parent, which must exist.
void CopyXmlStyleValueToParent(TKYRGPS_XML_PARSER_DATA& data, KmlStyleValue value);

// kGpx, kKml or kUnknown, for an extension with its point.
XmlKind XmlFileKindByExt(std::string_view extension);

}  // namespace zav
