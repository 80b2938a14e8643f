#include "core/lists/list_rules.h"

#include "core/text/format.h"

namespace zav {

std::string list_rules::Message(const char* pattern, int value) { return Format(pattern, value); }

}  // namespace zav
