// Paths and polygons: sets of lines or rings in one of the three spaces. Immutable, and so safe from any thread. They
// are made by IVectorItemsFactory.
//
// The rings of a polygon are parts, not holes: their areas add up, and a point inside any of them is inside.
#pragma once

#include <span>

#include "core/lists/interface_list.h"
#include "vector/lines/single_line.h"

namespace zav {

template <class Space, Shape kShape>
class LineSet final : public IInterface, public Space {
  using Kind = LineKind<Space, kShape>;

 public:
  using Line = SingleLine<Space, kShape>;
  using LineList = ISimpleInterfaceList<Line>;

  // Without lines.
  explicit LineSet(Space space) : Space(std::move(space)) {}
  // Of one line, which is the usual case and needs no list.
  explicit LineSet(Ref<Line> line) : Space(Required(line)), only_line_(std::move(line)) {}
  // Keeps the list itself, which nobody may change from now on. Nil entries count, and take no part in anything else.
  LineSet(Space space, Ref<LineList> lines) : Space(std::move(space)), lines_(std::move(lines)) { Assert(lines_); }

  int GetCount() const { return static_cast<int>(Lines().size()); }
  std::span<const Ref<Line>> Lines() const {
    if (lines_) return {lines_->begin(), lines_->end()};
    return {&only_line_, only_line_ ? 1u : 0u};
  }
  // A bad index raises in a set made from a list, and gives nil in the others.
  Ref<Line> GetItem(int index) const {
    if (lines_) return lines_->GetItem(index);
    return index == 0 ? only_line_ : nullptr;
  }
  // The points of all lines, with one empty point between two lines.
  Ref<IEnumDoublePoint> GetEnum() const {
    if (only_line_) return only_line_->GetEnum();
    return MakeRef<TEnumDoublePointByLineSet>(lines_);
  }

  // Each of the following is the sum, or any, of what the lines answer: see SingleLine.

  bool IsSame(const LineSet& other) const requires Kind::kLonLat {
    if (&other == this) return true;
    if (other.GetCount() != GetCount()) return false;
    if (lines_ && this->GetHash() != 0 && this->GetHash() == other.GetHash()) return true;
    for (int i = 0; i < GetCount(); ++i) {
      const Ref<Line>& mine = Lines()[i];
      const Ref<Line>& theirs = other.Lines()[i];
      if (!mine || !theirs || !mine->IsSame(*theirs)) return false;
    }
    return true;
  }

  double CalcLength(const IDatum& datum) const requires Kind::kLonLat {
    return Sum([&](const Line& line) { return line.CalcLength(datum); });
  }
  double CalcPerimeter(const IDatum& datum) const requires Kind::kLonLatPolygon { return CalcLength(datum); }
  double CalcArea(const IDatum& datum, const Ref<INotifierOperation>& cancel_notifier = nullptr,
                  int operation_id = 0) const requires Kind::kLonLatPolygon {
    return Sum([&](const Line& line) { return line.CalcArea(datum, cancel_notifier, operation_id); });
  }
  double CalcArea() const requires Kind::kProjectedPolygon {
    return Sum([](const Line& line) { return line.CalcArea(); });
  }

  bool IsPointOnPath(TDoublePoint point, double limit) const requires Kind::kProjectedPath {
    return Any(&Line::IsPointOnPath, point, limit);
  }
  bool IsPointOnBorder(TDoublePoint point, double limit) const requires Kind::kProjectedPolygon {
    return Any(&Line::IsPointOnBorder, point, limit);
  }
  bool IsPointInPolygon(TDoublePoint point) const requires Kind::kProjectedPolygon {
    return Any(&Line::IsPointInPolygon, point);
  }
  bool IsRectIntersectPath(const TDoubleRect& rect) const requires Kind::kProjectedPath {
    return AnyInBounds(&Line::IsRectIntersectPath, rect);
  }
  bool IsRectIntersectBorder(const TDoubleRect& rect) const requires Kind::kProjectedPolygon {
    return AnyInBounds(&Line::IsRectIntersectBorder, rect);
  }
  bool IsRectIntersectPolygon(const TDoubleRect& rect) const requires Kind::kProjectedPolygon {
    return AnyInBounds(&Line::IsRectIntersectPolygon, rect);
  }

 private:
  class TEnumDoublePointByLineSet;

  static const Space& Required(const Ref<Line>& line) {
    Assert(line);
    return *line;
  }

  template <class Measure>
  double Sum(const Measure& measure) const {
    double sum = 0;
    for (const Ref<Line>& line : Lines()) sum += line ? measure(*line) : 0;
    return sum;
  }

  template <class Test, class... Args>
  bool Any(Test test, const Args&... args) const {
    for (const Ref<Line>& line : Lines()) {
      if (line && (*line.*test)(args...)) return true;
    }
    return false;
  }

  template <class Test>
  bool AnyInBounds(Test test, const TDoubleRect& rect) const {
    return IsIntersectProjectedRects(this->GetBounds(), rect) && Any(test, rect);
  }

  const Ref<Line> only_line_;
  const Ref<LineList> lines_;
};

template <class Space, Shape kShape>
class LineSet<Space, kShape>::TEnumDoublePointByLineSet final : public IEnumDoublePoint {
 public:
  explicit TEnumDoublePointByLineSet(Ref<LineList> lines) : lines_(std::move(lines)) {}

  std::optional<TDoublePoint> Next() override {
    for (; lines_ && line_ < lines_->GetCount(); ++line_, point_ = 0) {
      const Ref<Line>& line = lines_->GetItem(line_);
      if (!line || point_ == line->WalkLength()) continue;
      if (point_ == 0 && std::exchange(point_given_, false)) return kEmptyPoint;
      point_given_ = true;
      return line->WalkPoint(point_++);
    }
    lines_ = nullptr;
    return std::nullopt;
  }

 private:
  Ref<LineList> lines_;
  int line_ = 0;
  size_t point_ = 0;
  bool point_given_ = false;  // Since the last break.
};

using ILonLatPath = LineSet<LonLatSpace, Shape::kPath>;
using ILonLatPolygon = LineSet<LonLatSpace, Shape::kPolygon>;
using IProjectedPath = LineSet<ProjectedSpace, Shape::kPath>;
using IProjectedPolygon = LineSet<ProjectedSpace, Shape::kPolygon>;
using ILocalPath = LineSet<LocalSpace, Shape::kPath>;
using ILocalPolygon = LineSet<LocalSpace, Shape::kPolygon>;

}  // namespace zav
