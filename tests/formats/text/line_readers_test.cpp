/*
 * Checks two parsers that read line by line, one for .plt tracks and one for .mp polygons. Both
 * formats give latitude before longitude, and the expected texts show them swapped. Damaged points
 * are skipped without giving up the rest.
 */
#include <gtest/gtest.h>

#include "formats/text/mp_parser.h"
#include "formats/text/plt_parser.h"
#include "support/test_data.h"
#include "vector/items_text.h"

namespace zav::test {
namespace {

class LineReadersTest : public testing::Test, protected VectorServices {
 protected:
  const Ref<IVectorDataLoader> plt_ = MakeRef<TPLTSimpleParser>(factory, counters);
  const Ref<IVectorDataLoader> mp_ = MakeRef<TMpSimpleParser>(factory);
};

TEST_F(LineReadersTest, PltReadsWhatGpsBabelWrote) {
  EXPECT_EQ(ItemsText(Load(*plt_, ReadData("formats/text/data/gpsbabel.plt")->Text())),
            "path 'Morning walk' 37.5,55.5 37.75,55.625 -2.5,-1.25 -3,-1.5");
}

TEST_F(LineReadersTest, PltPassesOverBadLinesButKeepsTheirBreaks) {
  // Points start on the seventh line; the fourth field of the fifth line is the track's name.
  const std::string header = "\n\n\n\n0,2,255,\xD2\xF0\xE5\xEA\n9\n";
  // A third field of 1 starts a new segment. In the fifth case the line "3,x,1" is dropped but its
  // break still counts, so 6,5 begins a segment although its own flag is 0. One point alone makes
  // no path.
  const std::pair<std::string, std::string> cases[] = {
      {"1,2\n", "nil"},
      {"x\ny\n", "nil"},
      {"1,2,1\r\n 3 ,4\r\n\r\n", "path 'Трек' 2,1 4,3"},
      {"1,2\n3,4, 1 ,-777\n5,6,0", "path 'Трек' 2,1 / 4,3 6,5"},
      {"1,2\n3,x,1\ninf,0x10\n5,6,0", "path 'Трек' 2,1 / 6,5"},
      {std::string("1,2\n3,4\n\0\n5,6", 13), "path 'Трек' 2,1 4,3"},
  };
  for (const auto& [points, items] : cases) EXPECT_EQ(ItemsText(Load(*plt_, header + points)), items) << points;
  EXPECT_EQ(ItemsText(Load(*plt_, "\n\n\n\n0,2\n\n1,2\n3,4")), "path '' 2,1 4,3");
  EXPECT_EQ(ItemsText(Load(*plt_, "\xEF\xBB\xBF\n\n\n\n,,,Трек\n\n1,2\n3,4")), "path 'Трек' 2,1 4,3");
  EXPECT_FALSE(plt_->Load(nullptr, nullptr, nullptr, data_factory));
}

TEST_F(LineReadersTest, MpTakesDataOnlyFromAPolygonSection) {
  // The pair (x,1) is skipped, which leaves three points; two are too few for a polygon.
  const std::string data = "Data0=(55.5,37.5),(x,1),(2,3),(4,5)\n";
  const std::string polygon = "polygon '' 37.5,55.5 3,2 5,4";
  // Reading stops at the first polygon found, but an empty [POLYGON] section does not end the
  // search. Section names are case-sensitive.
  const std::pair<std::string, std::string> cases[] = {
      {"[POLYGON]\nType=0x4b\n" + data + "[END]\n[POLYGON]\nData0=(1,1),(2,2),(3,1)", polygon},
      {"[POLYGON]\nData0=(1,2),(3,4)", "nil"},
      {"[POLYGON]\n[END]\n[POLYLINE]\n" + data, "nil"},
      {"[POLYGON]\n[END]\n[POI]\nData0=(9,9)\n[POLYGON]\n" + data, polygon},
      {"[polygon]\n" + data, "nil"},
  };
  for (const auto& [text, items] : cases) EXPECT_EQ(ItemsText(Load(*mp_, text)), items) << text;
}

}  // namespace
}  // namespace zav::test
