# zlib: Debian has it ready-made for MinGW.
build() {
  headers "/usr/$host/include/"{zlib,zconf}.h
  install -D -m 644 -t "$prefix/lib" "/usr/$host/lib/libz.a"
  cp /usr/share/doc/libz-mingw-w64-dev/copyright "$prefix"
}
