# Berkeley DB, the C interface only. With UNICODE it takes file names as UTF-8.
package=db5.3
build() {
  sed -i 's/WinIoCtl\.h/winioctl.h/' src/dbinc/win_db.h
  mkdir cross
  cd cross
  ../dist/configure --host="$host" --enable-mingw --disable-shared --disable-replication CPPFLAGS="-DUNICODE -D_UNICODE"
  make -j "$jobs" libdb.a
  install -D -m 644 -t "$prefix/lib" libdb.a
  headers db.h
}
