/*
 * Turns a storage's abilities into access flags and keeps the flags consistent as single ones
 * change. Each setter passes its rule to Edit, which runs it in one write section and announces a
 * change only if the flags differ afterwards. The proxy has no such rules: it copies the flags of
 * its target when that one reports a change or is replaced.
 */
#include "storage/storage_state.h"

namespace zav {
namespace {

using enum TAccessState;

constexpr AccessFlags kAllDisabled{kDisabled, kDisabled, kDisabled, kDisabled, kDisabled};

AccessFlags InitialFlags(TTileStorageAbilities abilities) {
  const auto state = [](bool allowed) { return allowed ? kUnknown : kDisabled; };
  return {kUnknown, state(!abilities.GetIsReadOnly()), state(abilities.GetAllowDelete()),
          state(abilities.GetAllowAdd()), state(abilities.GetAllowReplace())};
}

bool HasNoPermission(const AccessFlags& flags) {
  return flags.remove == kDisabled && flags.add == kDisabled && flags.replace == kDisabled;
}

}  // namespace

void IStorageStateChangeble::Edit(const std::function<void(AccessFlags&)>& edit) {
  Change([&] {
    const AccessFlags old = flags_;
    edit(flags_);
    if (flags_ != old) SetChanged();
  });
}

TStorageStateInternal::TStorageStateInternal(TTileStorageAbilities abilities)
    : IStorageStateChangeble(InitialFlags(abilities)), initial_(InitialFlags(abilities)) {}

void TStorageStateInternal::SetReadAccess(TAccessState value) {
  Edit([&](AccessFlags& flags) {
    // Enabling reading later brings back reading alone; the other flags wait for their own
    // setters.
    if (value == kDisabled) flags = kAllDisabled;
    flags.read = value;
  });
}

void TStorageStateInternal::SetWriteAccess(TAccessState value) {
  Edit([&](AccessFlags& flags) {
    // While deleting, adding and replacing are all disabled, a request for kEnabled ends as
    // kDisabled, so one of them has to be enabled first.
    if (HasNoPermission(flags)) value = kDisabled;
    if (value == flags.write) return;
    flags.write = value;
    if (value == kDisabled) flags.remove = flags.add = flags.replace = kDisabled;
    if (value == kEnabled) flags.read = kEnabled;
  });
}

void TStorageStateInternal::SetPermission(TAccessState AccessFlags::*flag, TAccessState value) {
  // A permission that the abilities ruled out at the start can't be opened later.
  if (initial_.*flag == kDisabled) return;
  Edit([&](AccessFlags& flags) {
    if (value == flags.*flag) return;
    flags.*flag = value;
    if (HasNoPermission(flags)) flags.write = kDisabled;
    if (value == kEnabled) flags.write = flags.read = kEnabled;
  });
}

TStorageStateProxy::TStorageStateProxy() : IStorageStateChangeble(kAllDisabled) {}

Ref<IStorageStateChangeble> TStorageStateProxy::GetTarget() const {
  ConfigReadLock lock(*this);
  return target_;
}

void TStorageStateProxy::SetTarget(const Ref<IStorageStateChangeble>& target) {
  if (target == GetTarget()) return;
  // Subscriptions start and end outside the lock, since both wait for a callback that takes it.
  Subscription other(target ? target->GetChangeNotifier() : nullptr, [this] { Refresh(); });
  // After the swap `other` holds the old subscription, which ends on return, when the write
  // section is over. A change reported before the swap still copies the old target; the Refresh in
  // here then reads the new one.
  Change([&] {
    std::swap(on_target_change_, other);
    target_ = target;
    Refresh();
  });
}

void TStorageStateProxy::Refresh() {
  Edit([this](AccessFlags& flags) { flags = target_ ? target_->GetStatic()->Flags() : kAllDisabled; });
}

}  // namespace zav
