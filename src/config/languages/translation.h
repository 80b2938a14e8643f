// The process-wide language and the translation of texts into it. Safe from any thread.
#pragma once

#include <string>
#include <string_view>

namespace zav {

// The text itself when the current catalogue has no translation for it.
std::string Translate(std::string_view text);

// That of the user's locale, such as "ru_RU", until UseLanguage is called.
std::string CurrentLanguage();

// A missing or damaged catalogue leaves all texts untranslated.
void UseLanguage(std::string code, const std::string& catalogue_file);

}  // namespace zav
