#include "vector/items/html_to_hint_text.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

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

std::string ReplaceIgnoringCase(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  for (size_t at; (at = FindIgnoringCase(text, from)) != kNone; text.remove_prefix(at + from.size())) {
    result.append(text.substr(0, at)).append(to);
  }
  return result.append(text);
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
  for (const char c : text) {
    if (c != '\r' && c != '\n' && (c != ' ' || !line.ends_with(' '))) line += c;
  }
  return line;
}

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  std::ranges::transform(lower, lower.begin(), [](char c) { return LowerAscii(c); });
  return lower;
}

// Takes the tags one at a time, each replaced wherever it stands, even inside another. An opening without a ">" ends
// the work and stays.
void ReplaceTagsOneByOne(std::string& text, std::string_view opening, std::string_view replacement) {
  while (text.find(opening) != kNone) {
    const size_t start = FindIgnoringCase(text, opening);
    const size_t end = text.find('>', start);
    if (end == kNone) return;
    text = ReplaceIgnoringCase(text, std::string_view(text).substr(start, end + 1 - start), replacement);
  }
}

// As long as the text holds `opening` as it is written, the first tag that begins with it in any case, through the
// next ">", is replaced wherever it stands. `opening` begins with "<".
//
// Cut after each ">", the text is a row of pieces, and a tag is the end of one piece. When no piece holds two "<",
// what is left of a piece after its tag holds no "<" either, so the pieces joined by a replacement make no new tag, and
// one walk decides each piece: its tag goes when it went before, or when it is the first left while the text still
// holds `opening` as written. Otherwise a tag joined anew could be the next one, and the tags go one by one.
void ReplaceTags(std::string& text, std::string_view opening, std::string_view replacement) {
  struct Piece {
    std::string_view text;
    size_t tag = kNone;  // Where the tag begins.
    std::string key;     // The tag in lower case.
    bool as_written = false;
  };
  std::vector<Piece> pieces;
  std::unordered_map<std::string, size_t> as_written;  // How many pieces hold each tag with `opening` as written.
  size_t live = 0;                                     // How many pieces hold `opening` as written and keep it yet.
  for (std::string_view rest = text; !rest.empty();) {
    const size_t end = rest.find('>');
    Piece& piece = pieces.emplace_back();
    piece.text = rest.substr(0, end == kNone ? rest.size() : end + 1);
    rest.remove_prefix(piece.text.size());
    if (end == kNone) {
      live += piece.text.find(opening) != kNone;
      break;
    }
    const size_t tag = piece.text.find('<');
    if (tag == kNone) continue;
    if (piece.text.find('<', tag + 1) != kNone) return ReplaceTagsOneByOne(text, opening, replacement);
    if (FindIgnoringCase(piece.text.substr(tag, opening.size()), opening) != 0) continue;
    piece.tag = tag;
    piece.key = LowerAscii(piece.text.substr(tag));
    piece.as_written = piece.text.substr(tag).starts_with(opening);
    if (piece.as_written) {
      ++as_written[piece.key];
      ++live;
    }
  }

  std::unordered_set<std::string> gone;
  bool working = true;
  std::string result;
  for (const Piece& piece : pieces) {
    bool replaced = piece.tag != kNone && gone.contains(piece.key);
    if (piece.tag != kNone && !replaced && working) {
      working = live > 0;
      if (working) {
        replaced = true;
        gone.insert(piece.key);
        live -= as_written[piece.key];
      }
    }
    if (replaced) {
      result.append(piece.text.substr(0, piece.tag)).append(replacement);
    } else {
      result += piece.text;
    }
  }
  text = std::move(result);
}

// What it leaves of the first style element reads as one tag.
void RemoveStyleSheet(std::string& text) {
  constexpr std::string_view kOpening = "<style";
  if (text.find(kOpening) == kNone) return;
  const size_t start = FindIgnoringCase(text, kOpening) + kOpening.size();
  const size_t end = FindIgnoringCase(text, "</style>", start);
  if (end != kNone) text = ReplaceIgnoringCase(text, std::string_view(text).substr(start, end + 1 - start), "");
}

std::string PlainText(std::string_view html) {
  if (html.find('<') == kNone) return std::string(html);
  std::string text = OnOneLine(Body(html));
  text = ReplaceIgnoringCase(text, "<br>", kLineEnd);
  text = ReplaceIgnoringCase(text, "</div>", kParagraph);
  ReplaceTags(text, "<p", kParagraph);
  RemoveStyleSheet(text);
  ReplaceTags(text, "<", "");
  for (const auto& [entity, character] : kEntities) text = ReplaceAll(text, entity, character);
  for (const std::string_view entity : kAccentedEntities) text = ReplaceAll(text, entity, "?");
  return text;
}

// Counts characters, not the bytes of their UTF-8.
std::string WrapAndCut(std::string_view utf8) {
  constexpr size_t kLineLength = 40;
  constexpr size_t kShortestLastLine = 6;
  constexpr size_t kCutAfter = 500;

  const std::u16string text = platform::Utf8ToUtf16(utf8);
  std::u16string wrapped;
  size_t column = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    column = text[i] == '\r' || text[i] == '\n' ? 0 : column + 1;
    if (text[i] != ' ' || column <= kLineLength || text.size() - i <= kShortestLastLine) {
      wrapped += text[i];
    } else if (wrapped.size() < kCutAfter) {
      wrapped += u"\r\n";
      column = 0;
    } else {
      wrapped += u"...";
      break;
    }
  }
  return platform::Utf16ToUtf8(wrapped);
}

}  // namespace

std::string THtmlToHintTextConverterStuped::Convert(std::string_view name, std::string_view description) const {
  std::string text = description.find(name) == kNone ? PlainText(name) : "";
  text.append(kLineEnd).append(PlainText(description));
  return WrapAndCut(Trim(text));
}

}  // namespace zav
