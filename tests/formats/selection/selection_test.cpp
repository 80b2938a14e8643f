/*
 * Drives the saver that keeps a highlighted polygon in an .hlg file, and the .sls and .hlg parsers
 * that read such files. The saver is built on a selection and a path object that the tests hold as
 * well, so a test changes either one and then watches the disk. The file may lag behind the call
 * that causes it to be written, so the tests wait for it through Saves instead of reading at once.
 */
#include "core/io/files.h"
#include "formats/selection/last_selection_info_saver.h"
#include "formats/selection/selection_parser.h"
#include "support/expect.h"
#include "support/temp_folder.h"
#include "vector/items_text.h"

namespace zav::test {
namespace {

// The file expected for SelectOnePoint: indices start at 1 and lines end in CRLF, whatever form an
// earlier file had.
constexpr char kOnePoint[] = "[HIGHLIGHTING]\r\nZoom=5\r\nPointLon_1=7\r\nPointLat_1=8\r\n";

class SelectionTest : public testing::Test, protected VectorServices {
 protected:
  Ref<TLastSelectionInfoSaver> MakeSaver() const {
    return MakeRef<TLastSelectionInfoSaver>(MakeRef<TNotifierOneOperation>(), factory, selection_, path_);
  }
  // Reading while the file is being replaced may fail, and may make the replacement fail, so this waits for a size.
  bool Saves(const std::string& name, std::string_view text) const {
    const auto has_size = [&] {
      // A file that can't be queried yet gives a default FileInfo, so the wait goes on instead of
      // throwing.
      return GetFileAttrEx(folder_.Path(name)).value_or(platform::FileInfo{}).size == text.size();
    };
    return Eventually(has_size) && folder_.Read(name) == text;
  }
  void SelectOnePoint() const { selection_->SetPolygon(factory->CreateLonLatPolygon(Points{{7, 8}}), 5); }

  const TempFolder folder_;
  const Ref<ILastSelectionInfo> selection_ = MakeRef<TLastSelectionInfo>();
  const Ref<IPathConfig> path_ = MakeRef<TPathConfig>("", folder_.Path("last.hlg"));
};

TEST_F(SelectionTest, ReadersFindTheKeyFamilyAndTheFirstIndex) {
  // Index 3 is absent in the first case, so reading stops before point 4. In the second the
  // LLPoint keys win over PointX, and NAN splits the rings. In the third, longitude 400 rules out
  // the PointLon family and PointX is used. The last still gives a polygon, with no points.
  const std::pair<std::string, std::string> cases[] = {
      {"PointLon_1=1\nPointLat_1=2,5\nPointLon_2=3\nPointLat_2=4\nPointLon_4=5\nPointLat_4=6", " 1,2.5 3,4"},
      {"PointX_0=9\nPointY_0=9\nLLPointX_0=1\nLLPointY_0=2\nLLPointX_1=NAN\nLLPointX_2=3\nLLPointY_2=4", " 1,2 / 3,4"},
      {"PointLon_0=400\nPointLat_0=0\nPointX_1=1\nPointY_1=2", " 1,2"},
      {"Other=1", ""},
  };
  const auto sls = MakeRef<TSlsParser>(factory);
  const auto hlg = MakeRef<THlgParser>(factory);
  for (const auto& [keys, rings] : cases) {
    EXPECT_EQ(ItemsText(Load(*sls, "[Session]\n" + keys)), "polygon ''" + rings);
    EXPECT_EQ(ItemsText(Load(*hlg, "[HIGHLIGHTING]\n" + keys)), "polygon ''" + rings);
    EXPECT_FALSE(Load(*hlg, "[Session]\n" + keys));
  }
}

TEST_F(SelectionTest, SavesRingsThatReadBackAndFollowsThePath) {
  const auto saver = MakeSaver();
  saver->Start();
  selection_->SetPolygon(factory->CreateLonLatPolygon(Points{{1.5, 2}, {3, -4}, kEmptyPoint, {5, 6}}), 12);
  // The two-point ring is closed by repeating 1.5,2 as point 3, then NAN marks the break; the lone
  // point 5,6 is not repeated. Reading back drops the closing point again.
  const std::string text =
      "[HIGHLIGHTING]\r\nZoom=12\r\nPointLon_1=1.5\r\nPointLat_1=2\r\nPointLon_2=3\r\nPointLat_2=-4\r\n"
      "PointLon_3=1.5\r\nPointLat_3=2\r\nPointLon_4=NAN\r\nPointLat_4=NAN\r\nPointLon_5=5\r\nPointLat_5=6\r\n";
  ASSERT_TRUE(Saves("last.hlg", text));
  EXPECT_EQ(ItemsText(Load(*MakeRef<THlgParser>(factory), text)), "polygon '' 1.5,2 3,-4 / 5,6");

  path_->SetPath(folder_.Path("new\\other.hlg"));
  EXPECT_TRUE(Saves("new\\other.hlg", text));
}

TEST_F(SelectionTest, LoadsOnItsFirstRunAndKeepsTheLowByteOfTheZoom) {
  // 300 - 256 = 44, so the rewritten file shows the zoom cut to one byte. Waiting for that file
  // also ensures that the load is over before the selection is read.
  folder_.Write("last.hlg", "[HIGHLIGHTING]\nZoom=300\nPointX_0=7\nPointY_0=8");
  const auto saver = MakeSaver();
  saver->Start();
  ASSERT_TRUE(Saves("last.hlg", "[HIGHLIGHTING]\r\nZoom=44\r\nPointLon_1=7\r\nPointLat_1=8\r\n"));
  EXPECT_EQ(LinesOf(selection_->GetPolygon().value().polygon), (Lines{{{7, 8}}}));
}

TEST_F(SelectionTest, ASelectionMadeBeforeTheFirstRunOutlivesTheLoad) {
  folder_.Write("last.hlg", "[HIGHLIGHTING]\nPointX_0=1\nPointY_0=2");
  auto saver = MakeSaver();
  SelectOnePoint();
  saver->Start();
  EXPECT_TRUE(Saves("last.hlg", kOnePoint));
  // Destroying the saver must leave the saved file as it is.
  saver = nullptr;
  EXPECT_EQ(folder_.Read("last.hlg"), kOnePoint);
  EXPECT_EQ(selection_->GetPolygon().value().zoom, 5);
}

TEST_F(SelectionTest, AClearedSelectionHasNoPolygonAndIsNotRestored) {
  Notifications changes(selection_->GetChangeNotifier());
  selection_->SetPolygon(factory->CreateLonLatPolygon({}), 1);
  EXPECT_FALSE(selection_->GetPolygon());
  selection_->SetPolygon(nullptr, 1);
  // Restoring does nothing once a selection has been set, even to null. The count of 2 covers the
  // two SetPolygon calls; the restore sends no notification.
  selection_->RestorePolygon(factory->CreateLonLatPolygon(Points{{7, 8}}), 5);
  EXPECT_FALSE(selection_->GetPolygon());
  EXPECT_EQ(changes.Take(), 2);
}

}  // namespace
}  // namespace zav::test
