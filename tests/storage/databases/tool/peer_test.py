"""Shares caches with Python's bsddb3 and sqlite3, which stand for the program that owns them.

  peer_test.py COMMAND...   the command that starts cache_tool
"""

import os
import random
import sqlite3
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib
from pathlib import Path

from bsddb3 import db

TOOL = sys.argv[1:]
BLOCK = "z13/0/0/0.0"


class Tool(subprocess.Popen):
    def __init__(self, folder, code):
        super().__init__([*TOOL, str(folder), str(code)], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def ask(self, *words):
        print(*words, file=self.stdin, flush=True)
        return self.stdout.readline().strip()

    def save_until_killed(self):
        """Returns how many tiles it had confirmed."""
        for x in range(200):
            print("save", x, 0, "-", f"tile{x}" * 300, file=self.stdin)
        self.stdin.flush()
        confirmed = [self.stdout.readline() for _ in range(40)].count("saved\n")
        self.kill()
        return confirmed


def key(x, y):
    return struct.pack(">Q", sum((x >> i & 1) << 2 * i | (y >> i & 1) << 2 * i + 1 for i in range(32)))


def sealed(magic, body):
    return magic + struct.pack("<I", zlib.crc32(magic + bytes(4) + body)) + body


def texts(version):
    return f"{version}\0image/jpg\0".encode("utf-16-le")


def tile_record(data, version=""):
    return sealed(b"TLD\3", struct.pack("<id", len(data), 41275.5) + texts(version) + data)


def version_list(data, version):
    return sealed(b"MVI\1", struct.pack("<HHHidI", 1, 1, 0, len(data), 41275.5, zlib.crc32(data)) + texts(version))


class PeerTest(unittest.TestCase):
    def setUp(self):
        self.root = Path(self.enterContext(tempfile.TemporaryDirectory()))
        (self.root / BLOCK).parent.mkdir(parents=True)

    def contents(self):
        return {file: file.read_bytes() for file in self.root.rglob("*") if file.is_file()}

    def open_berkeley(self, name, environment=None, flags=db.DB_CREATE):
        database = db.DB(environment)
        database.open(str(self.root / name), "", db.DB_BTREE, flags)
        return database

    def test_berkeley_records_are_as_python_builds_them(self):
        with Tool(self.root, 61) as tool:
            self.assertEqual(tool.ask("save", 3, 5, "2013", "bytes"), "saved")
        subprocess.run(["db5.3_verify", self.root / f"{BLOCK}.sdbv"], check=True)
        records = dict(self.open_berkeley(f"{BLOCK}.sdbv", flags=db.DB_RDONLY).items())
        packed = records.pop(key(3, 5) + b"\xff\xff")
        listed = version_list(b"bytes", "2013")
        self.assertEqual((packed[:8], zlib.decompress(packed[8:])), (b"ZVAL" + struct.pack("<i", len(listed)), listed))
        self.assertEqual(records, {key(3, 5) + b"\0\1": tile_record(b"bytes", "2013"),
                                   b"\xff" * 8: sealed(b"MID\1", struct.pack("<i", 3785))})

    def test_berkeley_reads_an_uncompressed_list_and_changes_nothing(self):
        database = self.open_berkeley(f"{BLOCK}.sdbv")
        database[key(3, 5) + b"\xff\xff"] = version_list(b"theirs", "7")
        database[key(3, 5) + b"\0\1"] = tile_record(b"theirs", "7")
        database.close()
        before = self.contents()
        with Tool(self.root, 61) as tool:
            self.assertEqual([tool.ask("read", 3, 5, version) for version in "7-8"], ["theirs", "theirs", "nothing"])
        self.assertEqual(self.contents(), before)

    def test_berkeley_reads_beside_a_writer_that_loses_nothing(self):
        (self.root / "env").mkdir()
        environment = db.DBEnv()
        environment.open(str(self.root / "env"), db.DB_CREATE | db.DB_PRIVATE | db.DB_INIT_LOCK | db.DB_INIT_LOG
                         | db.DB_INIT_MPOOL | db.DB_INIT_TXN)
        database = self.open_berkeley(f"{BLOCK}.sdb", environment, db.DB_CREATE | db.DB_AUTO_COMMIT)
        tiles = {x: f"tile{x}" * 900 for x in range(40)}
        with Tool(self.root, 6) as tool:
            for x, data in tiles.items():
                database[key(x, 0)] = tile_record(data.encode())
                database.sync()
                self.assertEqual(tool.ask("read", x, 0, "-"), data)
        self.assertEqual(dict(database.items()), {key(x, 0): tile_record(data.encode()) for x, data in tiles.items()})
        database.close()
        environment.close()

    def test_berkeley_reads_and_saves_beside_a_writer_without_logs(self):
        """Its pages change under the logs' cache once this process has written the file too."""
        rng = random.Random(7)
        database = db.DB()
        database.set_pagesize(1024)  # As the program's own files, where long tiles take chains of pages.
        database.open(str(self.root / f"{BLOCK}.sdb"), "", db.DB_BTREE, db.DB_CREATE)
        written = {"nothing"}
        for x in range(40):
            written.add(f"t{x}" * 300)
            database[key(x, 0)] = tile_record((f"t{x}" * 300).encode())
        database.sync()
        with Tool(self.root, 6) as tool:
            for rounds in range(150):
                for _ in range(5):
                    data = f"t{rng.randrange(40)}r{rounds}" * rng.choice([1, 50, 900])
                    written.add(data)
                    database[key(rng.randrange(40), 0)] = tile_record(data.encode())
                if rng.random() < 0.5:
                    database.sync()
                data = f"ours{rounds}" * rng.choice([1, 300])
                written.add(data)
                self.assertRegex(tool.ask("save", rng.randrange(40), 0, "-", data), "^(saved|refused|failed: .*)$")
                for _ in range(5):
                    self.assertIn(tool.ask("read", rng.randrange(40), 0, "-"), written)
        database.close()

    def test_berkeley_reads_beside_a_writer_without_logs_find_only_their_own_records(self):
        """Values of a few lengths, so that a chain of pages freed by one key is soon given to another."""
        rng = random.Random(11)
        database = db.DB()
        database.set_pagesize(1024)
        database.open(str(self.root / f"{BLOCK}.sdb"), "", db.DB_BTREE, db.DB_CREATE)
        written = {x: {"nothing"} for x in range(40)}

        def write(x, rounds):
            data = (f"k{x}r{rounds}." * 1000)[:rng.choice([700, 1500, 2600, 4000])]
            written[x].add(data)
            database[key(x, 0)] = tile_record(data.encode())

        for x in range(40):
            write(x, 0)
        database.sync()
        wrong = []
        with Tool(self.root, 6) as tool:
            for rounds in range(1, 600):
                for _ in range(10):
                    write(rng.randrange(40), rounds)
                if rng.random() < 0.5:
                    database.sync()
                for _ in range(5):
                    x = rng.randrange(40)
                    if (answer := tool.ask("read", x, 0, "-")) not in written[x]:
                        wrong.append((x, answer[:12]))
        database.close()
        self.assertEqual(wrong, [])

    def test_a_killed_berkeley_writer_leaves_what_it_confirmed(self):
        with Tool(self.root, 6) as tool:
            self.assertEqual(tool.save_until_killed(), 40)
        with Tool(self.root, 6) as tool:
            self.assertEqual(tool.ask("save", 0, 1, "-", "recovers"), "saved")
            self.assertEqual(tool.ask("read", 39, 0, "-"), "tile39" * 300)
        subprocess.run(["db5.3_verify", self.root / f"{BLOCK}.sdb"], check=True)

    def test_a_killed_sqlite_writer_leaves_what_it_confirmed(self):
        with Tool(self.root, 71) as tool:
            self.assertEqual(tool.save_until_killed(), 40)
        with Tool(self.root, 71) as tool:
            self.assertEqual(tool.ask("read", 39, 0, "-"), "tile39" * 300)
        peer = sqlite3.connect(self.root / f"{BLOCK}.sqlitedb")
        self.assertEqual(peer.execute("PRAGMA integrity_check").fetchall(), [("ok",)])
        self.assertEqual(peer.execute("SELECT * FROM t WHERE x=1").fetchall(), [(1, 0, 0, None, 1500, 1357041600, b"tile1" * 300)])

    def test_mbtiles_reads_beside_a_writer_and_changes_nothing(self):
        peer = sqlite3.connect(self.root / "MBtiles.sqlitedb", isolation_level=None)
        peer.execute("CREATE TABLE tiles (zoom_level, tile_column, tile_row, tile_data)")
        with Tool(self.root, 72) as tool:
            for x in range(10):
                peer.execute("INSERT INTO tiles VALUES (12, ?, 5, ?)", (x, f"tile{x}".encode()))
                before = self.contents()
                self.assertEqual(tool.ask("read", x, 5, "v1"), f"tile{x}")
        self.assertEqual(self.contents(), before)

    def test_read_only_copies_are_read(self):
        # Root passes every permission, unless it gives up the right to.
        restricted = ["setpriv", "--bounding-set=-dac_override"] if os.geteuid() == 0 else []
        for code in 6, 71, 72:
            with Tool(self.root / str(code), code) as tool:
                tool.ask("save", 1, 2, "-", "kept")
        subprocess.run(["chmod", "-R", "a-w", self.root], check=True)
        for code in 6, 71, 72:
            result = subprocess.run([*restricted, *TOOL, self.root / str(code), str(code)], input="read 1 2 -",
                                    stdout=subprocess.PIPE, text=True, check=True)
            self.assertEqual(result.stdout, "kept\n", code)


unittest.main(argv=sys.argv[:1])
