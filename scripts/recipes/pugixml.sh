# pugixml.
package=pugixml
build() {
  CFLAGS+=" -std=c++20 -DNDEBUG"
  static_library pugixml src/pugixml.cpp
  headers src/*.hpp
}
