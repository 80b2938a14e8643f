# GoogleTest and GoogleMock.
package=googletest
build() {
  CFLAGS+=" -O1 -Igoogletest -Igoogletest/include -Igooglemock -Igooglemock/include"
  static_library gtest googletest/src/gtest-all.cc googlemock/src/gmock-all.cc
  cp -r googletest/include googlemock/include "$prefix"
}
