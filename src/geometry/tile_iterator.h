// Walks over tiles. An iterator serves one thread.
#pragma once

#include <optional>

#include "core/point.h"
#include "core/ref.h"

namespace zav {

class ITileIterator : public virtual IInterface {
 public:
  virtual int64_t GetTilesTotal() const = 0;
  virtual TRect GetTilesRect() const = 0;
  // Nothing at the end.
  virtual std::optional<TPoint> Next() = 0;
  virtual void Reset() = 0;
};

// Knows which tiles are worth a visit.
class ITileIteratorSparseInfo : public virtual IInterface {
 public:
  virtual bool IsWanted(TPoint tile) const = 0;
  // Nothing when they cannot be counted.
  virtual std::optional<int64_t> CountWanted(const TRect& rect) const = 0;
};

// Row by row from the top, each from left to right.
class TTileIteratorByRect final : public ITileIterator {
 public:
  explicit TTileIteratorByRect(const TRect& rect, Ref<ITileIteratorSparseInfo> sparse = nullptr)
      : rect_(rect), sparse_(std::move(sparse)) {}

  int64_t GetTilesTotal() const override;
  TRect GetTilesRect() const override { return rect_; }
  std::optional<TPoint> Next() override;
  void Reset() override { next_ = rect_.TopLeft(); }

 private:
  const TRect rect_;
  const Ref<ITileIteratorSparseInfo> sparse_;
  TPoint next_ = rect_.TopLeft();
};

using ITileIteratorByRect = TTileIteratorByRect;

}  // namespace zav
