// The error and message logs of the database storages.
#pragma once

#include <string>
#include <string_view>

namespace zav {

// Appends the local time, a tab and `text` as one line. Safe from any thread and process; a failure is dropped.
void AppendStorageLog(const std::string& file_name, std::string_view text,
                      std::string_view time_pattern = "dd-mm-yyyy hh:nn:ss.zzz") noexcept;

}  // namespace zav
