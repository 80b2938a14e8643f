// Point streams to and from arrays.
#pragma once

#include "vector/vector_services.h"

namespace zav::test {

class ArrayStream final : public IEnumDoublePoint {
 public:
  explicit ArrayStream(Points points) : points_(std::move(points)) {}

  std::optional<TDoublePoint> Next() override {
    return next_ < points_.size() ? std::optional(points_[next_++]) : std::nullopt;
  }

 private:
  const Points points_;
  size_t next_ = 0;
};

inline Ref<IEnumDoublePoint> Stream(Points points) { return MakeRef<ArrayStream>(std::move(points)); }

// Every break starts a new line, so stray breaks show as empty lines.
inline Lines Drain(const Ref<IEnumDoublePoint>& stream) {
  Lines lines(1);
  while (const std::optional<TDoublePoint> point = stream->Next()) {
    if (PointIsEmpty(*point)) {
      lines.emplace_back();
    } else {
      lines.back().push_back(*point);
    }
  }
  return lines;
}

}  // namespace zav::test
