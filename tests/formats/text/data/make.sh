#!/bin/sh
# Writes the files of this folder with GPSBabel and ogr2ogr, and shows what GPSBabel reads back from the track.
set -eu
cd "$(dirname "$0")"
cat > source.gpx <<'GPX'
<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1">
<wpt lat="55.755831" lon="37.617673"><name>Москва</name></wpt>
<wpt lat="-33.4372" lon="-70.6506"><name>Plaza, north</name></wpt>
<trk><name>Morning walk</name>
<trkseg><trkpt lat="55.5" lon="37.5"/><trkpt lat="55.625" lon="37.75"/>
<trkpt lat="-1.25" lon="-2.5"/><trkpt lat="-1.5" lon="-3"/></trkseg>
</trk></gpx>
GPX
gpsbabel -t -i gpx -f source.gpx -x nuketypes,waypoints -o ozi -F gpsbabel.plt
gpsbabel -w -i gpx -f source.gpx -x nuketypes,tracks -o unicsv -F gpsbabel.csv
rm -f ogr2ogr.csv
ogr2ogr -f CSV -lco GEOMETRY=AS_XY -lco SEPARATOR=SEMICOLON -select name ogr2ogr.csv source.gpx waypoints
rm source.gpx
gpsbabel -t -i ozi -f gpsbabel.plt -o unicsv -F -
