// The pages and controls of the shift window.
#pragma once

#include "plugin/shift/controls.h"

namespace zav::shift_window {

inline constexpr char kCaption[] = "kyr_zav_to_gme shift";
inline constexpr SIZE kClientSize{205, 380};

enum Page { tsSimpleShiftInMeters, tsSavedShifts, tsMapParams, kPageCount };

// The IDs of a page's controls lie in a hundred of its own.
constexpr int FirstIdOf(Page page) { return 100 * (page + 1); }

enum Control {
  pcALL = 50,
  kPageBackdrop,

  chktsSimpleShiftInMetersEnabled = FirstIdOf(tsSimpleShiftInMeters),
  chktsSimpleShiftInMetersWithLatCos,
  lbltsSimpleShiftInMetersX,
  setsSimpleShiftInMetersX,
  udtsSimpleShiftInMetersX,
  lbltsSimpleShiftInMetersY,
  setsSimpleShiftInMetersY,
  udtsSimpleShiftInMetersY,
  btntsSimpleShiftInMetersApply,
  btntsSimpleShiftInMetersSave,

  lbtsSavedShiftsItems = FirstIdOf(tsSavedShifts),
  btntsSavedShiftsCopyName,
  btntsSavedShiftsDelete,
  btntsSavedShiftsApply,
  btntsSavedShiftsRefresh,

  lbltsMapParamsNameInCache = FirstIdOf(tsMapParams),
  edtsMapParamsNameInCache,
  btntsMapParamsBrowse,
  btntsMapParamsEnterNameInCache,
  btntsMapParamsApplyNameInCache,
  lbltsMapParamsAvailableVersions,
  cbtsMapParamsAvailableVersions,
  btntsMapParamsRefreshVersions,
  lbltsMapParamsVersion,
  edtsMapParamsVersion,
  btntsMapParamsEnterVersion,
  btntsMapParamsClearVersion,
  btntsMapParamsApplyVersion,
};

void AddControls(HWND window, const DialogBuilder& builder);

Page ActivePage(HWND window);
// Selects the page's tab, and hides the controls of the other pages.
void ShowPage(HWND window, Page page);

}  // namespace zav::shift_window
