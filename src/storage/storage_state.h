// What may be done with a storage right now. Safe from any thread.
#pragma once

#include <cstdint>

#include "config/config_data_element.h"
#include "storage/config/storage_abilities.h"

namespace zav {

// Only kDisabled forbids.
enum class TAccessState : uint8_t { kUnknown = 0, kEnabled = 1, kDisabled = 255 };

struct AccessFlags {
  TAccessState read = TAccessState::kUnknown;
  TAccessState write = TAccessState::kUnknown;
  TAccessState remove = TAccessState::kUnknown;
  TAccessState add = TAccessState::kUnknown;
  TAccessState replace = TAccessState::kUnknown;

  bool operator==(const AccessFlags&) const = default;
};

class TStorageStateStatic final : public IInterface {
 public:
  explicit TStorageStateStatic(AccessFlags flags) : flags_(flags) {}

  const AccessFlags& Flags() const { return flags_; }
  TAccessState GetReadAccess() const { return flags_.read; }
  TAccessState GetWriteAccess() const { return flags_.write; }
  TAccessState GetDeleteAccess() const { return flags_.remove; }
  TAccessState GetAddAccess() const { return flags_.add; }
  TAccessState GetReplaceAccess() const { return flags_.replace; }
  bool IsSame(const Ref<TStorageStateStatic>& other) const { return other && other->flags_ == flags_; }

 private:
  const AccessFlags flags_;
};

using IStorageStateStatic = TStorageStateStatic;

// Observers call GetStatic and listen to the change notifier.
class IStorageStateChangeble : public TConfigDataElementWithStaticBaseEmptySaveLoad<IStorageStateStatic> {
 protected:
  explicit IStorageStateChangeble(AccessFlags flags) : flags_(flags) {}

  // Runs `edit` on the flags as one write section, and announces what it changed.
  void Edit(const std::function<void(AccessFlags&)>& edit);

 private:
  Ref<IStorageStateStatic> CreateStatic() const override { return MakeRef<TStorageStateStatic>(flags_); }

  AccessFlags flags_;
};

// A storage's own state. Enabling a writing flag enables reading, disabling reading disables everything, and writing
// stays open only while deleting, adding or replacing is. Nothing goes beyond the abilities.
class TStorageStateInternal final : public IStorageStateChangeble {
 public:
  explicit TStorageStateInternal(TTileStorageAbilities abilities);

  void SetReadAccess(TAccessState value);
  void SetWriteAccess(TAccessState value);
  void SetDeleteAccess(TAccessState value) { SetPermission(&AccessFlags::remove, value); }
  void SetAddAccess(TAccessState value) { SetPermission(&AccessFlags::add, value); }
  void SetReplaceAccess(TAccessState value) { SetPermission(&AccessFlags::replace, value); }

 private:
  void SetPermission(TAccessState AccessFlags::*flag, TAccessState value);

  const AccessFlags initial_;
};

using IStorageStateInternal = TStorageStateInternal;

// Shows the state of its target, or everything disabled without one.
class TStorageStateProxy final : public IStorageStateChangeble {
 public:
  TStorageStateProxy();

  Ref<IStorageStateChangeble> GetTarget() const;
  void SetTarget(const Ref<IStorageStateChangeble>& target);

 private:
  void Refresh();

  Ref<IStorageStateChangeble> target_;
  Subscription on_target_change_;
};

using IStorageStateProxy = TStorageStateProxy;

}  // namespace zav
