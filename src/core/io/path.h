// Windows paths as text. Nothing here touches the disk. "\" and "/" both separate; "\" is what gets written.
#pragma once

#include <string>
#include <string_view>

namespace zav {

constexpr bool IsPathDelimiter(char c) { return c == '\\' || c == '/'; }

// An empty path stays empty, so that it never turns into the root of a drive.
std::string IncludeTrailingPathDelimiter(std::string_view path);
std::string ExcludeTrailingPathDelimiter(std::string_view path);

// "C:\a\b.txt" has the path "C:\a\", the name "b.txt" and the extension ".txt".
std::string ExtractFilePath(std::string_view path);
std::string ExtractFileName(std::string_view path);
std::string ExtractFileExt(std::string_view path);
std::string ChangeFileExt(std::string_view path, std::string_view extension);

// False for a path that starts with "\" or with a drive letter and ":", and natively also for one that starts with "/"
// (see platform::IsAbsolutePath).
bool IsRelativePath(std::string_view path);

// `path` when it is absolute, else `path` under `base`; either way with "." and ".." resolved. ".." stops at the root.
std::string CombinePath(std::string_view base, std::string_view path);
// The same against the working folder.
std::string ExpandFileName(std::string_view path);

// Matches a file name against a mask with "*" and "?", ignoring case. "*.*" matches a name without a point too.
bool MatchesMask(std::string_view name, std::string_view mask);

}  // namespace zav
