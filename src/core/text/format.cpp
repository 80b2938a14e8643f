/*
 * Walks the pattern from left to right, copying plain text and turning each placeholder into a
 * piece that Render makes from one argument. The helpers cut what they recognise off the front of
 * a view, so the view itself records the position. A piece that cannot be made comes back as
 * nullopt, which FormatList turns into an exception.
 */
#include "core/text/format.h"

#include <algorithm>
#include <optional>

#include "core/exception.h"
#include "core/text/number_text.h"
#include "core/text/text.h"

namespace zav {
namespace {

constexpr bool StartsCharacter(char byte) { return (byte & 0xC0) != 0x80; }

bool Take(std::string_view& text, char c) {
  const bool found = text.starts_with(c);
  text.remove_prefix(found);
  return found;
}

// Bounded, since the pattern decides how much memory the result takes.
std::optional<int> TakeNumber(std::string_view& text) {
  std::optional<int> number;
  for (; !text.empty() && IsDigitChar(text.front()); text.remove_prefix(1)) {
    // Clamped at each digit, so the sum stays below 41000 and cannot overflow however many digits
    // follow.
    number = std::min(number.value_or(0) * 10 + (text.front() - '0'), 4096);
  }
  return number;
}

std::optional<std::string> RenderInteger(char kind, std::optional<int> precision, const FormatArg& arg) {
  const auto* signed_value = std::get_if<int64_t>(&arg.value);
  const auto* unsigned_value = std::get_if<uint64_t>(&arg.value);
  if (!signed_value && !unsigned_value) return std::nullopt;

  uint64_t bits = signed_value ? static_cast<uint64_t>(*signed_value) : *unsigned_value;
  const bool negative = signed_value && *signed_value < 0;
  // Shown without a sign, a negative 32-bit number has 32 bits.
  if (negative && kind != 'd' && *signed_value >= INT32_MIN) bits &= UINT32_MAX;
  if (kind == 'x') return IntToHex(bits, precision.value_or(0));

  const bool minus = negative && kind == 'd';
  // Negating in unsigned arithmetic gives the magnitude even of the smallest int64_t, whose
  // positive value the signed type cannot hold.
  std::string digits = std::to_string(minus ? 0 - bits : bits);
  // The sign is added after the zeros and is not counted: -7 with precision 3 gives -007.
  digits.insert(0, std::max<ptrdiff_t>(precision.value_or(0) - std::ssize(digits), 0), '0');
  return minus ? '-' + digits : digits;
}

std::optional<std::string> Render(char kind, std::optional<int> precision, const FormatArg& arg) {
  if (kind == 'd' || kind == 'u' || kind == 'x') return RenderInteger(kind, precision, arg);
  if (const auto* number = std::get_if<double>(&arg.value)) {
    if (kind == 'f') return DoubleToStrFixed(*number, precision.value_or(2));
    if (kind == 'g') return DoubleToStrDot(*number, precision.value_or(15));
  }
  const auto* text = std::get_if<std::string_view>(&arg.value);
  if (!text || kind != 's') return std::nullopt;
  int left = precision.value_or(INT32_MAX);
  // Stops at the first byte of the character after the last one kept, so a UTF-8 sequence is not
  // split.
  return std::string(text->begin(),
                     std::ranges::find_if(*text, [&](char c) { return StartsCharacter(c) && left-- == 0; }));
}

}  // namespace

std::string FormatList(std::string_view pattern, std::span<const FormatArg> args) {
  std::string result;
  size_t next = 0;
  for (std::string_view rest = pattern;;) {
    const std::string_view plain = rest.substr(0, rest.find('%'));
    result += plain;
    rest.remove_prefix(plain.size());
    if (!Take(rest, '%')) return result;
    if (Take(rest, '%')) {
      result += '%';
      continue;
    }

    // A number is an index only if a colon follows. It is read from a copy, so in %5d the 5 is
    // still there to be read as the width.
    if (std::string_view ahead = rest; const auto index = TakeNumber(ahead)) {
      if (Take(ahead, ':')) {
        // Later placeholders without an index go on from here: %1:s %s uses arguments 1 and 2,
        // counted from 0.
        next = *index;
        rest = ahead;
      }
    }
    const bool align_left = Take(rest, '-');
    const int width = TakeNumber(rest).value_or(0);
    const auto precision = Take(rest, '.') ? TakeNumber(rest) : std::nullopt;
    if (next >= args.size()) throw EConvertError("No argument for format '" + std::string(pattern) + "'");
    const auto piece = rest.empty() ? std::nullopt : Render(static_cast<char>(rest[0] | 0x20), precision, args[next++]);
    if (!piece) throw EConvertError("Format '" + std::string(pattern) + "' invalid or incompatible with argument");
    rest.remove_prefix(1);

    // The width counts characters, not bytes, so non-ASCII text gets its full padding.
    const std::string padding(std::max<ptrdiff_t>(width - std::ranges::count_if(*piece, StartsCharacter), 0), ' ');
    result += align_left ? *piece + padding : padding + *piece;
  }
}

}  // namespace zav
