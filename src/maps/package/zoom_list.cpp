#include "maps/package/zoom_list.h"

#include "core/text/number_text.h"
#include "core/text/text.h"

namespace zav {
namespace {

constexpr bool IsZoom(int zoom) { return zoom >= 1 && zoom <= 24; }
constexpr uint32_t Bit(int zoom) { return 1U << (zoom - 1); }

}  // namespace

TZoomList::TZoomList(std::string_view text) {
  for (const std::string_view item : Split(text, ',')) ParseItem(item);
}

bool TZoomList::IsZoomInList(uint8_t zoom) const { return IsZoom(zoom) && (mask_ & Bit(zoom)) != 0; }

void TZoomList::ParseItem(std::string_view item) {
  const size_t dash = item.find('-');
  const int first = TryStrToInt(item.substr(0, dash)).value_or(0);
  const int last = dash == std::string_view::npos ? first : TryStrToInt(item.substr(dash + 1)).value_or(0);
  if (!IsZoom(first) || !IsZoom(last)) return;
  for (int zoom = first; zoom <= last; ++zoom) mask_ |= Bit(zoom);
}

}  // namespace zav
