#include "config/providers/provider_base.h"

#include "config/ini/value_text.h"
#include "core/exception.h"
#include "core/text/number_text.h"

namespace zav {

void TextWriteProvider::WriteBinary(std::string_view name, const Ref<IBinaryData>& value) {
  WriteString(name, value ? value_text::BinaryText(value->Bytes()) : "");
}

void TextWriteProvider::WriteInteger(std::string_view name, int32_t value) { WriteString(name, std::to_string(value)); }

void TextWriteProvider::WriteBool(std::string_view name, bool value) { WriteString(name, value ? "1" : "0"); }

void TextWriteProvider::WriteDate(std::string_view name, TDateTime value) {
  WriteString(name, value_text::DateText(value));
}

void TextWriteProvider::WriteDateTime(std::string_view name, TDateTime value) {
  WriteString(name, value_text::DateTimeText(value));
}

void TextWriteProvider::WriteFloat(std::string_view name, double value) { WriteString(name, DoubleToStrDot(value)); }

void TextWriteProvider::WriteTime(std::string_view name, TDateTime value) {
  WriteString(name, value_text::TimeText(value));
}

void RaiseNotExpected() { throw Exception("Not expected"); }

}  // namespace zav
