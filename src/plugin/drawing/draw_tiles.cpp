#include "plugin/drawing/draw_tiles.h"

#include <algorithm>
#include <cmath>
#include <ranges>
#include <utility>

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

// What the device context lets through, in its logical units, or nothing when GDI does not say. Where an axis runs
// the other way, as up the page in MM_LOMETRIC, GDI gives that axis's edges swapped: the box comes ordered.
std::optional<RECT> ClipBox(HDC dc) {
  RECT box;
  if (GetClipBox(dc, &box) == ERROR) return std::nullopt;
  if (box.left > box.right) std::swap(box.left, box.right);
  if (box.top > box.bottom) std::swap(box.top, box.bottom);
  return box;
}

// `target` has the editor's corners, which run either way on either axis.
bool Misses(const TRect& target, const RECT& box) {
  const auto misses = [](int32_t first, int32_t second, LONG low, LONG high) {
    return std::max(first, second) <= low || std::min(first, second) >= high;
  };
  return misses(target.Left, target.Right, box.left, box.right) ||
         misses(target.Top, target.Bottom, box.top, box.bottom);
}

}  // namespace

void DrawTiles(const TDrawRequest& request) {
  const TargetDc dc(request.dc);
  if (!dc.get()) return;

  const TMapType& map = request.map;
  const ICoordConverter& converter = *map.GetGeoConvert();
  const Ref<IMapVersionInfo> version = map.GetVersionConfig()->GetVersion();
  const Ref<ITileObjCacheBitmap>& cache = map.GetCacheBitmap();
  RepaintMemo& memo = request.memo;
  if (memo.map_ != &map || memo.cache_ != cache || memo.version_ != version || memo.converter_ != &converter ||
      memo.view_ != request.view || memo.zoom_ != request.zoom || memo.shift_ != request.shift) {
    memo.Clear();
    const TilesOfView view = TileRectOfView(converter, request.shift, request.view, request.zoom);
    // A tile that cannot show is neither read nor decoded, which spares the column east of the view.
    const std::vector<TPoint> tiles = TilesThatMayShow(converter, request.shift, request.view, request.zoom, view);
    std::vector<RepaintMemo::Tile> placed;
    if (!tiles.empty()) {
      const auto [west, east] = std::ranges::minmax(tiles | std::views::transform(&TPoint::X));
      const auto [north, south] = std::ranges::minmax(tiles | std::views::transform(&TPoint::Y));
      TileRects rects(converter, request.zoom, {west, north}, {east, south});
      placed.reserve(tiles.size());
      for (const TPoint tile : tiles) {
        placed.push_back({tile, ApplyShiftToLonLatRect(converter, request.shift, rects.Of(tile), +1)});
      }
    }
    memo.map_ = &map;
    memo.cache_ = cache;
    memo.version_ = version;
    memo.converter_ = &converter;
    memo.view_ = request.view;
    memo.zoom_ = request.zoom;
    memo.shift_ = request.shift;
    memo.tile_rect_ = view.rect;
    memo.tiles_ = std::move(placed);
  }
  request.last_tile_rect = memo.tile_rect_;  // Also where the view is the last one.
  if (memo.tiles_.empty()) return;

  // Where the cache has not changed, what it held unconditionally is held by this repaint too, however the collector
  // thread purges it meanwhile. Otherwise every tile is looked up again.
  std::vector<Ref<IBitmap32Static>> held(memo.tiles_.size());
  const bool unchanged = memo.changes_ && cache->UseIfUnchangedSince(*memo.changes_, [&] {
    for (size_t i = 0; i < held.size(); ++i) held[i] = memo.tiles_[i].found;
  });
  if (!unchanged) {
    for (RepaintMemo::Tile& tile : memo.tiles_) tile.found = nullptr;
    memo.changes_ = cache ? std::optional(cache->GetChangeCount()) : std::nullopt;
  }

  const std::optional<RECT> clip = ClipBox(dc.get());
  const Blitter blitter(dc.get());
  for (size_t i = 0; i < held.size(); ++i) {
    RepaintMemo::Tile& tile = memo.tiles_[i];
    // Neighbours ask the host about the very same edge, so however it rounds, they meet without a seam.
    const std::optional<TPoint> first = ToScreen(*request.host.Get(), tile.place.TopLeft());
    const std::optional<TPoint> second = ToScreen(*request.host.Get(), tile.place.BottomRight());
    if (!first || !second) continue;
    const TRect target{first->X, first->Y, second->X, second->Y};
    if (clip && Misses(target, *clip)) continue;
    Ref<IBitmap32Static> bitmap = std::move(held[i]);
    if (!bitmap) {
      bool from_cache = false;
      bitmap = map.LoadBitmapTile(tile.tile, request.zoom, version, /*ignore_errors=*/true, cache, &from_cache);
      tile.found = from_cache ? bitmap.get() : nullptr;
    }
    if (bitmap) blitter.Blit(target, *bitmap);
  }
}

}  // namespace zav
