// Drives a storage from standard input, for peer_test.py:  cache_tool FOLDER CODE
//
//   read X Y VERSION          prints the tile's bytes, "marker" or "nothing"
//   save X Y VERSION BYTES    prints "saved" or "refused"
//
// Either prints "failed: " and the error when it raises.
//
// A version of "-" is none.

#include <iostream>

#include "storage/storage_fixture.h"

namespace zav::test {

class CacheTool : public StorageFixture {
 public:
  void Run(const char* folder, int code) {
    settings_.NameInCache = folder;
    settings_.CacheTypeCode = code;
    settings_.UseMemCache = false;
    Open();
    TPoint tile;
    for (std::string command, text, bytes; std::cin >> command >> tile.X >> tile.Y >> text;) {
      const char* version = text == "-" ? nullptr : text.c_str();
      try {
        if (command == "read") std::cout << Read(version, tile) << std::endl;
        if (command == "save" && std::cin >> bytes)
          std::cout << (Save(bytes, version, 0, tile) ? "saved" : "refused") << std::endl;
      } catch (const std::exception& error) {
        std::cout << "failed: " << error.what() << std::endl;
      }
    }
  }

 private:
  void TestBody() override {}
};

}  // namespace zav::test

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  zav::test::CacheTool().Run(argv[1], std::stoi(argv[2]));
}
