#include "config/languages/translation.h"

#include "config/languages/catalogue.h"
#include "core/exception.h"
#include "core/io/binary_data.h"
#include "core/io/files.h"
#include "core/synchronizer.h"
#include "platform/locales.h"

namespace zav {
namespace {

struct Translation {
  const Ref<IReadWriteSync> lock = MakeSyncSRWOrCS();
  std::string language = platform::CurrentLocales().User().Code();
  Catalogue catalogue;
};

Translation& Current() {
  static Translation translation;
  return translation;
}

}  // namespace

std::string Translate(std::string_view text) {
  ReadLock lock(Current().lock);
  return Current().catalogue.Translate(text);
}

std::string CurrentLanguage() {
  ReadLock lock(Current().lock);
  return Current().language;
}

void UseLanguage(std::string code, const std::string& catalogue_file) {
  Catalogue catalogue;
  if (const auto file = OpenFileForRead(catalogue_file, false)) {
    IgnoreErrors([&] { catalogue = Catalogue(TBinaryDataByMemStream::CreateFromFile(*file)); });
  }
  WriteLock lock(Current().lock);
  Current().language = std::move(code);
  Current().catalogue = std::move(catalogue);
}

}  // namespace zav
