/*
 * Shows two modal prompts, one for a line of text and one for a folder, and puts text on the
 * clipboard. AskForText passes the address of an InputBox on its stack to the dialog procedure,
 * which builds the controls, reads the field back into the box on an answer and ends the dialog.
 * AskForFolder runs the shell's browser while an OleScope is alive.
 */
#include "plugin/shift/prompts.h"

#include <shlobj.h>

#include <cstring>

#include "core/exception.h"
#include "platform/encoding.h"
#include "platform/win32/module_handle.h"
#include "platform/win32/wide.h"
#include "plugin/shift/controls.h"

namespace zav {
namespace {

struct InputBox {
  std::string caption;
  std::string prompt;
  std::string text;
  // Part of the box, so the font lasts until the modal dialog has ended.
  DialogBuilder builder;

  void Build(HWND dialog) const {
    builder.Add(dialog, kInputPrompt, L"STATIC", prompt, SS_NOPREFIX, {10, 8, 310, 36});
    HWND edit = builder.Add(dialog, kInputText, L"EDIT", text, WS_TABSTOP | ES_AUTOHSCROLL, {10, 38, 310, 59},
                            WS_EX_CLIENTEDGE);
    builder.Add(dialog, IDOK, L"BUTTON", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, {80, 70, 155, 93});
    builder.Add(dialog, IDCANCEL, L"BUTTON", "Cancel", WS_TABSTOP, {165, 70, 240, 93});
    SetText(dialog, caption);
    // The client area leaves a margin of 10 pixels beyond the field's right edge at 310 and the
    // buttons' lower edge at 93.
    CentreOnMonitor(dialog, WindowSizeFor(dialog, {320, 103}));
    SendMessageW(edit, EM_SETSEL, 0, -1);
    // This lasts because Procedure returns FALSE for WM_INITDIALOG; after TRUE the system would
    // set the focus itself.
    SetFocus(edit);
  }

  static void CentreOnMonitor(HWND dialog, SIZE size) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(GetWindow(dialog, GW_OWNER), MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& area = monitor.rcWork;
    // In a work area from 0 to 1920, a width of 330 puts the left edge at 795.
    MoveWindow(dialog, (area.left + area.right - size.cx) / 2, (area.top + area.bottom - size.cy) / 2, size.cx, size.cy,
               FALSE);
  }

  static INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_INITDIALOG) SetWindowLongPtrW(dialog, DWLP_USER, lparam);
    // Null for messages that come before WM_INITDIALOG, so the box is touched only there and on an
    // answer.
    auto* box = reinterpret_cast<InputBox*>(GetWindowLongPtrW(dialog, DWLP_USER));
    const bool answered = message == WM_COMMAND && (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL);
    // Exceptions must not pass through the frames of Win32. An error ends the dialog as if it had
    // been cancelled.
    const bool succeeded = IgnoreErrors([&] {
      if (message == WM_INITDIALOG) box->Build(dialog);
      if (answered) box->text = GetText(GetDlgItem(dialog, kInputText));
    });
    if (answered || !succeeded) EndDialog(dialog, succeeded ? LOWORD(wparam) : IDCANCEL);
    return answered;
  }
};

// The new style of the folder browser needs OLE on the calling thread.
class OleScope {
 public:
  // S_FALSE, for a thread that has OLE already, counts as success as well and needs its own
  // OleUninitialize.
  OleScope() : initialised_(SUCCEEDED(OleInitialize(nullptr))) {}
  ~OleScope() {
    if (initialised_) OleUninitialize();
  }
  OleScope(const OleScope&) = delete;
  OleScope& operator=(const OleScope&) = delete;

 private:
  const bool initialised_;
};

}  // namespace

std::optional<std::string> AskForText(HWND owner, const std::string& caption, const std::string& prompt,
                                      const std::string& initial) {
  InputBox box{caption, prompt, initial, {}};
  const EmptyDialog dialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0);
  const INT_PTR answer = DialogBoxIndirectParamW(platform::ThisModule(), &dialog.header, GetAncestor(owner, GA_ROOT),
                                                 InputBox::Procedure, reinterpret_cast<LPARAM>(&box));
  // A dialog that could not be opened answers -1 and so counts as cancelled.
  return answer == IDOK ? std::optional(box.text) : std::nullopt;
}

std::optional<std::string> AskForFolder(HWND owner, const std::string& title) {
  const OleScope ole;
  // Kept in a variable because the request points into it while the browser is open.
  const std::wstring wide_title = platform::ToWide(title);
  wchar_t path[MAX_PATH] = {};
  BROWSEINFOW request{};
  request.hwndOwner = GetAncestor(owner, GA_ROOT);
  request.pszDisplayName = path;
  request.lpszTitle = wide_title.c_str();
  request.ulFlags = BIF_RETURNONLYFSDIRS | BIF_RETURNFSANCESTORS | BIF_EDITBOX | BIF_NEWDIALOGSTYLE |
                    BIF_NONEWFOLDERBUTTON | BIF_SHAREABLE;
  ITEMIDLIST* folder = SHBrowseForFolderW(&request);
  // The browser has put only the display name into `path`; this call replaces it with the full
  // path.
  const bool picked = folder && SHGetPathFromIDListW(folder, path);
  CoTaskMemFree(folder);
  return picked ? std::optional(platform::FromWide(path)) : std::nullopt;
}

void CopyToClipboard(HWND owner, const std::string& text) {
  // Converted before the clipboard is opened, so that an exception here cannot leave it open.
  const std::string bytes = platform::Utf8ToAnsi(text);
  if (!OpenClipboard(owner)) return;
  EmptyClipboard();
  if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 1)) {
    std::memcpy(GlobalLock(block), bytes.c_str(), bytes.size() + 1);
    GlobalUnlock(block);
    // Once accepted, the block belongs to the system. It is ours to free only after a refusal.
    if (!SetClipboardData(CF_TEXT, block)) GlobalFree(block);
  }
  CloseClipboard();
}

}  // namespace zav
