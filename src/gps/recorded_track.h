// A track in memory. It grows in blocks, so appending moves no point, and a walk through it needs no lock: it sees the
// points that were there when it began.
#pragma once

#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "core/point.h"
#include "core/ref.h"

namespace zav {

// Also the stored record. The default is a break between two stretches.
struct TGPSTrackPoint {
  static constexpr double kUnknown = std::numeric_limits<double>::quiet_NaN();

  TDoublePoint Point{kUnknown, kUnknown};
  double Speed = 0;        // km/h.
  double Time = kUnknown;  // UTC.
};

static_assert(sizeof(TGPSTrackPoint) == 32);

inline constexpr size_t kTrackBlockSize = 2048;
using TTrackPoitnsBlock = std::array<TGPSTrackPoint, kTrackBlockSize>;
using TTrackPointsBlocksListStatic = std::vector<std::shared_ptr<TTrackPoitnsBlock>>;

// Belongs to the thread that drains it.
class TEnumGPSTrackPointByBlocksList final : public IInterface {
 public:
  // Walks `count` points from the start of the first block, or towards it.
  TEnumGPSTrackPointByBlocksList(TTrackPointsBlocksListStatic blocks, size_t count, bool backward)
      : blocks_(std::move(blocks)), count_(count), backward_(backward) {}

  std::optional<TGPSTrackPoint> Next() {
    if (taken_ == count_) return std::nullopt;
    const size_t index = backward_ ? count_ - 1 - taken_ : taken_;
    ++taken_;
    return (*blocks_[index / kTrackBlockSize])[index % kTrackBlockSize];
  }

 private:
  const TTrackPointsBlocksListStatic blocks_;
  const size_t count_;
  const bool backward_;
  size_t taken_ = 0;
};

using IEnumGPSTrackPoint = TEnumGPSTrackPointByBlocksList;

// Guarded by its owner.
class RecordedTrack {
 public:
  bool IsEmpty() const { return count_ == 0; }
  // A break for an empty track.
  TGPSTrackPoint Last() const {
    return IsEmpty() ? TGPSTrackPoint{} : (*blocks_.back())[(count_ - 1) % kTrackBlockSize];
  }

  void Append(const TGPSTrackPoint& point) {
    if (count_ % kTrackBlockSize == 0) blocks_.push_back(std::make_shared<TTrackPoitnsBlock>());
    (*blocks_.back())[count_++ % kTrackBlockSize] = point;
  }

  Ref<IEnumGPSTrackPoint> OldestFirst() const { return MakeRef<IEnumGPSTrackPoint>(blocks_, count_, false); }

  // As many whole blocks as hold `at_least` points.
  Ref<IEnumGPSTrackPoint> NewestFirst(size_t at_least) const {
    const size_t skipped = count_ > at_least ? (count_ - at_least) / kTrackBlockSize : 0;
    TTrackPointsBlocksListStatic newest(blocks_.begin() + static_cast<ptrdiff_t>(skipped), blocks_.end());
    return MakeRef<IEnumGPSTrackPoint>(std::move(newest), count_ - skipped * kTrackBlockSize, true);
  }

 private:
  TTrackPointsBlocksListStatic blocks_;
  size_t count_ = 0;
};

}  // namespace zav
