#include "core/exception.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace zav {

void FailAssertion(std::string_view message, std::source_location where) {
  std::string_view file = where.file_name();
  if (const size_t root = file.rfind("src/"); root != std::string_view::npos) file.remove_prefix(root);
  throw EAssertionFailed(std::string(message) + " (" + std::string(file) + ", line " + std::to_string(where.line()) +
                         ")");
}

std::string ExceptionClassName(const std::exception& error) {
  const char* mangled = typeid(error).name();
  const std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr),
                                                              &std::free);
  const std::string_view name = demangled ? demangled.get() : mangled;
  return std::string(name.substr(name.rfind(':') + 1));
}

}  // namespace zav
