#!/bin/sh
# Writes the reference tables beside this script, with proj and cs2cs (proj-bin) and GeodSolve and Planimeter
# (geographiclib-tools). Each line holds the question and then the tool's answer.
set -eu
cd "$(dirname "$0")"
ellipsoid="6378137 21385/6378137"

# EPSG code, longitude, latitude, easting, northing.
mercator() {
  for point in "0 0" "180 85.05" "-180 -85.05" "37.6173 55.7558" "-70.65 -33.45" "0.000001 -0.000001" "10 0.01"; do
    # shellcheck disable=SC2086
    echo "$1 $point $(echo "$point" | proj -f %.5f +proj=merc $2)"
  done
}
{
  mercator 3785 +R=6378137
  mercator 53004 +R=6371000
  mercator 3395 "+a=6378137 +b=6356752"
  mercator 4326 "+a=6378137 +b=6356752"
} | tr '\t' ' ' >mercator.txt

# The same columns, by the EPSG registry's own definitions: from the geographic system $2 to the projected one $1.
registry() {
  echo "${1#*:} $3 $4 $(echo "$4 $3" | cs2cs -f %.5f "$2" "$1" | awk "{ print ${5:-\$1, \$2} }")"
}
{
  for zone in 2463:21 2476:99 2489:177 2490:-177 2491:-171; do
    registry "EPSG:${zone%:*}" EPSG:4200 "${zone#*:}.7" 61.2 '$2, $1'
  done
  for zone in 2492:9 2520:177 2521:-177 2522:-171; do
    registry "EPSG:${zone%:*}" EPSG:4284 "${zone#*:}.7" 48.9 '$2, $1'
  done
  registry EPSG:32601 EPSG:4326 -178.5 10
  registry EPSG:32637 EPSG:4326 37.6173 55.7558
  registry EPSG:32660 EPSG:4326 179 -5
  registry EPSG:3395 EPSG:4326 -70.65 -33.45
  registry EPSG:3785 EPSG:4055 37.6173 55.7558
  registry ESRI:53004 EPSG:4035 37.6173 55.7558
} >registry.txt

# Latitude and longitude of both ends, both forward azimuths, distance.
for line in "0 0 0 1" "55.7558 37.6173 59.9386 30.3141" "-33.45 -70.65 35.68 139.69" "10 179.5 -10 -179.5" \
  "89 0 89 170" "50 8 50.00001 8.00001" "40 20 -60 20" "0 0 1 178"; do
  # shellcheck disable=SC2086
  echo "$line $(echo "$line" | GeodSolve -i -p 6 -e $ellipsoid)"
done >geodesics.txt

# Area, then latitude and longitude of each corner.
for polygon in "0 0;0 1;1 0" "50 10;50 14;54 14;51 12;54 10" "10 179;-10 179;-10 -179;10 -179" \
  "55 37;55 37.0001;55.0001 37.0001;55.0001 37" "80 0;80 120;80 -120"; do
  echo "$(Planimeter -p 9 -e 6378137 0 --input-string "$polygon" | awk '{ print $3 }') $polygon"
done | tr ';' ' ' | sed 's/^-//' >areas.txt
