// The usual snapshot of a configuration element: a plain struct of values, made counted and immutable.
#pragma once

#include "core/ref.h"

namespace zav {

template <class Values>
class CountedValues final : public IInterface, public Values {
 public:
  explicit CountedValues(Values values) : Values(std::move(values)) {}
};

template <class Values>
using Snapshot = const CountedValues<Values>;

template <class Values>
Ref<Snapshot<Values>> MakeSnapshot(Values values) {
  return MakeRef<CountedValues<Values>>(std::move(values));
}

}  // namespace zav
