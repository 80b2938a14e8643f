// 64-bit hashes of bytes. No type is mixed in, and chaining depends on order. Safe from any thread; allocates nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/guid.h"
#include "core/performance_counter.h"
#include "core/point.h"
#include "core/ref.h"

namespace zav {

using THashValue = uint64_t;

// An implementation supplies a hash from scratch and one that continues from a seed. Both are
// const and may be called by several threads at once, so an implementation must not keep unguarded
// state between calls.
class IHashFunctionImpl : public virtual IInterface {
 public:
  virtual THashValue CalcHash(const void* buffer, size_t size) const = 0;
  virtual THashValue CalcHashWithSeed(const void* buffer, size_t size, THashValue seed) const = 0;
};

// Has no fields, so one object can serve many owners.
class THashFunctionCityHash final : public IHashFunctionImpl {
 public:
  THashValue CalcHash(const void* buffer, size_t size) const override;
  THashValue CalcHashWithSeed(const void* buffer, size_t size, THashValue seed) const override;
};

// Times each kind of input on a counter of its own.
class THashFunctionWithCounter final : public IInterface {
 public:
  // Adds one counter per kind to `counters` at construction, and keeps a reference to `impl`.
  // Raises EAssertionFailed when either is null.
  THashFunctionWithCounter(Ref<IHashFunctionImpl> impl, const Ref<IInternalPerformanceCounterList>& counters);

  // Gives the same hash as CalcBufferHash for the same bytes; only the counter differs.
  THashValue CalcStringHash(std::string_view text) const;
  THashValue CalcAnsiStringHash(std::string_view text) const { return CalcStringHash(text); }
  // Hashes the 16 bytes as they lie in memory (4 + 2 + 2 + 8, without padding), so the result
  // depends on the byte order of the machine.
  THashValue CalcGUIDHash(const TGUID& value) const { return Calc(kGUID, &value, sizeof value); }
  // Works on the bits and not on the numeric value: 0.0 and -0.0 compare equal but are different
  // input here.
  THashValue CalcDoubleHash(double value) const { return Calc(kDouble, &value, sizeof value); }
  THashValue CalcIntegerHash(int32_t value) const { return Calc(kInteger, &value, sizeof value); }
  // The whole object is hashed, here and for the other points and rectangles, so these types must
  // not contain padding bytes.
  THashValue CalcPointHash(TPoint value) const { return Calc(kPoint, &value, sizeof value); }
  THashValue CalcDoublePointHash(TDoublePoint value) const { return Calc(kDoublePoint, &value, sizeof value); }
  THashValue CalcRectHash(TRect value) const { return Calc(kRect, &value, sizeof value); }
  THashValue CalcDoubleRectHash(TDoubleRect value) const { return Calc(kDoubleRect, &value, sizeof value); }
  // Hashes a size of 0 too, whereas UpdateWithBuffer skips it.
  THashValue CalcBufferHash(const void* buffer, size_t size) const;

  // An empty text, or a size of 0 or less, leaves `hash` as it is.
  void UpdateWithString(THashValue& hash, std::string_view text) const;
  void UpdateWithAnsiString(THashValue& hash, std::string_view text) const { UpdateWithString(hash, text); }
  // In every Update method `hash` is both the seed and the result, so the caller must initialize
  // it before the first call.
  void UpdateWithGUID(THashValue& hash, const TGUID& value) const { Update(hash, kGUID, &value, sizeof value); }
  void UpdateWithDouble(THashValue& hash, double value) const { Update(hash, kDouble, &value, sizeof value); }
  // A value of 0 is still hashed as four bytes, unlike an empty text, which is skipped.
  void UpdateWithInteger(THashValue& hash, int32_t value) const { Update(hash, kInteger, &value, sizeof value); }
  void UpdateWithPoint(THashValue& hash, TPoint value) const { Update(hash, kPoint, &value, sizeof value); }
  void UpdateWithDoublePoint(THashValue& hash, TDoublePoint value) const {
    Update(hash, kDoublePoint, &value, sizeof value);
  }
  void UpdateWithRect(THashValue& hash, TRect value) const { Update(hash, kRect, &value, sizeof value); }
  void UpdateWithDoubleRect(THashValue& hash, TDoubleRect value) const {
    Update(hash, kDoubleRect, &value, sizeof value);
  }
  void UpdateWithBuffer(THashValue& hash, const void* buffer, ptrdiff_t size) const;
  // Mixes in a finished hash as eight bytes. The integer 1 is four bytes, so it is not the same
  // input as the hash value 1.
  void UpdateWithHash(THashValue& hash, THashValue value) const { Update(hash, kHash, &value, sizeof value); }

 private:
  // Index into `counters_` and into the constructor's list of names. `kKindCount` has to stay
  // last, because it gives the size of both.
  enum Kind {
    kSmallString,
    kBigString,
    kGUID,
    kDouble,
    kInteger,
    kPoint,
    kDoublePoint,
    kRect,
    kDoubleRect,
    kSmallBuffer,
    kBigBuffer,
    kHash,
    kKindCount
  };

  // Starts a new hash, while Update continues one. The public methods all end in one of these two,
  // which do the timing.
  THashValue Calc(Kind kind, const void* buffer, size_t size) const;
  void Update(THashValue& hash, Kind kind, const void* buffer, size_t size) const;

  const Ref<IHashFunctionImpl> impl_;
  // Filled by the constructor and only read afterwards, so the hash methods need no lock to find
  // their counter.
  std::array<Ref<IInternalPerformanceCounter>, kKindCount> counters_;
};

using IHashFunction = THashFunctionWithCounter;

}  // namespace zav
