#include "platform/resources.h"

namespace zav::platform {

std::optional<ByteSpan> FindDataResource(const std::string&) { return std::nullopt; }

}  // namespace zav::platform
