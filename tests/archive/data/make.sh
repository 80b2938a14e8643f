#!/bin/bash
# Makes the fixtures with Info-ZIP, GNU tar, gzip, 7-Zip and Python.
set -euo pipefail
out=$(dirname "$(readlink -f "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export LC_ALL=C.UTF-8
rm -f "$out"/files.* "$out"/lines.*
mkdir dir
yes tile | head -c 5000 >dir/a.kml || true
printf moscow >Карта.txt
zip -qrX "$out/files.zip" dir Карта.txt
tar -b1 --format=ustar --numeric-owner -cf "$out/files.tar" dir Карта.txt
7z a -bso0 "$out/files.7z" dir Карта.txt
gzip -c dir/a.kml >"$out/lines.gz"
7z a -bso0 -si "$out/lines.7z" <dir/a.kml
# No free tool writes RAR, so this one is put together by hand, uncompressed, and checked by 7-Zip.
python3 - "$out" <<'END'
import struct, sys, zlib
data = open('dir/a.kml', 'rb').read()
open(sys.argv[1] + '/lines.zlib', 'wb').write(zlib.compress(data))
def block(kind, flags, body):
    head = struct.pack('<BHH', kind, flags, 7 + len(body)) + body
    return struct.pack('<H', zlib.crc32(head) & 0xFFFF) + head
entry = struct.pack('<IIBIIBBHI', 6, 6, 2, zlib.crc32(b'moscow'), 0x50210000, 20, 0x30, 9, 32) + b'dir\\b.txt'
open(sys.argv[1] + '/files.rar', 'wb').write(
    b'Rar!\x1a\x07\0' + block(0x73, 0, bytes(6)) + block(0x74, 0x8000, entry) + b'moscow' + block(0x7B, 0x4000, b''))
END
7z t -bso0 "$out/files.rar"
