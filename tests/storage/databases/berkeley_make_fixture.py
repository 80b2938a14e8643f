#!/usr/bin/python3
"""Writes berkeley_checksummed.sdb beside this script with Python's bsddb3: a layout that the program never writes
itself, with page checksums, 4 KiB pages and a long value whose pages do not follow each other."""

import struct
from pathlib import Path

from bsddb3 import db


def key(x):
    """The tile key of (x, 0), for x below 65536."""
    return struct.pack(">Q", sum((x >> i & 1) << 2 * i for i in range(16)))


def value(x, size):
    """As Value() in berkeley_file_test.cpp."""
    return bytes(65 + (x * 7 + i * 3) % 26 for i in range(size))


file = Path(__file__).with_name("berkeley_checksummed.sdb")
file.unlink(missing_ok=True)
database = db.DB()
database.set_flags(db.DB_CHKSUM)
database.set_pagesize(4096)
database.open(str(file), "", db.DB_BTREE, db.DB_CREATE)
for x, size in ((0, 300), (1, 9000), (2, 20000)):
    database.put(key(x), value(x, size))
# Its pages are taken for the next long value, which goes on at the end of the file.
database.delete(key(1))
database.put(key(3), value(3, 30000))
database.close()
