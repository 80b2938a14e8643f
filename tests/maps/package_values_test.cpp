/*
 * Values that a package supplies as text or numbers are parsed or checked here one class at a
 * time, without loading a map. The cases pair usable input with input just past a limit or badly
 * formed, and expect the bad part to be dropped or switched off, not to raise. The storage tests
 * work on real files in a temporary folder.
 */
#include "maps/map_world.h"
#include "support/expect.h"
#include "support/faulty_files.h"

namespace zav {
namespace {

using Crop = TTilePostDownloadCropConfigStatic;

TEST(CropConfig, AnUnusableRectangleSwitchesCroppingOff) {
  EXPECT_EQ(MakeRef<Crop>(TRect{0, 1, 9999, 256}, Crop::Cut{})->GetCropRect(), (TRect{0, 1, 9999, 256}));
  // In turn: a side one past the largest allowed 9999, a width of zero, and a negative top. One
  // bad side clears the whole rectangle, not just that side.
  for (const TRect rect : {TRect{0, 0, 10000, 256}, TRect{5, 0, 5, 256}, TRect{0, -1, 256, 256}}) {
    const auto crop = MakeRef<Crop>(rect, Crop::Cut{});
    EXPECT_FALSE(crop->GetIsCropOnDownload());
    EXPECT_EQ(crop->GetCropRect(), TRect{});
  }
}

TEST(CropConfig, CuttingNeedsAGridASizeAPieceOrPiecesToSkip) {
  // One coordinate other than zero is enough for the size {0, 256} and the piece {1, 0}, but the
  // grid {2, 0} needs both. The flag is true in each case, yet it reads back as false where
  // cutting is off.
  const std::pair<Crop::Cut, bool> cases[] = {
      {{{2, 2}, {}, {}, true, ""}, true}, {{{}, {0, 256}, {}, true, ""}, true}, {{{}, {}, {1, 0}, true, ""}, true},
      {{{}, {}, {}, true, "x"}, true},    {{{2, 0}, {}, {}, true, ""}, false},
  };
  for (const auto& [cut, on] : cases) {
    const auto crop = MakeRef<Crop>(TRect{}, cut);
    EXPECT_EQ(crop->GetIsCutOnDownload(), on);
    EXPECT_EQ(crop->GetCutSaveTne(), on);
  }
  // A negative number counts from the end of the grid: in one of 4 by 4, -1 is 4 - 1 = 3, so
  // "(1,-1)" skips {1, 3}. {3, 1} shows that column and row are not interchangeable.
  const auto crop = MakeRef<Crop>(TRect{}, Crop::Cut{{}, {}, {}, false, "(0,2),(1,-1)"});
  EXPECT_TRUE(crop->IsCutTileToSkip({0, 2}, {4, 4}));
  EXPECT_TRUE(crop->IsCutTileToSkip({1, 3}, {4, 4}));
  EXPECT_FALSE(crop->IsCutTileToSkip({3, 1}, {4, 4}));
}

TEST(ContentTypeSubst, ReplacesListedTypesIgnoringCase) {
  // Semicolons and spaces both separate pairs. An item with no equals sign or with two is dropped,
  // and its type then comes back unchanged.
  const auto subst = MakeRef<TContentTypeSubstByList>(
      *test::Section("MimeTypeSubst=image/png=image/jpeg;lonely;a=b=c; text/html=image/gif d=e"));
  EXPECT_EQ(subst->GetContentType("IMAGE/PNG"), "image/jpeg");
  EXPECT_EQ(subst->GetContentType("text/html"), "image/gif");
  EXPECT_EQ(subst->GetContentType("d"), "e");
  EXPECT_EQ(subst->GetContentType("a"), "a");
  EXPECT_EQ(subst->GetContentType("lonely"), "lonely");
}

TEST(ZoomList, KeepsValidItemsOnly) {
  // Zoom z is bit z - 1: zooms 1, 3 to 5 and 24 give 0x1 + 0x1C + 0x800000 = 0x80001D. A range
  // that is reversed, open or partly outside 1 to 24 is dropped whole, so "20-25" adds nothing.
  const std::pair<const char*, uint32_t> cases[] = {
      {"1,3-5,24,", 0x80001D}, {"3,x", 4}, {"0,25,5-3,-2,20-25,2-", 0}, {"", 0}};
  for (const auto& [text, mask] : cases) EXPECT_EQ(MakeRef<TZoomList>(text)->GetMask(), mask) << text;
  const auto all = MakeRef<TZoomList>("1-24");
  EXPECT_TRUE(all->IsZoomInList(24));
  // Zooms 0 and 33 would shift a 32-bit mask by -1 and 32, which C++ leaves undefined, so the
  // range must be checked before the shift.
  for (const uint8_t zoom : {0, 25, 33}) EXPECT_FALSE(all->IsZoomInList(zoom));
}

TEST(AttachmentsStorage, SpreadsFilesOverThreeDigitFolders) {
  EXPECT_EQ(DigitsToThreeDigitFolders("12"), "");
  EXPECT_EQ(DigitsToThreeDigitFolders("123456"), "123\\456\\");

  const test::TempFolder folder;
  const auto storage = MakeRef<TMapAttachmentsStorage>(1, folder.Path("R"), ".jpg");
  EXPECT_TRUE(storage->SaveString("1234567", "old"));
  {
    test::FaultyFiles files;
    // One byte of space cannot hold "new", so the save fails. The inner scope ends the fault
    // before the old file is read back.
    files.space_left = 1;
    EXPECT_FALSE(storage->SaveString("1234567", "new"));
  }
  // Groups of three are counted from the right: 1234567 gives 234 and 567, while the leftover 1
  // shows only in the file name.
  EXPECT_EQ(folder.Read("R\\234\\567\\1234567.jpg"), "old");
  EXPECT_TRUE(storage->Exists("1234567"));
  EXPECT_TRUE(storage->Delete("1234567"));
  EXPECT_FALSE(storage->Delete("1234567"));
}

TEST(AttachmentsStorage, RefusesNamesThatCouldLeaveTheRoot) {
  const test::TempFolder folder;
  folder.Write("R\\a\\keep.jpg", "x");
  const auto before = folder.Contents();
  // The root lies one level down, so a name that climbs out of it would still change the contents
  // compared at the end.
  const auto storage = MakeRef<TMapAttachmentsStorage>(1, folder.Path("R\\a"), ".jpg");
  for (const char* name : {"..\\x", "../x", "a\\b", "c:x", "..", "x..y"}) {
    EXPECT_EQ(storage->GetFileName(name), "");
    EXPECT_FALSE(storage->SaveString(name, "x")) << name;
    EXPECT_FALSE(storage->Delete(name)) << name;
  }
  EXPECT_EQ(folder.Contents(), before);
}

}  // namespace
}  // namespace zav
