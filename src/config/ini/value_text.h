// The forms that values take in a settings file, whatever the locale. A text that does not parse gives nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/io/binary_data.h"
#include "platform/clock.h"

namespace zav::value_text {

// Takes "," for the point, and "NAN".
std::optional<double> ParseFloat(std::string_view text);
// "dd.MM.yyyy"; a year of two digits lies within 50 years of now.
std::optional<TDateTime> ParseDate(std::string_view text);
// "HH:mm" or "HH:mm:ss".
std::optional<TDateTime> ParseTime(std::string_view text);
// A date, optionally with a blank and a time.
std::optional<TDateTime> ParseDateTime(std::string_view text);
// Pairs of hexadecimal digits, up to the first that is none.
Ref<IBinaryData> ParseBinary(std::string_view text);

std::string DateText(TDateTime value);
std::string TimeText(TDateTime value);
// The date alone at midnight.
std::string DateTimeText(TDateTime value);
std::string BinaryText(ByteSpan bytes);

}  // namespace zav::value_text
