#!/bin/sh
# Makes the pictures with ImageMagick and the archive package with Info-ZIP. "params.txt" is in code page 1251.
set -eu
cd "$(dirname "$0")"
convert -size 256x128 xc:red xc:lime -append -strip red_over_green.png
cd folder/relief.zmp
convert xc:magenta xc:blue +append -type TrueColor BMP3:24.bmp
convert 24.bmp -strip 18.png
rm -f ../../archive/relief.zmp
zip -qrX ../../archive/relief.zmp .
