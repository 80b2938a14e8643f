/*
 * Checks the items built from a geometry, a name and a description, and the helpers that feed
 * them. The item tests build through the factories that VectorServices gives the fixture, then
 * compare hash, bounds, hint, page and link with values worked out by hand. The hint tests drive
 * the HTML converter directly over tables of input and expected text. The rest follow an
 * attribute's value into a parameter list, reorder the channels of a KML colour and hold an item
 * list against its side lists.
 */
#include "core/text/format.h"
#include "support/expect.h"
#include "vector/vector_services.h"

namespace zav::test {
namespace {

class ItemsTest : public testing::Test, protected VectorServices {};

struct Prefix final : IStringProvider {
  std::string GetValue() const override { return "map/"; }
};

struct Attribute final : IMarkAttribute {
  Attribute(std::string name, uint8_t flags) : name(std::move(name)), flags(flags) {}
  std::string GetName() const override { return name; }
  uint8_t GetFlags() const override { return flags; }

  std::string name;
  uint8_t flags;
};

struct Param final : IMarkParam {
  explicit Param(size_t kind) : kind(static_cast<int32_t>(kind)) {}
  int32_t GetKind() const override { return kind; }

  int32_t kind;
};

// The kind is the length of the text.
struct ParamFactory final : IMarkParamFactory {
  Ref<IMarkParam> CreateParam(const Ref<IMarkAttribute>&, std::string_view text) const override {
    // An empty text gives null, which lets a test have a flag that asks for a param and still end
    // up with none.
    return text.empty() ? nullptr : MakeRef<Param>(text.size());
  }
};

// Recurses once per copy and stops only at exactly zero, so the count must not be negative.
std::string Repeat(const std::string& text, int count) { return count == 0 ? "" : text + Repeat(text, count - 1); }

TEST_F(ItemsTest, CarryHashHintAndPage) {
  const auto path = factory->CreateLonLatPath(Points{{1, 2}, {3, 4}});
  EXPECT_EQ(data_factory->BuildPath(nullptr, "", "", path)->GetHash(), path->GetHash());
  // The item's hash starts from the geometry's and takes in the name, then the description. Two
  // empty strings, as above, leave the geometry's hash unchanged.
  THashValue expected = path->GetHash();
  hash->UpdateWithString(expected, "Name");
  hash->UpdateWithString(expected, "<b>Text</b>");

  const auto item = data_factory->BuildPath(nullptr, "Name", "<b>Text</b>", path);
  EXPECT_EQ(item->GetHash(), expected);
  EXPECT_EQ(item->GetLLRect()->GetRect(), (TDoubleRect{1, 4, 3, 2}));
  EXPECT_EQ(item->GetHintText(), "Name");
  EXPECT_EQ(item->GetInfoHTML(), "<HTML><BODY><b>Text</b></BODY></HTML>");
  EXPECT_EQ(item->GetInfoUrl(), "");

  // With no name, the hint falls back to the description without its tags. A polygon of no points
  // has no rectangle, so a reader of GetLLRect must expect null.
  const auto nameless = data_factory->BuildPoly(nullptr, "", "<b>Text</b>", factory->CreateLonLatPolygon({}));
  EXPECT_EQ(nameless->GetHintText(), "Text");
  EXPECT_FALSE(nameless->GetLLRect());
}

TEST_F(ItemsTest, OfAMapAreNumbered) {
  const auto for_map = MakeRef<TVectorDataFactoryForMap>(hash, MakeRef<THtmlToHintTextConverterStuped>());
  TVectorDataItemOfMapIdData id_data{MakeRef<Prefix>(), 7};
  // The link is prefix, index and slash, and building the item moves the index from 7 to 8. The
  // index stays out of the hash: the same point built without id data hashes alike. This factory
  // requires id data and raises on null.
  const auto point = for_map->BuildPoint(&id_data, "A", "", {37.5, 55.5});
  EXPECT_EQ(point->GetInfoUrl(), "map/7/");
  EXPECT_EQ(id_data.NextIndex, 8);
  EXPECT_EQ(point->GetPoint(), (TDoublePoint{37.5, 55.5}));
  EXPECT_EQ(point->GetInfoHTML(), "");
  EXPECT_EQ(point->GetHash(), data_factory->BuildPoint(nullptr, "A", "", {37.5, 55.5})->GetHash());
  EXPECT_THROW(for_map->BuildPoint(nullptr, "", "", {}), EAssertionFailed);
}

TEST(HintTextTest, RemovesMarkupAndWraps) {
  const std::string forty = Repeat("я", 40);
  // Each row is name, description, hint. In the wrapping rows a "я" is one column but two bytes,
  // so substr(2) leaves 39 letters and puts the space in column 40, too early to break. After 40
  // letters the space is in column 41 and breaks if more than six units remain, itself included: "
  // abcdef" has seven, " abcde" six. In the last row eleven lines of 42 units make 462, and the
  // twelfth brings 502, past 500, so its space becomes the dots.
  const std::array<std::string, 3> cases[] = {
      {"", "", ""},
      {"Name", "Text\nmore ", "Name\r\nText\nmore"},
      {"Name", "A <i>Name</i>", "A Name"},
      {"", "a\r\nb<BR>c   d</DIV>e", "ab\r\nc d\r\n\r\ne"},
      {"", "a<pre>b<P class=x>c", "a\r\n\r\nbc"},
      {"", "<html>head<BODY bgcolor=red>text</Body>tail", "text"},
      {"", "</body>text<body>", ""},
      {"", "<style>b {color: red}</style>text", "text"},
      {"", "<b>&amp;copy; &#171; &lt;i&gt; &eacute; &euro;", "© «; <i> ? &euro;"},
      {"", "no tag, so &amp; stays", "no tag, so &amp; stays"},
      {"a < b", "", "a < b"},
      {"", "<b>x</b> <p y", "x <p y"},
      {forty + " abcdef", "", forty + "\r\nabcdef"},
      {forty + " abcde", "", forty + " abcde"},
      {forty.substr(2) + " abcdef", "", forty.substr(2) + " abcdef"},
      {Repeat(forty + " ", 20), "", Repeat(forty + "\r\n", 11) + forty + "..."},
  };
  const auto converter = MakeRef<THtmlToHintTextConverterStuped>();
  for (const auto& [name, description, hint] : cases) EXPECT_EQ(converter->Convert(name, description), hint);
}

// Each result is what taking one tag at a time and replacing it everywhere gives: a capital P makes a paragraph only
// while a small one is left, and tags that a replacement joins anew go too, also from a "<" that an earlier
// replacement left at the end of a piece.
TEST(HintTextTest, ReplacesEachTagWhereverItStands) {
  // Paragraph tags go before the others. In "<x<p>a>b<p>c" both "<p>" first become line breaks,
  // which leaves "<x", a break and "a>" as one tag; that goes next, and the break now at the start
  // is trimmed.
  const std::pair<const char*, const char*> cases[] = {
      {"<b>a</B>b<B>c</b>", "abc"},
      {"<P>a<p>b<P>c", "a\r\n\r\nb\r\n\r\nc"},
      {"a<P>b<P >c", "abc"},
      {"<p class=x>a<P CLASS=X>b<p>c", "a\r\n\r\nb\r\n\r\nc"},
      {"<i>a<p>b<P>c<p", "a\r\n\r\nb\r\n\r\nc<p"},
      {"<u>a<v>b<u>c<w", "abc<w"},
      {"1 < 2 and 3 > 2<br>4 < 5", "1  2\r\n4 < 5"},
      {"<i>a<pre>b</pre>c<PRE>d", "a\r\n\r\nbc\r\n\r\nd"},
      {"<a>x<<a>a>y", "xy"},
      {"<x<p>a>b<p>c", "b\r\n\r\nc"},
      {"<b>x<b<b>>y", "xy"},
      {"<b>a<<b>b>c<<b>b>d", "acd"},
      {"<x><a<y>Q<a<x><y>", "Q"},
      {"<1><2><3><<<1>2>3>z", "z"},
      {"a<b<c>d<b<c>e<c>f", "adef"},
      {"<i>1 < 2 <b>x</b> 3 < 4 <i>y", "1 x 3 < 4 y"},
      {"<q<p>a<P>b<p>", "<q\r\n\r\na\r\n\r\nb"},
  };
  const auto converter = MakeRef<THtmlToHintTextConverterStuped>();
  for (const auto& [description, hint] : cases) EXPECT_EQ(converter->Convert("", description), hint) << description;

  // Six thousand different tags, so work that rescans the text for each tag shows up as time. No
  // space is left outside the tags, hence no wrapping and no cut; only the last paragraph break,
  // four characters, is trimmed.
  std::string description;
  std::string hint;
  for (int i = 0; i < 3000; ++i) {
    description += Format("<t%d>a<p id=%d>", i, i);
    hint += "a\r\n\r\n";
  }
  EXPECT_EQ(converter->Convert("", description), hint.substr(0, hint.size() - 4));
}

TEST(MarkAttributesTest, FlagsDecideWhereAValueGoes) {
  const auto definitions = MakeRef<IMarkAttributeList>();
  // Flags 2 and 6 add a param, 0 and 4 do not; the call returns true for 0 and 6, false for 2 and
  // 4. An unknown name or a null factory also gives true.
  for (const uint8_t flags : {0, 2, 4, 6}) definitions->Add(MakeRef<Attribute>("Поле" + std::to_string(flags), flags));
  Ref<IMarkParams> params;
  const auto described = [&](std::string_view name, std::string_view text) {
    return ApplyMarkAttribute(name, text, MakeRef<ParamFactory>(), definitions, params);
  };

  EXPECT_TRUE(ApplyMarkAttribute("Поле2", "x", nullptr, definitions, params));
  EXPECT_TRUE(described("unknown", "x"));
  EXPECT_TRUE(described("Поле0", "x"));
  EXPECT_FALSE(described("Поле4", "x"));
  EXPECT_FALSE(described("Поле2", ""));
  EXPECT_FALSE(params);

  // Names match whatever their case, Cyrillic included. The list is created by the first param
  // actually made, and later calls add to it.
  EXPECT_FALSE(described("ПОЛЕ2", "12345"));
  EXPECT_TRUE(described("Поле6", "1234567"));
  EXPECT_TRUE(described("Поле6", "12345"));
  ASSERT_TRUE(params);
  // Kinds 5, 7 and 5 were added in turn, so looking up 5 finds the later one, at index 2.
  EXPECT_EQ((std::array{params->IndexOfKind(5), params->IndexOfKind(7), params->IndexOfKind(9)}),
            (std::array{2, 1, -1}));
  EXPECT_FALSE(params->GetItem(3));
}

TEST(MarkAttributesTest, KmlColoursHaveRedAndBlueExchanged) {
  // Alpha 80 and green 22 stay in place, while 11 and 33 change ends.
  EXPECT_EQ(Color32FromKmlColor(0x80112233), (TColor32WithFlag{0x80332211, true}));
}

TEST_F(ItemsTest, SideListsAreWholeOrDropped) {
  const auto list = MakeRef<TVectorDataExtendedList>();
  list->Add(data_factory->BuildPoint(nullptr, "", "", {}));
  // Neither list is filled on creation. The appearance list stays empty and is dropped quietly;
  // the params list has one entry for one item, and a null entry counts.
  list->CreateAppearanceList();
  list->CreateParamsList();
  list->GetParamsList()->Add(nullptr);
  list->CheckSideLists();
  EXPECT_FALSE(list->GetAppearanceList());
  EXPECT_TRUE(list->GetParamsList());

  // Now two items face one param. A partly filled list is an error, yet it is dropped before the
  // exception leaves, so no misaligned list remains.
  list->Add(list->GetItem(0));
  EXPECT_THROW(list->CheckSideLists(), EAssertionFailed);
  EXPECT_FALSE(list->GetParamsList());
}

}  // namespace
}  // namespace zav::test
