"""The inputs that each fuzzer starts from: patterns of fixtures below tests/ (str), and inputs given here (bytes)."""

import sqlite3
import struct
import subprocess
import tempfile
import zlib
from pathlib import Path


def berkeley_file():
    """Small pages, so that a few records make a branch, several leaves and a chain of overflow pages."""
    records = "".join(f" {key:016x}\n {'ab' * (600 if key == 3 else 40)}\n" for key in range(16))
    dump = f"VERSION=3\nformat=bytevalue\ndatabase=\ntype=btree\ndb_pagesize=512\nHEADER=END\n{records}DATA=END\n"
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run(["db5.3_load", "seed"], input=dump, text=True, cwd=folder, check=True)
        return Path(folder, "seed").read_bytes()


def berkeley_records():
    def checked(magic, body):
        return magic + struct.pack("<I", zlib.crc32(magic + bytes(4) + body)) + body

    texts = "7\0image/png\0".encode("utf-16-le")
    versions = checked(b"MVI\1", struct.pack("<HHHidI", 1, 1, 0, 4, 45000.5, 0) + texts)
    return [bytes(range(10)), checked(b"TLD\3", struct.pack("<id", 4, 45000.5) + texts + b"tile"),
            checked(b"MID\1", struct.pack("<i", 3785)), versions,
            b"ZVAL" + struct.pack("<I", len(versions)) + zlib.compress(versions), "imaging/data/grey.jpg"]


def sqlite_files():
    """A block of tiles, one of them packed, an MBTiles file with metadata, and one whose tiles are a view that joins
    each place to its image, kept once. Small pages let a few tiles take a tree of pages and a chain of overflow
    pages."""
    scripts = [
        ["CREATE TABLE t (x INTEGER NOT NULL, y INTEGER NOT NULL, v INTEGER DEFAULT 0 NOT NULL, c TEXT,"
         " s INTEGER DEFAULT 0 NOT NULL, d INTEGER NOT NULL, b BLOB, PRIMARY KEY (x, y, v))",
         "INSERT INTO t VALUES (1, 1, 0, NULL, 4, 86400, 'tile'), (1, 1, 1, 'image/png', 600, 0, ?),"
         " (2, 3, 0, NULL, 0, 0, NULL), (0, 0, 2, NULL, 1000, 0, zeroblob(1000))"],
        ["CREATE TABLE metadata (name TEXT, value TEXT)",
         "CREATE TABLE tiles (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, tile_data BLOB,"
         " tile_time INTEGER, tile_size INTEGER)",
         "INSERT INTO metadata VALUES ('format', 'png'), ('version', '7'), ('type', 'overlay')",
         "INSERT INTO tiles VALUES (1, 1, 1, 'tile', 86400, 4), (2, 1, 2, zeroblob(1000), 0, 1000),"
         " (2, 3, 3, '', 0, 0)"],
        ["CREATE TABLE metadata (name TEXT, value TEXT)",
         "CREATE TABLE map (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, tile_id TEXT)",
         "CREATE TABLE images (tile_data BLOB, tile_id TEXT)",
         "CREATE UNIQUE INDEX map_index ON map (zoom_level, tile_column, tile_row)",
         "CREATE UNIQUE INDEX images_id ON images (tile_id)",
         "CREATE VIEW tiles AS SELECT map.zoom_level AS zoom_level, map.tile_column AS tile_column,"
         " map.tile_row AS tile_row, images.tile_data AS tile_data FROM map JOIN images ON images.tile_id = map.tile_id",
         "INSERT INTO metadata VALUES ('format', 'png')",
         "INSERT INTO images VALUES ('tile', 'a'), (zeroblob(1000), 'b')",
         "INSERT INTO map VALUES (1, 1, 1, 'a'), (2, 1, 2, 'b'), (2, 3, 3, 'a')"],
    ]
    files = []
    for statements in scripts:
        with tempfile.TemporaryDirectory() as folder:
            connection = sqlite3.connect(Path(folder, "seed"))
            connection.execute("PRAGMA page_size=512")
            for statement in statements:
                connection.execute(statement, (zlib.compress(b"ab" * 300),) if "?" in statement else ())
            connection.commit()
            connection.close()
            files.append(Path(folder, "seed").read_bytes())
    return files


def garmin_packet(packet_id, data):
    return struct.pack("<III", 20, packet_id, len(data)) + data


NMEA = b"""$GPRMC,123519.00,A,4807.038,N,01131.000,E,22.4,84.4,230324,3.1,W,A
$GPGGA,123519.00,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,1.5,12
$GPGLL,4807.038,N,01131.000,E,123519,A,A
$GNGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1
$GLGSV,2,1,08,65,40,083,46,66,17,308,41,72,07,344,39,74,22,228,45
$GPVTG,54.7,T,34.4,M,5.5,N,10.2,K
$SDDBT,7.8,f,2.4,M,1.3,F
$PGRMT,Receiver 2.05
$PSRFTXT,Version:1.0
$PMTK705,1,2,3
""".replace(b"\n", b"*\r\n")

def image_variants():
    """Forms of the fixtures that lead the loader down its other ways: longer BMP info headers, bit fields, runs that
    end every row, and a PNG's text chunks."""
    data = Path(__file__).resolve().parent.parent / "tests/imaging/data"
    rgb, runs, png = ((data / name).read_bytes() for name in ("rgb.bmp", "rle.bmp", "rgb.png"))

    def with_header(bmp, size):
        offset = struct.unpack_from("<I", bmp, 10)[0] + size - 40
        return bmp[:10] + struct.pack("<II", offset, size) + bmp[18:54] + bytes(size - 40) + bmp[54:]

    fields = bytearray(with_header(rgb, 124))
    struct.pack_into("<iHHI", fields, 22, 9, 1, 32, 3)  # As many rows of 32 bits as the pixels fill.
    struct.pack_into("<4I", fields, 54, 0xFF, 0xFF00, 0xFF0000, 0xFF000000)
    text = struct.pack(">I", 12) + b"tEXtTitle\0A tile" + bytes(4)
    ztext = zlib.compress(b"a" * 4096)
    ztext = struct.pack(">I", len(ztext) + 9) + b"zTXtComment\0\0" + ztext + bytes(4)
    return [with_header(rgb, 108), bytes(fields), with_header(runs[:-4] + b"\0\0\0\1", 124),
            png[:33] + text + ztext + png[33:]]


SEEDS = {
    "archive": ["archive/data/*.zip", "archive/data/lines.*", "maps/data/archive/*", "formats/import/data/*.kmz"],
    "berkeley_file": [berkeley_file()],
    "berkeley_record": berkeley_records(),
    "config": ["config/data/*.mo", "maps/data/folder/*/params.txt",
               b"\xef\xbb\xbf[A]\r\n;note\r\nf=-1,5e3\r\nd=23.03.2024 12:35:19\r\nb=00FF\r\n[A_B]\r\nq=\"x\"\r\n"],
    "elevation": ["terrain/data/S01E000.*"],
    "gps": [NMEA, b"2024-03-23T12:35:19.250+03:00", b"37.5,55.5,120", b"[COMMON]\r\nstart=$PSRF100\r\n",
            b"55.5,37.5,0,393.7,45374.52,23-Mar-24,12:35:19", garmin_packet(114, bytes(range(84))),
            garmin_packet(51, struct.pack("<4fh3d4fhI", 120, 5, 3, 4, 3, 3600, .9, .6, 1, 2, 0, 15, 18, 12000))],
    "image": [f"imaging/data/*.{extension}" for extension in ("bmp", "gif", "jpg", "png")] + image_variants(),
    "map_package": ["maps/data/folder/*/params.txt", b"HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\n\r\n"],
    "seven_zip": [f"archive/data/*.{extension}" for extension in ("7z", "rar", "tar")],
    "shift_text": [b"<type>1</type><x>12.500000</x><y>-3,25e2</y><withlatcos>0</withlatcos>"],
    "sqlite_file": sqlite_files() + [
        b"PRAGMA page_size=512; CREATE TABLE t (x, y, v TEXT, c, s, d, b, PRIMARY KEY (x, y, v));"
        b"INSERT INTO t VALUES (1, 1, '1', 'image/png', 4, 86400.5, 'tile'), (1, 1, 'b', NULL, -1, NULL, x'789c'),"
        b" (1.5, '1', '', 'text/html', 9e18, 'day', zeroblob(10)), (3, 3, '007', '', 1, 1, NULL);",
        b"CREATE TABLE tiles (zoom_level, tile_column, tile_row, tile_data, tile_size,"
        b" PRIMARY KEY (zoom_level, tile_column, tile_row)) WITHOUT ROWID; CREATE TABLE metadata (name, value);"
        b"INSERT INTO metadata VALUES ('FORMAT', 'jpg'), (NULL, NULL), ('version', 3);"
        b"INSERT INTO tiles VALUES (1, 1, 1, 'tile', 4), (2, 0, 0, NULL, 0), (2, 1, 1, 'x', NULL), ('2', 2, 2, 1, 1);",
        b"PRAGMA journal_mode=WAL; CREATE TABLE t (x, y, s, d, b); CREATE INDEX xy ON t (x, y);"
        b"INSERT INTO t VALUES (1, 1, 4, 0, 'tile'), (4294967297, 1, 4, 0, 'wrapped');",
    ],
    "text_vector": ["formats/text/data/*.csv", "formats/text/data/*.plt", b"<b>a</b><br>&amp;&#1071;",
                    b"[POLYGON]\r\nData0=(55.1,37.1),(55.2,37.2),(55.3,37.1)\r\n[END]\r\n",
                    b"[Session]\r\nPointLon_1=37.1\r\nPointLat_1=55.1\r\nPointLon_2=37.2\r\nPointLat_2=55.2\r\n",
                    b"[HIGHLIGHTING]\r\nZoom=5\r\nLLPointX_0=1.5\r\nLLPointY_0=2\r\nLLPointX_1=NAN\r\n"
                    b"LLPointY_1=NAN\r\nLLPointX_2=3\r\nLLPointY_2=-4\r\n"],
    "tile_file_name": [rb"13\ttrqtrqsrtqrt.jpg", rb"v3\z13\1\x1234\2\y2345.png", rb"z12\2345_1234.jpg",
                       rb"10-154-293\13\H038073\13-1234-2345.jpg", rb"z12\2345\1234.jpg", rb"12\2345\1234.tne",
                       rb"z13\1\2\4.9.sdb", rb"z13\1\2\4.9.sqlitedb", b"2024:03:23\\7[History]"],
    "xml_vector": [f"formats/import/data/*.{extension}" for extension in ("gpx", "jpg", "kml")],
}
