// Fixture files of the repository.
#pragma once

#include <string>
#include <string_view>

#include "core/io/binary_data.h"

namespace zav::test {

// `name` is relative to tests/, as in "imaging/data/grey.jpg".
std::string DataPath(std::string_view name);
Ref<IBinaryData> ReadData(std::string_view name);

}  // namespace zav::test
