#include "platform/locales.h"

namespace zav::platform {
namespace {

class StandInLocales final : public Locales {
 public:
  std::vector<Locale> List() override {
    return {{0x407, "de", "DE", "German"},    User(),
            {0x40C, "fr", "FR", "French"},    {0x419, "ru", "RU", "Russian"},
            {0x422, "uk", "UA", "Ukrainian"}, {0x809, "en", "GB", "English"}};
  }
  Locale User() override { return {0x409, "en", "US", "English"}; }
};

}  // namespace

Locales& Locales::System() {
  static StandInLocales locales;
  return locales;
}

}  // namespace zav::platform
