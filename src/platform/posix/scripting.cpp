#include "platform/scripting.h"

namespace zav::platform {
namespace {

class EmptyApartment final : public ScriptApartment {
 public:
  std::optional<std::string> FindEngine(const std::string&) override { return std::nullopt; }
  std::unique_ptr<ScriptClass> OpenClass(const std::string& guid) override {
    throw EOleError("Class not registered: " + guid);
  }
};

}  // namespace

std::unique_ptr<ScriptApartment> ScriptApartment::Enter() { return std::make_unique<EmptyApartment>(); }

}  // namespace zav::platform
