/*
 * Fills a `KmlData` from one KML element, whose `kind` has to be set first. A child is kept as a
 * text if its name is in the text table, and is otherwise tried as a style value. The same tag,
 * "color" or "scale", lands in a different style field depending on the element around it. Style
 * values stay in this element's record until `CopyFrom` carries them to another one.
 */
#include "xml/kml_tags.h"

#include <cmath>

#include "core/text/number_text.h"
#include "xml/xml_document.h"

namespace zav {
namespace {

// KML writes the bare hexadecimal digits, so the "0x" is put before them here. "7f00ff00" is
// half-transparent green.
std::optional<uint32_t> ReadColor(std::string_view text) { return TryStrToInt("0x" + std::string(text)); }

// The range is checked before the value is narrowed, or 256 would turn into 0.
std::optional<uint8_t> ReadByte(std::string_view text) {
  const auto value = TryStrToInt(text);
  return value && *value >= 0 && *value <= 255 ? std::optional<uint8_t>(*value) : std::nullopt;
}

// "1.5" gives 21. Halves go to the even neighbour in the default rounding mode: "0.25" is 3.5 and
// gives 4, "0.75" is 10.5 and gives 10. The limit comes first because casting a double that does
// not fit is undefined.
std::optional<int32_t> ReadLabelScale(std::string_view text) {
  const auto scale = TryStrToDoubleDot(text);
  if (!scale || std::abs(*scale * 14) > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(std::nearbyint(*scale * 14));
}

// Cuts the first token off `text`, even when it is not a number, so the next call starts at the
// next one. From "30.5 50.4 120" it takes 30.5 and leaves " 50.4 120".
std::optional<double> TakeNumber(std::string_view& text) {
  text = TrimLeft(text);
  const std::string_view token = text.substr(0, text.find_first_of(" \t\r\n"));
  text.remove_prefix(token.size());
  return TryStrToDoubleDot(token);
}

}  // namespace

void KmlStyle::CopyFrom(const KmlStyle& other, KmlStyleValue value) {
  switch (value) {
    case KmlStyleValue::kFillColor:
      return SetIfPresent(fill_color, other.fill_color);
    case KmlStyleValue::kLineColor:
      return SetIfPresent(line_color, other.line_color);
    case KmlStyleValue::kFill:
      return SetIfPresent(fill, other.fill);
    case KmlStyleValue::kIconScale:
      return SetIfPresent(icon_scale, other.icon_scale);
    case KmlStyleValue::kLabelColor:
      return SetIfPresent(label_color, other.label_color);
    case KmlStyleValue::kLabelScale:
      return SetIfPresent(label_scale, other.label_scale);
    case KmlStyleValue::kWidth:
      return SetIfPresent(width, other.width);
  }
}

// The table is searched without regard to case, so "scale" finds kScale first. Giving nothing for
// it sends the child to `FoldValue`.
std::optional<KmlElement> KmlData::Identify(std::string_view name) {
  const auto element = FindTag<KmlElement>(kKmlElementNames, name);
  // Only the letter case tells this element from the style value "scale".
  return element == KmlElement::kScale && name != "Scale" ? std::nullopt : element;
}

// A gx:coord has its numbers in its text, not in attributes. They are read at this step so that
// they are there before any child is looked at. A third number is left unread.
void KmlData::ReadAttributes(pugi::xml_node element) {
  if (kind != KmlElement::kGxCoord) return;
  // `TakeNumber` splits at ASCII blanks only, hence the replacement. The string must outlive
  // `rest`, which points into it.
  const std::string text = ReplaceAll(XmlElementText(element), "\u00A0", " ");
  std::string_view rest = text;
  const auto longitude = TakeNumber(rest);
  const auto latitude = TakeNumber(rest);
  if (longitude && latitude) coord = {*longitude, *latitude};
}

void KmlData::FoldValue(pugi::xml_node value) {
  const std::string_view name = value.name();
  std::string whole = XmlElementText(value);
  if (const auto tag = FindTag<KmlText>(kKmlTextNames, name)) {
    texts[*tag] = std::move(whole);
    return;
  }

  // Texts were kept above with their blanks; only style values are trimmed. This view needs
  // `whole`, which has not been moved from on this path.
  const std::string_view text = Trim(whole);
  const bool in_label = kind == KmlElement::kLabelStyle;
  const bool is_color = SameText(name, "color");
  if (SameText(name, "bgColor") || (is_color && kind == KmlElement::kPolyStyle)) {
    SetIfPresent(style.fill_color, ReadColor(text));
  } else if (SameText(name, "textColor") || (is_color && in_label)) {
    SetIfPresent(style.label_color, ReadColor(text));
  } else if (is_color) {
    // The order of the tests matters: PolyStyle and LabelStyle have taken their colours by now,
    // and any other element's colour ends up here.
    SetIfPresent(style.line_color, ReadColor(text));
  } else if (SameText(name, "width")) {
    SetIfPresent(style.width, ReadByte(text));
  } else if (SameText(name, "fill")) {
    SetIfPresent(style.fill, ReadByte(text));
  } else if (SameText(name, "scale") && in_label) {
    SetIfPresent(style.label_scale, ReadLabelScale(text));
  } else if (SameText(name, "scale")) {
    SetIfPresent(style.icon_scale, TryStrToDoubleDot(text));
  }
}

}  // namespace zav
