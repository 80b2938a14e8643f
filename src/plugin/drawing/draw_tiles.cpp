#include "plugin/drawing/draw_tiles.h"

#include <cmath>

#include "plugin/drawing/blit.h"
#include "plugin/drawing/tile_range.h"

namespace zav {
namespace {

class TargetDc {
 public:
  explicit TargetDc(HDC given)
      : window_(given ? nullptr : FindWindowW(L"mapedit_map", nullptr)), dc_(window_ ? GetWindowDC(window_) : given) {}
  ~TargetDc() {
    if (window_) ReleaseDC(window_, dc_);
  }
  TargetDc(const TargetDc&) = delete;
  TargetDc& operator=(const TargetDc&) = delete;

  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

std::optional<TPoint> ToScreen(IViewPluginHost& host, TDoublePoint lon_lat) {
  TPoint point;
  if (!std::isfinite(lon_lat.X) || !std::isfinite(lon_lat.Y)) return std::nullopt;
  if (FAILED(host.LatLonToScreen(lon_lat.Y, lon_lat.X, &point.X, &point.Y))) return std::nullopt;
  return point;
}

}  // namespace

void DrawTiles(const TDrawRequest& request) {
  const TargetDc dc(request.dc);
  if (!dc.get()) return;

  const TMapType& map = request.map;
  const ICoordConverter& converter = *map.GetGeoConvert();
  request.last_tile_rect = TileRectOfView(converter, request.shift, request.view, request.zoom);
  const Ref<IMapVersionInfo> version = map.GetVersionConfig()->GetVersion();

  for (const TPoint tile : TilesToDraw(request.last_tile_rect, request.zoom)) {
    const Ref<IBitmap32Static> bitmap =
        map.LoadBitmapTile(tile, request.zoom, version, /*ignore_errors=*/true, map.GetCacheBitmap());
    if (!bitmap) continue;
    // Neighbours ask the host about the very same edge, so however it rounds, they meet without a seam.
    const TDoubleRect place =
        ApplyShiftToLonLatRect(converter, request.shift, converter.TilePos2LonLatRect(tile, request.zoom), +1);
    const std::optional<TPoint> first = ToScreen(*request.host.Get(), place.TopLeft());
    const std::optional<TPoint> second = ToScreen(*request.host.Get(), place.BottomRight());
    if (first && second) Blit(dc.get(), {first->X, first->Y, second->X, second->Y}, *bitmap);
  }
}

}  // namespace zav
