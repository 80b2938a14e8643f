// Geographic rectangles as shared objects. Immutable, and so safe from any thread.
#pragma once

#include <optional>
#include <span>

#include "core/ref.h"
#include "geometry/primitives.h"

namespace zav {

// Borders belong to the rectangle. Where another ILonLatRect is taken, it may be nil.
class TLonLatRect : public IInterface {
 public:
  // Neither takes a NaN; the second needs a point.
  explicit TLonLatRect(const TDoubleRect& rect);
  explicit TLonLatRect(std::span<const TDoublePoint> points);

  double GetLeft() const { return rect_.Left; }
  double GetTop() const { return rect_.Top; }
  double GetRight() const { return rect_.Right; }
  double GetBottom() const { return rect_.Bottom; }
  TDoublePoint GetTopLeft() const { return rect_.TopLeft(); }
  TDoublePoint GetBottomRight() const { return rect_.BottomRight(); }
  const TDoubleRect& GetRect() const { return rect_; }

  bool IsEqual(const TDoubleRect& rect) const { return rect_ == rect; }
  bool IsEqualRect(const Ref<TLonLatRect>& other) const { return other && IsEqual(other->rect_); }
  bool IsPointInRect(TDoublePoint point) const;
  TDoubleRect UnionWithRect(const TDoubleRect& rect) const { return UnionLonLatRects(rect_, rect); }
  TDoubleRect UnionWithLonLatRect(const Ref<TLonLatRect>& other) const {
    return other ? UnionWithRect(other->rect_) : rect_;
  }
  // Rectangles that only touch have no intersection, though they do intersect.
  virtual std::optional<TDoubleRect> IntersecWithRect(const TDoubleRect& rect) const;
  std::optional<TDoubleRect> IntersecWithLonLatRect(const Ref<TLonLatRect>& other) const;
  bool IsIntersecWithRect(const TDoubleRect& rect) const;
  // An equal rectangle intersects, even one whose Top lies south of its Bottom.
  bool IsIntersecWithLonLatRect(const Ref<TLonLatRect>& other) const {
    return other && (IsEqualRect(other) || IsIntersecWithRect(other->rect_));
  }

 private:
  const TDoubleRect rect_;
};

using ILonLatRect = TLonLatRect;

// All four sides lie on one point, which is its intersection with any rectangle that holds it.
class TLonLatRectByPoint final : public TLonLatRect {
 public:
  explicit TLonLatRectByPoint(TDoublePoint point) : TLonLatRect(DoubleRect(point, point)) {}

  std::optional<TDoubleRect> IntersecWithRect(const TDoubleRect& rect) const override {
    return IsIntersecWithRect(rect) ? std::optional(GetRect()) : std::nullopt;
  }
};

}  // namespace zav
