#include "support/test_data.h"

#include "core/io/path.h"
#include "platform/library.h"

namespace zav::test {

std::string DataPath(std::string_view name) {
  // Wine shows the machine's files under a drive, the one that the test program is on.
  const std::string program = platform::HostFileName();
  return CombinePath(program.substr(0, program.find('\\')) + TEST_SOURCE_DIR, name);
}

Ref<IBinaryData> ReadData(std::string_view name) { return TBinaryDataByMemStream::CreateFromFile(DataPath(name)); }

}  // namespace zav::test
