#!/bin/sh
# Makes the fixtures of this folder with GDAL and gzip.
set -eu
cd "$(dirname "$0")"
rm -rf xyz
gdal_create -q -outsize 64 64 -bands 3 -burn 200 -a_srs EPSG:4326 -a_ullr 30 60 31 59 source.tif
gdal2tiles.py -q --xyz --zoom=0-3 --webviewer=none source.tif xyz
rm source.tif
find xyz -type f ! -name '*.png' -delete
printf hello | gzip -n >hello.gz
