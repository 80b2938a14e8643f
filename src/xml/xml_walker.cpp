/*
 * Walks a GPX, KML or other XML document depth first and reports each stage of an element to one
 * callback. The callback steers the walk through the shared state: `skip_child`, `skip_rest` and
 * `abort` are read after its calls. Known GPX and KML elements get a record of their own, and
 * their remaining child elements are folded into that record without a call. In other documents
 * every node is reported.
 */
#include "xml/xml_walker.h"

#include "core/io/path.h"

namespace zav {
namespace {

using Data = TKYRGPS_XML_PARSER_DATA;

// A node that is not an element, such as a DOCTYPE, leaves the kind unknown, so the next top-level
// node is asked.
XmlKind KindByRoot(pugi::xml_node node) {
  if (node.type() != pugi::node_element) return XmlKind::kUnknown;
  return SameText(node.name(), "gpx") ? XmlKind::kGpx : SameText(node.name(), "kml") ? XmlKind::kKml : XmlKind::kOther;
}

OtherXmlData Describe(pugi::xml_node node) {
  OtherXmlData data;
  data.value = node.value();
  data.has_child_nodes = !node.first_child().empty();
  if (node.type() != pugi::node_element) {
    const bool cdata = node.type() == pugi::node_cdata;
    data.name = cdata ? "#cdata-section" : "#text";
    // The numbers of the DOM: 1 for an element, 3 for text, 4 for CDATA.
    data.node_type = cdata ? 4 : 3;
    return data;
  }
  data.name = node.name();
  data.node_type = 1;
  const size_t colon = data.name.find(':');
  if (colon != std::string::npos) data.prefix = data.name.substr(0, colon);
  // Without a colon npos + 1 wraps to 0, and the whole name is the local name. "gx:Track" gives
  // the prefix "gx" and "Track".
  data.local_name = data.name.substr(colon + 1);

  const std::string declaration = data.prefix.empty() ? "xmlns" : "xmlns:" + data.prefix;
  while (node && !node.attribute(declaration.c_str())) node = node.parent();
  // The loop stopped at the nearest element that declares the prefix, or at a null node. pugixml
  // gives an empty value for an attribute of a null node.
  data.namespace_uri = node.attribute(declaration.c_str()).value();
  return data;
}

class Walker {
 public:
  Walker(const TKYRGPS_XML_PARSER_CALLBACK& callback, const TKYRGPS_XML_PARSER_OPTIONS& options,
         TKYRGPS_XML_PARSER_STATE& state)
      : callback_(callback), options_(options), state_(state) {}

  // The kind may be set by the second line and is used by those below it, so the order matters.
  // Once known, it stays for the following nodes.
  void WalkTopLevel(pugi::xml_node node) {
    ++state_.top_level_count;
    if (state_.kind == XmlKind::kUnknown) state_.kind = KindByRoot(node);
    if (state_.kind == XmlKind::kOther) WalkOther(node, nullptr);
    if (state_.kind == XmlKind::kGpx) WalkRoot<GpxData>(node);
    if (state_.kind == XmlKind::kKml) WalkRoot<KmlData>(node);
  }

 private:
  template <class Record>
  void WalkRoot(pugi::xml_node node) {
    // Any element of the table can start a walk here. Other nodes are passed over without a call.
    if (const auto kind = Record::Identify(node.name())) WalkKnown<Record>(node, *kind, nullptr);
  }

  template <class Record, class Element>
  void WalkKnown(pugi::xml_node node, Element kind, Data* parent) {
    // The record lives on the stack of this call, and the children point to it as their parent. A
    // callback must not keep its address after kClose.
    Data data{parent, parent ? parent->depth + 1 : 0, decltype(Data::record)(std::in_place_type<Record>)};
    Record& record = std::get<Record>(data.record);
    record.kind = kind;
    RunStages(
        node, data, [&] { record.ReadAttributes(node); },
        [&](pugi::xml_node child) {
          if (child.type() != pugi::node_element) return;
          const auto child_kind = Record::Identify(child.name());
          // Values are folded in document order. At kBeforeChild the record therefore holds only
          // the values that stand before that child, and it is complete at kClose unless the rest
          // was skipped.
          if (!child_kind) return Fold(record, child);
          // Set before kBeforeChild, so that the callback can decide by it whether to skip the
          // child.
          record.child = *child_kind;
          Enter(data, [&] { WalkKnown<Record>(child, *child_kind, &data); });
        });
  }

  void WalkOther(pugi::xml_node node, Data* parent) {
    Data data{parent, parent ? parent->depth + 1 : 0, Describe(node)};
    RunStages(
        node, data, [] {}, [&](pugi::xml_node child) { Enter(data, [&] { WalkOther(child, &data); }); });
  }

  // kOpen and kClose come in pairs even after a skip or an abort, so a callback can release at
  // kClose what it set up at kOpen.
  template <class ReadAttributes, class VisitChild>
  void RunStages(pugi::xml_node node, Data& data, ReadAttributes read_attributes, VisitChild visit_child) {
    Call(data, XmlStage::kOpen);
    if (GoesOn()) {
      read_attributes();
      Call(data, XmlStage::kAttributes);
    }
    for (pugi::xml_node child = node.first_child(); child && GoesOn(); child = child.next_sibling()) visit_child(child);
    Call(data, XmlStage::kClose);
    // The flags are shared by all levels. Clearing them here ends a skip with this element;
    // otherwise the parent would stop too. `abort` is not cleared and ends every level.
    state_.skip_rest = false;
    state_.skip_child = false;
  }

  // kAfterChild follows even when the child was skipped. The flag is cleared after it, so a skip
  // does not carry over to the next child.
  template <class WalkChild>
  void Enter(Data& data, WalkChild walk_child) {
    Call(data, XmlStage::kBeforeChild);
    if (!state_.skip_child && GoesOn()) walk_child();
    Call(data, XmlStage::kAfterChild);
    state_.skip_child = false;
  }

  void Fold(GpxData& record, pugi::xml_node value) const {
    record.FoldValue(value, options_.read_track_extensions && options_.read_garmin_track_extension);
  }
  static void Fold(KmlData& record, pugi::xml_node value) { record.FoldValue(value); }

  bool GoesOn() const { return !state_.abort && !state_.skip_rest; }

  void Call(Data& data, XmlStage stage) {
    state_.stage = stage;
    callback_(data, state_);
  }

  const TKYRGPS_XML_PARSER_CALLBACK& callback_;
  const TKYRGPS_XML_PARSER_OPTIONS& options_;
  TKYRGPS_XML_PARSER_STATE& state_;
};

}  // namespace

void ParseXmlDocument(const std::string& file_name, const TKYRGPS_XML_PARSER_CALLBACK& callback,
                      const TKYRGPS_XML_PARSER_OPTIONS& options, Ref<IBinaryData> stream) {
  TKYRGPS_XML_PARSER_STATE state{file_name, std::move(stream)};
  // `stream` has been moved into the state, so only the state's copy may be tested. With a stream
  // given, the file name's extension is not looked at.
  if (!state.stream) {
    state.kind = XmlFileKindByExt(ExtractFileExt(file_name));
    if (state.kind != XmlKind::kUnknown) {
      state.stream = TBinaryDataByMemStream::CreateFromFile(file_name);
    } else if (options.on_unknown_file) {
      options.on_unknown_file(state);
    }
    // `on_unknown_file` may have put a stream into the state. If there is still none, the function
    // ends quietly, without calling the callback.
    if (!state.stream) return;
  }

  pugi::xml_document document;
  // The whole document is loaded before the first call, so one that does not load raises before
  // the callback has seen anything.
  LoadXmlFromStream(document, state.stream->Bytes());
  Walker walker(callback, options, state);
  for (pugi::xml_node node = document.first_child(); node && !state.abort; node = node.next_sibling()) {
    walker.WalkTopLevel(node);
  }
}

// Both records must be KML, and the element must not be the root, which has no parent. A value
// that the child lacks leaves the parent's in place.
void CopyXmlStyleValueToParent(TKYRGPS_XML_PARSER_DATA& data, KmlStyleValue value) {
  Assert(data.parent);
  data.parent->kml().style.CopyFrom(data.kml().style, value);
}

// The extension includes its dot.
XmlKind XmlFileKindByExt(std::string_view extension) {
  return SameText(extension, ".gpx") ? XmlKind::kGpx : SameText(extension, ".kml") ? XmlKind::kKml : XmlKind::kUnknown;
}

}  // namespace zav
