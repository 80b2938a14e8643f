/*
 * Ends an object's life once its count is 0: Release leads through Dispose to Free, which marks
 * the count as negative before the destruction code runs, so that AddRef refuses a reference taken
 * meanwhile.
 */
#include "core/ref.h"

#include <algorithm>

#include "core/exception.h"
#include "core/text/format.h"

namespace zav {

int TBaseInterfacedObjectDebug::GetRefCount() const { return std::max(count_.load(), 0); }

void TBaseInterfacedObjectDebug::Free() const {
  const int32_t count = count_.load(std::memory_order_relaxed);
  if (count < 0) throw Exception("Double Free: Object is olready deleted!");
  if (count > 0) {
    throw Exception(Format("Invalid Delete: Object is still have active interface ref's! (Ref count: %d)", count));
  }
  count_.store(kDestroying, std::memory_order_relaxed);
  const_cast<TBaseInterfacedObjectDebug*>(this)->BeforeDestruction();
  delete this;
}

void TBaseInterfacedObjectDebug::RefuseReference() const {
  // Takes back the increment that AddRef has just made, so the count keeps its negative mark.
  const int32_t count = --count_;
  Assert(count > kParked / 2);
  throw Exception("Use Deleted: Object is not exists!");
}

}  // namespace zav
