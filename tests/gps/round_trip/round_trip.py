"""round_trip.py RUNNER GPS_LOGGER

GPSBabel's NMEA goes into a serial port in pieces of any size, and must come out as the recorded track and as logs that
GPSBabel reads back. Then each log, and GPSBabel's own files, must replay to the same points. Under Wine, run it inside
`run32 --unix`, which tells where the prefix is and keeps Wine from resetting its COM ports.
"""
import csv
import datetime
import os
import random
import subprocess
import sys
import tempfile
import time
import tty
from pathlib import Path

COM = 200 + os.getpid() % 50
LOGGER = [os.path.abspath(path) for path in sys.argv[1:]] + [str(COM)]
FORMATS = {".gpx": "gpx", ".plt": "ozi", ".nmea": "nmea"}
# Latitude, longitude and Unix time, across the equator, the prime meridian and midnight.
POINTS = [(0.1 - i / 600, i / 300 - 0.2, 1377820740 + i) for i in range(120)]


def babel(source, format, target):
    subprocess.run(["gpsbabel", "-t", "-i", FORMATS[source.suffix], "-f", source, "-o", format, "-F", target], check=True)


def write_sources():
    points = "".join(
        f'<trkpt lat="{lat:.9f}" lon="{lon:.9f}"><ele>{100 + second % 50}</ele>'
        f"<time>{datetime.datetime.utcfromtimestamp(second).isoformat()}Z</time>"
        "<fix>3d</fix><sat>7</sat><hdop>1.5</hdop><vdop>2</vdop><pdop>2.5</pdop></trkpt>"
        for lat, lon, second in POINTS)
    seed = Path("seed.gpx")
    seed.write_text(f'<gpx version="1.1"><trk><trkseg>{points}</trkseg></trk></gpx>')
    for extension, format in FORMATS.items():
        babel(seed, format, "babel" + extension)


def read_back(log):
    babel(log, "unicsv,utc=0", "back.csv")
    with open("back.csv") as rows:
        return [(float(row["Latitude"]), float(row["Longitude"]),
                 datetime.datetime.strptime(row["Date"] + row["Time"][:8] + "Z", "%Y/%m/%d%H:%M:%S%z").timestamp())
                for row in csv.DictReader(rows)]


def check(what, points):
    assert len(points) == len(POINTS), f"{what}: {len(points)} points, not {len(POINTS)}"
    for got, wanted in zip(points, POINTS):
        # NMEA holds thousandths of a minute, and GPSBabel cuts the time of a PLT point down to a second.
        assert all(abs(a - b) <= limit for a, b, limit in zip(got, wanted, (1e-5, 1e-5, 1))), f"{what}: {got}, not {wanted}"
    print(f"{what}: {len(points)} points")


def parse(line):
    return tuple(map(float, line.split()))


def receive(stream):
    ours, theirs = os.openpty()
    tty.setraw(theirs)
    under_wine = LOGGER[1].endswith(".exe")
    link = Path(os.environ["WINEPREFIX"], "dosdevices", f"com{COM}") if under_wine else Path("port")
    link.unlink(missing_ok=True)
    link.symlink_to(os.ttyname(theirs))
    logger = subprocess.Popen(LOGGER + ([] if under_wine else ["port"]), stdout=subprocess.PIPE, text=True)
    try:
        with open(ours, "r+b", buffering=0) as port:
            assert port.readline() == b"$CCGPQ,RMC*36\r\n"
            sizes = random.Random(1)
            while len(stream) > 2:
                stream = stream[port.write(stream[:-2][:sizes.choice((1, 7, 60, 500))]):]
                time.sleep(0.002)
            port.write(stream)  # The last line end, in one piece.
            points = [parse(logger.stdout.readline()) for _ in POINTS]
            os.close(theirs)
        assert logger.wait(60) == 0, "unplugging must end the session"
        return points
    finally:
        link.unlink()
        logger.kill()


def replay(log):
    Path("kyrgps_fly-on-track.cfg").write_text(f"{log}\n")
    return [parse(line) for line in subprocess.check_output(LOGGER, text=True, timeout=120).splitlines()]


with tempfile.TemporaryDirectory() as folder:
    os.chdir(folder)
    write_sources()
    # GPSBabel begins each fix with its RMC, but only fixes after a GSA are logged.
    sentences = Path("babel.nmea").read_bytes()
    first_gsa = next(line for line in sentences.splitlines(keepends=True) if b"GSA" in line)
    # It ends with the last RMC, so that the last point shows that all has been read.
    stream = first_gsa + sentences[:sentences.rindex(b"$GPGGA")]
    check("recorded", receive(stream))

    logs = sorted(Path("logs").iterdir())
    assert [log.suffix for log in logs] == [".gpx", ".nmea", ".plt"], logs
    subprocess.run(["xmllint", "--noout", logs[0]], check=True)
    assert logs[1].read_bytes() == stream, "the raw log must hold what was sent"
    for log in logs[0], logs[2]:
        check(f"GPSBabel on {log}", read_back(log))
    for log in logs + sorted(Path().glob("babel.*")):
        check(f"replay of {log}", replay(log))
