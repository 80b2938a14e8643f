/*
 * Checks path handling, file replacement and folder creation, and the data objects that read from
 * files. The file tests work in a temporary folder, and FaultyFiles makes a write or rename fail
 * partway so that the state left behind can be compared with the one before.
 */
#include "core/io/binary_data.h"
#include "core/io/files.h"
#include "core/io/path.h"
#include "platform/file_system.h"
#include "support/expect.h"
#include "support/faulty_files.h"
#include "support/temp_folder.h"

namespace zav {
namespace {

// Expected values as from Python's ntpath.normpath(ntpath.join(base, path)), which drops the trailing separator.
TEST(Path, CombinesAndResolvesDots) {
  // Rows hold base, path and result. Steps above a root are dropped, while a relative base keeps
  // them: "a" with two steps up leaves one. A path with its own drive replaces the base.
  const char* const cases[][3] = {{"C:\\A", ".\\Maps", "C:\\A\\Maps"},
                                  {"C:\\A\\", ".", "C:\\A"},
                                  {"C:\\A", "..\\..\\..\\b/c", "C:\\b\\c"},
                                  {"C:\\A", "D:\\x\\..\\y", "D:\\y"},
                                  {"\\\\host\\share\\a", "..\\..\\b", "\\\\host\\share\\b"},
                                  {"a", "..\\..\\b", "..\\b"}};
  for (const auto& [base, path, combined] : cases) EXPECT_EQ(CombinePath(base, path), combined);
  // The dot belongs to a folder, so the file has no extension; below, only the last extension is
  // replaced.
  EXPECT_EQ(ExtractFileExt("C:\\a.zmp\\params"), "");
  EXPECT_EQ(ChangeFileExt("a/b.c.jpg", ".tne"), "a/b.c.tne");
}

// The working folder has a drive only on Windows, where a leading "/" does not make a path absolute.
TEST(Path, IsAbsoluteByBackslashOrDriveAndNativelyBySlash) {
  const bool windows = platform::StartsWithDrive(platform::WorkingFolder());
  for (const char* absolute : {"\\Maps", "\\\\host\\share", "c:Maps", "Z:\\"}) {
    EXPECT_FALSE(IsRelativePath(absolute)) << absolute;
  }
  // A drive needs a letter before the colon, so "1:\x" and ":x" are relative.
  for (const char* relative : {"", "Maps", ".\\Maps", "1:\\x", ":x"}) EXPECT_TRUE(IsRelativePath(relative)) << relative;
  EXPECT_EQ(IsRelativePath("/Maps"), windows);
  EXPECT_EQ(CombinePath("C:\\A", "/Maps/../x"), windows ? "C:\\A\\x" : "\\x");
}

TEST(Path, MatchesMasks) {
  EXPECT_TRUE(MatchesMask("Карта.a.ZMP", "к*.zmp"));
  // The question mark stands for one character, not one byte, as the Cyrillic letter takes two in
  // UTF-8.
  EXPECT_TRUE(MatchesMask("я1", "?1*"));
  // This mask also matches a name without a dot.
  EXPECT_TRUE(MatchesMask("name", "*.*"));
  EXPECT_FALSE(MatchesMask("a.zmp.bak", "*.zmp"));
}

TEST(Files, AFailedReplacementLeavesTheOldFileAndNothingElse) {
  const test::TempFolder folder;
  const std::string name = folder.Write("tile", "old");
  const auto before = folder.Contents();
  test::FaultyFiles files;

  // Two bytes don't hold the five of "newer", so the write itself fails; afterwards there is room
  // and the rename fails.
  files.space_left = 2;
  EXPECT_THROW(WriteFileAtomically(name, AsBytes("newer")), platform::SystemError);
  files.space_left = 100;
  files.fail_rename = true;
  EXPECT_THROW(WriteFileAtomically(name, AsBytes("newer")), platform::SystemError);
  // Equal contents mean that the old file is intact and no temporary file is left.
  EXPECT_EQ(folder.Contents(), before);

  files.fail_rename = false;
  WriteFileAtomically(name, AsBytes("newer"), {.utc_time = 30000.0});
  EXPECT_EQ(folder.Read("tile"), "newer");
  EXPECT_DOUBLE_EQ(GetFileAttrEx(name)->modified, 30000);
}

TEST(Files, MakesFoldersAndTellsThemFromFiles) {
  const test::TempFolder folder;
  // Makes the folders above c.txt but not c.txt itself, so opening it below finds nothing.
  EXPECT_TRUE(ForceFileFolder(folder.Path("a\\b\\c.txt")));
  EXPECT_TRUE(DirectoryExists(folder.Path("a\\b")));
  EXPECT_FALSE(FileExists(folder.Path("a\\b")));
  EXPECT_FALSE(OpenFileForRead(folder.Path("a\\b\\c.txt"), false));
  EXPECT_TRUE(FileExists(folder.Write("file", "")));
  // A plain file stands where a parent folder would be needed.
  EXPECT_FALSE(ForceDirectories(folder.Path("file\\below")));
}

TEST(BinaryData, OnlyReadingAFileRaises) {
  const test::TempFolder folder;
  EXPECT_EQ(MakeRef<TBinaryDataByFileMapping>(folder.Write("full", "bytes"))->Text(), "bytes");
  EXPECT_EQ(MakeRef<TBinaryDataByFileMapping>(folder.Write("empty", ""))->Buffer(), nullptr);
  // A mapping of a missing file looks like an empty one, while CreateFromFile below throws and
  // names the file.
  EXPECT_EQ(MakeRef<TBinaryDataByFileMapping>(folder.Path("missing"))->Size(), 0);
  EXPECT_EQ(TBinaryDataByMemStream::CreateFromFile(folder.Path("empty"))->Buffer(), nullptr);
  EXPECT_RAISES(TBinaryDataByMemStream::CreateFromFile(folder.Path("missing")), platform::SystemError, "missing");
}

}  // namespace
}  // namespace zav
