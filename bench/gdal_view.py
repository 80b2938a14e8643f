#!/usr/bin/env python3
"""GDAL reading the plug-in benchmark's view from an MBTiles copy of its tiles, for `make bench` to set beside the
plug-in's first draw. It runs natively, where the plug-in runs under Wine.

    bench/gdal_view.py FILE.mbtiles

FILE.mbtiles.view holds a line for each view: its name (the words before the numbers), then its left, top, width and
height in pixels. Each turn opens the file anew, so that GDAL's block cache starts empty as the plug-in's memory cache
does, and reads every band of the view. Prints the time of one turn for each view in milliseconds, as rows of the
benchmark table: as for the plug-in, the best mean of several rounds.
"""
import sys
import time

from osgeo import gdal

ROUNDS = 7
SECONDS_PER_ROUND = 0.05


def read_view(path, window):
    dataset = gdal.OpenEx(path, gdal.OF_RASTER | gdal.OF_READONLY)
    pixels = dataset.ReadRaster(*window)
    assert len(pixels) == window[2] * window[3] * dataset.RasterCount, "GDAL read less than the view"
    dataset = None  # Closes the file and drops its blocks.


def best_seconds(path, window):
    read_view(path, window)  # Warms GDAL's code and the file's pages, as the plug-in's are.
    best = float("inf")
    for _ in range(ROUNDS):
        turns, start = 0, time.perf_counter()
        while turns == 0 or time.perf_counter() - start < SECONDS_PER_ROUND:
            read_view(path, window)
            turns += 1
        best = min(best, (time.perf_counter() - start) / turns)
    return best


def main():
    path = sys.argv[1]
    gdal.UseExceptions()
    with open(path + ".view") as views:
        for line in views:
            words = line.split()
            name, window = " ".join(words[:-4]), [int(number) for number in words[-4:]]
            best = best_seconds(path, window)
            print(f"{best * 1e3:10.3f} {'-':>10}  {'shown':<6}  ms of GDAL {gdal.__version__} reading the {name} from MBTiles")


if __name__ == "__main__":
    main()
