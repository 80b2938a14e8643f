# CityHash, the one file of Abseil that holds it.
package=abseil
build() {
  CFLAGS+=" -I. -DNDEBUG"
  static_library cityhash absl/hash/internal/city.cc
  mkdir "$prefix/include"
  cp --parents -t "$prefix/include" absl/hash/internal/city.h absl/base/{config,options,policy_checks}.h
}
