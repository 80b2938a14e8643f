/*
 * Collects the name, description, parameters and appearance of one KML or GPX mark. GetMarkInfo
 * picks the MarkReader overload by the kind of record. That overload takes out the name and the
 * description, offers other texts as mark attributes and fills in the appearance, and Finish gives
 * the result away.
 */
#include "formats/xml/mark_info.h"

#include "geometry/primitives.h"

namespace zav {
namespace {

// Good for a single Read, since Finish moves the result out. Without options there is no factory
// and no appearance, so Offer and Finish add nothing.
class MarkReader {
 public:
  MarkReader(MarkGeometryKind kind, const Ref<IImportVectorDataOptions>& options) {
    if (!options) return;
    with_appearance_ = options->GetImportAppearance();
    param_factory_ = options->GetMarkAttributesFactory();
    definitions_ = options->GetMarkAttributes(kind);
  }

  MarkInfo Read(const KmlData& placemark) {
    ReadTexts(placemark.texts, kKmlTextNames, KmlText::kName, KmlText::kDescription);
    const KmlStyle& style = placemark.style;
    if (style.line_color) appearance_.LineColor = Color32FromKmlColor(*style.line_color);
    if (style.fill_color) appearance_.FillColor = Color32FromKmlColor(*style.fill_color);
    if (style.label_color) appearance_.TextColor = Color32FromKmlColor(*style.label_color);
    appearance_.LineWidth = style.width.value_or(0);
    appearance_.FontSize = style.label_scale.value_or(0);
    // An icon scale of 0.5 gives a size of 32, and a missing one gives 0.
    appearance_.MarkerSize = RoundCoordinate(style.icon_scale.value_or(0) * 64, TPointRoundingMode::kNearest);
    return Finish();
  }

  MarkInfo Read(const GpxData& mark) {
    if (mark.kind == GpxElement::kWpt) {
      ReadTexts(mark.point_texts, kGpxPointTextNames, GpxPointText::kName, GpxPointText::kDesc);
      OfferAll(mark.point_extensions, kGpxPointExtensionNames);
      OfferAll(mark.own_texts, kGpxOwnTextNames);
      return Finish();
    }
    ReadTexts(mark.track_texts, kGpxTrackTextNames, GpxTrackText::kName, GpxTrackText::kDesc);
    if (mark.display_color) {
      if (with_appearance_) appearance_.LineColor = DisplayColorNameToColor32(*mark.display_color);
      // A colour that did not go into the appearance, because that is not wanted or the name is
      // unknown, is offered as an attribute instead.
      if (!appearance_.LineColor.IsSet) Offer("gpxx:DisplayColor", *mark.display_color);
    }
    return Finish();
  }

 private:
  template <class Tag, size_t kSize>
  void ReadTexts(TagTexts<Tag, kSize> texts, const std::string_view (&names)[kSize], Tag name, Tag description) {
    // `texts` is a copy, so emptying these two leaves the element as it was and keeps OfferAll
    // from offering them again.
    info_.name = std::exchange(texts[name], std::nullopt).value_or("");
    info_.description = std::exchange(texts[description], std::nullopt).value_or("");
    OfferAll(texts, names);
  }

  template <class Tag, size_t kSize>
  void OfferAll(const TagTexts<Tag, kSize>& texts, const std::string_view (&names)[kSize]) {
    // The position of a name in `names` has to match the value of its Tag; the shared kSize checks
    // only the lengths.
    for (size_t i = 0; i < kSize; ++i) {
      if (const auto& text = texts[static_cast<Tag>(i)]) Offer(names[i], *text);
    }
  }

  void Offer(std::string_view name, const std::string& text) {
    // An empty text is tested last, so it still reaches ApplyMarkAttribute and only the
    // description goes without it.
    if (!param_factory_ || !ApplyMarkAttribute(name, text, param_factory_, definitions_, info_.params) || text.empty())
      return;
    if (!info_.description.empty()) info_.description += "<br>";
    info_.description.append(name).append(": ").append(text);
  }

  MarkInfo Finish() {
    if (with_appearance_ && MarkAppearanceHasValues(appearance_))
      info_.appearance = MakeRef<TMarkAppearance>(appearance_);
    return std::move(info_);
  }

  bool with_appearance_ = false;
  Ref<IMarkParamFactory> param_factory_;
  Ref<IMarkAttributeList> definitions_;
  TMarkAppearanceRecord appearance_;
  MarkInfo info_;
};

}  // namespace

MarkInfo GetMarkInfo(TKYRGPS_XML_PARSER_DATA& element, MarkGeometryKind kind,
                     const Ref<IImportVectorDataOptions>& options) {
  MarkReader reader(kind, options);
  return std::holds_alternative<KmlData>(element.record) ? reader.Read(element.kml()) : reader.Read(element.gpx());
}

TColor32WithFlag DisplayColorNameToColor32(std::string_view name) {
  constexpr std::pair<std::string_view, uint32_t> kColors[] = {
      {"Black", 0xFF000000},    {"DarkRed", 0xFF8B0000},     {"DarkGreen", 0xFF006400}, {"DarkYellow", 0xFFFFFF00},
      {"DarkBlue", 0xFF00008B}, {"DarkMagenta", 0xFF8B008B}, {"DarkCyan", 0xFF008B8B},  {"LightGray", 0xFFBFBFBF},
      {"DarkGray", 0xFFA9A9A9}, {"Red", 0xFFFF0000},         {"Green", 0xFF007F00},     {"Yellow", 0xFFFFFFE0},
      {"Blue", 0xFF0000FF},     {"Magenta", 0xFFFF00FF},     {"Cyan", 0xFF00FFFF},      {"White", 0xFFFFFFFF},
      {"Transparent", 0}};
  for (const auto& [known, color] : kColors) {
    if (SameText(known, name)) return {color, true};
  }
  // The flag tells an unknown name from "Black", which has the same colour. "Transparent" is 0
  // with the flag set.
  return {0xFF000000, false};
}

}  // namespace zav
