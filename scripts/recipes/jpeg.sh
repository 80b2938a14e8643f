# libjpeg-turbo with its SIMD code.
package=libjpeg-turbo
build() {
  cmake_install -DENABLE_SHARED=OFF -DREQUIRE_SIMD=ON -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF
  rm -r "$prefix/bin" "$prefix/share"
}
