// The messages that tell which tiles changed. Immutable, so a listener may keep them.
#pragma once

#include <optional>

#include "core/point.h"
#include "core/ref.h"

namespace zav {

// Tells which single tile changed. The notifier hands the same object to each listener it calls,
// which the const fields make possible without a lock.
class TTileKey final : public IInterface {
 public:
  TTileKey(TPoint tile, Zoom zoom) : tile_(tile), zoom_(zoom) {}

  TPoint GetTile() const { return tile_; }
  Zoom GetZoom() const { return zoom_; }
  // Compares by value, so two separately made keys for one tile are the same. Nil is never the
  // same.
  bool IsSame(const Ref<TTileKey>& other) const { return other && other->tile_ == tile_ && other->zoom_ == zoom_; }

 private:
  const TPoint tile_;
  const Zoom zoom_;
};

using ITileKey = TTileKey;

// No comparison or combination looks at the zooms.
class TTileRect final : public IInterface {
 public:
  TTileRect(TRect rect, Zoom zoom) : rect_(rect), zoom_(zoom) {}

  int32_t GetLeft() const { return rect_.Left; }
  int32_t GetTop() const { return rect_.Top; }
  int32_t GetRight() const { return rect_.Right; }
  int32_t GetBottom() const { return rect_.Bottom; }
  TPoint GetTopLeft() const { return rect_.TopLeft(); }
  TPoint GetBottomRight() const { return rect_.BottomRight(); }
  TRect GetRect() const { return rect_; }
  Zoom GetZoom() const { return zoom_; }

  bool IsEqualRect(const TRect& rect) const { return rect == rect_; }
  bool IsEqual(const Ref<TTileRect>& other) const { return other && IsEqualRect(other->rect_); }
  bool IsPointInRect(TPoint tile) const { return rect_.Contains(tile); }
  // An empty rectangle adds nothing.
  TRect UnionWithRect(const TRect& rect) const;
  // Nil adds nothing, and the result is then this rectangle as it stands.
  TRect UnionWithTileRect(const Ref<TTileRect>& other) const;
  // Nothing when the overlap is empty.
  std::optional<TRect> IntersectWithRect(const TRect& rect) const;
  // Nil overlaps nothing.
  std::optional<TRect> IntersectWithTileRect(const Ref<TTileRect>& other) const;
  // Computes the overlap and drops it, so that the answer cannot differ from that of
  // IntersectWithRect.
  bool IsIntersectWithRect(const TRect& rect) const { return IntersectWithRect(rect).has_value(); }
  bool IsIntersectWithTileRect(const Ref<TTileRect>& other) const { return IntersectWithTileRect(other).has_value(); }

 private:
  const TRect rect_;
  // Whoever compares rectangles must compare the zooms first, as equal coordinates mean different
  // tiles at different zooms. The notifier does so before it asks for an overlap.
  const Zoom zoom_;
};

using ITileRect = TTileRect;

}  // namespace zav
