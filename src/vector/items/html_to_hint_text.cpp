#include "vector/items/html_to_hint_text.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <random>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/exception.h"
#include "core/text/text.h"
#include "platform/encoding.h"

namespace zav {
namespace {

constexpr size_t kNone = std::string_view::npos;
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kParagraph = "\r\n\r\n";

// Replaced in this order, so "&amp;lt;" ends as "<".
constexpr std::pair<std::string_view, std::string_view> kEntities[] = {
    {"&#36;", "$"},  {"&#37;", "%"},   {"&#39;", "'"},  {"&amp;", "&"},   {"&#38;", "&"}, {"&quot;", "\""},
    {"&#34;", "\""}, {"&lt;", "<"},    {"&#60;", "<"},  {"&gt;", ">"},    {"&#62;", ">"}, {"&nbsp;", " "},
    {"&#160;", " "}, {"&raquo;", "»"}, {"&#187;", "»"}, {"&laquo;", "«"}, {"&#171", "«"}, {"&copy;", "©"},
    {"&#169;", "©"}, {"&reg;", "®"},   {"&#174;", "®"}};

constexpr std::string_view kAccentedEntities[] = {
    "&aacute;", "&atilde;", "&ccedil;", "&eacute;", "&ecirc;",  "&iacute;", "&oacute;",
    "&ocirc;",  "&otilde;", "&Aacute;", "&Atilde;", "&Ccedil;", "&Eacute;", "&Ecirc;",
    "&Iacute;", "&Oacute;", "&Ocirc;",  "&Otilde;", "&Uacute;", "&uacute;", "&uuml;"};

// Tags are ASCII, and other letters are compared as they are.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameLetter(char a, char b) { return LowerAscii(a) == LowerAscii(b); }

size_t FindIgnoringCase(std::string_view text, std::string_view wanted, size_t from = 0) {
  const auto found = std::search(text.begin() + from, text.end(), wanted.begin(), wanted.end(), SameLetter);
  return found == text.end() ? kNone : found - text.begin();
}

// In one pass, however long `from` is: a search that starts again at each place would take its length there.
std::string ReplaceIgnoringCase(std::string_view text, std::string_view from, std::string_view to) {
  Assert(!from.empty());
  // For each length of a partial match, the longest end of it, shorter than it, that begins `from`.
  std::vector<size_t> fallback(from.size() + 1, 0);
  for (size_t i = 1, matched = 0; i < from.size(); ++i) {
    while (matched > 0 && !SameLetter(from[i], from[matched])) matched = fallback[matched];
    if (SameLetter(from[i], from[matched])) ++matched;
    fallback[i + 1] = matched;
  }
  std::string result;
  // Room for all at once where the result cannot grow, so that it never holds twice what it needs.
  if (to.size() <= from.size()) result.reserve(text.size());
  size_t copied = 0;
  for (size_t i = 0, matched = 0; i < text.size(); ++i) {
    while (matched > 0 && !SameLetter(text[i], from[matched])) matched = fallback[matched];
    if (SameLetter(text[i], from[matched])) ++matched;
    if (matched == from.size()) {
      result.append(text.substr(copied, i + 1 - from.size() - copied)).append(to);
      copied = i + 1;
      matched = 0;
    }
  }
  return result.append(text.substr(copied));
}

std::string_view Body(std::string_view html) {
  const size_t start = FindIgnoringCase(html, "<body");
  html = html.substr(0, FindIgnoringCase(html, "</body>"));
  if (start == kNone) return html;
  html.remove_prefix(std::min(start, html.size()));
  const size_t tag_end = html.find('>');
  return tag_end == kNone ? html : html.substr(tag_end + 1);
}

std::string OnOneLine(std::string_view text) {
  std::string line;
  line.reserve(text.size());
  for (const char c : text) {
    if (c != '\r' && c != '\n' && (c != ' ' || !line.ends_with(' '))) line += c;
  }
  return line;
}

using HashBases = THtmlToHintTextConverterStuped::HashBases;

// Lower-cased text as two remainders, which only equal texts share in practice, and its length.
struct TextHash {
  uint32_t a = 0;
  uint32_t b = 0;
  uint32_t size = 0;

  bool operator==(const TextHash&) const = default;
};

constexpr uint64_t kModulusA = 1'000'000'007;
constexpr uint64_t kModulusB = 998'244'353;

// Drawn once, at the first converter: the clock adds to what the system gives, should that be little.
HashBases DrawnBases() {
  static const HashBases drawn = [] {
    uint64_t seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    try {
      std::random_device device;
      seed ^= uint64_t{device()} << 32 | device();
    } catch (const std::exception&) {
    }
    seed *= 0x9e3779b97f4a7c15;
    return HashBases{static_cast<uint32_t>(256 + seed % (kModulusA - 512)),
                     static_cast<uint32_t>(256 + (seed >> 32) % (kModulusB - 512))};
  }();
  return drawn;
}

uint64_t Power(uint64_t base, uint32_t exponent, uint64_t modulus) {
  uint64_t result = 1;
  for (; exponent > 0; exponent >>= 1, base = base * base % modulus) {
    if (exponent & 1) result = result * base % modulus;
  }
  return result;
}

TextHash Then(HashBases bases, TextHash hash, char c) {
  const uint64_t value = static_cast<unsigned char>(LowerAscii(c)) + 1;
  hash.a = static_cast<uint32_t>((uint64_t{hash.a} * bases.a + value) % kModulusA);
  hash.b = static_cast<uint32_t>((uint64_t{hash.b} * bases.b + value) % kModulusB);
  ++hash.size;
  return hash;
}

TextHash Then(HashBases bases, TextHash hash, std::string_view text) {
  for (const char c : text) hash = Then(bases, hash, c);
  return hash;
}

TextHash Joined(HashBases bases, TextHash left, TextHash right) {
  left.a = static_cast<uint32_t>((uint64_t{left.a} * Power(bases.a, right.size, kModulusA) + right.a) % kModulusA);
  left.b = static_cast<uint32_t>((uint64_t{left.b} * Power(bases.b, right.size, kModulusB) + right.b) % kModulusB);
  left.size += right.size;
  return left;
}

// As long as the text holds `opening` as it is written, the first tag that begins with it in any case, through the
// next ">", is replaced wherever it stands, and what a replacement joins may form a tag anew. An opening without a ">"
// ends the work and stays. `opening` is "<" and letters; `replacement` holds no "<" or ">" and, after an opening
// longer than "<", begins with no letter, so that no join makes an opening.
//
// Cut after each ">", the text is a row of pieces. A tag holds one ">", at its end, so each place where it stands is
// the end of a piece, from one of the piece's openings on; replacing it there joins what is left of the piece to the
// next. What comes before the first opening never changes again, so the work walks the pieces once, and each tag
// finds the pieces that end with it in a tree: a piece hangs under the texts from its last opening, from the one
// before it and so on, each level taken only when a tag that long looks there. A tag takes all that hangs under it,
// but for a piece whose text differs from it: the levels go by hashes of those texts, which may collide.
class TagReplacer {
 public:
  TagReplacer(std::string_view text, std::string_view opening, std::string_view replacement, HashBases bases)
      : text_(text),
        opening_(opening),
        replacement_(replacement),
        bases_(bases),
        replacement_hash_(Then(bases, {}, replacement)) {
    Assert(opening.size() == 1 || (!replacement.empty() && !std::isalpha(static_cast<unsigned char>(replacement[0]))));
    Assert(text.size() < (uint32_t{1} << 30));
    nodes_.emplace_back();
    // A piece keeps its one fragment, and a join only marks it.
    const size_t pieces = std::ranges::count(text, '>') + 1;
    pieces_.reserve(pieces);
    fragments_.reserve(pieces);
    size_t openings = 0;
    for (size_t at = 0; (at = text.find('<', at)) != kNone; ++at) openings += IsOpening(text, at);
    openings_.reserve(openings);
    for (size_t begin = 0; begin < text.size();) {
      const size_t end = text.find('>', begin);
      const size_t size = (end == kNone ? text.size() : end + 1) - begin;
      AddPiece(begin, size, end != kNone);
      begin += size;
    }
  }

  std::string Result() {
    std::string result;
    int at = pieces_.empty() ? -1 : 0;
    while (at != -1) {
      const Piece& piece = pieces_[at];
      if (piece.first_opening == -1) {
        Append(result, at);
        at = piece.next;
      } else if (piece.closed && live_ > 0) {
        at = ReplaceTag(at, result);
      } else {
        for (; at != -1; at = pieces_[at].next) Append(result, at);
      }
    }
    return result;
  }

 private:
  // A span of the text, and then the replacement when a tag has gone from its end.
  struct Fragment {
    uint32_t begin;
    uint32_t size : 31;
    uint32_t then_replacement : 1;
    int next = -1;
  };
  struct Opening {
    int fragment;
    uint32_t offset : 31;  // In the fragment.
    uint32_t as_written : 1;
    TextHash segment;  // Through the next opening, or the end of the piece.
    int previous = -1;
  };
  // Its first fragment is the one of its own index.
  struct Piece {
    int last_fragment = -1;
    int first_opening = -1;
    int last_opening = -1;
    TextHash head;  // What stands before the first opening.
    int next = -1;
    // Where it hangs: the last opening that the levels above it have taken, and the index among its node's pieces.
    int node = -1;
    int taken = -1;
    uint32_t slot : 30 = 0;
    uint32_t closed : 1 = 0;
    uint32_t deeper : 1 = 0;  // In its node's list of pieces that can hang deeper.
  };
  struct Node {
    int parent = -1;
    TextHash segment;
    int first_child = -1;
    int next_sibling = -1;
    int previous_sibling = -1;
    std::vector<int> pieces[2];  // Those with no opening left to take, and those with some.
  };
  struct ChildKey {
    int parent;
    TextHash segment;

    bool operator==(const ChildKey&) const = default;
  };
  struct ChildKeyHash {
    size_t operator()(const ChildKey& key) const {
      return std::hash<uint64_t>()((uint64_t{key.segment.a} << 32 | key.segment.b) ^ key.segment.size * 0x9e3779b9 ^
                                   static_cast<uint64_t>(key.parent) << 20);
    }
  };

  bool IsOpening(std::string_view text, size_t at) const {
    return FindIgnoringCase(text.substr(at, opening_.size()), opening_) == 0;
  }

  void AddPiece(size_t begin, size_t size, bool closed) {
    const std::string_view text = text_.substr(begin, size);
    const int index = static_cast<int>(pieces_.size());
    Piece& piece = pieces_.emplace_back();
    piece.closed = closed;
    piece.last_fragment = index;
    fragments_.push_back({static_cast<uint32_t>(begin), static_cast<uint32_t>(size), 0});
    if (index > 0) pieces_[index - 1].next = index;
    TextHash hash;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '<' && IsOpening(text, i)) {
        if (piece.last_opening == -1) {
          piece.head = hash;
        } else {
          openings_[piece.last_opening].segment = hash;
        }
        const bool as_written = text.substr(i).starts_with(opening_);
        live_ += as_written;
        LinkOpening(piece, {index, static_cast<uint32_t>(i), as_written, {}});
        hash = {};
      }
      hash = Then(bases_, hash, text[i]);
    }
    if (piece.last_opening == -1) {
      piece.head = hash;
      return;
    }
    openings_[piece.last_opening].segment = hash;
    if (closed) Hang(index, 0, -1);
  }

  void LinkOpening(Piece& piece, Opening opening) {
    const int index = static_cast<int>(openings_.size());
    opening.previous = piece.last_opening;
    openings_.push_back(opening);
    if (piece.last_opening == -1) piece.first_opening = index;
    piece.last_opening = index;
  }

  int NextToTake(const Piece& piece) const {
    return piece.taken == -1 ? piece.last_opening : openings_[piece.taken].previous;
  }

  void Hang(int index, int node, int taken) {
    Piece& piece = pieces_[index];
    piece.node = node;
    piece.taken = taken;
    piece.deeper = NextToTake(piece) != -1;
    std::vector<int>& list = nodes_[node].pieces[piece.deeper];
    piece.slot = static_cast<uint32_t>(list.size());
    list.push_back(index);
  }

  void Unhang(int index) {
    Piece& piece = pieces_[index];
    std::vector<int>& list = nodes_[piece.node].pieces[piece.deeper];
    pieces_[list.back()].slot = piece.slot;
    list[piece.slot] = list.back();
    list.pop_back();
    piece.node = -1;
  }

  int Child(int node, TextHash segment) {
    const auto [found, added] = children_.try_emplace({node, segment}, static_cast<int>(nodes_.size()));
    if (added) {
      Node& child = nodes_.emplace_back();
      child.parent = node;
      child.segment = segment;
      child.next_sibling = nodes_[node].first_child;
      if (child.next_sibling != -1) nodes_[child.next_sibling].previous_sibling = found->second;
      nodes_[node].first_child = found->second;
    }
    return found->second;
  }

  // Hangs each piece of the node that can hang deeper, but `kept`, one level lower.
  void Lower(int node, int kept) {
    const std::vector<int> lowered = std::move(nodes_[node].pieces[1]);
    nodes_[node].pieces[1].clear();
    for (const int index : lowered) {
      const int taken = index == kept ? pieces_[index].taken : NextToTake(pieces_[index]);
      Hang(index, index == kept ? node : Child(node, openings_[taken].segment), taken);
    }
  }

  // Takes the node and all under it out of the tree, with their pieces.
  std::vector<int> TakeOut(int top) {
    Node& node = nodes_[top];
    if (node.previous_sibling == -1) {
      nodes_[node.parent].first_child = node.next_sibling;
    } else {
      nodes_[node.previous_sibling].next_sibling = node.next_sibling;
    }
    if (node.next_sibling != -1) nodes_[node.next_sibling].previous_sibling = node.previous_sibling;
    std::vector<int> taken;
    std::vector<int> stack{top};
    while (!stack.empty()) {
      Node& at = nodes_[stack.back()];
      stack.pop_back();
      children_.erase({at.parent, at.segment});
      for (std::vector<int>& list : at.pieces) {
        taken.insert(taken.end(), list.begin(), list.end());
        std::vector<int>().swap(list);
      }
      for (int child = at.first_child; child != -1; child = nodes_[child].next_sibling) stack.push_back(child);
    }
    return taken;
  }

  // Replaces the tag of the first piece that holds an opening, which `front` is, everywhere; appends what is left of
  // that piece to `result` and returns the piece after it.
  int ReplaceTag(int front, std::string& result) {
    size_t openings = 0;
    for (int at = pieces_[front].last_opening; at != -1; at = openings_[at].previous) ++openings;
    // The front goes down only where another piece has gone before it, so that a long tag that no other piece ends
    // with costs no levels.
    std::vector<int> ending;
    for (int node = 0, at = pieces_[front].last_opening;; at = openings_[at].previous) {
      if (at == -1) {
        ending = TakeOut(node);
        break;
      }
      Lower(node, front);
      const auto child = children_.find({node, openings_[at].segment});
      if (child == children_.end()) {
        Assert(pieces_[front].node == node);
        Unhang(front);
        ending = {front};
        break;
      }
      if (pieces_[front].node == node) {
        Unhang(front);
        Hang(front, child->second, at);
      }
      node = child->second;
    }
    // The texts decide, and a piece that ends otherwise hangs again from the root. What is compared goes from every
    // piece that does end with the tag, so that the comparisons take no longer than the walk.
    const std::string tag = From(pieces_[front].first_opening);
    // Pieces come in the order of the text; each joins the next after that one has taken its own replacement.
    std::ranges::sort(ending, std::greater());
    for (const int index : ending) {
      Piece& piece = pieces_[index];
      piece.node = -1;
      if (index != front) {
        int first = piece.last_opening;
        for (size_t i = 1; i < openings; ++i) first = openings_[first].previous;
        if (!IsFrom(first, tag)) {
          Hang(index, 0, -1);
          continue;
        }
      }
      int cut = -1;
      for (size_t i = 0; i < openings; ++i) {
        cut = piece.last_opening;
        live_ -= openings_[cut].as_written;
        piece.last_opening = openings_[cut].previous;
      }
      if (piece.last_opening == -1) piece.first_opening = -1;
      Fragment& fragment = fragments_[openings_[cut].fragment];
      fragment.size = openings_[cut].offset;
      fragment.then_replacement = 0;
      fragment.next = -1;
      piece.last_fragment = openings_[cut].fragment;
      if (index != front) JoinNext(index);
    }
    Append(result, front);
    result += replacement_;
    return pieces_[front].next;
  }

  // Joins what is left of a piece whose tag went, and the replacement, to the piece after it.
  void JoinNext(int index) {
    Piece& piece = pieces_[index];
    fragments_[piece.last_fragment].then_replacement = 1;
    piece.closed = false;
    if (piece.next == -1) return;

    const int next_index = piece.next;
    Piece& next = pieces_[next_index];
    fragments_[piece.last_fragment].next = next_index;
    piece.last_fragment = next.last_fragment;
    const TextHash joined = Joined(bases_, replacement_hash_, next.head);
    if (piece.last_opening == -1) {
      piece.head = Joined(bases_, piece.head, joined);
      piece.first_opening = next.first_opening;
    } else {
      openings_[piece.last_opening].segment = Joined(bases_, openings_[piece.last_opening].segment, joined);
      if (next.first_opening != -1) openings_[next.first_opening].previous = piece.last_opening;
    }
    if (next.last_opening != -1) piece.last_opening = next.last_opening;
    piece.closed = next.closed;
    piece.next = next.next;
    if (next.node != -1) {
      const int node = next.node;
      const int taken = next.taken;
      Unhang(next_index);
      Hang(index, node, taken);
    } else if (piece.closed && piece.last_opening != -1) {
      Hang(index, 0, -1);
    }
  }

  // What the piece holds from the opening on.
  std::string From(int opening) const {
    std::string text;
    Walk(opening, [&](std::string_view part) {
      text += part;
      return true;
    });
    return text;
  }

  // Whether the piece holds `text` from the opening on, and nothing after it, as letters of any case.
  bool IsFrom(int opening, std::string_view text) const {
    const bool same = Walk(opening, [&](std::string_view part) {
      if (part.size() > text.size() || !std::equal(part.begin(), part.end(), text.begin(), SameLetter)) return false;
      text.remove_prefix(part.size());
      return true;
    });
    return same && text.empty();
  }

  // Gives `visit` the piece's fragments from the opening on, until it answers false; returns false then.
  template <class Visit>
  bool Walk(int opening, const Visit& visit) const {
    std::string_view part = Text(fragments_[openings_[opening].fragment]).substr(openings_[opening].offset);
    for (int at = openings_[opening].fragment;;) {
      const Fragment& fragment = fragments_[at];
      if (!visit(part) || (fragment.then_replacement && !visit(replacement_))) return false;
      at = fragment.next;
      if (at == -1) return true;
      part = Text(fragments_[at]);
    }
  }

  std::string_view Text(const Fragment& fragment) const { return text_.substr(fragment.begin, fragment.size); }

  void Append(std::string& result, int index) const {
    for (int at = index; at != -1; at = fragments_[at].next) {
      result += Text(fragments_[at]);
      if (fragments_[at].then_replacement) result += replacement_;
    }
  }

  const std::string_view text_;
  std::string_view opening_;
  std::string_view replacement_;
  const HashBases bases_;
  TextHash replacement_hash_;
  std::vector<Fragment> fragments_;
  std::vector<Opening> openings_;
  std::vector<Piece> pieces_;
  std::vector<Node> nodes_;  // The first is the root.
  std::unordered_map<ChildKey, int, ChildKeyHash> children_;
  size_t live_ = 0;  // Openings as written.
};

// Whether some piece, cut after a ">", holds two "<" before it.
bool HoldsNestedTags(std::string_view text) {
  size_t openings = 0;
  for (const char c : text) {
    if (c == '>') {
      if (openings > 1) return true;
      openings = 0;
    } else {
      openings += c == '<';
    }
  }
  return false;
}

// The tags of a text in which no piece holds two "<", each kept once by where it first stands: a tag runs from its
// "<" to the next ">". Open addressing by the drawn bases, so that no text can be made to crowd its tags into one run
// of slots.
class SingleTagTable {
 public:
  struct Entry {
    uint32_t at = kEmpty;
    uint32_t as_written : 31 = 0;  // How many pieces hold it with the opening as written.
    uint32_t gone : 1 = 0;
  };

  SingleTagTable(std::string_view text, HashBases bases) : text_(text), bases_(bases), slots_(8) {
    Assert(text.size() < kEmpty);
  }

  // The entry of the tag whose "<" stands at `at`, added when it is new.
  Entry& Find(size_t at) {
    const std::string_view tag = Tag(at);
    const size_t mask = slots_.size() - 1;
    for (size_t slot = Slot(tag);; slot = (slot + 1) & mask) {
      Entry& entry = slots_[slot];
      if (entry.at == kEmpty) {
        entry.at = static_cast<uint32_t>(at);
        if (++used_ * 4 > slots_.size() * 3) return Grow(at);
        return entry;
      }
      const std::string_view held = Tag(entry.at);
      if (held.size() == tag.size() && std::equal(held.begin(), held.end(), tag.begin(), SameLetter)) return entry;
    }
  }

 private:
  static constexpr uint32_t kEmpty = UINT32_MAX;

  std::string_view Tag(size_t at) const { return text_.substr(at, text_.find('>', at) + 1 - at); }

  size_t Slot(std::string_view tag) const {
    const TextHash hash = Then(bases_, {}, tag);
    return std::hash<uint64_t>()(uint64_t{hash.a} << 32 | hash.b) & (slots_.size() - 1);
  }

  // Twice the slots, each tag hashed again from the text; returns the entry of the tag at `at`.
  Entry& Grow(size_t at) {
    std::vector<Entry> old(slots_.size() * 2);
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    Entry* found = nullptr;
    for (const Entry& entry : old) {
      if (entry.at == kEmpty) continue;
      size_t slot = Slot(Tag(entry.at));
      while (slots_[slot].at != kEmpty) slot = (slot + 1) & mask;
      slots_[slot] = entry;
      if (entry.at == at) found = &slots_[slot];
    }
    return *found;
  }

  const std::string_view text_;
  const HashBases bases_;
  std::vector<Entry> slots_;  // A power of two, at most three quarters used.
  size_t used_ = 0;
};

// When no piece holds two "<", what is left of a piece after its tag holds no "<" either, so the pieces joined by a
// replacement make no new tag, and one walk decides each piece: its tag goes when it went before, or when it is the
// first left while the text still holds `opening` as written. A first walk counts the tags; the pieces themselves are
// not kept, so that the memory goes by the tags that differ.
std::string ReplaceSingleTags(std::string_view text, std::string_view opening, std::string_view replacement,
                              HashBases bases) {
  // Gives `visit` each piece, cut after a ">", and where its tag begins in the text, or kNone.
  const auto each_piece = [&](const auto& visit) {
    for (size_t begin = 0; begin < text.size();) {
      const size_t end = text.find('>', begin);
      const std::string_view piece = text.substr(begin, end == kNone ? kNone : end + 1 - begin);
      const size_t tag = end == kNone ? kNone : piece.find('<');
      const bool is_tag = tag != kNone && FindIgnoringCase(piece.substr(tag, opening.size()), opening) == 0;
      visit(piece, is_tag ? begin + tag : kNone);
      begin += piece.size();
    }
  };
  SingleTagTable tags(text, bases);
  size_t live = 0;  // How many pieces hold `opening` as written and keep it yet.
  each_piece([&](std::string_view piece, size_t tag) {
    if (tag == kNone) {
      live += !piece.ends_with('>') && piece.find(opening) != kNone;
    } else if (text.substr(tag).starts_with(opening)) {
      ++tags.Find(tag).as_written;
      ++live;
    } else {
      tags.Find(tag);
    }
  });

  bool working = true;
  std::string result;
  if (replacement.size() < opening.size() + 1) result.reserve(text.size());  // A tag is longer than its opening.
  each_piece([&](std::string_view piece, size_t tag) {
    if (tag == kNone) {
      result += piece;
      return;
    }
    SingleTagTable::Entry& entry = tags.Find(tag);
    if (!entry.gone && working) {
      working = live > 0;
      if (working) {
        entry.gone = 1;
        live -= entry.as_written;
      }
    }
    if (entry.gone) {
      result.append(piece.substr(0, piece.size() - (text.find('>', tag) + 1 - tag))).append(replacement);
    } else {
      result += piece;
    }
  });
  return result;
}

void ReplaceTags(std::string& text, std::string_view opening, std::string_view replacement, HashBases bases) {
  if (HoldsNestedTags(text)) {
    text = TagReplacer(text, opening, replacement, bases).Result();
  } else {
    text = ReplaceSingleTags(text, opening, replacement, bases);
  }
}

// What it leaves of the first style element reads as one tag.
void RemoveStyleSheet(std::string& text) {
  constexpr std::string_view kOpening = "<style";
  if (text.find(kOpening) == kNone) return;
  const size_t start = FindIgnoringCase(text, kOpening) + kOpening.size();
  const size_t end = FindIgnoringCase(text, "</style>", start);
  if (end != kNone) text = ReplaceIgnoringCase(text, std::string_view(text).substr(start, end + 1 - start), "");
}

std::string PlainText(std::string_view html, HashBases bases) {
  if (html.find('<') == kNone) return std::string(html);
  std::string text = OnOneLine(Body(html));
  text = ReplaceIgnoringCase(text, "<br>", kLineEnd);
  text = ReplaceIgnoringCase(text, "</div>", kParagraph);
  ReplaceTags(text, "<p", kParagraph, bases);
  RemoveStyleSheet(text);
  ReplaceTags(text, "<", "", bases);
  for (const auto& [entity, character] : kEntities) text = ReplaceAll(text, entity, character);
  for (const std::string_view entity : kAccentedEntities) text = ReplaceAll(text, entity, "?");
  return text;
}

// Counts characters as UTF-16 does, one beyond the first 65,536 as two, and a byte that begins none as the replacement
// character, which it writes in its place. Walks the text once to count it, once to measure what it keeps and once to
// write that, so that it holds nothing but what it returns.
std::string WrapAndCut(std::string_view utf8) {
  constexpr size_t kLineLength = 40;
  constexpr size_t kShortestLastLine = 6;
  constexpr size_t kCutAfter = 500;
  constexpr char32_t kReplacement = 0xFFFD;

  const auto units = [](char32_t c) -> size_t { return c < 0x10000 ? 1 : 2; };
  size_t length = 0;
  for (std::string_view rest = utf8; !rest.empty();)
    length += units(platform::TakeCodePoint(rest).value_or(kReplacement));

  // Gives `keep` each character kept, or a line end or the cut in its place.
  const auto walk = [&](const auto& keep) {
    size_t column = 0;
    size_t written = 0;  // In UTF-16 code units.
    size_t at = 0;
    for (std::string_view rest = utf8; !rest.empty();) {
      const char32_t c = platform::TakeCodePoint(rest).value_or(kReplacement);
      column = c == '\r' || c == '\n' ? 0 : column + units(c);
      if (c != ' ' || column <= kLineLength || length - at <= kShortestLastLine) {
        keep(c);
        written += units(c);
      } else if (written < kCutAfter) {
        keep(U'\r');
        keep(U'\n');
        written += 2;
        column = 0;
      } else {
        for (int i = 0; i < 3; ++i) keep(U'.');
        return;
      }
      at += units(c);
    }
  };
  size_t size = 0;
  walk([&](char32_t c) { size += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; });
  std::string wrapped;
  wrapped.reserve(size);
  walk([&](char32_t c) { platform::AppendUtf8(wrapped, c); });
  return wrapped;
}

}  // namespace

THtmlToHintTextConverterStuped::THtmlToHintTextConverterStuped(std::optional<HashBases> bases)
    : bases_(bases.value_or(DrawnBases())) {
  Assert(bases_.a > 1 && bases_.a < kModulusA && bases_.b > 1 && bases_.b < kModulusB);
}

std::string THtmlToHintTextConverterStuped::Convert(std::string_view name, std::string_view description) const {
  std::string text = description.find(name) == kNone ? PlainText(name, bases_) : "";
  text.append(kLineEnd).append(PlainText(description, bases_));
  return WrapAndCut(Trim(text));
}

}  // namespace zav
