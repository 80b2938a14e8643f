/*
 * Reads and fills Win32 controls by messages and creates the children of a dialog. An ItemList
 * pairs a window with the message numbers of its kind, so one set of methods serves list boxes and
 * combo boxes alike. A DialogBuilder makes one font and hands it to each control that it adds.
 */
#include "plugin/shift/controls.h"

#include "platform/status.h"
#include "platform/win32/module_handle.h"
#include "platform/win32/wide.h"

namespace zav {

using platform::FromWide;
using platform::ToWide;

std::string GetText(HWND window) {
  // The extra place is for the terminator. The announced length may exceed the real one, so the
  // count that GetWindowTextW returns decides the final size.
  std::wstring text(GetWindowTextLengthW(window) + 1, L'\0');
  text.resize(GetWindowTextW(window, text.data(), static_cast<int>(text.size())));
  return FromWide(text);
}

void SetText(HWND window, const std::string& text) { SetWindowTextW(window, ToWide(text).c_str()); }

ItemList ItemList::OfListBox(HWND list) {
  return {list, {LB_RESETCONTENT, LB_ADDSTRING, LB_DELETESTRING, LB_GETCURSEL, LB_GETTEXTLEN, LB_GETTEXT}};
}

ItemList ItemList::OfComboBox(HWND combo) {
  return {combo, {CB_RESETCONTENT, CB_ADDSTRING, CB_DELETESTRING, CB_GETCURSEL, CB_GETLBTEXTLEN, CB_GETLBTEXT}};
}

void ItemList::Assign(const std::vector<std::string>& items) const {
  SendMessageW(window_, messages_.reset, 0, 0);
  for (const std::string& item : items) {
    SendMessageW(window_, messages_.add, 0, reinterpret_cast<LPARAM>(ToWide(item).c_str()));
  }
}

std::optional<std::string> ItemList::Selected() const {
  const LRESULT index = SendMessageW(window_, messages_.selection, 0, 0);
  // LB_ERR and CB_ERR are both -1, the answer when nothing is selected.
  if (index < 0) return std::nullopt;
  std::wstring text(SendMessageW(window_, messages_.text_length, index, 0) + 1, L'\0');
  SendMessageW(window_, messages_.text, index, reinterpret_cast<LPARAM>(text.data()));
  return FromWide(text.substr(0, text.find(L'\0')));
}

void ItemList::RemoveSelected() const {
  // Without a selection the index is -1, which the control refuses, so no item goes.
  SendMessageW(window_, messages_.remove, SendMessageW(window_, messages_.selection, 0, 0), 0);
}

// The negative height asks for characters of 11 pixels rather than for cells of that height.
DialogBuilder::DialogBuilder()
    : font_(CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Tahoma")) {}

HWND DialogBuilder::Add(HWND dialog, int id, const wchar_t* window_class, const std::string& text, DWORD style,
                        RECT place, DWORD extended_style) const {
  // `place` holds edges while the call wants a width and a height: {10, 38, 310, 59} becomes 300
  // by 21.
  HWND control = CreateWindowExW(extended_style, window_class, ToWide(text).c_str(), WS_CHILD | WS_VISIBLE | style,
                                 place.left, place.top, place.right - place.left, place.bottom - place.top, dialog,
                                 reinterpret_cast<HMENU>(id), platform::ThisModule(), nullptr);
  if (!control) throw platform::SystemError(platform::Status::Last(), "Control");
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  return control;
}

SIZE WindowSizeFor(HWND window, SIZE client) {
  RECT frame{0, 0, client.cx, client.cy};
  // The frame grows outwards from the client area, so left and top may turn negative and only the
  // differences give the size. No menu is counted.
  AdjustWindowRectEx(&frame, GetWindowLongW(window, GWL_STYLE), FALSE, GetWindowLongW(window, GWL_EXSTYLE));
  return {frame.right - frame.left, frame.bottom - frame.top};
}

}  // namespace zav
