// The users' files of receiver commands and options. They look like INI files, but a key takes every line that begins
// with it, "*" starts a comment, and "<key>fromsection=<name>" takes the key's lines of another section.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zav {

class CommandFile {
 public:
  explicit CommandFile(std::string_view text);
  // Looks in the working folder. A file that is missing or cannot be read is an empty one.
  static CommandFile Load(const std::string& name);

  bool HasSection(std::string_view section) const;
  // What follows the key in each of its lines, trimmed.
  std::vector<std::string_view> Lines(std::string_view section, std::string_view key) const;
  // The key's non-empty values in order, or nothing when it has no line at all.
  std::optional<std::vector<std::string>> Values(std::string_view section, std::string_view key) const;
  // By the key's last line; only the value "0" is off.
  bool IsSwitchedOn(std::string_view section, std::string_view key) const;

 private:
  std::vector<std::string> lines_;  // Without their comments.
};

// The bytes of a whole file; none when it cannot be read.
std::string ReadFileOrNothing(const std::string& name);
// The same as UTF-8, up to the first NUL.
std::string ReadTextOrNothing(const std::string& name);

}  // namespace zav
