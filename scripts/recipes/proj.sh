# PROJ as a self-contained proj.dll, loaded at run time. It takes "+proj=" texts, so proj.db is not built.
package=proj
needs=sqlite
build() {
  local sqlite
  sqlite=$(folder_of sqlite)
  cmake_configure -DBUILD_SHARED_LIBS=ON -DBUILD_APPS=OFF -DENABLE_TIFF=OFF -DENABLE_CURL=OFF -DEXE_SQLITE3=/bin/true \
    -DSQLITE3_INCLUDE_DIR="$sqlite/include" -DSQLITE3_LIBRARY="$sqlite/lib/libsqlite3.a" -DNLOHMANN_JSON_ORIGIN=internal \
    -DCMAKE_CXX_FLAGS="$CXXFLAGS -O1 -DNDEBUG" -DCMAKE_SHARED_LINKER_FLAGS="-static -s"
  cmake --build cross -j "$jobs" --target proj
  install -D cross/bin/*proj*.dll "$prefix/bin/proj.dll"
}
