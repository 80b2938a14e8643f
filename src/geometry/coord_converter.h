// One map's projection and its grid of 256-pixel tiles. Immutable, and so safe from any thread; allocates nothing.
//
// Relative coordinates run from 0 to 1 over the whole world, eastwards and southwards; so do pixels and tiles, in their
// units. A conversion raises EAssertionFailed for a value outside the world or a zoom above 23: use the Check members
// first. Rectangles are converted corner by corner and never normalised. An integer pixel edge of 2^31, which only zoom
// 23 has, comes out as 2^31 - 1. Every projection is cylindrical: a longitude depends on X alone, a latitude on Y
// alone.
#pragma once

#include "geometry/datum.h"
#include "geometry/primitives.h"

namespace zav {

enum class TCellSizeUnits : uint8_t { kMetres = 1, kDegrees = 2, kUnknown = 4 };

inline constexpr int kTileSide = 256;
inline constexpr Zoom kMaxZoom = 23;
// The one way of cutting the world into tiles.
inline constexpr int32_t kQuadTileSplit = 1;

class TCoordConverterBasic : public IInterface {
 public:
  const Ref<IDatum>& GetDatum() const { return datum_; }
  // 0 for a converter made from radii alone.
  int32_t GetProjectionEPSG() const { return epsg_; }
  TCellSizeUnits GetCellSizeUnits() const { return units_; }
  int32_t GetTileSplitCode() const { return kQuadTileSplit; }
  bool IsSameConverter(const Ref<TCoordConverterBasic>& other) const {
    return other == this || (other && epsg_ != 0 && epsg_ == other->epsg_);
  }

  Zoom GetMinZoom() const { return 0; }
  Zoom GetMaxZoom() const { return kMaxZoom; }
  TPoint GetTileSize() const { return {kTileSide, kTileSide}; }
  int32_t TilesAtZoom(Zoom zoom) const { return static_cast<int32_t>(Tiles(zoom)); }
  int32_t PixelsAtZoom(Zoom zoom) const { return RoundCoordinate(Pixels(zoom), TPointRoundingMode::kFloor); }
  double PixelsAtZoomFloat(Zoom zoom) const { return Pixels(zoom); }
  TRect TileRectAtZoom(Zoom zoom) const { return {0, 0, TilesAtZoom(zoom), TilesAtZoom(zoom)}; }
  TRect PixelRectAtZoom(Zoom zoom) const { return {0, 0, PixelsAtZoom(zoom), PixelsAtZoom(zoom)}; }

  // From pixels.
  TDoublePoint PixelPos2TilePosFloat(TPoint p, Zoom zoom) const { return Scaled(ValidPixel(p, zoom), 1.0 / kTileSide); }
  TDoublePoint PixelPos2Relative(TPoint p, Zoom zoom) const { return Scaled(ValidPixel(p, zoom), 1 / Pixels(zoom)); }
  TDoublePoint PixelPos2LonLat(TPoint p, Zoom zoom) const {
    return Relative2LonLatInternal(PixelPos2Relative(p, zoom));
  }
  TDoublePoint PixelPosFloat2TilePosFloat(TDoublePoint p, Zoom zoom) const {
    return Scaled(ValidPixel(p, zoom), 1.0 / kTileSide);
  }
  TDoublePoint PixelPosFloat2Relative(TDoublePoint p, Zoom zoom) const {
    return Scaled(ValidPixel(p, zoom), 1 / Pixels(zoom));
  }
  TDoublePoint PixelPosFloat2LonLat(TDoublePoint p, Zoom zoom) const {
    return Relative2LonLatInternal(PixelPosFloat2Relative(p, zoom));
  }
  TDoubleRect PixelRect2TileRectFloat(const TRect& r, Zoom zoom) const {
    return Scaled(ValidPixel(r, zoom), 1.0 / kTileSide);
  }
  TDoubleRect PixelRect2RelativeRect(const TRect& r, Zoom zoom) const {
    return Scaled(ValidPixel(r, zoom), 1 / Pixels(zoom));
  }
  TDoubleRect PixelRect2LonLatRect(const TRect& r, Zoom zoom) const {
    return ToLonLat(PixelRect2RelativeRect(r, zoom));
  }
  TDoubleRect PixelRectFloat2TileRectFloat(const TDoubleRect& r, Zoom zoom) const {
    return Scaled(ValidPixel(r, zoom), 1.0 / kTileSide);
  }
  TDoubleRect PixelRectFloat2RelativeRect(const TDoubleRect& r, Zoom zoom) const {
    return Scaled(ValidPixel(r, zoom), 1 / Pixels(zoom));
  }
  TDoubleRect PixelRectFloat2LonLatRect(const TDoubleRect& r, Zoom zoom) const {
    return ToLonLat(PixelRectFloat2RelativeRect(r, zoom));
  }
  // Nearest rounds up from 129.
  TPoint PixelPos2TilePos(TPoint p, Zoom zoom, TPointRoundingMode mode) const;
  TRect PixelRect2TileRect(const TRect& r, Zoom zoom) const;

  // From tiles. A position is a tile's north-west corner, and may lie on the far edge; a tile that gives a rectangle
  // may not.
  TPoint TilePos2PixelPos(TPoint p, Zoom zoom) const {
    return PointFromDoublePoint(Scaled(ValidTile(p, zoom), kTileSide), TPointRoundingMode::kFloor);
  }
  TDoublePoint TilePosFloat2PixelPosFloat(TDoublePoint p, Zoom zoom) const {
    return Scaled(ValidTile(p, zoom), kTileSide);
  }
  TDoublePoint TilePos2Relative(TPoint p, Zoom zoom) const { return Scaled(ValidTile(p, zoom), 1 / Tiles(zoom)); }
  TDoublePoint TilePos2LonLat(TPoint p, Zoom zoom) const { return Relative2LonLatInternal(TilePos2Relative(p, zoom)); }
  TDoublePoint TilePosFloat2Relative(TDoublePoint p, Zoom zoom) const {
    return Scaled(ValidTile(p, zoom), 1 / Tiles(zoom));
  }
  TDoublePoint TilePosFloat2LonLat(TDoublePoint p, Zoom zoom) const {
    return Relative2LonLatInternal(TilePosFloat2Relative(p, zoom));
  }
  TRect TilePos2PixelRect(TPoint p, Zoom zoom) const {
    return RectFromDoubleRect(TilePos2PixelRectFloat(p, zoom), TRectRoundingMode::kFloor);
  }
  TDoubleRect TilePos2PixelRectFloat(TPoint p, Zoom zoom) const { return Scaled(RectOfTile(p, zoom), kTileSide); }
  TDoubleRect TilePos2RelativeRect(TPoint p, Zoom zoom) const { return Scaled(RectOfTile(p, zoom), 1 / Tiles(zoom)); }
  TDoubleRect TilePos2LonLatRect(TPoint p, Zoom zoom) const { return ToLonLat(TilePos2RelativeRect(p, zoom)); }
  TRect TileRect2PixelRect(const TRect& r, Zoom zoom) const {
    return RectFromDoubleRect(Scaled(ValidTile(r, zoom), kTileSide), TRectRoundingMode::kFloor);
  }
  TDoubleRect TileRectFloat2PixelRectFloat(const TDoubleRect& r, Zoom zoom) const {
    return Scaled(ValidTile(r, zoom), kTileSide);
  }
  TDoubleRect TileRect2RelativeRect(const TRect& r, Zoom zoom) const {
    return Scaled(ValidTile(r, zoom), 1 / Tiles(zoom));
  }
  TDoubleRect TileRect2LonLatRect(const TRect& r, Zoom zoom) const { return ToLonLat(TileRect2RelativeRect(r, zoom)); }
  TDoubleRect TileRectFloat2RelativeRect(const TDoubleRect& r, Zoom zoom) const {
    return Scaled(ValidTile(r, zoom), 1 / Tiles(zoom));
  }
  TDoubleRect TileRectFloat2LonLatRect(const TDoubleRect& r, Zoom zoom) const {
    return ToLonLat(TileRectFloat2RelativeRect(r, zoom));
  }

  // From relative coordinates.
  TDoublePoint Relative2LonLat(TDoublePoint p) const { return Relative2LonLatInternal(ValidRelative(p)); }
  TDoubleRect RelativeRect2LonLatRect(const TDoubleRect& r) const { return ToLonLat(ValidRelative(r)); }
  TDoublePoint Relative2PixelPosFloat(TDoublePoint p, Zoom zoom) const {
    return OnGrid(ValidRelative(p), zoom, kTileSide);
  }
  TDoubleRect RelativeRect2PixelRectFloat(const TDoubleRect& r, Zoom zoom) const {
    return OnGrid(ValidRelative(r), zoom, kTileSide);
  }
  TDoublePoint Relative2TilePosFloat(TDoublePoint p, Zoom zoom) const { return OnGrid(ValidRelative(p), zoom, 1); }
  TDoubleRect RelativeRect2TileRectFloat(const TDoubleRect& r, Zoom zoom) const {
    return OnGrid(ValidRelative(r), zoom, 1);
  }

  // From longitude and latitude.
  TDoublePoint LonLat2Relative(TDoublePoint p) const;
  TDoubleRect LonLatRect2RelativeRect(const TDoubleRect& r) const;
  TDoublePoint LonLat2PixelPosFloat(TDoublePoint p, Zoom zoom) const {
    return OnGrid(LonLat2Relative(p), zoom, kTileSide);
  }
  TDoubleRect LonLatRect2PixelRectFloat(const TDoubleRect& r, Zoom zoom) const {
    return OnGrid(LonLatRect2RelativeRect(r), zoom, kTileSide);
  }
  TDoublePoint LonLat2TilePosFloat(TDoublePoint p, Zoom zoom) const { return OnGrid(LonLat2Relative(p), zoom, 1); }
  TDoubleRect LonLatRect2TileRectFloat(const TDoubleRect& r, Zoom zoom) const {
    return OnGrid(LonLatRect2RelativeRect(r), zoom, 1);
  }
  TDoublePoint LonLat2Metr(TDoublePoint p) const { return LonLat2MetrInternal(ValidLonLat(p)); }
  // Checks nothing.
  TDoublePoint Metr2LonLat(TDoublePoint p) const { return Metr2LonLatInternal(p); }

  // Tiles, or with a zoom above 23 the pixels of that zoom less 8.
  TDoublePoint Pos2LonLat(TPoint p, Zoom zoom) const;
  TPoint LonLat2Pos(TDoublePoint p, Zoom zoom) const;

  // These pull their arguments into range, NaN to its low end, and return whether they were in range already. A strict
  // check does not admit the far edge. With `cycle` an X outside the world is wrapped around it.
  bool CheckZoom(Zoom& zoom) const;
  bool CheckTilePos(TPoint& p, Zoom& zoom, bool cycle) const;
  bool CheckTilePosStrict(TPoint& p, Zoom& zoom, bool cycle) const;
  bool CheckTileRect(TRect& r, Zoom& zoom) const;
  bool CheckPixelPos(TPoint& p, Zoom& zoom, bool cycle) const;
  bool CheckPixelPosStrict(TPoint& p, Zoom& zoom, bool cycle) const;
  bool CheckPixelPosFloat(TDoublePoint& p, Zoom& zoom, bool cycle) const;
  // Answers false on the far edge, yet clamps to it.
  bool CheckPixelPosFloatStrict(TDoublePoint& p, Zoom& zoom, bool cycle) const;
  bool CheckPixelRect(TRect& r, Zoom& zoom) const;
  bool CheckPixelRectFloat(TDoubleRect& r, Zoom& zoom) const;
  bool CheckRelativePos(TDoublePoint& p) const;
  bool CheckRelativeRect(TDoubleRect& r) const;
  bool CheckLonLatPos(TDoublePoint& p) const;
  bool CheckLonLatRect(TDoubleRect& r) const;

 protected:
  TCoordConverterBasic(Ref<IDatum> datum, int32_t epsg, TCellSizeUnits units);
  void AfterConstruction() override { world_ = ToLonLat({0, 0, 1, 1}); }

  virtual TDoublePoint LonLat2RelativeInternal(TDoublePoint p) const = 0;
  virtual TDoublePoint Relative2LonLatInternal(TDoublePoint p) const = 0;
  virtual TDoublePoint LonLat2MetrInternal(TDoublePoint p) const = 0;
  virtual TDoublePoint Metr2LonLatInternal(TDoublePoint p) const = 0;

 private:
  // Each factor is a power of two, so scaling is exact.
  static TDoublePoint Scaled(TDoublePoint p, double factor) { return {p.X * factor, p.Y * factor}; }
  static TDoubleRect Scaled(const TDoubleRect& r, double factor) {
    return DoubleRect(Scaled(r.TopLeft(), factor), Scaled(r.BottomRight(), factor));
  }
  // Checks the zoom itself, so that a bad coordinate is always reported first.
  template <class Relative>
  static Relative OnGrid(const Relative& relative, Zoom zoom, int units_per_tile) {
    return Scaled(relative, Tiles(zoom) * units_per_tile);
  }
  TDoubleRect ToLonLat(const TDoubleRect& r) const {
    return DoubleRect(Relative2LonLatInternal(r.TopLeft()), Relative2LonLatInternal(r.BottomRight()));
  }

  // The preconditions; each returns what it checked.
  static double Tiles(Zoom zoom);
  static double Pixels(Zoom zoom) { return Tiles(zoom) * kTileSide; }
  static TDoublePoint ValidPixel(TDoublePoint p, Zoom zoom);
  static TDoublePoint ValidPixel(TPoint p, Zoom zoom) { return ValidPixel(DoublePointFromPoint(p), zoom); }
  static TDoubleRect ValidPixel(const TDoubleRect& r, Zoom zoom) {
    ValidPixel(r.TopLeft(), zoom);
    ValidPixel(r.BottomRight(), zoom);
    return r;
  }
  static TDoubleRect ValidPixel(const TRect& r, Zoom zoom) { return ValidPixel(DoubleRectFromRect(r), zoom); }
  static TDoublePoint ValidTile(TDoublePoint p, Zoom zoom);
  static TDoublePoint ValidTile(TPoint p, Zoom zoom) { return ValidTile(DoublePointFromPoint(p), zoom); }
  static TDoubleRect ValidTile(const TDoubleRect& r, Zoom zoom) {
    ValidTile(r.TopLeft(), zoom);
    ValidTile(r.BottomRight(), zoom);
    return r;
  }
  static TDoubleRect ValidTile(const TRect& r, Zoom zoom) { return ValidTile(DoubleRectFromRect(r), zoom); }
  static TDoubleRect RectOfTile(TPoint p, Zoom zoom);
  static TDoublePoint ValidRelative(TDoublePoint p);
  static TDoubleRect ValidRelative(const TDoubleRect& r) {
    ValidRelative(r.TopLeft());
    ValidRelative(r.BottomRight());
    return r;
  }
  TDoublePoint ValidLonLat(TDoublePoint p) const;

  const Ref<IDatum> datum_;
  const int32_t epsg_;
  const TCellSizeUnits units_;
  TDoubleRect world_;
};

using TCoordConverterAbstract = TCoordConverterBasic;
using ICoordConverter = TCoordConverterBasic;
using ICoordConverterSimple = TCoordConverterBasic;

}  // namespace zav
