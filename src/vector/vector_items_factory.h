// The one maker of paths and polygons. Safe from any thread; needs a living PointPools (streams/point_pools.h).
//
// An empty point in an array or a stream is a break between two lines; leading, trailing and repeated breaks make no
// line. `temp` is a buffer that the call may clear and use, or nil for one from the pool. No result is nil.
#pragma once

#include <optional>

#include "config/setting.h"
#include "core/hash_function.h"
#include "vector/lines/line_set.h"
#include "vector/streams/points_aggregator.h"

namespace zav {

class TVectorItemsFactoryConfig final : public TConfigDataElementBaseEmptySaveLoad {
 public:
  Setting<bool> AllowMultiParts{*this, NeverWritten("AllowMultiParts"), true};
  Setting<bool> AllowInnerParts{*this, NeverWritten("AllowInnerParts"), false};
};

using IVectorItemsFactoryConfig = TVectorItemsFactoryConfig;

class TVectorItemsFactorySimple final : public IInterface {
 public:
  // Nothing stands for the bounds of the points.
  using Bounds = std::optional<TDoubleRect>;
  using Projection = Ref<IProjectionInfo>;
  using Converter = Ref<ILocalCoordConverter>;
  using Temp = Ref<IDoublePointsAggregator>;

  TVectorItemsFactorySimple(Ref<IHashFunction> hash_function, Ref<IVectorItemsFactoryConfig> config);

  const Ref<IVectorItemsFactoryConfig>& GetConfig() const { return config_; }

  Ref<ILonLatPath> CreateLonLatPath(PointSpan points) const;
  Ref<ILonLatPolygon> CreateLonLatPolygon(PointSpan points) const;
  Ref<IProjectedPath> CreateProjectedPath(const Projection& projection, PointSpan points) const;
  Ref<IProjectedPolygon> CreateProjectedPolygon(const Projection& projection, PointSpan points) const;
  Ref<ILocalPath> CreateLocalPath(const Converter& converter, PointSpan points) const;
  Ref<ILocalPolygon> CreateLocalPolygon(const Converter& converter, PointSpan points) const;

  Ref<ILonLatPath> CreateLonLatPathByEnum(const Ref<IEnumLonLatPoint>& source, const Temp& temp = nullptr) const;
  Ref<ILonLatPolygon> CreateLonLatPolygonByEnum(const Ref<IEnumLonLatPoint>& source, const Temp& temp = nullptr) const;
  Ref<IProjectedPath> CreateProjectedPathByEnum(const Projection& projection, const Ref<IEnumProjectedPoint>& source,
                                                const Temp& temp = nullptr) const;
  Ref<IProjectedPolygon> CreateProjectedPolygonByEnum(const Projection& projection,
                                                      const Ref<IEnumProjectedPoint>& source,
                                                      const Temp& temp = nullptr) const;
  Ref<ILocalPath> CreateLocalPathByEnum(const Converter& converter, const Ref<IEnumLocalPoint>& source,
                                        const Temp& temp = nullptr) const;
  Ref<ILocalPolygon> CreateLocalPolygonByEnum(const Converter& converter, const Ref<IEnumLocalPoint>& source,
                                              const Temp& temp = nullptr) const;

  // These do not cut at breaks. Without a point the first two raise, and the others give the empty item.
  Ref<ILonLatPathLine> CreateLonLatPathLine(const Bounds& bounds, PointSpan points) const;
  Ref<ILonLatPolygonLine> CreateLonLatPolygonLine(const Bounds& bounds, PointSpan points) const;
  Ref<ILonLatPath> CreateLonLatPathSingleLine(const Bounds& bounds, PointSpan points) const;
  Ref<ILonLatPolygon> CreateLonLatPolygonSingleLine(const Bounds& bounds, PointSpan points) const;

  // The result keeps the list itself, so the caller must not change it afterwards.
  Ref<ILonLatPath> CreateLonLatPathByLines(const Bounds& bounds, const Ref<ILonLatPath::LineList>& lines) const;
  Ref<ILonLatPolygon> CreateLonLatPolygonByLines(const Bounds& bounds,
                                                 const Ref<ILonLatPolygon::LineList>& lines) const;

  // From the top left corner by way of the top right one.
  Ref<ILonLatPolygon> CreateLonLatPolygonByRect(const TDoubleRect& rect) const;
  Ref<IProjectedPolygon> CreateProjectedPolygonByRect(const Projection& projection, const TDoubleRect& rect) const;
  // 64 sides, clockwise from north; the radius is in metres on the projection's datum.
  Ref<ILonLatPolygon> CreateLonLatPolygonCircleByPoint(const Projection& projection, TDoublePoint center,
                                                       double radius) const;

  // To map pixels, thinned to steps of more than one pixel.
  Ref<IProjectedPath> CreateProjectedPathByLonLatEnum(const Projection& projection, const Ref<IEnumLonLatPoint>& source,
                                                      const Temp& temp = nullptr) const;
  Ref<IProjectedPolygon> CreateProjectedPolygonByLonLatEnum(const Projection& projection,
                                                            const Ref<IEnumLonLatPoint>& source,
                                                            const Temp& temp = nullptr) const;
  Ref<IProjectedPath> CreateProjectedPathByLonLatPath(const Projection& projection, const ILonLatPath& source,
                                                      const Temp& temp = nullptr) const;
  Ref<IProjectedPolygon> CreateProjectedPolygonByLonLatPolygon(const Projection& projection,
                                                               const ILonLatPolygon& source,
                                                               const Temp& temp = nullptr) const;

  // The same, then cut to `clip`, which is in map pixels.
  Ref<IProjectedPath> CreateProjectedPathWithClipByLonLatEnum(const Projection& projection,
                                                              const Ref<IEnumLonLatPoint>& source,
                                                              const TDoubleRect& clip,
                                                              const Temp& temp = nullptr) const;
  Ref<IProjectedPolygon> CreateProjectedPolygonWithClipByLonLatEnum(const Projection& projection,
                                                                    const Ref<IEnumLonLatPoint>& source,
                                                                    const TDoubleRect& clip,
                                                                    const Temp& temp = nullptr) const;
  Ref<IProjectedPath> CreateProjectedPathWithClipByLonLatPath(const Projection& projection, const ILonLatPath& source,
                                                              const TDoubleRect& clip,
                                                              const Temp& temp = nullptr) const;
  Ref<IProjectedPolygon> CreateProjectedPolygonWithClipByLonLatPolygon(const Projection& projection,
                                                                       const ILonLatPolygon& source,
                                                                       const TDoubleRect& clip,
                                                                       const Temp& temp = nullptr) const;

  // Each line of the source goes through the filter alone, and may give several rings.
  Ref<ILonLatPolygon> CreateLonLatPolygonByLonLatPathAndFilter(const ILonLatPath& source,
                                                               const IDoublePointFilter& filter) const;
  // Here the filter also converts to map pixels, and is read only up to its first break.
  Ref<IProjectedPath> CreateProjectedPathByLonLatPathUseConverter(const Projection& projection,
                                                                  const ILonLatPath& source,
                                                                  const IDoublePointFilter& filter,
                                                                  const Temp& temp = nullptr) const;
  Ref<IProjectedPolygon> CreateProjectedPolygonByLonLatPolygonUseConverter(const Projection& projection,
                                                                           const ILonLatPolygon& source,
                                                                           const IDoublePointFilter& filter,
                                                                           const Temp& temp = nullptr) const;

 private:
  const Ref<IVectorItemsFactoryConfig> config_;
  const Ref<IHashFunction> hash_function_;
  const Ref<ILonLatPath> empty_path_ = MakeRef<ILonLatPath>(LonLatSpace());
  const Ref<ILonLatPolygon> empty_polygon_ = MakeRef<ILonLatPolygon>(LonLatSpace());
};

using IVectorItemsFactory = TVectorItemsFactorySimple;

}  // namespace zav
