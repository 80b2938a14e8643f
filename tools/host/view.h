// What the stand-in editor looks at. It does its own arithmetic, so that it is a check on the plug-in's.
#pragma once

#include "core/point.h"

namespace zav::host {

// Numbered as the "projection" key of a map package.
enum class Projection { kSphere = 1, kEllipsoid = 2, kLonLat = 3 };

// A window onto the whole world drawn as one square.
struct View {
  // One screen pixel to a tile pixel at `zoom`, which counts from 1 as the switches do.
  static View AtTile(TPoint tile, int zoom, TPoint size, Projection projection = Projection::kSphere);
  static View Around(TDoublePoint lon_lat, int zoom, TPoint size, Projection projection = Projection::kSphere);

  TDoublePoint ToScreen(TDoublePoint lon_lat) const;
  TDoublePoint ToLonLat(TDoublePoint screen) const;
  // The same place at the top left, `factor` times as large.
  View Scaled(double factor) const;

  Projection projection = Projection::kSphere;
  double world = 256;   // The square's side, in pixels.
  TDoublePoint origin;  // The window's top-left corner in the square.
  TPoint size;
};

}  // namespace zav::host
