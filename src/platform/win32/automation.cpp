#include "platform/win32/automation.h"

#include <charconv>
#include <new>

#include "platform/status.h"
#include "platform/win32/wide.h"

namespace zav::platform {
namespace {

void Store(VARIANT&, std::monostate) {}
void Store(VARIANT& to, uint8_t number) {
  to.vt = VT_UI1;
  to.bVal = number;
}
void Store(VARIANT& to, int16_t number) {
  to.vt = VT_I2;
  to.iVal = number;
}
void Store(VARIANT& to, int32_t number) {
  to.vt = VT_I4;
  to.lVal = number;
}
void Store(VARIANT& to, float number) {
  to.vt = VT_R4;
  to.fltVal = number;
}
void Store(VARIANT& to, double number) {
  to.vt = VT_R8;
  to.dblVal = number;
}
void Store(VARIANT& to, const std::string& text) {
  const std::wstring wide = ToWide(text);
  to.bstrVal = SysAllocStringLen(wide.data(), wide.size());
  if (!to.bstrVal) throw std::bad_alloc();
  to.vt = VT_BSTR;
}
void Store(VARIANT&, const auto&) { CheckResult(DISP_E_TYPEMISMATCH); }

ScriptValue ToScalar(const VARIANT& variant) {
  switch (variant.vt) {
    case VT_EMPTY:
      return {};
    case VT_UI1:
      return {variant.bVal};
    case VT_I2:
      return {variant.iVal};
    case VT_I4:
      return {int32_t{variant.lVal}};
    case VT_R4:
      return {variant.fltVal};
    case VT_R8:
      return {variant.dblVal};
    case VT_BSTR:
      return {FromBstr(variant.bstrVal)};
    default:
      Variant text;
      const bool converted = SUCCEEDED(
          VariantChangeTypeEx(&text, const_cast<VARIANT*>(&variant), LOCALE_INVARIANT, VARIANT_NOVALUEPROP, VT_BSTR));
      return {ScriptValue::Other{variant.vt, converted ? FromBstr(text.bstrVal) : ""}};
  }
}

}  // namespace

std::string FromBstr(BSTR text) { return text ? FromWide({text, SysStringLen(text)}) : std::string(); }

std::string TakeDescription(EXCEPINFO& info) {
  if (info.pfnDeferredFillIn) info.pfnDeferredFillIn(&info);
  std::string description = FromBstr(info.bstrDescription);
  for (BSTR text : {info.bstrSource, info.bstrDescription, info.bstrHelpFile}) SysFreeString(text);
  return description;
}

void CheckResult(HRESULT result, const std::string& description) {
  if (SUCCEEDED(result)) return;
  char digits[8];
  const std::string code(digits, std::to_chars(digits, std::end(digits), static_cast<uint32_t>(result), 16).ptr);
  const Status status{Status::Kind::kOther, static_cast<int>(result)};
  throw EOleError("OLE error " + code + ": " + (description.empty() ? status.Message() : description));
}

Variant::Variant(const ScriptValue& argument) : Variant() {
  std::visit([this](const auto& value) { Store(*this, value); }, argument.value);
}

ScriptValue ToScriptValue(const VARIANT& variant) {
  if (variant.vt != (VT_ARRAY | VT_VARIANT) || !variant.parray || SafeArrayGetDim(variant.parray) != 1) {
    return ToScalar(variant);
  }
  ScriptValue::Array items;
  const SAFEARRAYBOUND bounds = variant.parray->rgsabound[0];
  for (ULONG i = 0; i < bounds.cElements; ++i) {
    LONG index = bounds.lLbound + static_cast<LONG>(i);
    Variant item;
    CheckResult(SafeArrayGetElement(variant.parray, &index, &item));
    items.push_back(ToScalar(item));
  }
  return {std::move(items)};
}

Variant InvokeMember(IDispatch& object, DISPID member, WORD kind, std::span<const ScriptValue> arguments) {
  std::vector<Variant> values(arguments.begin(), arguments.end());
  DISPID put = DISPID_PROPERTYPUT;
  const bool is_put = kind == DISPATCH_PROPERTYPUT;
  DISPPARAMS params{values.data(), is_put ? &put : nullptr, values.size(), is_put ? 1U : 0U};
  Variant answer;
  EXCEPINFO info{};
  const HRESULT result = object.Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, kind, &params, &answer, &info, nullptr);
  const std::string description = TakeDescription(info);
  CheckResult(result == DISP_E_EXCEPTION && FAILED(info.scode) ? info.scode : result, description);
  return answer;
}

}  // namespace zav::platform
