/*
 * Feeds short texts to the coordinate reader and the CSV parser and compares the results, the
 * parser's mostly as text from ItemsText. That text puts longitude first, so a row 1,2 under
 * LAT,LON shows as 2,1. It tells a parser that returned no list, nil, from one that returned a
 * list without items, an empty string.
 */
#include <gtest/gtest.h>

#include "core/text/text_encoding.h"
#include "formats/text/coordinate_text.h"
#include "formats/text/csv_parser.h"
#include "platform/encoding.h"
#include "support/test_data.h"
#include "vector/items_text.h"

namespace zav::test {
namespace {

class CsvTest : public testing::Test, protected VectorServices {
 protected:
  Ref<IVectorDataItemList> Read(std::string_view bytes) const { return Load(*MakeRef<TCsvParser>(factory), bytes); }
};

TEST(CoordinateTextTest, ReadsManyNotationsInBothEncodings) {
  // A comma is a decimal mark in "55 45,6", 55 + 45.6 / 60 = 55.76, but a separator in "55, 30".
  // In "55 7558" the second number is no minute count and becomes the fraction. "-0 30" keeps its
  // sign although the degrees are zero.
  const std::pair<std::string, double> cases[] = {
      {"55.755831", 55.755831}, {"N 55 45 20.99", 55 + 45 / 60.0 + 20.99 / 3600},
      {"55 30 S", -55.5},       {"37°37'E", 37 + 37 / 60.0},
      {"Ю 33 15", -33.25},      {"70°30' з.д.", -70.5},
      {"lon=-0 30", -0.5},      {"55 7558", 55.7558},
      {"55,5", 55.5},           {"55 45,6", 55.76},
      {"55, 30", 55.5},         {"026.099775W", -26.099775},
      {"10°30'36\" ", 10.51},   {"179", 179},
  };
  for (const auto& [text, value] : cases) {
    // 999 lies outside every expected value, so a refused text fails the comparison instead of
    // throwing.
    EXPECT_NEAR(StrToCoordinate(text).value_or(999), value, 1e-12) << text;
    EXPECT_NEAR(StrToCoordinate(*platform::Utf8ToCodePage(text, 1251)).value_or(999), value, 1e-12) << text;
  }
}

TEST(CoordinateTextTest, RefusesWhatIsNoCoordinate) {
  // A hemisphere letter narrows the range: 179 alone is accepted above, while N 100 exceeds a
  // latitude's 90.
  for (const char* text : {"", "abc", "N/A", "-", "???", "200", "N 100", "55 30 61", "1.2.3", "1E1"}) {
    EXPECT_FALSE(StrToCoordinate(text)) << text;
  }
}

TEST_F(CsvTest, ReadsWhatGpsBabelAndOgr2ogrWrote) {
  for (const std::string file : {"gpsbabel.csv", "ogr2ogr.csv"}) {
    EXPECT_EQ(ItemsText(Read(ReadData("formats/text/data/" + file)->Text())),
              "point 'Москва' 37.617673,55.755831; point 'Plaza, north' -70.6506,-33.4372");
  }
}

TEST_F(CsvTest, GroupsRowsByTheirNames) {
  // Neighbouring rows whose names differ only in case form one path, and a path that returns to
  // its start becomes a polygon without the repeated point. Rows lacking a readable coordinate are
  // dropped. LON is preferred to X, and " LON" with its space is not recognised.
  const std::pair<std::string, std::string> cases[] = {
      {"NAME,LAT,LON\nA,1,2\na,3,4\nB,5,6", "path 'A' 2,1 4,3; point 'B' 6,5"},
      {"name\tx\ty\nA\t0\t0\nA\t1\t0\nA\t1\t1\nA\t0\t0", "polygon 'A' 0,0 1,0 1,1"},
      {"lat;lon\n1,5;2\n1,5;2\nN/A;3\n\n", "path '' 2,1.5 2,1.5"},
      {"LAT,LON,NAME\n1,2\n3,4,\"say \"\"a,b\"\"\"\n5", "point '' 2,1; point 'say \"a,b\"' 4,3"},
      {"X,LON,Y\n1,2,3", "point '' 2,3"},
      {"LAT,LON\nx,y", ""},
      {"LAT, LON\n1,2", "nil"},
      {"LAT,LON\n", "nil"},
  };
  for (const auto& [text, items] : cases) EXPECT_EQ(ItemsText(Read(text)), items) << text;

  const auto item = Read("time,url,desc,lat,lon\n10:20,u,d,1,2")->GetItem(0);
  // Without a name column the name is put together from the description and the time.
  EXPECT_EQ(item->GetName(), "d 10:20");
  EXPECT_EQ(item->GetDesc(), "DESC: d<br>URL: u<br>TIME: 10:20");
}

TEST_F(CsvTest, ReadsEveryEncodingWithAndWithoutAMark) {
  const std::string text = "Name;Lat;Lon\r\nМыс;Ю 33°15';З 70°30'\r\n";
  for (const TextEncoding encoding :
       {TextEncoding::kAnsi, TextEncoding::kUtf8, TextEncoding::kUtf16LittleEndian, TextEncoding::kUtf16BigEndian}) {
    const std::string bytes = EncodeText(text, encoding);
    // Encoding an empty text yields just the byte order mark, so its size is what to cut off for
    // the second reading.
    const size_t mark = EncodeText("", encoding).size();
    EXPECT_EQ(ItemsText(Read(bytes)), "point 'Мыс' -70.5,-33.25");
    EXPECT_EQ(ItemsText(Read(bytes.substr(mark))), "point 'Мыс' -70.5,-33.25");
  }
}

TEST_F(CsvTest, VoiceNotesBecomePointsBesideTheTrack) {
  std::string text =
      "INDEX,DATE,TIME,LATITUDE N/S,LONGITUDE E/W,VOX\r\n"
      "1_____,090421,061134,1.5N,002.5E,_________\r\n"
      "2_____,090421,061135,3.5S,004.5W,VOX00001_,extra\r\n"
      "3_____,090421,061136,5.5N,006.5E\r\n";
  // A NUL in the literal would end the string early, so the padding is typed as underscores and
  // swapped here.
  std::ranges::replace(text, '_', '\0');
  const auto items = Read(text);
  // The noted row appears twice, as a point of its own and inside the track, which takes its name
  // from the last row.
  ASSERT_EQ(ItemsText(items),
            "point '090421 061135 VOX00001' -4.5,-3.5; path '090421 061136' 2.5,1.5 -4.5,-3.5 6.5,5.5");
  EXPECT_EQ(items->GetItem(0)->GetDesc(),
            "INDEX: 2<br>DATE: 090421<br>TIME: 061135<br>LATITUDE N/S: 3.5S<br>LONGITUDE E/W: 004.5W<br>VOX: VOX00001");
}

}  // namespace
}  // namespace zav::test
