/*
 * Reads and writes settings through the providers: INI text, the main settings file, and packages
 * that are a folder or a zip. Sections whose names are joined by an underscore appear as nested
 * items, and a value that cannot be parsed gives the caller's default. The main provider keeps
 * changes in memory and writes the file when the last reference to any of its nodes goes, so the
 * tests release their nodes before they look at the disk. Several cases fix the difference between
 * a null, an empty and a default answer.
 */
#include <cmath>
#include <ranges>

#include "archive/archive_factory.h"
#include "config/ini/ini_provider.h"
#include "config/providers/main_config_provider.h"
#include "config/providers/package_provider.h"
#include "support/expect.h"
#include "support/fake_clock.h"
#include "support/faulty_files.h"
#include "support/temp_folder.h"

namespace zav::test {
namespace {

using testing::ElementsAre;
using testing::Pair;
using testing::UnorderedElementsAre;

Ref<IConfigDataProvider> Ini(std::string_view text) { return MakeRef<TConfigDataProviderByIniFile>(IniFile(text)); }
Ref<IConfigDataProvider> Value(const std::string& text) { return Ini("[S]\nk=" + text)->GetSubItem("S"); }
// The settings file is named by what stands before the first point of the program's name, so
// "A.B.exe" gives A.ini.
Ref<IConfigDataWriteProvider> Main(const std::string& folder) {
  return MakeRef<TZAVMainConfigProvider>(folder, "A.B.exe");
}
std::vector<std::string> Names(const Ref<IStringListStatic>& list) { return {list->begin(), list->end()}; }

TEST(IniProvider, SectionsFormATree) {
  // Holds a value before any section, a lone carriage return as line end, blanks around names, a
  // commented value, an empty value, a repeated key and a section without values.
  const auto root = Ini("lost=1\n[ View ]\r a = b=c \r\n;x=1\ne=\na=2\n[View_Sub]\nn=1\n[view_low]\nn=2\n[Void]");
  EXPECT_THAT(Names(root->ReadSubItemsList()), ElementsAre("View", "View_Sub", "view_low", "Void"));
  // A section without values is listed but gives null.
  EXPECT_FALSE(root->GetSubItem("Void"));
  const auto view = root->GetSubItem("View");
  // Listing compares the prefix "View_" with its case, so "view_low" is missing here, yet asking
  // for "LOW" finds it.
  EXPECT_THAT(Names(view->ReadSubItemsList()), ElementsAre("Sub"));
  EXPECT_THAT(Names(view->ReadValuesList()), ElementsAre("a", "e", "a"));
  EXPECT_EQ(view->GetSubItem("LOW")->ReadInteger("N", 0), 2);
  // The value is split off at the first equals sign, and the first of the two `a` answers.
  EXPECT_EQ(view->ReadString("A", "?"), "b=c");
  EXPECT_EQ(view->ReadString("e", "?"), "");
  EXPECT_EQ(view->ReadBinary("missing")->Size(), 0);
}

TEST(IniProvider, ValuesParseOrGiveTheDefault) {
  // Holds the year still, because the century of a two-digit year depends on it: 80 becomes 1980
  // and 00 becomes 2000.
  const FakeClock in_2023;
  for (const char* bad : {"", "nan", "inf", "1,2,3", "0x1p3"}) EXPECT_EQ(Value(bad)->ReadFloat("k", 7), 7) << bad;
  EXPECT_EQ(Value("2,5")->ReadFloat("k", 7), 2.5);
  // Not-a-number is recognised in capitals alone; "nan" above gives the default.
  EXPECT_TRUE(std::isnan(Value("NAN")->ReadFloat("k", 7)));
  EXPECT_EQ(Value("0x1F")->ReadInteger("k", 7), 31);
  // Booleans are read as numbers, so -1 is true and the word "true" gives the default.
  EXPECT_TRUE(Value("-1")->ReadBool("k", false));
  EXPECT_FALSE(Value("true")->ReadBool("k", false));
  EXPECT_EQ(Value("0aFF")->ReadBinary("k")->Text(), "\x0A\xFF");
  // Day numbers from Python's datetime.
  EXPECT_EQ(Value("1.1.1970 18:00")->ReadDateTime("k", 7), 25569.75);
  EXPECT_EQ(Value("01.01.80")->ReadDate("k", 7), 29221);
  EXPECT_EQ(Value("01.01.00")->ReadDate("k", 7), 36526);
  EXPECT_EQ(Value("30.02.2020")->ReadDate("k", 7), 7);
  EXPECT_EQ(Value("24:00:00")->ReadTime("k", 7), 7);
}

// Small sections and ones large enough to be indexed in bulk; read forwards, which follows the file, and backwards.
TEST(IniFile, TheFirstOfTwoEqualKeysAnswersInEveryOrderOfReading) {
  for (const int count : {3, 5000}) {
    std::string text = "[S]\n";
    for (int i = 0; i < count; ++i) text += "k" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    IniFile file(text + "K1=late\nk0=late\n");
    const auto wrong = [&](auto numbers) {
      // Collects the numbers that failed, so that a fault in 5000 keys gives one message.
      std::vector<int> found_wrong;
      for (const int i : numbers) {
        const std::string* value = file.Find("S", "k" + std::to_string(i));
        if (!value || *value != std::to_string(i)) found_wrong.push_back(i);
      }
      return found_wrong;
    };
    EXPECT_THAT(wrong(std::views::iota(0, count)), testing::IsEmpty()) << count;
    // The line after the last one found holds the later "K1".
    EXPECT_EQ(*file.Find("S", "k1"), "1") << count;
    EXPECT_THAT(wrong(std::views::iota(0, count) | std::views::reverse), testing::IsEmpty()) << count;
    file.DeleteKey("S", "K0");
    // Has to change the first k1. If the later "K1" were written instead, Find would still answer
    // "1" below.
    file.Write("S", "k1", "new");
    // k0 stood first and now stands last, so a position remembered from the reads above would lead
    // to a wrong line.
    file.Write("S", "k0", "again");
    EXPECT_EQ(file.Find("S", "k" + std::to_string(count)), nullptr);
    EXPECT_THAT(file.KeyNames("S").back(), "k0");
    EXPECT_EQ(*file.Find("S", "K0"), "again") << count;
    EXPECT_EQ(*file.Find("S", "k1"), "new") << count;
    EXPECT_EQ(*file.Find("S", "k2"), "2") << count;
  }
}

TEST(MainProvider, WritesTheFileWhenItsLastNodeGoes) {
  const TempFolder folder;
  folder.Write("A.ini", "; comment\n[S]\nbare line\nI=1\ngone=1\n");
  // The root is released at once; the section alone keeps the changes alive until it goes.
  auto section = Main(folder.Path())->GetOrCreateSubItem("s");
  section->WriteInteger("i", -2);
  section->DeleteValue("gone");
  section->WriteFloat("f", 1e-7);
  section->WriteDateTime("d", 25569);
  // A date at midnight is written without a time, as for "d"; with a fraction the time follows.
  section->WriteDateTime("t", 25569.75);
  section->GetOrCreateSubItem("N")->WriteBinary("b", TBinaryData::Create("\x0A\xFF"));
  // Refused because the second line would be read back as a new section.
  EXPECT_RAISES(section->WriteString("x", "a\n[Other]"), Exception, "line break");
  // Still the old file, since a node is held.
  EXPECT_TRUE(folder.Read("A.ini").starts_with("; comment"));
  section = nullptr;
  // The rewrite loses the comment but keeps the bare line. An existing name keeps its spelling, so
  // writing "i" in "s" changes "I" in [S], while a new section takes the name it was asked by.
  EXPECT_EQ(
      folder.Read("A.ini"),
      "[S]\r\nbare line\r\nI=-2\r\nf=1E-7\r\nd=01.01.1970\r\nt=01.01.1970 18:00:00\r\n\r\n[s_N]\r\nb=0AFF\r\n\r\n");
}

TEST(MainProvider, ACyrillicFileIsReadAndStaysAsItWasUnlessChanged) {
  for (const std::string bytes : {"; c\n[S]\nk = \xCC\xE8\xF0\n", "\xEF\xBB\xBF[S]\nk = Мир\n"}) {
    const TempFolder folder;
    folder.Write("Карты\\A.ini", bytes);
    EXPECT_EQ(Main(folder.Path("Карты"))->GetSubItem("S")->ReadString("k", ""), "Мир");
    // Writes the value that is there already. A rewrite would drop the comment and the blanks
    // around the equals sign, so equal bytes show that none took place.
    Main(folder.Path("Карты"))->GetOrCreateSubItem("S")->WriteString("k", "Мир");
    EXPECT_EQ(folder.Read("Карты\\A.ini"), bytes);
  }
}

TEST(MainProvider, CreatesAMissingFileAndSurvivesAFullDisk) {
  const TempFolder folder;
  Main(folder.Path());
  EXPECT_THAT(folder.Contents(), ElementsAre(Pair("A.ini", "")));
  folder.Write("A.ini", "[S]\nk=1");
  FaultyFiles files;
  // Three bytes are too few for the new text. The failed write must not raise from the release,
  // and the old file has to stay without a leftover beside it.
  files.space_left = 3;
  Main(folder.Path())->GetOrCreateSubItem("S")->WriteInteger("k", 2);
  EXPECT_THAT(folder.Contents(), ElementsAre(Pair("A.ini", "[S]\nk=1")));
}

TEST(MainProvider, RoutesGlobalNamesFromAnyDepth) {
  const TempFolder folder;
  const auto main = Main(folder.Path());
  // A missing section in the main file gives an object that answers with defaults, not null, so
  // calls can be chained.
  const auto missing = main->GetSubItem("No")->GetSubItem("Such");
  EXPECT_EQ(missing->ReadInteger("k", 7), 7);
  EXPECT_TRUE(RefCast<TConfigDataProviderByResources>(missing->GetSubItem("zav:\\Resource")));
  // Global names are matched with their case, in the prefix as well as in the rest.
  EXPECT_FALSE(RefCast<TConfigDataProviderByResources>(missing->GetSubItem("ZAV:\\Resource")));
  EXPECT_FALSE(main->GetSubItem("zav:\\resource"));
  EXPECT_FALSE(main->GetSubItem("zav:\\Resource")->ReadBinary("missing.bin"));
  EXPECT_RAISES(main->GetOrCreateSubItem("S")->WriteBool("zav:\\k", true), Exception, "Not expected");
  // The root holds sections and no values, so writing to it raises.
  EXPECT_RAISES(main->WriteInteger("k", 1), Exception, "Not expected");
}

// Fills a folder and a zip with the same three files and asks both the same questions. The zip
// gets no entry for "Tiles", so that folder has to be derived from the name of the file in it.
TEST(PackageProviders, AZipWithoutFolderEntriesReadsLikeItsFolder) {
  const TempFolder folder;
  const auto archives = MakeRef<TArchiveReadWriteFactory>();
  const auto writer = archives->CreateZipWriterByName(folder.Path("p.zip"));
  for (const std::string name : {"params.txt", "a.ini", "Tiles\\0.png"}) {
    folder.Write("p\\" + name, "[P]\nk=1");
    writer->AddFile(TBinaryData::Create("[P]\nk=1"), name, 45000);
  }
  writer->Finish();
  const Ref<IConfigDataProvider> loose = MakeRef<TConfigDataProviderByFolder>(folder.Path("p"));
  const Ref<IConfigDataProvider> packed =
      MakeRef<TConfigDataProviderByArchive>(folder.Path("p"), archives->CreateZipReaderByName(folder.Path("p.zip")));
  for (const auto& package : {loose, packed}) {
    EXPECT_EQ(package->GetSubItem("PARAMS.TXT")->GetSubItem("P")->ReadInteger("k", 0), 1);
    EXPECT_EQ(package->ReadString("a.ini", "?"), "[P]\nk=1");
    // A value is read from its own level; a path into a subfolder gives the default.
    EXPECT_EQ(package->ReadString("Tiles\\0.png", "?"), "?");
    EXPECT_THAT(Names(package->ReadSubItemsList()), UnorderedElementsAre("params.txt", "a.ini"));
    EXPECT_THAT(Names(package->GetSubItem("tiles")->ReadValuesList()), ElementsAre("0.png"));
    EXPECT_EQ(package->GetSubItem("Tiles")->ReadString("::FileName", ""), folder.Path("p\\Tiles"));
    // "Til" begins a name but is no folder, so a prefix match is not enough.
    EXPECT_FALSE(package->GetSubItem("Til"));
    // For an absent info.txt the folder gives the default and the archive an empty string.
    EXPECT_EQ(package->ReadString("info.txt", "?"), package == loose ? "?" : "");
  }
  // Going up is allowed as long as the path ends inside the package.
  EXPECT_TRUE(loose->ReadBinary("Tiles/../a.ini"));
  // p.zip exists beside the folder, so null here comes from refusing the path and not from a
  // missing file.
  for (const std::string& name : {std::string("..\\p.zip"), std::string("Tiles/../../p.zip"), folder.Path("p.zip")}) {
    EXPECT_FALSE(loose->ReadBinary(name)) << name;
  }
  EXPECT_FALSE(loose->GetSubItem(".."));
}

}  // namespace
}  // namespace zav::test
