// The contract with the editor. Slot order, argument sizes and GUIDs are the editor's and must not change.
// A stand-in for the editor needs this header and nothing else of the plug-in.
#pragma once

#include <windows.h>
// After windows.h.
#include <ole2.h>

#include <cstdint>

namespace zav {

// Any value but 0 is true when read; only these two are written.
using WordBool = int16_t;
inline constexpr WordBool kWordTrue = -1;
inline constexpr WordBool kWordFalse = 0;
constexpr WordBool ToWordBool(bool value) { return value ? kWordTrue : kWordFalse; }

// {D69B10E8-467E-481B-B0B0-2C1B424E11A0}
inline constexpr CLSID kPluginClass{0xD69B10E8, 0x467E, 0x481B, {0xB0, 0xB0, 0x2C, 0x1B, 0x42, 0x4E, 0x11, 0xA0}};

// The editor's automation interface. The plug-in keeps it and calls none of its methods.
struct IApplication : IUnknown {};

struct IViewPlugin;

struct IViewPluginHost : IUnknown {
  static constexpr IID kId{0xC3FF3399, 0xAC66, 0x4050, {0xA0, 0x6E, 0x7B, 0x7E, 0x2C, 0xBD, 0xB9, 0xAF}};

  // Positions are in the coordinates of the device context given to Draw.
  virtual HRESULT __stdcall LatLonToScreen(double lat, double lon, int32_t* x, int32_t* y) = 0;
  virtual HRESULT __stdcall ScreenToLatLon(int32_t x, int32_t y, double* lat, double* lon) = 0;
  // The arguments of the two unused slots are not known, so they must never be called. More follow the last one here.
  virtual HRESULT __stdcall UnusedSlot5() = 0;
  // The editor repaints later.
  virtual HRESULT __stdcall Redraw() = 0;
  virtual HRESULT __stdcall UnusedSlot7() = 0;
  virtual HRESULT __stdcall GetSwitchState(IViewPlugin* plugin, int32_t index, WordBool* state) = 0;
  virtual HRESULT __stdcall SetSwitchState(IViewPlugin* plugin, int32_t index, WordBool state) = 0;
  virtual HRESULT __stdcall SetSwitchEnabled(IViewPlugin* plugin, int32_t index, WordBool enabled) = 0;
};

struct IViewPlugin : IUnknown {
  static constexpr IID kId{0xB90DE889, 0xE06F, 0x4B93, {0x9D, 0xA5, 0x4D, 0xE8, 0x5F, 0x8D, 0x56, 0x3A}};

  virtual HRESULT __stdcall GetPluginInfo(int32_t* value) = 0;
  virtual HRESULT __stdcall GetSwitchCount(int32_t* count) = 0;
  virtual HRESULT __stdcall GetSwitchName(int32_t index, BSTR* name) = 0;
  virtual HRESULT __stdcall DrawSwitchIcon(int32_t index, int32_t width, int32_t height, HDC dc) = 0;
  virtual HRESULT __stdcall GetPluginOption(int32_t* value) = 0;
  virtual HRESULT __stdcall GetPluginFlag(WordBool* value) = 0;
  virtual HRESULT __stdcall Init(IApplication* application, IViewPluginHost* host, HWND window, WordBool* value) = 0;
  virtual HRESULT __stdcall Done() = 0;
  virtual HRESULT __stdcall OnSwitchChanged(int32_t index, WordBool state) = 0;
  // The first corner is the south-west one.
  virtual HRESULT __stdcall Draw(HDC dc, int32_t, int32_t, double lat1, double lon1, double lat2, double lon2) = 0;
  virtual HRESULT __stdcall OnMouseDown(int32_t x, int32_t y, WordBool* handled) = 0;
  virtual HRESULT __stdcall OnMouseUp(int32_t x, int32_t y, int32_t) = 0;
  virtual HRESULT __stdcall OnEventA(int32_t, int32_t, int32_t) = 0;
  virtual HRESULT __stdcall OnEventB(int32_t, int32_t, int32_t) = 0;
  virtual HRESULT __stdcall OnEventC(int32_t, int32_t, int32_t) = 0;
  virtual HRESULT __stdcall OnEventD(int32_t, int32_t) = 0;
  virtual HRESULT __stdcall GetEventValue(int32_t, int32_t, int32_t* value) = 0;
};

// The row of switches: four options, nine zooms, then one for each base map in the order of their GUIDs.
enum Switch : int32_t {
  kLogSwitch,
  kMoveSwitch,
  kShiftWindowSwitch,
  kResetSwitch,
  kFirstZoomSwitch,
  kFirstMapSwitch = kFirstZoomSwitch + 9,
};

// Zooms as the user counts them, from 1. The tile pyramid counts from 0.
inline constexpr int kLowestZoom = 12;
constexpr int ZoomOfSwitch(int32_t index) { return index - kFirstZoomSwitch + kLowestZoom; }
constexpr int32_t SwitchOfZoom(int zoom) { return zoom - kLowestZoom + kFirstZoomSwitch; }

}  // namespace zav
