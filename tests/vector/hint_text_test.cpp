// The hint converter against a plain model of its tag rules, and against texts made to defeat its shortcuts.
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/encoding.h"
#include "support/expect.h"
#include "vector/items/html_to_hint_text.h"

namespace zav {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

size_t FindAnyCase(std::string_view text, std::string_view wanted) {
  const auto same = [](char a, char b) { return Lower(a) == Lower(b); };
  const auto found = std::search(text.begin(), text.end(), wanted.begin(), wanted.end(), same);
  return found == text.end() ? std::string::npos : found - text.begin();
}

// The rules as written: one tag at a time, each replaced in every place, a search from the start each time.
std::string TagByTag(std::string text, std::string_view opening, std::string_view replacement) {
  while (text.find(opening) != std::string::npos) {
    const size_t start = FindAnyCase(text, opening);
    const size_t end = text.find('>', start);
    if (end == std::string::npos) break;
    const std::string tag = text.substr(start, end + 1 - start);
    std::string replaced;
    for (size_t at; (at = FindAnyCase(text, tag)) != std::string::npos; text.erase(0, at + tag.size())) {
      replaced.append(text, 0, at).append(replacement);
    }
    text = replaced + text;
  }
  return text;
}

// Texts of these letters hold no entity, style sheet, body, line break or division, and are too short to wrap.
std::string Model(std::string_view description) {
  std::string text = TagByTag(TagByTag(std::string(description), "<p", "\r\n\r\n"), "<", "");
  const size_t first = text.find_first_not_of("\r\n");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of("\r\n") + 1 - first);
}

TEST(HintTextModelTest, RandomTagsGiveWhatTagByTagGives) {
  constexpr std::string_view kLetters = "<<>>pPab";
  std::mt19937 random(20261229);
  const auto converter = MakeRef<THtmlToHintTextConverterStuped>();
  for (int round = 0; round < 20000; ++round) {
    std::string description(random() % 18, ' ');
    for (char& c : description) c = kLetters[random() % kLetters.size()];
    if (description.find('<') == std::string::npos) continue;
    ASSERT_EQ(converter->Convert("", description), Model(description)) << description;
  }
}

// The wrapping as written, over UTF-16 code units: a line breaks at its first space past the 40th unit, unless six
// units or fewer follow, and the text is cut at the first such space past the 500th.
std::string WrappedByUnits(std::string_view utf8) {
  const std::u16string text = platform::Utf8ToUtf16(utf8);
  std::u16string wrapped;
  for (size_t i = 0, column = 0; i < text.size(); ++i) {
    column = text[i] == '\r' || text[i] == '\n' ? 0 : column + 1;
    if (text[i] != ' ' || column <= 40 || text.size() - i <= 6) {
      wrapped += text[i];
    } else if (wrapped.size() < 500) {
      wrapped += u"\r\n";
      column = 0;
    } else {
      wrapped += u"...";
      break;
    }
  }
  return platform::Utf16ToUtf8(wrapped);
}

// Letters of one, two, three and four bytes, the last two units in UTF-16, and a byte that begins no letter.
TEST(HintTextModelTest, WrapsByTheUnitsOfUtf16) {
  const std::string_view letters[] = {"a",   "a", " ", " ", "\r\n", "\xD1\x8F", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
                                      "\xFF"};
  std::mt19937 random(20261230);
  const auto converter = MakeRef<THtmlToHintTextConverterStuped>();
  for (int round = 0; round < 3000; ++round) {
    std::string description = "x";
    for (size_t size = random() % 1400; description.size() < size;)
      description += letters[random() % std::size(letters)];
    description += "x";
    ASSERT_EQ(converter->Convert("", description), WrappedByUnits(description)) << description;
  }
}

// Two texts of 'a' and 'b' whose hashes by these bases and moduli are equal: a tree of differences, each level pairing
// the nearest values of the one below, reaches zero in 4096 letters.
std::pair<std::string, std::string> SameHashes(uint64_t base_a, uint64_t modulus_a, uint64_t base_b,
                                               uint64_t modulus_b) {
  const uint64_t modulus = modulus_a * modulus_b;  // Below 2^60.
  const auto times = [&](uint64_t x, uint64_t y) {
    uint64_t product = 0;
    for (; y > 0; y >>= 1, x = (x << 1) % modulus) {
      if (y & 1) product = (product + x) % modulus;
    }
    return product;
  };
  const auto power_mod = [](uint64_t base, uint64_t exponent, uint64_t m) {
    uint64_t result = 1;
    for (base %= m; exponent > 0; exponent >>= 1, base = base * base % m) {
      if (exponent & 1) result = result * base % m;
    }
    return result;
  };
  // The base that is base_a modulo modulus_a and base_b modulo modulus_b.
  const uint64_t base = (times(times(base_a, modulus_b), power_mod(modulus_b, modulus_a - 2, modulus_a)) +
                         times(times(base_b, modulus_a), power_mod(modulus_a, modulus_b - 2, modulus_b))) %
                        modulus;
  constexpr size_t kLength = 4096;
  struct Item {
    int64_t value;
    int left = -1, right = -1;  // In the level below: this is right minus left.
  };
  std::vector<std::vector<Item>> levels(1);
  uint64_t power = 1;
  for (size_t i = 0; i < kLength; ++i, power = times(power, base)) {
    levels[0].push_back({power > modulus / 2 ? static_cast<int64_t>(power - modulus) : static_cast<int64_t>(power)});
  }
  std::vector<int> signs(kLength, 0);
  const std::function<void(size_t, int, int)> spread = [&](size_t level, int index, int sign) {
    const Item& item = levels[level][index];
    if (level == 0) {
      signs[index] = sign;
      return;
    }
    spread(level - 1, item.left, -sign);
    spread(level - 1, item.right, sign);
  };
  for (;;) {
    std::vector<Item>& level = levels.back();
    const auto zero = std::ranges::find(level, int64_t{0}, &Item::value);
    if (zero != level.end()) {
      spread(levels.size() - 1, static_cast<int>(zero - level.begin()), 1);
      break;
    }
    if (level.size() < 2) return {};
    std::vector<int> order(level.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::ranges::sort(order, [&](int x, int y) { return level[x].value < level[y].value; });
    std::vector<Item> next;
    for (size_t i = 0; i + 1 < order.size(); i += 2) {
      next.push_back({level[order[i + 1]].value - level[order[i]].value, order[i], order[i + 1]});
    }
    levels.push_back(std::move(next));
  }
  // The letter at place i from the end weighs base^i.
  std::string first(kLength, 'a'), second(kLength, 'a');
  for (size_t i = 0; i < kLength; ++i) {
    if (signs[i] > 0) first[kLength - 1 - i] = 'b';
    if (signs[i] < 0) second[kLength - 1 - i] = 'b';
  }
  return {first, second};
}

// Tags that the converter's hashes, with bases known here, cannot tell apart: only the first goes at first, so what the
// second leaves of its piece stays.
TEST(HintTextModelTest, TagsWithEqualHashesStayApart) {
  const THtmlToHintTextConverterStuped::HashBases bases{911'382'323, 972'663'749};
  const auto [first, second] = SameHashes(bases.a, 1'000'000'007, bases.b, 998'244'353);
  ASSERT_FALSE(first.empty());
  ASSERT_NE(first, second);
  // Nested, and single tags where only the first holds the paragraph's opening as written.
  const std::pair<std::string, std::string> cases[] = {{"<" + first + ">A<<" + second + ">b>", "Ab>"},
                                                       {"<p" + first + ">A<P" + second + ">b", "Ab"}};
  for (const auto& [description, hint] : cases) {
    EXPECT_EQ(MakeRef<THtmlToHintTextConverterStuped>(bases)->Convert("", description), hint);
    EXPECT_EQ(MakeRef<THtmlToHintTextConverterStuped>()->Convert("", description), hint);
    EXPECT_EQ(Model(description), hint);
  }
}

}  // namespace
}  // namespace zav
