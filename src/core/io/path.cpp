/*
 * Cuts, joins and normalizes path text, and matches names against masks. The Extract functions and
 * ChangeFileExt cut at the start of the name or of the extension. ExpandFileName leads through
 * CombinePath to Canonical, which unifies separators and resolves "." and "..".
 */
#include "core/io/path.h"

#include <algorithm>
#include <vector>

#include "core/text/text.h"
#include "platform/encoding.h"
#include "platform/file_system.h"

namespace zav {
namespace {

constexpr size_t kNone = std::string_view::npos;

// Without a separator npos + 1 wraps to 0, so the whole path is the name. The colon counts too:
// "C:a.txt" has the name "a.txt".
size_t NameStart(std::string_view path) { return path.find_last_of("\\/:") + 1; }

size_t ExtensionStart(std::string_view path) {
  const size_t point = path.rfind('.');
  // A point before the name belongs to a folder: "C:\a.b\c" has no extension. The path's length
  // then stands for an empty extension at the end, where ChangeFileExt appends.
  return point == kNone || point < NameStart(path) ? path.size() : point;
}

// The length of "C:\", "\\server\share\" or "\" at the start of a path that has only "\" as separator.
size_t RootLength(std::string_view path) {
  if (path.starts_with("\\\\")) {
    const size_t server_end = path.find('\\', 2);
    const size_t share_end = server_end == kNone ? kNone : path.find('\\', server_end + 1);
    // For "\\srv\share\x" the ends are 5 and 11, so the root has 12 characters. Without a "\"
    // after the share, the whole path is root.
    return share_end == kNone ? path.size() : share_end + 1;
  }
  const size_t drive = platform::StartsWithDrive(path) ? 2 : 0;
  // The comparison adds 0 or 1: "C:\a" gives 3, "C:a" 2, "\a" 1 and "a" 0.
  return drive + path.substr(drive).starts_with('\\');
}

std::string Canonical(std::string path) {
  // Comes first, because RootLength knows only "\" and the views in `kept` point into this text.
  std::ranges::replace(path, '/', '\\');
  const size_t root = RootLength(path);
  std::vector<std::string_view> kept;
  for (const std::string_view part : Split(std::string_view(path).substr(root), '\\')) {
    if (part.empty() || part == ".") continue;
    if (part == ".." && !kept.empty() && kept.back() != "..") {
      // A ".." with nothing to remove is dropped after a root but kept without one: "C:\..\a"
      // becomes "C:\a", and "a\..\..\b" becomes "..\b".
      kept.pop_back();
    } else if (part != ".." || root == 0) {
      kept.push_back(part);
    }
  }
  std::string result = path.substr(0, root);
  for (const std::string_view part : kept) result.append(part) += '\\';
  // Keeps a final "\" only if the input had one. When no part is left, the root's own "\" stays.
  if (!kept.empty() && !path.ends_with('\\')) result.pop_back();
  return result.empty() ? "." : result;
}

}  // namespace

std::string IncludeTrailingPathDelimiter(std::string_view path) {
  return std::string(path) + (path.empty() || IsPathDelimiter(path.back()) ? "" : "\\");
}

std::string ExcludeTrailingPathDelimiter(std::string_view path) {
  return std::string(path.substr(0, path.size() - (!path.empty() && IsPathDelimiter(path.back()))));
}

std::string ExtractFilePath(std::string_view path) { return std::string(path.substr(0, NameStart(path))); }
std::string ExtractFileName(std::string_view path) { return std::string(path.substr(NameStart(path))); }
std::string ExtractFileExt(std::string_view path) { return std::string(path.substr(ExtensionStart(path))); }

std::string ChangeFileExt(std::string_view path, std::string_view extension) {
  return std::string(path.substr(0, ExtensionStart(path))).append(extension);
}

bool IsRelativePath(std::string_view path) { return !platform::IsAbsolutePath(path); }

std::string CombinePath(std::string_view base, std::string_view path) {
  // For an absolute path the base is empty and gets no delimiter, so `path` stands alone.
  return Canonical(IncludeTrailingPathDelimiter(IsRelativePath(path) ? base : "").append(path));
}

std::string ExpandFileName(std::string_view path) { return CombinePath(platform::WorkingFolder(), path); }

bool MatchesMask(std::string_view name, std::string_view mask) {
  if (mask == "*" || mask == "*.*") return true;
  // In UTF-16 a "?" stands for one code unit and not for one byte of a longer UTF-8 character.
  const std::u16string text = platform::Utf8ToUtf16(UpperCase(name));
  const std::u16string pattern = platform::Utf8ToUtf16(UpperCase(mask));

  // On a mismatch the last star swallows one more character; earlier stars never need to.
  size_t at = 0;
  size_t after_star = kNone;
  for (size_t i = 0, swallowed = 0; i < text.size();) {
    if (at < pattern.size() && pattern[at] == u'*') {
      after_star = ++at;
      swallowed = i;
    } else if (at < pattern.size() && (pattern[at] == u'?' || pattern[at] == text[i])) {
      ++at;
      ++i;
    } else if (after_star != kNone) {
      // "aab" against "*ab": the first "a" matches, the second fails against "b", so the star
      // takes one character and matching resumes at index 1.
      at = after_star;
      i = ++swallowed;
    } else {
      return false;
    }
  }
  // What is left of the mask may only be stars: "ab" matches "ab*" but not "ab?".
  return pattern.find_first_not_of(u'*', at) == kNone;
}

}  // namespace zav
