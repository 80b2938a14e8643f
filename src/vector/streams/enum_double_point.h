// Point streams: the form in which geometry travels. An empty point stands between two lines or rings.
#pragma once

#include <optional>

#include "core/point.h"
#include "core/ref.h"

namespace zav {

// Belongs to the thread that drains it.
class IEnumDoublePoint : public virtual IInterface {
 public:
  // Nothing at the end of the stream, and from then on.
  virtual std::optional<TDoublePoint> Next() = 0;
};

// These say in which space the points of a stream are.
using IEnumLonLatPoint = IEnumDoublePoint;
using IEnumProjectedPoint = IEnumDoublePoint;
using IEnumLocalPoint = IEnumDoublePoint;

class IDoublePointFilter : public virtual IInterface {
 public:
  virtual Ref<IEnumDoublePoint> CreateFilteredEnum(const Ref<IEnumDoublePoint>& source) const = 0;
};

}  // namespace zav
