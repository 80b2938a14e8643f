// What may be done with a cache besides reading it.
#pragma once

namespace zav {

// A value. Being read-only and allowing nothing are the same thing.
class TTileStorageAbilities {
 public:
  constexpr TTileStorageAbilities(bool is_read_only, bool allow_add, bool allow_delete, bool allow_replace)
      : add_(allow_add && !is_read_only),
        delete_(allow_delete && !is_read_only),
        replace_(allow_replace && !is_read_only) {}

  constexpr bool GetIsReadOnly() const { return !add_ && !delete_ && !replace_; }
  constexpr bool GetAllowAdd() const { return add_; }
  constexpr bool GetAllowDelete() const { return delete_; }
  constexpr bool GetAllowReplace() const { return replace_; }

 private:
  bool add_;
  bool delete_;
  bool replace_;
};

using ITileStorageAbilities = TTileStorageAbilities;

// Every kind of storage has one of these two.
inline constexpr TTileStorageAbilities kAllAbilities{false, true, true, true};
inline constexpr TTileStorageAbilities kReadOnlyAbilities{true, false, false, false};

}  // namespace zav
