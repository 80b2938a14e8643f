// The locales that the system knows. The native build stands in with a few, of which English is the user's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/replaceable.h"

namespace zav::platform {

struct Locale {
  uint32_t id = 0;
  std::string language;  // ISO 639.
  std::string country;   // ISO 3166.
  std::string english_name;

  std::string Code() const { return language + "_" + country; }
};

class Locales {
 public:
  static Locales& System();
  virtual ~Locales() = default;

  // Sorted by identifier.
  virtual std::vector<Locale> List() = 0;
  virtual Locale User() = 0;
};

inline Locales& CurrentLocales() { return Replaceable<Locales>::Current(); }

}  // namespace zav::platform
