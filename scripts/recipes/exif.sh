# libexif, without translations.
package=libexif
build() {
  printf '#define GETTEXT_PACKAGE "libexif"\n#define HAVE_LOCALTIME_S 1\n' >config.h
  echo '#include <stdint.h>' >libexif/_stdint.h
  CFLAGS+=" -I."
  static_library exif libexif/*.c libexif/{apple,canon,fuji,olympus,pentax}/*.c
  install -D -m 644 -t "$prefix/include/libexif" libexif/{_stdint,exif-*}.h
}
