// Cuts arrays and streams of points into lines, and gathers these into a path or polygon.
#pragma once

#include <algorithm>

#include "vector/lines/line_set.h"
#include "vector/streams/point_pools.h"

namespace zav {

// A maker knows how to describe, in its space, one line, several lines and none.

template <Shape kShape>
struct LonLatMaker {
  using Set = LineSet<LonLatSpace, kShape>;

  LonLatSpace Describe(PointSpan points) const {
    if (points.size() == 1) return Describe(MakeRef<TLonLatRectByPoint>(points.front()), points);
    return Describe(MakeRef<TLonLatRect>(points), points);
  }

  LonLatSpace Describe(Ref<ILonLatRect> bounds, PointSpan points) const {
    return {std::move(bounds), hash_function.CalcBufferHash(points.data(), points.size_bytes())};
  }

  // The hash is chained from those of the lines, so each point is hashed once.
  LonLatSpace Join(const typename Set::LineList& lines, const std::optional<TDoubleRect>& given_bounds = {}) const {
    std::optional<TDoubleRect> bounds;
    THashValue hash = 0;
    for (const auto& line : lines) {
      if (!line) continue;
      if (bounds) {
        bounds = line->GetBounds()->UnionWithRect(*bounds);
        hash_function.UpdateWithHash(hash, line->GetHash());
      } else {
        bounds = line->GetBounds()->GetRect();
        hash = line->GetHash();
      }
    }
    if (given_bounds) bounds = given_bounds;
    Assert(bounds);
    return {MakeRef<TLonLatRect>(*bounds), hash};
  }

  Ref<Set> Empty() const { return empty; }

  const IHashFunction& hash_function;
  const Ref<Set>& empty;
};

template <Shape kShape>
struct ProjectedMaker {
  using Set = LineSet<ProjectedSpace, kShape>;

  ProjectedSpace Describe(PointSpan points) const { return {projection, ProjectedBounds(points)}; }

  ProjectedSpace Join(const typename Set::LineList& lines) const {
    TDoubleRect bounds = lines.GetItem(0)->GetBounds();
    for (const auto& line : lines) bounds = UnionProjectedRects(bounds, line->GetBounds());
    return {projection, bounds};
  }

  Ref<Set> Empty() const { return MakeRef<Set>(ProjectedSpace(projection, DoubleRect(kEmptyPoint, kEmptyPoint))); }

  const Ref<IProjectionInfo>& projection;
};

template <Shape kShape>
struct LocalMaker {
  using Set = LineSet<LocalSpace, kShape>;

  LocalSpace Describe(PointSpan) const { return LocalSpace(converter); }
  LocalSpace Join(const typename Set::LineList&) const { return LocalSpace(converter); }
  Ref<Set> Empty() const { return MakeRef<Set>(LocalSpace(converter)); }

  const Ref<ILocalCoordConverter>& converter;
};

template <class Maker>
class LineSetBuilder {
 public:
  using Set = typename Maker::Set;

  // Streams are gathered in `temp`, or in a pooled buffer when that is nil.
  explicit LineSetBuilder(const Maker& maker, Ref<IDoublePointsAggregator> temp = nullptr)
      : maker_(maker), buffer_(std::move(temp)) {
    if (buffer_) buffer_->Clear();
  }

  LineSetBuilder& AddLines(PointSpan points) {
    for (auto start = points.begin(); start != points.end();) {
      const auto end = std::find_if(start, points.end(), PointIsEmpty);
      AddLine({start, end});
      start = std::find_if_not(end, points.end(), PointIsEmpty);
    }
    return *this;
  }

  LineSetBuilder& AddLines(IEnumDoublePoint& source) {
    while (AddNextLine(source)) {
    }
    return *this;
  }

  // Reads up to the next break. Returns false when it was the end of the stream that it met.
  bool AddNextLine(IEnumDoublePoint& source) {
    if (!buffer_) buffer_ = NewDoublePointsAggregator();
    std::optional<TDoublePoint> point;
    while ((point = source.Next()) && !PointIsEmpty(*point)) buffer_->Add(*point);
    AddLine(buffer_->GetPoints());
    buffer_->Clear();
    return point.has_value();
  }

  Ref<Set> Build() const {
    if (lines_) return MakeRef<Set>(maker_.Join(*lines_), lines_);
    return first_ ? MakeRef<Set>(first_) : maker_.Empty();
  }

 private:
  void AddLine(PointSpan points) {
    if (points.empty()) return;
    auto line = MakeRef<typename Set::Line>(maker_.Describe(points), points);
    if (!first_) {
      first_ = std::move(line);
      return;
    }
    if (!lines_) lines_ = Set::LineList::CreateWithItem(first_);
    lines_->Add(std::move(line));
  }

  const Maker maker_;
  Ref<IDoublePointsAggregator> buffer_;
  Ref<typename Set::Line> first_;
  Ref<typename Set::LineList> lines_;  // Made for the second line.
};

}  // namespace zav
