// The three coordinate spaces. Each class is what a line, or a set of lines, knows about itself in that space besides
// its points.
#pragma once

#include <concepts>

#include "core/hash_function.h"
#include "geometry/local_coord_converter.h"
#include "geometry/lon_lat_rect.h"
#include "geometry/projection_info.h"

namespace zav {

// Degrees.
class LonLatSpace {
 public:
  LonLatSpace() = default;
  LonLatSpace(Ref<ILonLatRect> bounds, THashValue hash) : bounds_(std::move(bounds)), hash_(hash) {}

  // Nil for a set without lines.
  const Ref<ILonLatRect>& GetBounds() const { return bounds_; }
  // 0 means none.
  THashValue GetHash() const { return hash_; }

 private:
  Ref<ILonLatRect> bounds_;
  THashValue hash_ = 0;
};

// Map pixels of one projection.
class ProjectedSpace {
 public:
  ProjectedSpace(Ref<IProjectionInfo> projection, const TDoubleRect& bounds)
      : projection_(std::move(projection)), bounds_(bounds) {}

  const Ref<IProjectionInfo>& GetProjection() const { return projection_; }
  // Four NaNs for a set without lines.
  const TDoubleRect& GetBounds() const { return bounds_; }

 private:
  Ref<IProjectionInfo> projection_;
  TDoubleRect bounds_;
};

// Pixels of one view.
class LocalSpace {
 public:
  explicit LocalSpace(Ref<ILocalCoordConverter> converter) : converter_(std::move(converter)) { Assert(converter_); }

  const Ref<ILocalCoordConverter>& GetLocalConverter() const { return converter_; }

 private:
  Ref<ILocalCoordConverter> converter_;
};

enum class Shape { kPath, kPolygon };

// Which questions a line or a set answers depends on its space and its shape.
template <class Space, Shape kShape>
struct LineKind {
  static constexpr bool kLonLat = std::same_as<Space, LonLatSpace>;
  static constexpr bool kLonLatPolygon = kLonLat && kShape == Shape::kPolygon;
  static constexpr bool kProjectedPath = std::same_as<Space, ProjectedSpace> && kShape == Shape::kPath;
  static constexpr bool kProjectedPolygon = std::same_as<Space, ProjectedSpace> && kShape == Shape::kPolygon;
};

}  // namespace zav
