# minizip, without encryption.
package=minizip
needs=zlib
build() {
  CFLAGS+=" -DNOCRYPT -DNOUNCRYPT"
  static_library minizip ioapi.c unzip.c zip.c
  install -D -m 644 -t "$prefix/include/minizip" ioapi.h unzip.h zip.h
}
