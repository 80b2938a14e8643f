# Google Benchmark.
package=benchmark
build() {
  CFLAGS+=" -Iinclude -DNDEBUG -DBENCHMARK_STATIC_DEFINE -DHAVE_STD_REGEX -DHAVE_STEADY_CLOCK"
  rm src/benchmark_main.cc
  static_library benchmark src/*.cc
  cp -r include "$prefix"
}
