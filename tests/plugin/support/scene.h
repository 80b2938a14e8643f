// The usual start of an end-to-end test: an editor with a window, and one map with three by two tiles.
#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <optional>

#include "plugin/support/installation.h"

namespace zav::test {

inline constexpr TRect kHomeTiles{kHomeTile.X, kHomeTile.Y, kHomeTile.X + 3, kHomeTile.Y + 2};
inline constexpr TPoint kHomeSize{768, 512};
// The side of a pixel at zoom 12, in projected metres.
inline constexpr double kMetresPerPixel = 76.43702828517625;

// A visible top-level window.
class MapWindow {
 public:
  explicit MapWindow(const wchar_t* window_class = L"STATIC");
  ~MapWindow() { DestroyWindow(window_); }

  HWND get() const { return window_; }
  // Null while it is closed.
  HWND ShiftWindow() const { return FindWindowExW(window_, nullptr, nullptr, L"kyr_zav_to_gme shift"); }

 private:
  HWND window_;
};

// Succeeds when every pixel of the canvas has the colour that `expected` gives for it.
testing::AssertionResult Shows(const Canvas& canvas, const std::function<uint32_t(TPoint)>& expected);
// The same for the block `tiles` with its top-left corner at `at`, and nothing around it.
testing::AssertionResult ShowsTiles(const Canvas& canvas, TRect tiles, TPoint at = {}, int edition = 0);
// Clears the canvas first.
HRESULT Repaint(const Editor& editor, const Canvas& canvas);

class Scene : public testing::Test {
 protected:
  Scene();
  // Creates the plug-in and initialises it with the first map on, looking at the home tiles.
  Editor& Start();
  const Canvas& Painted();

  Installation installed_;
  MapWindow window_;
  std::optional<Editor> editor_;
  const Canvas canvas_{kHomeSize};
};

}  // namespace zav::test
