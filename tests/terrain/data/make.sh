#!/bin/bash
# Makes the grids with GDAL, and prints the heights that GDAL reads from them.
set -euo pipefail
cd "$(dirname "$0")"
export GDAL_PAM_ENABLED=NO

for cell in "N55E037 37 55" "S34W071 -71 -34" "N00W001 -1 0" "S01E000 0 -1"; do
  read -r name west south <<<"$cell"
  {
    printf 'ncols 5\nnrows 5\nxllcenter %s\nyllcenter %s\ncellsize 0.25\n' "$west" "$south"
    for i in {0..24}; do echo $((west * 10 + south - 300 + i * 31)); done
  } >grid.asc
  gdal_translate -q -ot Int16 -of ENVI grid.asc "$name.bil"
  gdal_translate -q -ot Int16 -co BLOCKYSIZE=1 grid.asc "$name.tif"
  gdal_translate -q -ot Int16 -co BLOCKYSIZE=1 -co ENDIANNESS=BIG grid.asc "$name.big.tif"
  dd if="$name.bil" of="$name.hgt" conv=swab status=none
  point=$(awk "BEGIN { print $west + 0.3, $south + 0.8 }")
  echo "$point $(gdallocationinfo -valonly -geoloc "$name.tif" $point)"
done
gdal_translate -q -ot Int16 -co BLOCKYSIZE=1 -co COMPRESS=DEFLATE grid.asc S01E000.packed.tif
gdal_translate -q -ot Int32 -co BLOCKYSIZE=1 grid.asc S01E000.wide.tif
gdal_translate -q -ot Int16 grid.asc S01E000.strip.tif
rm grid.asc ./*.hdr
