#include "storage/storage_log.h"

#include "core/date_time.h"
#include "core/exception.h"
#include "core/io/binary_data.h"
#include "core/io/files.h"
#include "platform/encoding.h"

namespace zav {

void AppendStorageLog(const std::string& file_name, std::string_view text, std::string_view time_pattern) noexcept {
  IgnoreErrors([&] {
    const std::string time = FormatDateTime(time_pattern, platform::LocalNow());
    // One write to a file opened for appending, so that lines of several writers never mix.
    if (const auto file = OpenFileForAppend(file_name))
      file->Write(AsBytes(time + '\t' + platform::Utf8ToAnsi(text) + "\r\n"));
  });
}

}  // namespace zav
