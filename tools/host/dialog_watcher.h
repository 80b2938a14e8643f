// Answers the modal dialogs of this thread, which would otherwise stop an unattended run.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace zav::host {

// The newest watcher is in charge.
class DialogWatcher {
 public:
  DialogWatcher();
  ~DialogWatcher();
  DialogWatcher(const DialogWatcher&) = delete;
  DialogWatcher& operator=(const DialogWatcher&) = delete;

  // Runs when a dialog is about to show, and returns the ID of the button to press.
  std::function<int(HWND dialog)> answer = [](HWND) { return IDOK; };
  // "<caption>|<label>" of each dialog so far.
  std::vector<std::string> seen;

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wparam, LPARAM lparam);
  void Answer(HWND dialog);

  static inline DialogWatcher* current_ = nullptr;
  DialogWatcher* const previous_;
  HHOOK hook_ = nullptr;
};

}  // namespace zav::host
