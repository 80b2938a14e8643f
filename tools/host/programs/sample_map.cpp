// Makes a map package, its cache and a file of vector lines for an invented piece of land.
// Each tile is painted by itself from geographic coordinates; the vector lines are the roads and the lake's shore.

#include <cmath>
#include <numbers>
#include <random>

#include "core/exception.h"
#include "core/io/path.h"
#include "core/text/format.h"
#include "host/canvas.h"
#include "host/programs/command_line.h"

namespace zav::host {
namespace {

using Line = std::vector<TDoublePoint>;

constexpr TDoublePoint kCentre{30.0, 55.0};
constexpr int kZoom = 15;

// `projection=1` is `Projection::kSphere`, the default that the views below rely on; change one
// without the other and the package no longer describes how its tiles were drawn.
constexpr char kParams[] =
    "[PARAMS]\r\nGUID={7A1C5E52-3B0D-4C6F-9E44-52D1B7A90C01}\r\nname=Sample\r\nNameInCache=sample\r\nExt=.png\r\n"
    "projection=1\r\n";

// The land is laid out in pixels of `kZoom` around the centre.
TDoublePoint Place(double x, double y) { return View::Around(kCentre, kZoom, {}).ToLonLat({x, y}); }

// `shape` maps 0..1 to a place.
template <class Shape>
Line Trace(Shape shape) {
  // Both 0 and 1 are sampled, so 80 steps give 81 points; `Ring` needs the last one to come back
  // to its start.
  constexpr int kSteps = 80;
  Line line;
  for (int step = 0; step <= kSteps; ++step) line.push_back(shape(static_cast<double>(step) / kSteps));
  return line;
}

Line Ring(TDoublePoint centre, double radius, double ripple) {
  return Trace([&](double t) {
    const double angle = 2 * std::numbers::pi * t;
    // Whole multiples of `angle` make the outline meet itself at t = 1. The two sines add up to
    // less than 1.5, so a ripple of 0.14 moves the radius by under 21%.
    const double r = radius * (1 + ripple * (std::sin(3 * angle + 1) + 0.5 * std::sin(5 * angle)));
    return Place(centre.X + 1.3 * r * std::cos(angle), centre.Y + r * std::sin(angle));
  });
}

struct Land {
  Land() {
    constexpr uint32_t kCrops[] = {0x9DB874, 0xB5C485, 0xD2CB92, 0x86A868, 0xC4BE7E, 0x5E8A55, 0xA9BF7C};
    // The fixed seed gives each field the same colour on every run.
    std::minstd_rand random(7);
    // The bends depend on `u` and `v` alone, so neighbouring fields compute identical shared
    // corners and no gap opens between them.
    const auto corner = [](int u, int v) {
      return Place(u * 74 + v * 17 + 14 * std::sin(v * 2.1 + u), v * 58 - u * 12 + 12 * std::sin(u * 1.7 + v));
    };
    for (int u = -14; u < 14; ++u) {
      for (int v = -14; v < 14; ++v) {
        fields.push_back({{corner(u, v), corner(u + 1, v), corner(u + 1, v + 1), corner(u, v + 1)},
                          kCrops[random() % std::size(kCrops)]});
      }
    }
  }

  void Paint(const Canvas& canvas, const View& view) const {
    for (const auto& [outline, colour] : fields) canvas.FillArea(view, outline, colour);
    // The river starts at (250, 130), the lake's centre, and has its colour, so the two run
    // together.
    canvas.DrawLine(view, river, 0x5B93C4, 13);
    canvas.FillArea(view, lake, 0x5B93C4);
    // The dark pass is 4 wider than the light one, which leaves an edge of 2 on either side.
    // Finishing it for all roads first keeps those edges from cutting across the light surface at
    // crossings.
    for (const Line& road : roads) canvas.DrawLine(view, road, 0x6B665E, 14);
    for (const Line& road : roads) canvas.DrawLine(view, road, 0xF4F1E8, 10);
  }

  std::vector<std::pair<Line, uint32_t>> fields;
  const Line lake = Ring({250, 130}, 95, 0.14);
  const Line river = Trace([](double t) { return Place(250 + 90 * t + 45 * std::sin(14 * t), 130 - 760 * t); });
  const std::vector<Line> roads = {
      Trace([](double t) { return Place(-800 + 1600 * t, 60 - 330 * t + 55 * std::sin(11 * t)); }),
      Trace([](double t) { return Place(-420 + 480 * t + 50 * std::sin(9 * t), -620 + 1240 * t); }),
      Ring({-200, -70}, 140, 0.02)};
};

// Every other tile is a shade darker and each has its numbers, to show where they meet.
void WriteTile(const Land& land, TPoint tile, const std::string& cache) {
  const Canvas canvas({256, 256});
  land.Paint(canvas, View::AtTile(tile, kZoom, canvas.size()));
  if ((tile.X + tile.Y) % 2) {
    // Takes an eighth off each channel: 0xF4 loses 0x1E and becomes 0xD6. The mask drops bits that
    // the shift brings down from the channel above.
    for (uint32_t& pixel : canvas.Pixels()) pixel -= pixel >> 3 & 0x1F1F1F;
  }
  canvas.Label({5, 4}, Format("x %d  y %d", tile.X, tile.Y), 0x202020);
  // Folders group tiles by 1024, so tile 9557, 5182 goes to `z15\9\x9557\5\y5182.png` under
  // `cache`.
  canvas.Save(Format("%s\\z%d\\%d\\x%d\\%d\\y%d.png", cache, kZoom, tile.X >> 10, tile.X, tile.Y >> 10, tile.Y));
}

std::string AsRow(const Line& line) {
  std::string row;
  // Latitude goes first, the reverse of the point's own order.
  for (const TDoublePoint point : line) row += Format("%.7f,%.7f ", point.Y, point.X);
  return row + "\r\n";
}

void Run(const std::vector<std::string>& arguments) {
  if (arguments.size() != 1) throw Exception("usage: sample_map FOLDER");
  const std::string folder = IncludeTrailingPathDelimiter(ExpandFileName(arguments[0]));
  const Land land;
  WriteFile(folder + "Maps\\sample.zmp\\params.txt", kParams);

  // The view at tile 0, 0 has no offset, so this is a position in the whole world: longitude 30
  // gives 2446677.3, which is tile column 9557.
  const TDoublePoint centre = View::AtTile({}, kZoom, {}).ToScreen(kCentre);
  const TPoint middle{static_cast<int>(centre.X / 256), static_cast<int>(centre.Y / 256)};
  for (int x = -2; x <= 2; ++x) {
    for (int y = -2; y <= 2; ++y) WriteTile(land, {middle.X + x, middle.Y + y}, folder + "cache\\sample");
  }

  std::string lines = AsRow(land.lake);
  for (const Line& road : land.roads) lines += AsRow(road);
  WriteFile(folder + "lines.txt", lines);
}

}  // namespace
}  // namespace zav::host

int wmain(int count, wchar_t** words) { return zav::host::RunProgram(count, words, zav::host::Run); }
