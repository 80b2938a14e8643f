/*
 * Reads command files leniently and answers questions about their sections and keys. The
 * constructor splits the text into lines and cuts off the comments; the queries then scan those
 * lines anew through Lines, on which Values and IsSwitchedOn build.
 */
#include "gps/devices/command_file.h"

#include <algorithm>

#include "core/exception.h"
#include "core/io/binary_data.h"
#include "core/io/files.h"
#include "core/text/text.h"
#include "core/text/text_encoding.h"
#include "xml/gps_text.h"

namespace zav {
namespace {

// The bracket must be the line's first character, and nothing but blanks may follow the name's
// closing one. Letter case does not matter.
bool IsHeaderOf(std::string_view line, std::string_view section) {
  return line.starts_with('[') && SameText(TrimBlanks(line), "[" + std::string(section) + "]");
}

bool IsRedirection(std::string_view rest) { return StartsText(rest, "fromsection"); }

// Splits at the first equals sign, so "=a=b" gives "a=b". Without a sign the value is empty.
std::string_view ValueOf(std::string_view rest) {
  const size_t equals = rest.find('=');
  return equals == std::string_view::npos ? std::string_view() : rest.substr(equals + 1);
}

}  // namespace

std::string ReadFileOrNothing(const std::string& name) {
  std::string bytes;
  IgnoreErrors([&] {
    bytes = TBinaryDataByMemStream::CreateFromFile(*OpenFile(name, platform::OpenMode::kReadShared))->Text();
  });
  return bytes;
}

std::string ReadTextOrNothing(const std::string& name) {
  // Such files are often saved as UTF-16 without a mark.
  const std::string bytes = ReadFileOrNothing(name);
  std::string storage;
  const std::string_view text = DecodeText(bytes, {.utf16 = TextRules::Utf16Guess::kZeroBytes}, storage).text;
  return std::string(text.substr(0, text.find('\0')));
}

CommandFile::CommandFile(std::string_view text) : lines_(SplitLines(text)) {
  for (std::string& line : lines_) line = line.substr(0, line.find('*'));
}

CommandFile CommandFile::Load(const std::string& name) { return CommandFile(ReadTextOrNothing(name)); }

bool CommandFile::HasSection(std::string_view section) const {
  return std::ranges::any_of(lines_, [&](const std::string& line) { return IsHeaderOf(line, section); });
}

// Reads only the first section of that name. A key matches as a prefix: "init" finds "init2=x" and
// yields "2=x". The views point into lines_ and must not outlive this object.
std::vector<std::string_view> CommandFile::Lines(std::string_view section, std::string_view key) const {
  std::vector<std::string_view> found;
  bool inside = false;
  for (const std::string_view line : lines_) {
    if (line.starts_with('[')) {
      if (inside) break;
      inside = IsHeaderOf(line, section);
    } else if (inside && SameText(line.substr(0, key.size()), key)) {
      found.push_back(TrimBlanks(line.substr(key.size())));
    }
  }
  return found;
}

std::optional<std::vector<std::string>> CommandFile::Values(std::string_view section, std::string_view key) const {
  const std::vector<std::string_view> lines = Lines(section, key);
  if (lines.empty()) return std::nullopt;
  std::vector<std::string> values;
  for (const std::string_view line : lines) {
    // A redirection is followed one step only. Redirections found in the target section are
    // skipped, so two sections that name each other cannot loop.
    for (const std::string_view rest :
         IsRedirection(line) ? Lines(TrimBlanks(ValueOf(line)), key) : std::vector{line}) {
      if (!IsRedirection(rest) && !ValueOf(rest).empty()) values.emplace_back(ValueOf(rest));
    }
  }
  return values;
}

// A bare key without a value counts as on, and so does a redirection, whose target is not looked
// at.
bool CommandFile::IsSwitchedOn(std::string_view section, std::string_view key) const {
  const std::vector<std::string_view> lines = Lines(section, key);
  return !lines.empty() && (IsRedirection(lines.back()) || ValueOf(lines.back()) != "0");
}

}  // namespace zav
