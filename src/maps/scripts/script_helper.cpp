#include "maps/scripts/script_helper.h"

#include <cmath>

#include "core/exception.h"
#include "core/text/format.h"
#include "core/text/number_text.h"
#include "geometry/primitives.h"

namespace zav {
namespace {

[[noreturn]] void RefuseType(const ScriptValue& value) {
  constexpr const char* kNames[] = {"empty", "byte", "short", "integer", "single", "double", "text", "array"};
  const auto* other = std::get_if<ScriptValue::Other>(&value.value);
  FailAssertion("Unexpected script value of type " + (other ? Format("%d", other->type) : kNames[value.value.index()]));
}

std::string ShortestText(double real) { return DoubleToStrDot(real); }
std::string FixedText(double real) { return DoubleToStrFixedDot(real, 8); }

// Nothing for a value that is neither a number nor a text.
std::optional<std::string> ScalarText(const ScriptValue& scalar, std::string (*real_to_text)(double)) {
  return std::visit(
      [&]<class T>(const T& value) -> std::optional<std::string> {
        if constexpr (std::is_integral_v<T>) return Format("%d", value);
        if constexpr (std::is_floating_point_v<T>) return real_to_text(value);
        if constexpr (std::is_same_v<T, std::string>) return value;
        return std::nullopt;
      },
      scalar.value);
}

std::string ElementText(const ScriptValue& element) {
  if (const auto* other = std::get_if<ScriptValue::Other>(&element.value)) return other->text;
  return ScalarText(element, ShortestText).value_or("");
}

// The whole number nearest to a real, ties to even.
int32_t NearestWhole(double real) {
  const double whole = std::nearbyint(real);
  if (!(whole >= INT32_MIN && whole <= INT32_MAX))
    throw EConvertError(Format("'%s' is not a valid integer value", DoubleToStrDot(real)));
  return static_cast<int32_t>(whole);
}

// Nothing counts as 0; a text is read as a real where it is one, else it must be a whole number.
int32_t ElementNumber(const ScriptValue& element) {
  return std::visit(
      [&]<class T>(const T& value) -> int32_t {
        if constexpr (std::is_same_v<T, std::monostate>) return 0;
        if constexpr (std::is_integral_v<T>) return value;
        if constexpr (std::is_floating_point_v<T>) return NearestWhole(value);
        const std::string text = ElementText(element);
        const std::optional<double> real = TryStrToDoubleDot(text);
        return real ? NearestWhole(*real) : StrToInt(text);
      },
      element.value);
}

ScriptAnswer DecodeArray(const ScriptValue::Array& elements) {
  if (elements.size() < 4) throw Exception(Format("A script answered %d values in place of 4 or 5", elements.size()));
  ScriptAnswer answer{ElementNumber(elements[0]), 0, {ElementText(elements[2]), ElementText(elements[3])}};
  // Scripts rely on the number counting only in an answer of five.
  if (elements.size() > 4) {
    answer.number = ElementNumber(elements[1]);
    answer.texts[2] = ElementText(elements[4]);
  }
  return answer;
}

}  // namespace

void RequireNumberOrText(const ScriptValue& parameter) {
  if (!ScalarText(parameter, ShortestText)) RefuseType(parameter);
}

std::string ScriptValueToArgument(const ScriptValue& parameter) {
  RequireNumberOrText(parameter);
  return ScalarText(parameter, FixedText).value_or("");
}

TBaseScriptHelper::TBaseScriptHelper(TScriptConfigParams params)
    : params_(std::move(params)), lock_(params_.NeedSync ? MakeSyncCS() : MakeSyncSRWOrResource()) {}

size_t TBaseScriptHelper::ParamCount() const { return params_.ParamNames ? params_.ParamNames->Count() : 0; }

int TBaseScriptHelper::GetParamIndex(std::string_view name) const {
  return params_.ParamNames ? params_.ParamNames->IndexOf(name) : -1;
}

std::vector<ScriptValue> TBaseScriptHelper::CreateParams() const { return std::vector<ScriptValue>(ParamCount()); }

ScriptValue TBaseScriptHelper::Run(std::span<const ScriptValue> parameters) { return RunUntilAnswered(parameters, 1); }

ScriptAnswer TBaseScriptHelper::RunAndDecode(std::span<const ScriptValue> parameters) {
  const ScriptValue result = RunUntilAnswered(parameters, 2);
  if (std::holds_alternative<std::monostate>(result.value)) return {};
  if (const auto* code = std::get_if<int32_t>(&result.value)) return {.code = *code};
  if (const auto* text = std::get_if<std::string>(&result.value)) return {.wide_text = *text};
  if (const auto* elements = std::get_if<ScriptValue::Array>(&result.value)) return DecodeArray(*elements);
  RefuseType(result);
}

ScriptValue TBaseScriptHelper::RunUntilAnswered(std::span<const ScriptValue> parameters, int attempts) {
  Assert(parameters.size() == ParamCount(), "A script takes one value for each of its parameter names");
  Prepare();  // May take the write side, so it comes first. A script that is not ready fails in DoRun.
  ReadLock lock(lock_);
  ScriptValue result;
  while (attempts-- > 0 && std::holds_alternative<std::monostate>(result.value)) result = DoRun(parameters);
  return result;
}

}  // namespace zav
