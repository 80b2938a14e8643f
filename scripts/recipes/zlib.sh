# zlib: Debian has it ready-made for MinGW. The fuzzers' own is built from its source.
if [[ $fuzz ]]; then package=zlib; fi
build() {
  if [[ $fuzz ]]; then
    CFLAGS+=" -DZ_HAVE_UNISTD_H"
    static_library z adler32.c compress.c crc32.c deflate.c gz*.c infback.c inf{fast,late,trees}.c trees.c uncompr.c \
      zutil.c
    headers zlib.h zconf.h
  else
    headers "/usr/$host/include/"{zlib,zconf}.h
    install -D -m 644 -t "$prefix/lib" "/usr/$host/lib/libz.a"
    cp /usr/share/doc/libz-mingw-w64-dev/copyright "$prefix"
  fi
}
