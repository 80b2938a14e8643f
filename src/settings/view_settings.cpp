#include "settings/view_settings.h"

namespace zav {

void TWindowPositionConfig::DoReadConfig(const Ref<IConfigDataProvider>& provider) {
  if (!provider) return;
  const TRect old = BoundsRect.Get();
  const int32_t left = provider->ReadInteger("Left", old.Left);
  const int32_t top = provider->ReadInteger("Top", old.Top);
  // A sum beyond 32 bits wraps around, and so is written back as it was read.
  const int64_t width = provider->ReadInteger("Width", static_cast<int32_t>(old.Width()));
  const int64_t height = provider->ReadInteger("Height", static_cast<int32_t>(old.Height()));
  BoundsRect.Set({left, top, static_cast<int32_t>(left + width), static_cast<int32_t>(top + height)});
  SetChanged();
}

void TWindowPositionConfig::DoWriteConfig(const Ref<IConfigDataWriteProvider>& provider) {
  if (!provider) return;
  const TRect bounds = BoundsRect.Get();
  provider->WriteInteger("Left", bounds.Left);
  provider->WriteInteger("Top", bounds.Top);
  provider->WriteInteger("Width", static_cast<int32_t>(bounds.Width()));
  provider->WriteInteger("Height", static_cast<int32_t>(bounds.Height()));
}

void TLastSearchResultConfig::SetGeoCodeResult(const Ref<IGeoCodeResult>& result) {
  Change([&] {
    if (result == result_.Get()) return;
    is_active_.Set(true);
    result_.Set(result);
  });
}

void TLastSearchResultConfig::ClearGeoCodeResult() {
  Change([this] {
    is_active_.Set(false);
    result_.Set(nullptr);
    SetChanged();
  });
}

Ref<IMarksExplorerConfigStatic> TMarksExplorerConfig::CreateStatic() const {
  return MakeSnapshot(MarksExplorerValues{SortingCategoriesMode.Get() != 0, SortingMarksMode.Get(),
                                          ShowMarkTypesMode.Get(), DragDropMakesLinks.Get(), MarksFiltering.Get(),
                                          MarksFilterValue.Get()});
}

}  // namespace zav
