/*
 * Converts line breaks between CR LF in memory and their written-out form in storage, which keeps
 * a text of several lines in one value.
 */
#include "maps/config/map_setting.h"

#include "core/text/text.h"

namespace zav {

std::string ReadMultilineText(const IConfigDataProvider& provider, std::string_view key, std::string_view fallback) {
  std::string text = provider.ReadString(key, fallback);
  for (const char* spelling : {R"(\r\n)", R"(\r\N)", R"(\R\n)", R"(\R\N)"}) text = ReplaceAll(text, spelling, "\r\n");
  return text;
}

void MultilineMapSetting::WriteDifference(IConfigDataWriteProvider& provider) const {
  provider.WriteString(key_.name, ReplaceAll(value_, "\r\n", R"(\r\n)"));
}

}  // namespace zav
