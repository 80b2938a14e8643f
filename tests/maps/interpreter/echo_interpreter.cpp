// Stands in for a script interpreter: writes its further arguments, one a line, into the file that the first names.
// With the single argument "hang" it waits for a minute first.
#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

int main(int argc, char** argv) {
  if (argc < 2) return 1;
  if (argc == 3 && std::string(argv[2]) == "hang") std::this_thread::sleep_for(std::chrono::minutes(1));
  std::string name = argv[1];
  std::ranges::replace(name, '\\', '/');
  std::ofstream file(name, std::ios::binary);
  for (int i = 2; i < argc; ++i) file << argv[i] << '\n';
  return 0;
}
