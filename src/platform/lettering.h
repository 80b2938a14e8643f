// Short labels as pictures, in the small font of the system.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/replaceable.h"

namespace zav::platform {

struct TextMask {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> coverage;  // Rows from the top; 255 is all ink.
};

class Lettering {
 public:
  static Lettering& System();
  virtual ~Lettering() = default;

  // Anti-aliased; empty when the system fails. The native build has no fonts, and gives a blank of about the size.
  virtual TextMask Render(const std::string& text) = 0;
};

inline Lettering& CurrentLettering() { return Replaceable<Lettering>::Current(); }

}  // namespace zav::platform
