#include "plugin/shift/shift_window_layout.h"

#include <commctrl.h>

#include "platform/win32/wide.h"

namespace zav::shift_window {
namespace {

struct Kind {
  const wchar_t* window_class;
  DWORD style;
  DWORD extended_style;
  int height;  // In the column; 0 takes what the page's other controls leave.
};

constexpr Kind kLabel{L"STATIC", SS_NOPREFIX, 0, 14};
constexpr Kind kCheckBox{L"BUTTON", WS_TABSTOP | BS_AUTOCHECKBOX, 0, 19};
constexpr Kind kButton{L"BUTTON", WS_TABSTOP, 0, 23};
constexpr Kind kEdit{L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 21};
constexpr Kind kList{L"LISTBOX", WS_TABSTOP | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, WS_EX_CLIENTEDGE, 0};
constexpr Kind kCombo{L"COMBOBOX", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 21};

constexpr int kPadding = 4;
constexpr int kGap = 2;
constexpr int kSpacer = 12;
constexpr int kDropDownHeight = 160;

struct Row {
  Control id;
  const Kind* kind;
  const char* text = "";
  int space_above = 0;
};

// Each page is one column, from top to bottom.
constexpr Row kRows[] = {
    {chktsSimpleShiftInMetersEnabled, &kCheckBox, "Enabled"},
    {chktsSimpleShiftInMetersWithLatCos, &kCheckBox, "With lat cosinus"},
    {lbltsSimpleShiftInMetersX, &kLabel, "X (>0 - to E, <0 - to W)", kPadding},
    {setsSimpleShiftInMetersX, &kEdit, "0"},
    {lbltsSimpleShiftInMetersY, &kLabel, "Y (>0 - to N, <0 - to S)", kPadding},
    {setsSimpleShiftInMetersY, &kEdit, "0"},
    {btntsSimpleShiftInMetersApply, &kButton, "Apply", kSpacer},
    {btntsSimpleShiftInMetersSave, &kButton, "Save"},

    {lbtsSavedShiftsItems, &kList},
    {btntsSavedShiftsCopyName, &kButton, "Copy item name"},
    {btntsSavedShiftsDelete, &kButton, "Delete item"},
    {btntsSavedShiftsApply, &kButton, "Apply item"},
    {btntsSavedShiftsRefresh, &kButton, "Refresh list"},

    {lbltsMapParamsNameInCache, &kLabel, "Name in cache:"},
    {edtsMapParamsNameInCache, &kEdit},
    {btntsMapParamsBrowse, &kButton, "Browse for folder"},
    {btntsMapParamsEnterNameInCache, &kButton, "Enter simple text"},
    {btntsMapParamsApplyNameInCache, &kButton, "Apply cache folder"},
    {lbltsMapParamsAvailableVersions, &kLabel, "Available versions", kSpacer},
    {cbtsMapParamsAvailableVersions, &kCombo},
    {btntsMapParamsRefreshVersions, &kButton, "Refresh"},
    {lbltsMapParamsVersion, &kLabel, "Version", kPadding},
    {edtsMapParamsVersion, &kEdit},
    {btntsMapParamsEnterVersion, &kButton, "Enter simple text"},
    {btntsMapParamsClearVersion, &kButton, "Clear"},
    {btntsMapParamsApplyVersion, &kButton, "Apply version"},
};

constexpr const char* kPageTitles[kPageCount] = {"Simple metrical shift", "Saved shifts", "Map params"};

bool IsOnPage(int id, Page page) { return id / 100 == FirstIdOf(page) / 100; }

HWND AddTabs(HWND window, const DialogBuilder& builder) {
  HWND tabs = builder.Add(window, pcALL, WC_TABCONTROLW, "", WS_TABSTOP | WS_CLIPSIBLINGS | TCS_MULTILINE,
                          {0, 0, kClientSize.cx, kClientSize.cy});
  for (int page = 0; page < kPageCount; ++page) {
    std::wstring title = platform::ToWide(kPageTitles[page]);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = title.data();
    SendMessageW(tabs, TCM_INSERTITEMW, page, reinterpret_cast<LPARAM>(&item));
  }
  return tabs;
}

// The arrows keep no value: the window steps the edit's text itself, so there is no range to run into.
void AddArrows(HWND window, const DialogBuilder& builder, Control id, HWND edit) {
  HWND arrows = builder.Add(window, id, UPDOWN_CLASSW, "", UDS_ALIGNRIGHT | UDS_ARROWKEYS, {});
  SendMessageW(arrows, UDM_SETRANGE32, -1, 1);
  SendMessageW(arrows, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
}

void AddPage(HWND window, const DialogBuilder& builder, Page page, RECT area) {
  int free_height = area.bottom - area.top + kGap;
  for (const Row& row : kRows) {
    if (IsOnPage(row.id, page)) free_height -= row.space_above + row.kind->height + kGap;
  }
  int top = area.top;
  for (const Row& row : kRows) {
    if (!IsOnPage(row.id, page)) continue;
    const Kind& kind = *row.kind;
    top += row.space_above;
    const int bottom = top + (kind.height > 0 ? kind.height : free_height);
    builder.Add(window, row.id, kind.window_class, row.text, kind.style,
                {area.left, top, area.right, row.kind == &kCombo ? bottom + kDropDownHeight : bottom},
                kind.extended_style);
    top = bottom + kGap;
  }
}

}  // namespace

void AddControls(HWND window, const DialogBuilder& builder) {
  const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_TAB_CLASSES | ICC_UPDOWN_CLASS};
  InitCommonControlsEx(&classes);

  HWND tabs = AddTabs(window, builder);
  RECT area{0, 0, kClientSize.cx, kClientSize.cy};
  SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  // A visual style gives the tab control another colour than the labels on it.
  HWND backdrop = builder.Add(window, kPageBackdrop, L"STATIC", "", WS_CLIPSIBLINGS, area);
  InflateRect(&area, -kPadding, -kPadding);
  for (int page = 0; page < kPageCount; ++page) AddPage(window, builder, static_cast<Page>(page), area);
  AddArrows(window, builder, udtsSimpleShiftInMetersX, GetDlgItem(window, setsSimpleShiftInMetersX));
  AddArrows(window, builder, udtsSimpleShiftInMetersY, GetDlgItem(window, setsSimpleShiftInMetersY));
  // The pages' controls are their siblings, and have to lie above them.
  for (HWND below : {backdrop, tabs}) {
    SetWindowPos(below, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

Page ActivePage(HWND window) { return static_cast<Page>(SendDlgItemMessageW(window, pcALL, TCM_GETCURSEL, 0, 0)); }

void ShowPage(HWND window, Page page) {
  SendDlgItemMessageW(window, pcALL, TCM_SETCURSEL, page, 0);
  for (HWND control = GetWindow(window, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
    const int id = GetDlgCtrlID(control);
    if (id >= FirstIdOf(tsSimpleShiftInMeters)) ShowWindow(control, IsOnPage(id, page) ? SW_SHOWNA : SW_HIDE);
  }
}

}  // namespace zav::shift_window
