/*
 * Turns raw bytes into a pugixml tree in steps that rely on each other: convert to UTF-8, check
 * the encoding, parse, then check the finished tree for depth and entities. Each step that fails
 * goes through `FailLoading`, which finds the line from an offset into the text. After conversion
 * the offsets refer to the UTF-8 text, not to the original bytes.
 */
#include "xml/xml_document.h"

#include <algorithm>

#include "core/io/binary_data.h"
#include "core/text/format.h"
#include "core/text/number_text.h"
#include "core/text/text.h"
#include "core/text/text_encoding.h"
#include "platform/encoding.h"

namespace zav {
namespace {

constexpr int kDeepestLevel = 256;
constexpr size_t kNone = std::string_view::npos;

[[noreturn]] void FailLoading(std::string_view reason, std::string_view text = {}, size_t offset = 0) {
  const std::string_view before = text.substr(0, offset);
  std::string_view rest = text.substr(before.rfind('\n') + 1);
  throw EKYRGPS_Error_Loading_XML(
      Format("%s\r\nLine: %d\r\n%.40s", reason, std::ranges::count(before, '\n') + 1, TakeLine(rest)));
}

// The value of "encoding" in the declaration, in lower case; empty without one.
std::string DeclaredEncoding(std::string_view bytes) {
  if (!bytes.starts_with("<?xml")) return {};
  std::string_view declaration = bytes.substr(0, bytes.find('>'));
  // If "encoding" is missing, the search starts at npos and finds nothing, so that case also ends
  // in the return below.
  const size_t quote = declaration.find_first_of("\"'", declaration.find("encoding"));
  if (quote == kNone) return {};
  declaration.remove_prefix(quote + 1);
  return LowerCase(declaration.substr(0, declaration.find_first_of("\"'")));
}

// Expects lower case, as `DeclaredEncoding` gives it.
std::optional<int> CodePageOf(std::string_view encoding) {
  constexpr std::pair<std::string_view, int> kNamed[] = {{"koi8-r", 20866},  {"koi8-u", 21866}, {"latin1", 28591},
                                                         {"shift_jis", 932}, {"gb2312", 936},   {"gbk", 936},
                                                         {"euc-kr", 949},    {"big5", 950}};
  for (const auto& [name, code_page] : kNamed) {
    if (encoding == name) return code_page;
  }
  // The number after the prefix is added to the base: "windows-1251" gives 1251 and "iso-8859-5"
  // gives 28595.
  constexpr std::pair<std::string_view, int> kNumbered[] = {
      {"windows-", 0}, {"cp", 0}, {"ibm", 0}, {"iso-8859-", 28590}};
  for (const auto& [prefix, base] : kNumbered) {
    const auto number = encoding.starts_with(prefix) ? TryStrToInt(encoding.substr(prefix.size())) : std::nullopt;
    if (number && *number > 0 && *number < 65536) return base + *number;
  }
  return std::nullopt;
}

// The document as UTF-8: `bytes` itself where that is possible, else `converted`. A byte-order mark, or UTF-16 told
// by its first "<", outweighs the declaration; without either the declaration says, and UTF-8 is the default.
std::string_view ToUtf8(std::string_view bytes, std::string& converted) {
  // Eight-bit text is left unconverted here, because only the declaration can tell its code page.
  const DecodedText decoded =
      DecodeText(bytes, {.utf16 = TextRules::Utf16Guess::kMarkupStart, .convert_8_bit = false}, converted);
  if (decoded.encoding != TextEncoding::kAnsi) return decoded.text;

  const std::string encoding = DeclaredEncoding(bytes);
  // UTF-16 has been recognised by now, so bytes that merely declare it are taken as UTF-8, and
  // `CheckUtf8` decides whether they are. ASCII is a subset of UTF-8.
  if (encoding.empty() || encoding.starts_with("utf") || encoding.ends_with("ascii")) return bytes;
  const auto code_page = CodePageOf(encoding);
  auto text = code_page ? platform::CodePageToUtf8(bytes, *code_page) : std::nullopt;
  if (!text) FailLoading("Unknown encoding", bytes);
  // The result points into `converted`, so the caller has to keep that string while it uses the
  // view.
  return converted = std::move(*text);
}

// Goes line by line so that an error can name its line. No character is cut by this, since a line
// break byte never occurs inside a UTF-8 sequence. The offset is taken before `TakeLine` shortens
// `rest`.
void CheckUtf8(std::string_view text) {
  for (std::string_view rest = text; !rest.empty();) {
    const size_t offset = text.size() - rest.size();
    if (!platform::IsValidUtf8(TakeLine(rest))) FailLoading("Invalid character", text, offset);
  }
}

// The library walks without recursion, so this is safe at any depth.
class LimitChecker final : public pugi::xml_tree_walker {
 public:
  explicit LimitChecker(std::string_view text) : text_(text) {}

  bool for_each(pugi::xml_node& node) override {
    // pugixml counts the depth from 0 at the root element.
    if (depth() > kDeepestLevel) FailLoading("Elements are nested too deeply", text_, node.offset_debug());
    if (node.type() == pugi::node_doctype && std::string_view(node.value()).find("<!ENTITY") != kNone) {
      FailLoading("Entity declarations are not supported", text_, node.offset_debug());
    }
    return true;
  }

 private:
  const std::string_view text_;
};

}  // namespace

void LoadXmlFromStream(pugi::xml_document& document, ByteSpan bytes) {
  std::string converted;
  const std::string_view text = ToUtf8(AsText(bytes), converted);
  CheckUtf8(text);
  // `parse_doctype` keeps the DOCTYPE as a node; without it `LimitChecker` would never see an
  // entity declaration. `load_buffer` copies the text, so `converted` may go when this function
  // returns.
  const pugi::xml_parse_result result =
      document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_doctype, pugi::encoding_utf8);
  if (!result) FailLoading(result.description(), text, result.offset);
  LimitChecker checker(text);
  document.traverse(checker);
}

// Takes direct children only: text "A", a nested element and a CDATA section "B" give "AB",
// without the nested element's text.
std::string XmlElementText(pugi::xml_node element) {
  std::string text;
  for (const pugi::xml_node child : element.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
  }
  return text;
}

}  // namespace zav
