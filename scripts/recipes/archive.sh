# libarchive with zlib as its only codec.
package=libarchive
build() {
  cmake_install -DZLIB_LIBRARY="/usr/$host/lib/libz.a" -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE=-DNDEBUG \
    -DENABLE_{ACL,BZip2,CAT,CNG,CPIO,EXPAT,ICONV,LIBB2,LIBXML2,LZ4,LZMA,OPENSSL,PCREPOSIX,TAR,TEST,WERROR,XATTR,ZSTD}=OFF
  rm -rf "$prefix/bin" "$prefix/share" "$prefix"/lib/*.dll.a
}
