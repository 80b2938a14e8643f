/*
 * Checks how the language is chosen, how texts that depend on it follow a switch, and how
 * catalogue files are read. The language in use is set for the process before a manager is made,
 * and the manager picks its start-up entry from it. A configured string holds a default per
 * language until it is given a value of its own.
 */
#include "config/ini/ini_provider.h"
#include "config/languages/catalogue.h"
#include "config/languages/string_config.h"
#include "config/languages/translation.h"
#include "support/expect.h"
#include "support/temp_folder.h"
#include "support/test_data.h"

namespace zav::test {
namespace {

class Languages : public testing::Test {
 protected:
  Ref<ILanguageManager> StartIn(const std::string& language) {
    // Three copies of one Russian catalogue. "qqq" is no known code and is left out of the list,
    // which makes the count 2.
    for (const char* name : {"ru.mo", "EN.mo", "qqq.mo"}) folder_.Write(name, ReadData("config/data/ru.mo")->Text());
    UseLanguage(language, "");
    return MakeRef<TLanguageManager>(folder_.Path());
  }

  const TempFolder folder_;
};

TEST_F(Languages, ListsEachKnownCodeOnceAndBindsTheStartUpLanguage) {
  for (const char* language : {"ru", "ru_RU"}) {
    const auto manager = StartIn(language);
    EXPECT_EQ(manager->GetLanguageList()->GetCount(), 2);
    EXPECT_EQ(manager->GetCurrentLanguageCode(), "ru");
    EXPECT_EQ(manager->GetLanguageName(1), "Russian");
    EXPECT_EQ(Translate("Map"), "Карта");
  }
  // No catalogue fits German, so entry 0 is taken, and "Map" stays as it is although EN.mo holds
  // Russian texts.
  EXPECT_EQ(StartIn("de_DE")->GetCurrentLanguageIndex(), 0);
  EXPECT_EQ(Translate("Map"), "Map");
}

TEST_F(Languages, AStringFollowsTheLanguageUntilItIsChanged) {
  const auto manager = StartIn("en");
  const auto section =
      MakeRef<TConfigDataWriteProviderByIniFile>(IniFile("[S]\nname=a\nname_ru=b"))->GetOrCreateSubItem("S");
  const auto text = MakeRef<TStringConfigDataElementWithLanguage>(
      manager, true, "Own", false, ReadStringByLanguage(*manager->GetLanguageList(), *section, "name", ""));
  Notifications changes(text->GetChangeNotifier());
  // An unknown code is ignored, while "RU" is matched without regard to case, so one change is
  // counted.
  manager->SetCurrentLanguageCode("fr");
  EXPECT_EQ(text->GetValue(), "a");
  manager->SetCurrentLanguageCode("RU");
  EXPECT_EQ(text->GetValue(), "b");
  EXPECT_EQ(changes.Take(), 1);

  text->SetValue("mine");
  manager->SetCurrentLanguageIndex(-1);
  text->WriteConfig(section);
  EXPECT_EQ(section->ReadString("Own", "none"), "mine");
  // This is the default text again, so WriteConfig removes the stored value and does not write it.
  text->SetValue("a");
  text->WriteConfig(section);
  EXPECT_EQ(section->ReadString("Own", "none"), "none");
}

TEST(Catalogue, TakesOtherByteOrdersAndCodePagesButNoCutFile) {
  const auto file = ReadData("config/data/ru_big_1251.mo");
  EXPECT_EQ(Catalogue(file).Translate("Map"), "Карта");
  // A cut file must not be read past its end; the text is then given back untranslated.
  for (int size = 0; size < file->Size() - 1; ++size) {
    EXPECT_EQ(Catalogue(TBinaryData::Create(file->Bytes().first(size))).Translate("Map"), "Map");
  }
}

}  // namespace
}  // namespace zav::test
