#include "platform/lettering.h"

namespace zav::platform {
namespace {

class BlankLettering final : public Lettering {
 public:
  TextMask Render(const std::string& text) override {
    constexpr int kHeight = 12;
    const int width = 6 * static_cast<int>(text.size());
    return {width, kHeight, std::vector<uint8_t>(static_cast<size_t>(width) * kHeight)};
  }
};

}  // namespace

Lettering& Lettering::System() {
  static BlankLettering lettering;
  return lettering;
}

}  // namespace zav::platform
