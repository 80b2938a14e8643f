// Settings of the user interface.
#pragma once

#include <string>

#include "config/announce_every_read.h"
#include "config/setting.h"
#include "config/snapshot.h"
#include "core/point.h"

namespace zav {

class TGlobalViewMainConfig final : public AnnounceEveryRead<> {
 public:
  Setting<int> BackgroundColor{*this, "BackgroundColor", 0xC0C0C0};
};

class TGlobalAppConfig final : public AnnounceEveryRead<> {
 public:
  Setting<bool> ShowIconInTray{*this, "ShowIconInTray", false};
  Setting<bool> ShowDebugInfo{*this, NeverWritten("ShowDebugInfo"), true};
};

class TStartUpLogoConfig final : public AnnounceEveryRead<> {
 public:
  Setting<bool> ShowLogo{*this, "ShowLogo", true};
};

class TWindowPositionConfig final : public TConfigDataElementBase {
 public:
  // In screen pixels. Stored as a corner and a size.
  Setting<TRect> BoundsRect{*this, kNotStored, TRect{}};

 private:
  void DoReadConfig(const Ref<IConfigDataProvider>& provider) override;
  void DoWriteConfig(const Ref<IConfigDataWriteProvider>& provider) override;
};

// What a search has found. It is only kept and handed back here.
class IGeoCodeResult : public virtual IInterface {};

// Lives in memory only.
class TLastSearchResultConfig final : public TConfigDataElementBaseEmptySaveLoad {
 public:
  bool GetIsActive() const { return is_active_.Get(); }
  Ref<IGeoCodeResult> GetGeoCodeResult() const { return result_.Get(); }
  // Any other result than the stored one, nil too, makes the search active.
  void SetGeoCodeResult(const Ref<IGeoCodeResult>& result);
  // Always announces a change.
  void ClearGeoCodeResult();

 private:
  Setting<bool> is_active_{*this, kNotStored, false};
  Setting<Ref<IGeoCodeResult>> result_{*this, kNotStored, nullptr};
};

struct MarksExplorerValues {
  bool SortingCategoriesMode;
  int SortingMarksMode;
  int ShowMarkTypesMode;
  bool DragDropMakesLinks;
  bool MarksFiltering;
  std::string MarksFilterValue;
};

using IMarksExplorerConfigStatic = Snapshot<MarksExplorerValues>;

// Sorting, display and filter options of the placemark browser.
class TMarksExplorerConfig final
    : public AnnounceEveryRead<TConfigDataElementWithStaticBase<IMarksExplorerConfigStatic>> {
 public:
  // A switch that is stored as a number: anything but 0 is on.
  Setting<int> SortingCategoriesMode{*this, "SortingCategoriesMode", 0};
  Setting<int> SortingMarksMode{*this, "SortingMarksMode", 0};
  Setting<int> ShowMarkTypesMode{*this, "ShowMarkTypesMode", 0};
  Setting<bool> DragDropMakesLinks{*this, "DragDropMakesLinks", false};
  Setting<bool> MarksFiltering{*this, "MarksFiltering", false};
  Setting<std::string> MarksFilterValue{*this, "MarksFilterValue", ""};

 private:
  Ref<IMarksExplorerConfigStatic> CreateStatic() const override;
};

using IGlobalViewMainConfig = TGlobalViewMainConfig;
using IGlobalAppConfig = TGlobalAppConfig;
using IStartUpLogoConfig = TStartUpLogoConfig;
using IWindowPositionConfig = TWindowPositionConfig;
using ILastSearchResultConfig = TLastSearchResultConfig;
using IMarksExplorerConfig = TMarksExplorerConfig;

}  // namespace zav
