/*
 * Keeps three lists of listeners under one lock and sends each change to those it concerns. A send
 * first copies the matching listeners under the read lock, then calls them once the lock is
 * released. Because such a copy can outlive a removal, TileSubscription registers a gate in place
 * of the bare callback and shuts it when it ends.
 */
#include "storage/tile_notifier.h"

#include <algorithm>

#include "core/exception.h"
#include "geometry/coord_converter.h"

namespace zav {
namespace {

// The copied references keep a listener alive through its call even if it is removed meanwhile.
// The message is a plain pointer, so the caller must hold the object until this returns.
void Deliver(const std::vector<Ref<IListener>>& listeners, IInterface* message) {
  for (const Ref<IListener>& listener : listeners) listener->Notification(message);
}

// StopNotify waits for a call on another thread, as a listener list's removal does, and so never for one that waits for
// it: two subscriptions whose callbacks end each other on two threads both return. The callback may cause further
// changes, and end its own subscription.
class GatedListener final : public IListenerDisconnectable {
 public:
  explicit GatedListener(std::function<void(IInterface*)> callback)
      : callback_(MakeRef<TNotifyNoMmgEventListener>(std::move(callback))) {
    gate_.Add(callback_);
  }

  void Notification(IInterface* message) override {
    // After StopNotify the gate is empty, so a message from an older copy of the listeners ends
    // here.
    gate_.ForEach([&](IListener& callback) { callback.Notification(message); });
  }

  void StopNotify() override { gate_.Remove(callback_); }

 private:
  const Ref<IListener> callback_;
  TListenerList<IListener> gate_;
};

}  // namespace

void INotifierTilePyramidUpdate::AddListenerByRect(const Ref<IListener>& listener, Zoom zoom, TRect rect) {
  // A zoom above kMaxZoom ends the listener's subscription of this kind instead of adding one.
  zoom <= kMaxZoom ? Add(kByRect, {listener, zoom, rect}) : Remove(kByRect, listener);
}

void INotifierTilePyramidUpdate::AddListenerByZoom(const Ref<IListener>& listener, Zoom zoom) {
  zoom <= kMaxZoom ? Add(kByZoom, {listener, zoom, {}}) : Remove(kByZoom, listener);
}

void INotifierTilePyramidUpdate::Add(Way way, TListenerRecord record) {
  Assert(record.listener);
  WriteLock lock(lock_);
  auto& records = records_[way];
  // Replacing in place keeps a listener at most once in each list, so one change does not call it
  // twice for the same way.
  if (const auto old = std::ranges::find(records, record.listener, &TListenerRecord::listener); old != records.end()) {
    *old = std::move(record);
  } else {
    records.push_back(std::move(record));
  }
}

void INotifierTilePyramidUpdate::Remove(Way way, const Ref<IListener>& listener) {
  Assert(listener);
  WriteLock lock(lock_);
  std::erase_if(records_[way], [&](const TListenerRecord& record) { return record.listener == listener; });
}

INotifierTilePyramidUpdate::Listeners INotifierTilePyramidUpdate::Collect(
    std::optional<Zoom> zoom, const std::function<bool(const TRect&)>& affected) const {
  Listeners listeners;
  ReadLock lock(lock_);
  for (const Way way : {kEverything, kByRect, kByZoom}) {
    for (const TListenerRecord& record : records_[way]) {
      // Listeners to everything carry a filler zoom of 0, so they must skip this test, or a change
      // at zoom 5 would miss them. A full update has no zoom and passes all records.
      if (way != kEverything && zoom && record.zoom != *zoom) continue;
      // Only records by rectangle have a real one to ask about. The predicate runs under the read
      // lock, so it must not add or remove listeners.
      if (way != kByRect || affected(record.rect)) listeners.push_back(record.listener);
    }
  }
  return listeners;
}

void TNotifierTilePyramidUpdate::TileFullUpdateNotify() const {
  Deliver(Collect(std::nullopt, [](const TRect&) { return true; }), nullptr);
}

void TNotifierTilePyramidUpdate::TileUpdateNotify(const Ref<ITileKey>& key) const {
  if (!key) return TileFullUpdateNotify();
  Deliver(ListenersOf(key->GetTile(), key->GetZoom()), key.get());
}

void TNotifierTilePyramidUpdate::TileRectUpdateNotify(const Ref<ITileRect>& rect) const {
  if (!rect) return TileFullUpdateNotify();
  Deliver(Collect(rect->GetZoom(), [&](const TRect& watched) { return rect->IsIntersectWithRect(watched); }),
          rect.get());
}

void TNotifierTilePyramidUpdate::TileUpdateNotifyXY(TPoint tile, Zoom zoom) const {
  const Listeners listeners = ListenersOf(tile, zoom);
  // The key is made only when somebody listens. The temporary reference lives to the end of this
  // statement, and so through all the calls.
  if (!listeners.empty()) Deliver(listeners, MakeRef<TTileKey>(tile, zoom).get());
}

TNotifierTilePyramidUpdate::Listeners TNotifierTilePyramidUpdate::ListenersOf(TPoint tile, Zoom zoom) const {
  return Collect(zoom, [tile](const TRect& watched) { return watched.Contains(tile); });
}

TileSubscription::TileSubscription(Ref<INotifierTilePyramidUpdate> notifier, std::function<void(IInterface*)> callback)
    : notifier_(std::move(notifier)), listener_(MakeRef<GatedListener>(std::move(callback))) {
  // From here on the callback may run on another thread, even before the constructor returns.
  if (notifier_) notifier_->AddListener(listener_);
}

TileSubscription::~TileSubscription() {
  // The removal comes first so that later changes no longer find the listener. StopNotify then
  // deals with the changes that had already copied it.
  if (notifier_) notifier_->RemoveListener(listener_);
  listener_->StopNotify();
}

}  // namespace zav
