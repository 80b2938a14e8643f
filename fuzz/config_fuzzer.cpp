// INI files with every kind of value, and message catalogues.
#include "config/ini/ini_file.h"
#include "config/ini/value_text.h"
#include "config/languages/catalogue.h"

// Takes one input through the catalogue parser and the INI parser, then reads and deletes each key
// and section found. No call is wrapped in IgnoreErrors, so an exception that escapes any of them
// ends the run as a finding.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using namespace zav;
  const auto data = TBinaryData::Create(ByteSpan(bytes, size));
  Catalogue(data).Translate("Map");
  IniFile file(data->Text());
  file.ToBytes();
  for (const std::string& section : file.SectionNames()) {
    for (const std::string& key : file.KeyNames(section)) {
      if (const std::string* value = file.Find(section, key)) {
        value_text::ParseFloat(*value);
        value_text::ParseDateTime(*value);
        value_text::ParseBinary(*value);
      }
      file.DeleteKey(section, key);
    }
    file.DeleteSection(section);
  }
  return 0;
}
