# SQLite, serialized, from its amalgamation.
package=sqlite3
build() {
  env -u CC -u CXX -u CFLAGS -u CXXFLAGS ./configure --disable-tcl
  make sqlite3.c
  CFLAGS+=" -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_ENABLE_COLUMN_METADATA"
  static_library sqlite3 sqlite3.c
  headers sqlite3.h
}
