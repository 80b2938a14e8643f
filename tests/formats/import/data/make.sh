#!/bin/bash
# Makes the fixtures with GPSBabel, GDAL, ImageMagick, ExifTool, zip and gzip.
set -euo pipefail
cd "$(dirname "$0")"
rm -f ./*.gpx* ./*.km? ./*.jpg

printf 'name,lat,lon\nДом & сад,55.5,37.25\n' >point.csv
printf 'lat,lon\n55.5,37.5\n55.625,37.75\n-1.25,-2.5\n' >track.csv
gpsbabel -w -i unicsv -f point.csv -t -i unicsv -f track.csv -x track,title=Walk -w -t -o gpx -F gpsbabel.gpx
gzip -9nk gpsbabel.gpx
printf 'Name,WKT\nLake,"POLYGON ((0 0,4 0,4 4,0 0),(2 1,3 1,3 2,2 1))"\nRoad,"LINESTRING (1 2,3 4)"\n' >shapes.csv
ogr2ogr -f KML ogr.kml shapes.csv
zip -qX ogr.kmz point.csv ogr.kml
rm ./*.csv

convert -size 1x1 xc:gray photo.jpg
exiftool -q -overwrite_original -n -GPSVersionID="2 2 0 0" -GPSLatitude=48.5 -GPSLatitudeRef=S -GPSLongitude=2.25 \
  -GPSLongitudeRef=W -GPSAltitude=152 -GPSAltitudeRef=1 -Make=Acme -Model=One -DateTimeOriginal="2013:08:29 14:05:09" \
  -SubSecTimeOriginal=25 -XPKeywords=Море -Artist=Ann -IPTC:Keywords=a -IPTC:Keywords=b -IPTC:City=Springfield photo.jpg
