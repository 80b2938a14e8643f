/*
 * Builds paths and polygons in lon/lat, map pixels and local coordinates. Most public methods pick
 * a maker for the space and shape and hand it to a small template, which decides whether points
 * are cut at breaks, taken whole or come as ready lines. Methods that project lon/lat streams
 * first wrap the source in a converting and thinning stream, then in a clipping one if asked, and
 * pass the result to the method for projected points. The members are set at construction and only
 * read afterwards, so the shared empty items can go out as results again and again.
 */
#include "vector/vector_items_factory.h"

#include <array>

#include "vector/lines/line_set_builder.h"
#include "vector/streams/lon_lat_to_map_pixel.h"

namespace zav {
namespace {

using enum Shape;

// Cuts the array wherever an empty point stands: A, B, empty, C, D gives two lines. No buffer
// comes from the caller here, so the builder finds its own.
template <class Maker>
auto FromArray(const Maker& maker, PointSpan points) {
  return LineSetBuilder(maker).AddLines(points).Build();
}

// As FromArray, but for a stream, which is used up by the call. A nil `temp` is passed on as it
// is, while a nil `source` must stop here because it is dereferenced next.
template <class Maker>
auto FromStream(const Maker& maker, const Ref<IEnumDoublePoint>& source, const Ref<IDoublePointsAggregator>& temp) {
  Assert(source);
  return LineSetBuilder(maker, temp).AddLines(*source).Build();
}

// Makes one line of all the points. No builder takes part, so an empty point among them is not
// treated as a break and stays in the line.
template <Shape kShape>
auto UncutLine(const LonLatMaker<kShape>& maker, const std::optional<TDoubleRect>& bounds, PointSpan points) {
  Assert(!points.empty(), "Empty line");
  // Given bounds are taken as they are and not compared with the points, so the caller answers for
  // their covering the line. Without them the rectangle is worked out from the points, which is
  // why there must be at least one.
  const Ref<ILonLatRect> rect = bounds ? MakeRef<TLonLatRect>(*bounds) : MakeRef<TLonLatRect>(points);
  return MakeRef<SingleLine<LonLatSpace, kShape>>(maker.Describe(rect, points), points);
}

// Wraps ready lines in a set without copying their points. The three cases differ in what they
// keep: the maker's empty item, the single line, or the list itself.
template <class Maker, class Set = typename Maker::Set>
Ref<Set> FromLines(const Maker& maker, const std::optional<TDoubleRect>& bounds,
                   const Ref<typename Set::LineList>& lines) {
  Assert(lines);
  if (lines->GetCount() == 0) return maker.Empty();
  // A single line already has its own description, so there is nothing to join: `bounds` plays no
  // part and the list is not kept.
  if (lines->GetCount() == 1) return MakeRef<Set>(lines->GetItem(0));
  // The description is worked out once from the lines as they are now. The set then shares the
  // list, so a later change to it would leave the two out of step.
  return MakeRef<Set>(maker.Join(*lines, bounds), lines);
}

// Runs each line of the source through its own filtered stream, so no filter state passes from one
// line to the next. One builder collects the results, and the shape of the source sets the shape
// of the result.
template <Shape kShape>
auto ConvertEachLine(const Ref<IProjectionInfo>& projection, const LineSet<LonLatSpace, kShape>& source,
                     const IDoublePointFilter& filter, const Ref<IDoublePointsAggregator>& temp) {
  LineSetBuilder builder(ProjectedMaker<kShape>{projection}, temp);
  for (const auto& line : source.Lines()) {
    // AddNextLine, unlike AddLines, takes a single line from the stream, so one source line never
    // becomes several. Nil lines are passed over.
    if (line) builder.AddNextLine(*filter.CreateFilteredEnum(line->GetEnum()));
  }
  return builder.Build();
}

// Converts at the projection's zoom and then drops points that stay within one pixel of the last
// one kept. Thinning has to follow the conversion, since its step is measured in pixels.
Ref<IEnumProjectedPoint> ToMapPixels(const IProjectionInfo& projection, const Ref<IEnumLonLatPoint>& source) {
  // This check can't be left to FromStream, which would see only the wrapping stream, and that is
  // never nil.
  Assert(source);
  return NewEnumFilterEqual(
      MakeRef<TEnumDoublePointLonLatToMapPixel>(projection.GetZoom(), projection.GetGeoConverter(), source));
}

// Goes round from the top left without repeating it at the end. Left 10, top 20, right 30, bottom
// 5 gives (10, 20), (30, 20), (30, 5), (10, 5).
std::array<TDoublePoint, 4> Corners(const TDoubleRect& rect) {
  return {rect.TopLeft(), {rect.Right, rect.Top}, rect.BottomRight(), {rect.Left, rect.Bottom}};
}

}  // namespace

TVectorItemsFactorySimple::TVectorItemsFactorySimple(Ref<IHashFunction> hash_function,
                                                     Ref<IVectorItemsFactoryConfig> config)
    : config_(std::move(config)), hash_function_(std::move(hash_function)) {
  // Tests the member, because the parameter has already been moved from. The makers for lon/lat
  // dereference the hash function without a check of their own.
  Assert(hash_function_);
}

// The maker borrows the hash function and gets the shared empty path for the case where the points
// make no line.
Ref<ILonLatPath> TVectorItemsFactorySimple::CreateLonLatPath(PointSpan points) const {
  return FromArray(LonLatMaker<kPath>{*hash_function_, empty_path_}, points);
}

Ref<ILonLatPolygon> TVectorItemsFactorySimple::CreateLonLatPolygon(PointSpan points) const {
  return FromArray(LonLatMaker<kPolygon>{*hash_function_, empty_polygon_}, points);
}

// The points must already be map pixels of this projection; they are neither converted nor thinned
// here.
Ref<IProjectedPath> TVectorItemsFactorySimple::CreateProjectedPath(const Projection& projection,
                                                                   PointSpan points) const {
  return FromArray(ProjectedMaker<kPath>{projection}, points);
}

Ref<IProjectedPolygon> TVectorItemsFactorySimple::CreateProjectedPolygon(const Projection& projection,
                                                                         PointSpan points) const {
  return FromArray(ProjectedMaker<kPolygon>{projection}, points);
}

Ref<ILocalPath> TVectorItemsFactorySimple::CreateLocalPath(const Converter& converter, PointSpan points) const {
  return FromArray(LocalMaker<kPath>{converter}, points);
}

Ref<ILocalPolygon> TVectorItemsFactorySimple::CreateLocalPolygon(const Converter& converter, PointSpan points) const {
  return FromArray(LocalMaker<kPolygon>{converter}, points);
}

Ref<ILonLatPath> TVectorItemsFactorySimple::CreateLonLatPathByEnum(const Ref<IEnumLonLatPoint>& source,
                                                                   const Temp& temp) const {
  return FromStream(LonLatMaker<kPath>{*hash_function_, empty_path_}, source, temp);
}

Ref<ILonLatPolygon> TVectorItemsFactorySimple::CreateLonLatPolygonByEnum(const Ref<IEnumLonLatPoint>& source,
                                                                         const Temp& temp) const {
  return FromStream(LonLatMaker<kPolygon>{*hash_function_, empty_polygon_}, source, temp);
}

// Takes pixels as they come. The lon/lat variants below end up here after wrapping their source.
Ref<IProjectedPath> TVectorItemsFactorySimple::CreateProjectedPathByEnum(const Projection& projection,
                                                                         const Ref<IEnumProjectedPoint>& source,
                                                                         const Temp& temp) const {
  return FromStream(ProjectedMaker<kPath>{projection}, source, temp);
}

Ref<IProjectedPolygon> TVectorItemsFactorySimple::CreateProjectedPolygonByEnum(const Projection& projection,
                                                                               const Ref<IEnumProjectedPoint>& source,
                                                                               const Temp& temp) const {
  return FromStream(ProjectedMaker<kPolygon>{projection}, source, temp);
}

Ref<ILocalPath> TVectorItemsFactorySimple::CreateLocalPathByEnum(const Converter& converter,
                                                                 const Ref<IEnumLocalPoint>& source,
                                                                 const Temp& temp) const {
  return FromStream(LocalMaker<kPath>{converter}, source, temp);
}

Ref<ILocalPolygon> TVectorItemsFactorySimple::CreateLocalPolygonByEnum(const Converter& converter,
                                                                       const Ref<IEnumLocalPoint>& source,
                                                                       const Temp& temp) const {
  return FromStream(LocalMaker<kPolygon>{converter}, source, temp);
}

// Raises on an empty span, so callers that may have no points should use
// CreateLonLatPathSingleLine.
Ref<ILonLatPathLine> TVectorItemsFactorySimple::CreateLonLatPathLine(const Bounds& bounds, PointSpan points) const {
  return UncutLine(LonLatMaker<kPath>{*hash_function_, empty_path_}, bounds, points);
}

Ref<ILonLatPolygonLine> TVectorItemsFactorySimple::CreateLonLatPolygonLine(const Bounds& bounds,
                                                                           PointSpan points) const {
  return UncutLine(LonLatMaker<kPolygon>{*hash_function_, empty_polygon_}, bounds, points);
}

Ref<ILonLatPath> TVectorItemsFactorySimple::CreateLonLatPathSingleLine(const Bounds& bounds, PointSpan points) const {
  // The test must come first, since CreateLonLatPathLine raises when there are no points.
  return points.empty() ? empty_path_ : MakeRef<ILonLatPath>(CreateLonLatPathLine(bounds, points));
}

Ref<ILonLatPolygon> TVectorItemsFactorySimple::CreateLonLatPolygonSingleLine(const Bounds& bounds,
                                                                             PointSpan points) const {
  return points.empty() ? empty_polygon_ : MakeRef<ILonLatPolygon>(CreateLonLatPolygonLine(bounds, points));
}

Ref<ILonLatPath> TVectorItemsFactorySimple::CreateLonLatPathByLines(const Bounds& bounds,
                                                                    const Ref<ILonLatPath::LineList>& lines) const {
  return FromLines(LonLatMaker<kPath>{*hash_function_, empty_path_}, bounds, lines);
}

Ref<ILonLatPolygon> TVectorItemsFactorySimple::CreateLonLatPolygonByLines(
    const Bounds& bounds, const Ref<ILonLatPolygon::LineList>& lines) const {
  return FromLines(LonLatMaker<kPolygon>{*hash_function_, empty_polygon_}, bounds, lines);
}

// The rectangle serves as the bounds too, so they are not worked out again from the corners.
Ref<ILonLatPolygon> TVectorItemsFactorySimple::CreateLonLatPolygonByRect(const TDoubleRect& rect) const {
  return CreateLonLatPolygonSingleLine(rect, Corners(rect));
}

Ref<IProjectedPolygon> TVectorItemsFactorySimple::CreateProjectedPolygonByRect(const Projection& projection,
                                                                               const TDoubleRect& rect) const {
  // Kept in a variable because the corners are used twice, for the bounds and for the line. The
  // line is made directly, without the builder, as four corners need no cutting.
  const std::array corners = Corners(rect);
  return MakeRef<IProjectedPolygon>(
      MakeRef<IProjectedPolygonLine>(ProjectedSpace(projection, ProjectedBounds(corners)), corners));
}

// Walks round the centre at a fixed distance on the datum, then builds the ring like any other
// array of points.
Ref<ILonLatPolygon> TVectorItemsFactorySimple::CreateLonLatPolygonCircleByPoint(const Projection& projection,
                                                                                TDoublePoint center,
                                                                                double radius) const {
  constexpr int kSides = 64;
  const Ref<IDatum> datum = projection->GetGeoConverter()->GetDatum();
  std::array<TDoublePoint, kSides + 1> points;
  // The step is 360 / 64 = 5.625 degrees, so i = 16 lies at 90. There are 65 points for 64 sides:
  // the last, at 360 degrees, returns to the start and closes the ring.
  for (int i = 0; i <= kSides; ++i) points[i] = datum->CalcFinishPosition(center, i * 360.0 / kSides, radius);
  return CreateLonLatPolygon(points);
}

// `projection` must not be nil, as it is dereferenced before the points are read.
Ref<IProjectedPath> TVectorItemsFactorySimple::CreateProjectedPathByLonLatEnum(const Projection& projection,
                                                                               const Ref<IEnumLonLatPoint>& source,
                                                                               const Temp& temp) const {
  return CreateProjectedPathByEnum(projection, ToMapPixels(*projection, source), temp);
}

Ref<IProjectedPolygon> TVectorItemsFactorySimple::CreateProjectedPolygonByLonLatEnum(
    const Projection& projection, const Ref<IEnumLonLatPoint>& source, const Temp& temp) const {
  return CreateProjectedPolygonByEnum(projection, ToMapPixels(*projection, source), temp);
}

Ref<IProjectedPath> TVectorItemsFactorySimple::CreateProjectedPathByLonLatPath(const Projection& projection,
                                                                               const ILonLatPath& source,
                                                                               const Temp& temp) const {
  return CreateProjectedPathByLonLatEnum(projection, source.GetEnum(), temp);
}

Ref<IProjectedPolygon> TVectorItemsFactorySimple::CreateProjectedPolygonByLonLatPolygon(const Projection& projection,
                                                                                        const ILonLatPolygon& source,
                                                                                        const Temp& temp) const {
  return CreateProjectedPolygonByLonLatEnum(projection, source.GetEnum(), temp);
}

Ref<IProjectedPath> TVectorItemsFactorySimple::CreateProjectedPathWithClipByLonLatEnum(
    const Projection& projection, const Ref<IEnumLonLatPoint>& source, const TDoubleRect& clip,
    const Temp& temp) const {
  // The cut comes last because `clip` is in pixels, so points are thinned before it and not again
  // after it. A path is cut as an open line, with no edge from its last point back to its first.
  return CreateProjectedPathByEnum(projection, NewEnumClipByRectOpened(clip, ToMapPixels(*projection, source)), temp);
}

Ref<IProjectedPolygon> TVectorItemsFactorySimple::CreateProjectedPolygonWithClipByLonLatEnum(
    const Projection& projection, const Ref<IEnumLonLatPoint>& source, const TDoubleRect& clip,
    const Temp& temp) const {
  // Needs the closed variant of the clipper, since the edge that joins a ring's last point to its
  // first has to be cut as well.
  return CreateProjectedPolygonByEnum(projection, NewEnumClipByRectClosed(clip, ToMapPixels(*projection, source)),
                                      temp);
}

Ref<IProjectedPath> TVectorItemsFactorySimple::CreateProjectedPathWithClipByLonLatPath(const Projection& projection,
                                                                                       const ILonLatPath& source,
                                                                                       const TDoubleRect& clip,
                                                                                       const Temp& temp) const {
  return CreateProjectedPathWithClipByLonLatEnum(projection, source.GetEnum(), clip, temp);
}

Ref<IProjectedPolygon> TVectorItemsFactorySimple::CreateProjectedPolygonWithClipByLonLatPolygon(
    const Projection& projection, const ILonLatPolygon& source, const TDoubleRect& clip, const Temp& temp) const {
  return CreateProjectedPolygonWithClipByLonLatEnum(projection, source.GetEnum(), clip, temp);
}

// Turns the lines of a path into rings of one polygon. Each line gets a fresh filtered stream, and
// all the rings go into the same builder.
Ref<ILonLatPolygon> TVectorItemsFactorySimple::CreateLonLatPolygonByLonLatPathAndFilter(
    const ILonLatPath& source, const IDoublePointFilter& filter) const {
  LineSetBuilder builder(LonLatMaker<kPolygon>{*hash_function_, empty_polygon_});
  for (const Ref<ILonLatPathLine>& line : source.Lines()) {
    // AddLines reads on past breaks, so a filter that puts one break in its output makes two rings
    // from one line.
    if (line) builder.AddLines(*filter.CreateFilteredEnum(line->GetEnum()));
  }
  return builder.Build();
}

// The filter does the whole conversion, so ToMapPixels and its thinning are not applied;
// `projection` only describes the result.
Ref<IProjectedPath> TVectorItemsFactorySimple::CreateProjectedPathByLonLatPathUseConverter(
    const Projection& projection, const ILonLatPath& source, const IDoublePointFilter& filter, const Temp& temp) const {
  return ConvertEachLine(projection, source, filter, temp);
}

Ref<IProjectedPolygon> TVectorItemsFactorySimple::CreateProjectedPolygonByLonLatPolygonUseConverter(
    const Projection& projection, const ILonLatPolygon& source, const IDoublePointFilter& filter,
    const Temp& temp) const {
  return ConvertEachLine(projection, source, filter, temp);
}

}  // namespace zav
