#!/usr/bin/python3
"""Writes the home tiles into a cache of each database type with Python's bsddb3 and sqlite3, beside this script."""

import sqlite3
import struct
import zlib
from pathlib import Path

from bsddb3 import db

ZOOM = 11
DATE = 41275.5


def png(x, y):
    """The picture of TilePixel() in support/installation.cpp."""
    red = 16 + (x * 37 + y * 101) % 223
    palette = b"".join(bytes([red, 40 + column * 15, 30 + row * 12]) for row in range(17) for column in range(13))
    rows = b"".join(bytes([0, *(row % 17 * 13 + column % 13 for column in range(256))]) for row in range(256))
    chunks = [b"IHDR" + struct.pack(">IIBBBBB", 256, 256, 8, 3, 0, 0, 0), b"PLTE" + palette,
              b"IDAT" + zlib.compress(rows), b"IEND"]
    return b"\x89PNG\r\n\x1a\n" + b"".join(
        struct.pack(">I", len(chunk) - 4) + chunk + struct.pack(">I", zlib.crc32(chunk)) for chunk in chunks)


TILES = [(x, y, png(x, y)) for x in range(1194, 1197) for y in range(647, 649)]


def fresh(name):
    file = Path(__file__).with_name(name)
    file.unlink(missing_ok=True)
    return str(file)


def record(magic, fields):
    return magic + struct.pack("<I", zlib.crc32(magic + bytes(4) + fields)) + fields


def write_berkeley(name, versioned):
    database = db.DB()
    database.set_pagesize(1024)
    database.open(fresh(name), "", db.DB_BTREE, db.DB_CREATE)
    texts = (("2013" if versioned else "") + "\0image/png\0").encode("utf-16-le")
    for x, y, data in TILES:
        key = int("".join(row + column for column, row in zip(f"{x:032b}", f"{y:032b}")), 2).to_bytes(8, "big")
        facts = struct.pack("<id", len(data), DATE)
        database[key + b"\0\1" * versioned] = record(b"TLD\3", facts + texts + data)
        if versioned:
            listed = struct.pack("<HHH", 1, 1, 0) + facts + struct.pack("<I", zlib.crc32(data)) + texts
            database[key + b"\xff\xff"] = record(b"MVI\1", listed)
    database.close()


def write_sqlite(name, schema, insert):
    with sqlite3.connect(fresh(name)) as database:
        database.executescript("PRAGMA page_size=1024;" + schema)
        database.executemany(insert, TILES)


write_berkeley("4.2.sdb", False)
write_berkeley("4.2.sdbv", True)
write_sqlite("4.2.sqlitedb",
             "CREATE TABLE t (x INTEGER, y INTEGER, v INTEGER, c TEXT, s INTEGER, d INTEGER, b BLOB, PRIMARY KEY (x, y, v))",
             "INSERT INTO t VALUES (?1, ?2, 0, NULL, length(?3), 1357041600, ?3)")
write_sqlite("MBtiles.sqlitedb",
             "CREATE TABLE metadata (name text, value text);"
             "CREATE TABLE tiles (zoom_level integer, tile_column integer, tile_row integer, tile_data blob)",
             f"INSERT INTO tiles VALUES ({ZOOM}, ?, ?, ?)")
