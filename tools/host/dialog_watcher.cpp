/*
 * Catches modal dialogs through a thread hook and presses a button in them. The hook runs after a
 * dialog has handled WM_INITDIALOG, and Answer then records its texts and sends the command that
 * the callback chose. Watchers nest: each one remembers the one before it, so they must be
 * destroyed in reverse order.
 */
#include "host/dialog_watcher.h"

#include <utility>

#include "platform/win32/wide.h"

namespace zav::host {
namespace {

std::string WindowText(HWND window) {
  wchar_t text[1024];
  return platform::FromWide({text, static_cast<size_t>(GetWindowTextW(window, text, std::size(text)))});
}

}  // namespace

DialogWatcher::DialogWatcher() : previous_(std::exchange(current_, this)) {
  // Just the outermost watcher installs the hook, so a dialog is answered once.
  if (!previous_) hook_ = SetWindowsHookExW(WH_CALLWNDPROCRET, Hook, nullptr, GetCurrentThreadId());
}

DialogWatcher::~DialogWatcher() {
  if (hook_) UnhookWindowsHookEx(hook_);
  current_ = previous_;
}

LRESULT DialogWatcher::Hook(int code, WPARAM wparam, LPARAM lparam) {
  const auto& call = *reinterpret_cast<const CWPRETSTRUCT*>(lparam);
  // Only a modal dialog has a button by now.
  if (code == HC_ACTION && call.message == WM_INITDIALOG && FindWindowExW(call.hwnd, nullptr, L"BUTTON", nullptr)) {
    current_->Answer(call.hwnd);
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

void DialogWatcher::Answer(HWND dialog) {
  std::string line = WindowText(dialog) + '|';
  for (HWND label = nullptr; (label = FindWindowExW(dialog, label, L"STATIC", nullptr));) line += WindowText(label);
  seen.push_back(line);
  SendMessageW(dialog, WM_COMMAND, answer(dialog), 0);
}

}  // namespace zav::host
