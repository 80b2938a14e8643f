/*
 * Runs the shift window, a modeless dialog tied to a C++ object that lives at least as long as it.
 * Open creates the window, its controls and a keyboard hook, then hooks callbacks into the saver.
 * Messages enter at Procedure and go through Handle to the handlers, which read the controls and
 * act on the saver or the plug-in's hooks; the saver's callbacks write new values into the
 * controls. WM_DESTROY undoes these links and nulls window_, which code must test after a prompt,
 * and WM_NCDESTROY drops the window's reference to the object.
 */
#include "plugin/shift/shift_window.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>

#include "core/exception.h"
#include "core/text/number_text.h"
#include "core/text/text.h"
#include "platform/desktop.h"
#include "platform/status.h"
#include "platform/win32/module_handle.h"
#include "plugin/shift/prompts.h"

namespace zav {

using namespace shift_window;
using Form = Tkyr_zav_to_gme_shift_frm;

namespace {

constexpr TPoint kFirstPosition{80, 200};

// What a field of whole metres may hold while it is typed in: a sign, digits, or both, within 32 bits.
bool MayHoldWholeNumber(std::string_view text) {
  // The test for a sign converts to 0 or 1, the number of characters to skip.
  const std::string_view digits = text.substr(text.starts_with('-') || text.starts_with('+'));
  if (digits.find_first_not_of("0123456789") != std::string_view::npos) return false;
  // An empty field and a lone "-" pass. "3000000000" has only digits but is refused, as it does
  // not fit 32 bits.
  return digits.empty() || TryStrToInt(text).has_value();
}

// Null until Open has stored the pointer. The reference returned keeps the form alive while a
// message is handled, even when that message destroys the window.
Ref<Form> FormOf(HWND window) { return reinterpret_cast<Form*>(GetWindowLongPtrW(window, DWLP_USER)); }

// In the coordinates that MoveWindow takes.
TRect BoundsOf(HWND window) {
  RECT bounds{};
  GetWindowRect(window, &bounds);
  // The rectangle is converted as two points. MoveWindow counts a child's position from its
  // parent's client area, not from the screen.
  MapWindowPoints(HWND_DESKTOP, GetAncestor(window, GA_PARENT), reinterpret_cast<POINT*>(&bounds), 2);
  return {bounds.left, bounds.top, bounds.right, bounds.bottom};
}

}  // namespace

void Form::Open(HWND parent) {
  const EmptyDialog dialog((parent ? WS_CHILD : WS_POPUP) | WS_CAPTION | WS_CLIPSIBLINGS, WS_EX_TOOLWINDOW);
  window_ = CreateDialogIndirectParamW(platform::ThisModule(), &dialog.header, parent, Procedure, 0);
  if (!window_) throw platform::SystemError(platform::Status::Last(), kCaption);
  // The window's own reference, so that the form outlives its handle even if nobody else holds it.
  held_by_window_ = this;
  // Messages sent during the creation found no form and were left to the dialog's defaults.
  SetWindowLongPtrW(window_, DWLP_USER, reinterpret_cast<LONG_PTR>(this));
  SetText(window_, kCaption);
  AddControls(window_, builder_);
  keyboard_hook_ = SetWindowsHookExW(WH_GETMESSAGE, KeyboardHook, nullptr, GetCurrentThreadId());
  // Needs the controls, because it fills them at once.
  LinkToSaver();
  SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  SetFocus(Item(pcALL));
}

void Form::Close() {
  if (!window_) return;
  // The keyboard would otherwise belong to no window.
  if (IsChild(window_, GetFocus())) SetFocus(GetParent(window_));
  // WM_DESTROY is handled inside this call, so window_ is null when it returns.
  DestroyWindow(window_);
}

INT_PTR Form::Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  const Ref<Form> form = FormOf(window);
  // S_OK stands for handled, S_FALSE for not handled and E_FAIL for an exception. Only the first
  // returns TRUE, so after an error the dialog's default handling follows.
  return form && CatchAll(E_FAIL, [&] { return form->Handle(message, wparam, lparam) ? S_OK : S_FALSE; }) == S_OK;
}

// The message loop is the editor's and knows nothing of this window: without the hook Tab would not move the focus,
// and the editor's shortcuts would take what is typed.
LRESULT Form::KeyboardHook(int code, WPARAM removal, LPARAM message) {
  MSG& key = *reinterpret_cast<MSG*>(message);
  // A message that is only peeked at stays in the queue and comes again; acting on it here would
  // handle the key twice.
  if (code == HC_ACTION && removal == PM_REMOVE && key.message >= WM_KEYFIRST && key.message <= WM_KEYLAST) {
    HWND window = key.hwnd;
    // Climbs from the window that has the key to the dialog that is ours, recognised by its
    // procedure. For windows outside it the climb ends at null.
    while (window && GetWindowLongPtrW(window, DWLP_DLGPROC) != reinterpret_cast<LONG_PTR>(&Procedure)) {
      window = GetAncestor(window, GA_PARENT);
    }
    const Ref<Form> form = window ? FormOf(window) : nullptr;
    // IsDialogMessageW has already dispatched the key, so it is blanked to keep the editor from
    // acting on it as well.
    if (form && form->HandleKey(key)) key.message = WM_NULL;
  }
  return CallNextHookEx(nullptr, code, removal, message);
}

bool Form::HandleKey(MSG& message) {
  if (message.message == WM_KEYDOWN && message.wParam == VK_TAB && GetKeyState(VK_CONTROL) < 0) {
    // A step back is written as kPageCount - 1 steps forward, which keeps the sum from going
    // negative: with three pages, back from page 0 is (0 + 2) % 3 = 2.
    const int step = GetKeyState(VK_SHIFT) < 0 ? kPageCount - 1 : 1;
    SetFocus(Item(pcALL));
    // Unlike TCM_SETCURSEL, this message makes the tab control send TCN_SELCHANGE, and so
    // pcALLChange shows the page.
    SendMessageW(Item(pcALL), TCM_SETCURFOCUS, (ActivePage(window_) + step) % kPageCount, 0);
    return true;
  }
  return IsDialogMessageW(window_, &message);
}

bool Form::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      // The low word is the control and the high word the notification, so one comparison checks
      // both.
      if (wparam == MAKEWPARAM(cbtsMapParamsAvailableVersions, CBN_CLOSEUP) ||
          wparam == MAKEWPARAM(cbtsMapParamsAvailableVersions, CBN_SELENDOK)) {
        cbtsMapParamsAvailableVersionsCloseUp();
      } else if (wparam == MAKEWPARAM(setsSimpleShiftInMetersX, EN_CHANGE) ||
                 wparam == MAKEWPARAM(setsSimpleShiftInMetersY, EN_CHANGE)) {
        KeepWholeNumber(static_cast<Control>(LOWORD(wparam)));
      } else if (HIWORD(wparam) == BN_CLICKED) {
        // Escape arrives here too, as IDCANCEL from IsDialogMessageW; Click passes over
        // identifiers that it does not list.
        Click(LOWORD(wparam));
      }
      return true;
    case WM_NOTIFY:
      return HandleNotification(*reinterpret_cast<const NMHDR*>(lparam));
    case WM_CLOSE:
      Close();
      return true;
    case WM_DESTROY:
      FormDestroy();
      return true;
    case WM_NCDESTROY:  // The controls are gone, so their font may go.
      // Procedure still holds a reference, so the form cannot vanish in the middle of this call.
      held_by_window_ = nullptr;
      return false;
    default:
      return false;
  }
}

bool Form::HandleNotification(const NMHDR& notification) {
  if (notification.code == static_cast<UINT>(TCN_SELCHANGE)) pcALLChange();
  if (notification.code != static_cast<UINT>(UDN_DELTAPOS)) return false;
  const Control edit =
      notification.idFrom == udtsSimpleShiftInMetersX ? setsSimpleShiftInMetersX : setsSimpleShiftInMetersY;
  // A sign without digits yet stays as it is.
  if (const std::optional<int32_t> value = TryStrToInt(GetText(Item(edit)))) {
    // The step is added to what was typed, not to a position kept by the arrows. The sum is a
    // double, so 2147483647 + 1 does not overflow and is clamped back to 2147483647.
    SetSpinValue(edit, static_cast<double>(*value) + reinterpret_cast<const NMUPDOWN&>(notification).iDelta);
  }
  SetWindowLongPtrW(window_, DWLP_MSGRESULT, TRUE);  // Refuses the arrows' own move.
  // TRUE tells the dialog manager to return DWLP_MSGRESULT to the sender.
  return true;
}

void Form::Click(int id) {
  switch (id) {
    case btntsSimpleShiftInMetersApply:
      return btntsSimpleShiftInMetersApplyClick();
    case btntsSimpleShiftInMetersSave:
      return btntsSimpleShiftInMetersSaveClick();
    case btntsSavedShiftsCopyName:
      return btntsSavedShiftsCopyNameClick();
    case btntsSavedShiftsDelete:
      return btntsSavedShiftsDeleteClick();
    case btntsSavedShiftsApply:
      return btntsSavedShiftsApplyClick();
    case btntsSavedShiftsRefresh:
      return btntsSavedShiftsRefreshClick();
    case btntsMapParamsBrowse:
      return BrowseForFolder();
    case btntsMapParamsEnterNameInCache:
      return EnterText(edtsMapParamsNameInCache, "NameInCache");
    case btntsMapParamsApplyNameInCache:
      return ApplyMapParam(MapParam::kNameInCache, edtsMapParamsNameInCache);
    case btntsMapParamsRefreshVersions:
      return RefreshVersions();
    case btntsMapParamsEnterVersion:
      return EnterText(edtsMapParamsVersion, "Version");
    case btntsMapParamsClearVersion:
      return SetText(Item(edtsMapParamsVersion), "");
    case btntsMapParamsApplyVersion:
      return ApplyMapParam(MapParam::kVersion, edtsMapParamsVersion);
    default:
      return;
  }
}

void Form::LinkToSaver() {
  // The callbacks hold a bare `this`, so FormDestroy has to take them back before the form goes.
  saver_->window = {.shift_changed = [this] { ShowShiftValues(); }, .refresh = [this] { RefreshForm(); }};
  // Only the saved corner is used again; the size follows from the client area and the present
  // frame.
  const TPoint position = saver_->GetFormBounds() ? saver_->GetFormBounds()->TopLeft() : kFirstPosition;
  const SIZE size = WindowSizeFor(window_, kClientSize);
  MoveWindow(window_, position.X, position.Y, size.cx, size.cy, FALSE);
  ShowPage(window_, saver_->GetCurrentKind() == ShiftKind::kSimple ? tsSimpleShiftInMeters : tsSavedShifts);
  // A list that cannot be read must not keep the window from opening.
  IgnoreErrors([this] { btntsSavedShiftsRefreshClick(); });
  ShowShiftValues();
}

void Form::FormDestroy() {
  if (keyboard_hook_) UnhookWindowsHookEx(keyboard_hook_);
  // The handle is still valid for measuring, but with window_ null a further Close does nothing,
  // and a handler waiting in a prompt can tell that the window is gone.
  saver_->SaveFormBounds(BoundsOf(std::exchange(window_, nullptr)));
  saver_->window = {};
  // Comes after the hooks are cleared: the other way round, the hooks of a window opened in this
  // callback would be wiped.
  IgnoreErrors(saver_->plugin.window_closed);
}

void Form::pcALLChange() {
  ShowPage(window_, ActivePage(window_));
  // The fields are read afresh each time the page is chosen, as the map may have changed
  // meanwhile.
  if (ActivePage(window_) == tsMapParams) ShowMapParams();
}

// The fields show whole metres while the saver keeps the exact value: a loaded 12.5 is shown as
// 12, and pressing "Apply" then stores 12.
void Form::ShowShiftValues() {
  const Shift& shift = saver_->GetShift();
  SetSpinValue(setsSimpleShiftInMetersX, shift.metres.X);
  SetSpinValue(setsSimpleShiftInMetersY, shift.metres.Y);
  CheckDlgButton(window_, chktsSimpleShiftInMetersWithLatCos, shift.with_lat_cos);
  CheckDlgButton(window_, chktsSimpleShiftInMetersEnabled, saver_->IsEnabled());
}

void Form::RefreshForm() {
  // Guarded one by one, so that a failure in the list does not keep the parameters from being
  // shown.
  IgnoreErrors([this] { btntsSavedShiftsRefreshClick(); });
  IgnoreErrors([this] { ShowMapParams(); });
}

void Form::ShowMapParams() {
  SetText(Item(edtsMapParamsNameInCache), saver_->plugin.get_map_param(MapParam::kNameInCache).value_or(""));
  SetText(Item(edtsMapParamsVersion), saver_->plugin.get_map_param(MapParam::kVersion).value_or(""));
}

void Form::btntsSimpleShiftInMetersApplyClick() {
  try {
    saver_->ApplySimpleShift(EnteredShift(), IsDlgButtonChecked(window_, chktsSimpleShiftInMetersEnabled));
  } catch (const std::exception& error) {
    ShowFailure(error);
  }
}

// Metres that are not a whole number are refused as on "Apply", before a name is asked for.
void Form::btntsSimpleShiftInMetersSaveClick() {
  const std::optional<std::string> cache_name = saver_->plugin.map_cache_name();
  if (!cache_name) return;
  Shift shift;
  try {
    // Taken before the prompt, since afterwards the window and its fields may no longer exist.
    shift = EnteredShift();
  } catch (const EConvertError& error) {
    return ShowFailure(error);
  }
  const std::optional<std::string> name =
      AskForText(window_, kCaption + std::string(" save"), "Name to save (for " + *cache_name + ")", "");
  if (!name || !window_) return;
  saver_->SaveShift(shift, *name);
  btntsSavedShiftsRefreshClick();
}

void Form::ShowFailure(const std::exception& error) const {
  platform::CurrentDesktop().ShowMessage(ExceptionClassName(error) + ": " + error.what(), kCaption);
}

void Form::btntsSavedShiftsCopyNameClick() {
  if (const std::optional<std::string> name = SavedShifts().Selected()) CopyToClipboard(window_, *name);
}

void Form::btntsSavedShiftsDeleteClick() {
  // Without a selection the name is empty, which the saver refuses. The item leaves the list only
  // once its value is deleted, so the two stay in step.
  if (saver_->DeleteSavedShift(SavedShifts().Selected().value_or(""))) SavedShifts().RemoveSelected();
}

// The saver's callback shows the loaded values.
void Form::btntsSavedShiftsApplyClick() { saver_->LoadSavedShift(SavedShifts().Selected().value_or("")); }

void Form::btntsSavedShiftsRefreshClick() { SavedShifts().Assign(saver_->GetSavedShiftNames()); }

void Form::cbtsMapParamsAvailableVersionsCloseUp() {
  // Closing the list without a choice clears the field.
  SetText(Item(edtsMapParamsVersion), Versions().Selected().value_or(""));
}

void Form::BrowseForFolder() {
  const std::optional<std::string> folder = AskForFolder(window_, "ZAV_to_GME");
  if (folder && window_) SetText(Item(edtsMapParamsNameInCache), *folder);
}

void Form::EnterText(Control edit, const std::string& what) {
  const std::string prompt = "Enter " + what + " (for " + saver_->plugin.map_cache_name().value_or("") + ")";
  const std::optional<std::string> text =
      AskForText(window_, kCaption + std::string(" params"), prompt, std::string(Trim(GetText(Item(edit)))));
  if (text && window_) SetText(Item(edit), std::string(Trim(*text)));
}

void Form::ApplyMapParam(MapParam param, Control edit) {
  // The redraw is asked for only when the value really changed.
  if (saver_->plugin.set_map_param(param, std::string(Trim(GetText(Item(edit)))))) saver_->NotifyRedraw();
}

void Form::RefreshVersions() {
  Versions().Assign(SplitLines(saver_->plugin.get_map_param(MapParam::kAvailableVersions).value_or("")));
}

// Raises for an empty field or a lone sign, both of which KeepWholeNumber lets through during
// typing.
int32_t Form::GetSpinValue(Control edit) const { return StrToInt(GetText(Item(edit))); }

// Puts back the last text that was a whole number, or on the way to one, with the caret where it was.
void Form::KeepWholeNumber(Control edit) {
  std::string& kept = edit == setsSimpleShiftInMetersX ? kept_x_ : kept_y_;
  const std::string text = GetText(Item(edit));
  if (MayHoldWholeNumber(text)) {
    kept = text;
    return;
  }
  DWORD caret = 0;
  SendMessageW(Item(edit), EM_GETSEL, 0, reinterpret_cast<LPARAM>(&caret));
  // How many characters the refused edit added. With "12" kept and "1x2" typed it is 1, and the
  // caret moves from 2 back to 1.
  const DWORD refused = static_cast<DWORD>(std::max<ptrdiff_t>(std::ssize(text) - std::ssize(kept), 0));
  // Setting the text sends EN_CHANGE and enters this method again, but the kept text passes the
  // test, so it goes no deeper.
  SetText(Item(edit), kept);
  // The inner minimum keeps the unsigned difference from wrapping below zero.
  caret = std::min<DWORD>(caret - std::min(caret, refused), static_cast<DWORD>(kept.size()));
  SendMessageW(Item(edit), EM_SETSEL, caret, caret);
  MessageBeep(MB_OK);
}

// Halves go to the even neighbour.
void Form::SetSpinValue(Control edit, double value) {
  // Clamped so that GetSpinValue can read the text back: 3e9 is shown as 2147483647.
  SetText(Item(edit), DoubleToStrFixed(std::nearbyint(std::clamp<double>(value, INT32_MIN, INT32_MAX)), 0));
}

Shift Form::EnteredShift() const {
  return {{static_cast<double>(GetSpinValue(setsSimpleShiftInMetersX)),
           static_cast<double>(GetSpinValue(setsSimpleShiftInMetersY))},
          IsDlgButtonChecked(window_, chktsSimpleShiftInMetersWithLatCos) != 0};
}

}  // namespace zav
