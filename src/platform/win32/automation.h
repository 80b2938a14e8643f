// Late-bound calls of COM objects, with values in the form of platform/scripting.h. Failures raise EOleError.
#pragma once

#include <windows.h>
#include <wrl/client.h>

#include <span>
#include <string>

#include "platform/scripting.h"

namespace zav::platform {

using Microsoft::WRL::ComPtr;

std::string FromBstr(BSTR text);
// Frees the texts of `info`.
std::string TakeDescription(EXCEPINFO& info);
void CheckResult(HRESULT result, const std::string& description = {});

// Owns what it holds, and is laid out as a VARIANT, so an array of these is an array of those.
struct Variant : VARIANT {
  Variant() { VariantInit(this); }
  explicit Variant(const ScriptValue& argument);
  Variant(Variant&& other) noexcept : VARIANT(other) { other.vt = VT_EMPTY; }
  ~Variant() { VariantClear(this); }
};

ScriptValue ToScriptValue(const VARIANT& variant);

// `kind` is a DISPATCH_ flag. The member gets the last of `arguments` first.
Variant InvokeMember(IDispatch& object, DISPID member, WORD kind, std::span<const ScriptValue> arguments);

}  // namespace zav::platform
