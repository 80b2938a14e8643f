// Tells listeners which tiles of a storage changed. The message is an ITileKey, an ITileRect, or nil for everything.
//
// Safe from any thread. Listeners are called outside the lock, on the thread that made the change, so they may add and
// remove listeners, and one call may still arrive after a removal. TileSubscription closes that gap.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "core/events/notifier.h"
#include "core/synchronizer.h"
#include "storage/tile_key.h"

namespace zav {

// The three ways to listen are independent, and a listener is called once for each that matches. Adding a listener
// again replaces its earlier rectangle or zoom.
class INotifierTilePyramidUpdate : public virtual IInterface {
 public:
  void AddListenerByRect(const Ref<IListener>& listener, Zoom zoom, TRect rect);
  void RemoveListenerByRect(const Ref<IListener>& listener) { Remove(kByRect, listener); }
  void AddListenerByZoom(const Ref<IListener>& listener, Zoom zoom);
  void RemoveListenerByZoom(const Ref<IListener>& listener) { Remove(kByZoom, listener); }
  void AddListener(const Ref<IListener>& listener) { Add(kEverything, {listener, 0, {}}); }
  void RemoveListener(const Ref<IListener>& listener) { Remove(kEverything, listener); }

 protected:
  using Listeners = std::vector<Ref<IListener>>;

  // Those who listen to `zoom`, or to any without one, and whose rectangle, if they have one, is `affected`.
  Listeners Collect(std::optional<Zoom> zoom, const std::function<bool(const TRect&)>& affected) const;

 private:
  enum Way { kEverything, kByRect, kByZoom, kWayCount };

  struct TListenerRecord {
    Ref<IListener> listener;
    Zoom zoom;
    TRect rect;
  };

  void Add(Way way, TListenerRecord record);
  void Remove(Way way, const Ref<IListener>& listener);

  const Ref<IReadWriteSync> lock_ = MakeSyncSRWOrCS();
  std::array<std::vector<TListenerRecord>, kWayCount> records_;
};

// The sending side, which only the storage holds.
class TNotifierTilePyramidUpdate final : public INotifierTilePyramidUpdate {
 public:
  void TileFullUpdateNotify() const;
  // Nil stands for everything.
  void TileUpdateNotify(const Ref<ITileKey>& key) const;
  void TileRectUpdateNotify(const Ref<ITileRect>& rect) const;
  void TileUpdateNotifyXY(TPoint tile, Zoom zoom) const;
  void TileRectUpdateNotifyRect(TRect rect, Zoom zoom) const { TileRectUpdateNotify(MakeRef<TTileRect>(rect, zoom)); }

 private:
  Listeners ListenersOf(TPoint tile, Zoom zoom) const;
};

using INotifierTilePyramidUpdateInternal = TNotifierTilePyramidUpdate;

// Listens to every tile for as long as it lives; after that no call is running, but where two callbacks on two threads
// end each other's subscriptions: the second end returns at once, and the other callback goes on once it has, so both
// owners must outlive both calls (see subscription.h). Calls on two threads may overlap. Declare it after the members
// that its callback uses. A nil notifier does nothing.
class TileSubscription {
 public:
  TileSubscription(Ref<INotifierTilePyramidUpdate> notifier, std::function<void(IInterface*)> callback);
  ~TileSubscription();
  TileSubscription(const TileSubscription&) = delete;
  TileSubscription& operator=(const TileSubscription&) = delete;

 private:
  const Ref<INotifierTilePyramidUpdate> notifier_;
  const Ref<IListenerDisconnectable> listener_;
};

}  // namespace zav
