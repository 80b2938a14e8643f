// The tool window in which the user sets the shift, keeps named shifts, and changes the map's cache folder and
// version. It talks only to the saver. For the host's thread only.
#pragma once

#include "core/ref.h"
#include "plugin/com/com_object.h"
#include "plugin/shift/shift_saver.h"
#include "plugin/shift/shift_window_layout.h"

namespace zav {

// An open window holds a reference to its object. The window can go at any time: by Close, by the user, or with its
// parent; the saver's `window_closed` then runs, once.
class Tkyr_zav_to_gme_shift_frm final : public IInterface {
 public:
  explicit Tkyr_zav_to_gme_shift_frm(Ref<Tkyr_zav_to_gme_saver> saver) : saver_(std::move(saver)) {}

  // Opens as a child of `parent`; without one, as a top-level window. When it raises, call Close.
  void Open(HWND parent);
  void Close();

 private:
  using Control = shift_window::Control;

  static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK KeyboardHook(int code, WPARAM removal, LPARAM message);
  bool Handle(UINT message, WPARAM wparam, LPARAM lparam);
  bool HandleNotification(const NMHDR& notification);
  bool HandleKey(MSG& message);
  void Click(int id);

  void LinkToSaver();
  void FormDestroy();
  void pcALLChange();
  void ShowShiftValues();
  void RefreshForm();
  void ShowMapParams();

  void btntsSimpleShiftInMetersApplyClick();
  void btntsSimpleShiftInMetersSaveClick();
  void btntsSavedShiftsCopyNameClick();
  void btntsSavedShiftsDeleteClick();
  void btntsSavedShiftsApplyClick();
  void btntsSavedShiftsRefreshClick();
  void cbtsMapParamsAvailableVersionsCloseUp();
  void BrowseForFolder();
  void EnterText(Control edit, const std::string& what);
  void ApplyMapParam(MapParam param, Control edit);
  void RefreshVersions();

  HWND Item(Control id) const { return GetDlgItem(window_, id); }
  ItemList SavedShifts() const { return ItemList::OfListBox(Item(shift_window::lbtsSavedShiftsItems)); }
  ItemList Versions() const { return ItemList::OfComboBox(Item(shift_window::cbtsMapParamsAvailableVersions)); }
  // Raises EConvertError unless the field holds a whole number.
  int32_t GetSpinValue(Control edit) const;
  void KeepWholeNumber(Control edit);
  void SetSpinValue(Control edit, double value);
  Shift EnteredShift() const;
  void ShowFailure(const std::exception& error) const;

  ModuleLock module_lock_;  // A prompt may still be open when the plug-in object is gone.
  const Ref<Tkyr_zav_to_gme_saver> saver_;
  const DialogBuilder builder_;
  Ref<Tkyr_zav_to_gme_shift_frm> held_by_window_;
  HWND window_ = nullptr;
  // The last texts of the metre fields that were whole numbers, or on the way to one.
  std::string kept_x_ = "0";
  std::string kept_y_ = "0";
  HHOOK keyboard_hook_ = nullptr;
};

}  // namespace zav
