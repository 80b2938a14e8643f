#!/bin/bash
# check.sh COMMAND...: runs the packer, and unpacks what it wrote with the usual tools.
set -euxo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
seq 20000 >plain
"$@"
export LC_ALL=C.UTF-8
unzip -tq out.zip
unzip -p out.zip appended | cmp plain
7z e -so out.zip dir/Карта.txt | cmp plain
tar -xOf out.tar dir/Карта.txt | cmp plain
7z e -so out.7z dir/Карта.txt | cmp plain
python3 -c 'import sys, zlib; sys.stdout.buffer.write(zlib.decompress(sys.stdin.buffer.read()))' <tile.zlib | cmp plain
gzip -dc tile.gz | cmp plain
7z e -so tile.7z | cmp plain
7z l -slt tile.7z | grep '^Method = LZMA:'
