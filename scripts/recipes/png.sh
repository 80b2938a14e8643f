# libpng, for FreeImage.
package=libpng1.6
build() {
  cp scripts/pnglibconf.h.prebuilt pnglibconf.h
  rm pngtest.c
  static_library png png*.c
  headers png.h pngconf.h pnglibconf.h
}
