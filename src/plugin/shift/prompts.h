// What the shift window asks of the user and of the desktop. A prompt disables the top-level window of `owner` and
// pumps messages while it is open, so anything may have happened by the time that it returns.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace zav {

// The controls of the input box, beside IDOK and IDCANCEL.
enum InputBoxControl { kInputPrompt = 100, kInputText };

// Both return nothing when the user cancels.
std::optional<std::string> AskForText(HWND owner, const std::string& caption, const std::string& prompt,
                                      const std::string& initial);
std::optional<std::string> AskForFolder(HWND owner, const std::string& title);

// As 8-bit text in the system's code page.
void CopyToClipboard(HWND owner, const std::string& text);

}  // namespace zav
