// Plain Win32 controls, with UTF-8 texts.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace zav {

std::string GetText(HWND window);
void SetText(HWND window, const std::string& text);

// The items of a list box or of a combo box.
class ItemList {
 public:
  static ItemList OfListBox(HWND list);
  static ItemList OfComboBox(HWND combo);

  // Nothing is selected afterwards.
  void Assign(const std::vector<std::string>& items) const;
  std::optional<std::string> Selected() const;
  void RemoveSelected() const;

 private:
  // The two controls do the same under different message numbers.
  struct Messages {
    UINT reset, add, remove, selection, text_length, text;
  };

  ItemList(HWND window, Messages messages) : window_(window), messages_(messages) {}

  HWND window_;
  Messages messages_;
};

// The template of a dialog without controls. Being dialogs, our windows need no window class of their own, which
// would have to be unregistered before the module is unloaded.
struct alignas(DWORD) EmptyDialog {
  EmptyDialog(DWORD style, DWORD extended_style) : header{style, extended_style, 0, 0, 0, 0, 0} {}

  DLGTEMPLATE header;
  WORD menu_class_and_title[3] = {};
};

// Fills a dialog with controls. It owns their font, so it must outlive them.
class DialogBuilder {
 public:
  DialogBuilder();

  // Sizes are in pixels. Controls take the keyboard's focus in the order in which they are added.
  HWND Add(HWND dialog, int id, const wchar_t* window_class, const std::string& text, DWORD style, RECT place,
           DWORD extended_style = 0) const;

 private:
  struct FontDeleter {
    void operator()(HFONT font) const { DeleteObject(font); }
  };

  std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter> font_;
};

// The outer size of `window` when its client area has the given one.
SIZE WindowSizeFor(HWND window, SIZE client);

}  // namespace zav
