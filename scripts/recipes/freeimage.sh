# FreeImage with its BMP, GIF, PNG and JPEG plug-ins only, so that a tile reaches no other decoder. Each other plug-in
# is a stub with a name alone, which keeps the FIF_ numbers.
package=freeimage
needs="jpeg png"
build() {
  cd Source
  {
    echo '#include "FreeImage.h"'
    echo 'static const char* DLL_CALLCONV Name() { return "absent"; }'
    for plugin in $(grep -oP 'AddNode\(\KInit\w+' FreeImage/Plugin.cpp | sort -u | grep -vxE 'Init(BMP|GIF|PNG|JPEG)'); do
      echo "void DLL_CALLCONV $plugin(Plugin* plugin, int) { plugin->format_proc = Name; }"
    done
  } >stubs.cpp
  CFLAGS+=" -std=gnu++14 -I. -DFREEIMAGE_LIB -DNDEBUG"
  # After a decoder's error, its loaders free what plain locals hold, set since the setjmp. GCC keeps those in memory;
  # clang's optimiser may keep them in registers, which the longjmp winds back, and then leaks each failed picture.
  if [[ $fuzz ]]; then CFLAGS+=" -O0"; fi
  static_library freeimage stubs.cpp FreeImage/Plugin{,BMP,GIF,PNG,JPEG}.cpp \
    FreeImage/{BitmapAccess,CacheFile,ColorLookup,Conversion*,FreeImage,FreeImageIO,GetType,Halftoning}.cpp \
    FreeImage/{*Quantizer,MemoryIO,MultiPage,PixelAccess}.cpp \
    FreeImageToolkit/{Background,Channels,ClassicRotate,Colors,CopyPaste,Flip,Rescale,Resize}.cpp \
    Metadata/{Exif,FIRational,FreeImageTag,IPTC,TagConversion,TagLib}.cpp
  headers FreeImage.h
}
