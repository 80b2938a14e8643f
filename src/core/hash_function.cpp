/*
 * Hashes bytes with CityHash64 and times the work on a counter for the kind of input. The wrapper
 * picks the counter and passes the bytes on unchanged, so the kind has no influence on the result.
 * To chain, it hands the running hash to the implementation as the seed.
 */
#include "core/hash_function.h"

// Only this header of abseil declares CityHash64; its public absl::Hash may change from run to run and release.
#include <absl/hash/internal/city.h>

#include "core/exception.h"

namespace zav {
namespace {

// Inclusive: 32 bytes count as small, 33 as big. It selects the counter only, not the hash
// algorithm.
constexpr size_t kLongestSmall = 32;

}  // namespace

THashValue THashFunctionCityHash::CalcHash(const void* buffer, size_t size) const {
  return absl::hash_internal::CityHash64(static_cast<const char*>(buffer), size);
}

THashValue THashFunctionCityHash::CalcHashWithSeed(const void* buffer, size_t size, THashValue seed) const {
  return absl::hash_internal::CityHash64WithSeed(static_cast<const char*>(buffer), size, seed);
}

THashFunctionWithCounter::THashFunctionWithCounter(Ref<IHashFunctionImpl> impl,
                                                   const Ref<IInternalPerformanceCounterList>& counters)
    : impl_(std::move(impl)) {
  // In the order of `Kind`, because the loop below uses the kind as the index of both the name and
  // the counter.
  constexpr const char* kNames[kKindCount] = {"SmallString", "BigString",   "GUID",        "Double",
                                              "Integer",     "Point",       "DoublePoint", "Rect",
                                              "DoubleRect",  "SmallBuffer", "BigBuffer",   "Hash"};
  // Tests the member, since the parameter `impl` has already been moved from.
  Assert(impl_ && counters);
  for (int kind = 0; kind < kKindCount; ++kind) counters_[kind] = counters->CreateAndAddNewCounter(kNames[kind]);
}

THashValue THashFunctionWithCounter::CalcStringHash(std::string_view text) const {
  return Calc(text.size() <= kLongestSmall ? kSmallString : kBigString, text.data(), text.size());
}

THashValue THashFunctionWithCounter::CalcBufferHash(const void* buffer, size_t size) const {
  return Calc(size <= kLongestSmall ? kSmallBuffer : kBigBuffer, buffer, size);
}

void THashFunctionWithCounter::UpdateWithString(THashValue& hash, std::string_view text) const {
  // Skipped when empty, because hashing no bytes with a seed could still change `hash`.
  if (!text.empty()) Update(hash, text.size() <= kLongestSmall ? kSmallString : kBigString, text.data(), text.size());
}

void THashFunctionWithCounter::UpdateWithBuffer(THashValue& hash, const void* buffer, ptrdiff_t size) const {
  // The sign is tested before the cast, which would turn a negative size into a huge one.
  if (size > 0) Update(hash, static_cast<size_t>(size) <= kLongestSmall ? kSmallBuffer : kBigBuffer, buffer, size);
}

THashValue THashFunctionWithCounter::Calc(Kind kind, const void* buffer, size_t size) const {
  const TimedOperation timed(counters_[kind]);
  return impl_->CalcHash(buffer, size);
}

void THashFunctionWithCounter::Update(THashValue& hash, Kind kind, const void* buffer, size_t size) const {
  const TimedOperation timed(counters_[kind]);
  hash = impl_->CalcHashWithSeed(buffer, size, hash);
}

}  // namespace zav
