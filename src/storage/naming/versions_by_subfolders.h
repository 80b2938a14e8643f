// The versions of a cache that keeps each in a folder "v<text>" below its root. Safe from any thread.
//
// The folders are listed at first use and again after every fourth change, so one made from outside appears late.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/lists/static_lists.h"
#include "core/synchronizer.h"

namespace zav {

// The order of versions: as texts ("10" before "9") in the user's locale, ignoring case.
bool IsOlderVersion(std::string_view a, std::string_view b);

class TMapVersionsBySubfolders final : public IInterface {
 public:
  explicit TMapVersionsBySubfolders(std::string storage_folder) : storage_folder_(std::move(storage_folder)) {}

  void CountChange();
  void AddVersion(std::string_view text);
  // Sorted by IsOlderVersion. The empty text is always there, and first.
  Ref<IStringListStatic> GetVersionList();
  // The versions that may stand in for `text`, newest first; all of them without a text.
  std::vector<std::string> GetOlderVersions(std::optional<std::string_view> text);

 private:
  void Scan();

  const std::string storage_folder_;
  const Ref<IReadWriteSync> lock_ = MakeSyncSRWOrCS();
  Ref<IStringListStatic> texts_ = MakeRef<TStringListStatic>();
  int changes_left_ = 0;
};

using IMapVersionsBySubfolders = TMapVersionsBySubfolders;

}  // namespace zav
