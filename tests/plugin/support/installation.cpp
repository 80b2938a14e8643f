#include "plugin/support/installation.h"

#include <utility>

#include "core/exception.h"
#include "core/io/path.h"
#include "core/text/format.h"
#include "platform/library.h"
#include "platform/win32/wide.h"

namespace zav::test {

using platform::ToWide;

constexpr char kDll[] = "kyr_zav_to_gme.dll";

uint32_t TilePixel(TPoint tile, TPoint pixel, int edition) {
  const uint32_t red = 16 + (tile.X * 37 + tile.Y * 101 + edition * 59) % 223;
  return red << 16 | (40 + pixel.X % 13 * 15) << 8 | (30 + pixel.Y % 17 * 12);
}

std::string EncodeTile(TPoint tile, const std::string& extension, int edition) {
  const Canvas canvas(kTileSize);
  uint32_t* pixel = canvas.Pixels().data();
  for (int y = 0; y < kTileSize.Y; ++y) {
    for (int x = 0; x < kTileSize.X; ++x) *pixel++ = TilePixel(tile, {x, y}, edition);
  }
  return canvas.Encode(extension);
}

Installation::Installation(std::string_view subfolder) : prefix_(IncludeTrailingPathDelimiter(subfolder)) {
  const std::string built = ExtractFilePath(platform::HostFileName()) + kDll;
  Assert(CopyFileW(ToWide(built).c_str(), ToWide(Write(kDll, "")).c_str(), FALSE), "Cannot copy the DLL");
}

std::string Installation::Write(std::string_view name, std::string_view bytes) const {
  return folder_.Write(prefix_ + std::string(name), bytes);
}

std::string Installation::Params(int number, std::string_view params) {
  return Format("[PARAMS]\n%s\nGUID={%.8x-0000-0000-0000-000000000001}\nname=map%1:d\nNameInCache=map%1:d\nExt=.png\n",
                params, number);
}

// The packages' names run against the order of their GUIDs.
void Installation::AddMap(int number, std::string_view params) const {
  Write(Format("Maps\\%d.zmp\\params.txt", 9999 - number), Params(number, params));
}

std::string Installation::TileName(TPoint tile, int zoom, std::string_view extension) {
  return Format("\\z%d\\%d\\x%d\\%d\\y%d%s", zoom, tile.X >> 10, tile.X, tile.Y >> 10, tile.Y, extension);
}

void Installation::AddTiles(const std::string& cache_folder, TRect tiles, int zoom, const std::string& extension,
                            int edition) const {
  for (int x = tiles.Left; x < tiles.Right; ++x) {
    for (int y = tiles.Top; y < tiles.Bottom; ++y) {
      Write("cache\\" + cache_folder + TileName({x, y}, zoom, extension), EncodeTile({x, y}, extension, edition));
    }
  }
}

template <class Function>
Function* Installation::EntryPoint(const char* name) {
  if (!module_) module_ = LoadLibraryW(ToWide(Path(kDll)).c_str());
  Assert(module_, "Cannot load the DLL");
  return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(GetProcAddress(module_, name)));
}

ComPtr<IClassFactory> Installation::Factory() {
  ComPtr<IClassFactory> factory;
  Assert(EntryPoint<decltype(DllGetClassObject)>("DllGetClassObject")(kPluginClass, IID_IClassFactory, &factory) ==
         S_OK);
  return factory;
}

ComPtr<IViewPlugin> Installation::CreatePlugin() {
  ComPtr<IViewPlugin> plugin;
  Assert(Factory()->CreateInstance(nullptr, IViewPlugin::kId, &plugin) == S_OK);
  return plugin;
}

HRESULT Installation::Call(const char* entry_point) { return EntryPoint<decltype(DllCanUnloadNow)>(entry_point)(); }

void Installation::Unload() {
  if (module_) FreeLibrary(std::exchange(module_, nullptr));
}

void PumpMessages() {
  for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void KeepStandInLibrariesLoaded() {
  static const bool kept = [] {
    for (const wchar_t* name : {L"ombrix.dll", L"ombrax.dll", L"tervix.dll", L"ulvarn.dll"}) LoadLibraryW(name);
    return true;
  }();
  (void)kept;
}

}  // namespace zav::test
