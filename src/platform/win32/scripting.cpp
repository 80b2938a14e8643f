#include "platform/scripting.h"

// clang-format off
#include "platform/win32/automation.h"
#include <activscp.h>
// clang-format on

#include <atomic>
#include <mutex>
#include <utility>

#include "platform/win32/wide.h"

namespace zav::platform {
namespace {

HRESULT FindMember(IDispatch& object, const std::string& name, DISPID& member) {
  std::wstring wide = ToWide(name);
  wchar_t* names = wide.data();
  return object.GetIDsOfNames(IID_NULL, &names, 1, LOCALE_USER_DEFAULT, &member);
}

// The member gets `arguments` in their order.
Variant Invoke(IDispatch& object, const char* name, WORD kind, const ScriptValue::Array& arguments = {}) {
  DISPID member = DISPID_UNKNOWN;
  CheckResult(FindMember(object, name, member));
  return InvokeMember(object, member, kind, ScriptValue::Array(arguments.rbegin(), arguments.rend()));
}

template <class T>
T GetProperty(IDispatch& object, const char* name) {
  const ScriptValue answer = ToScriptValue(Invoke(object, name, DISPATCH_PROPERTYGET));
  const T* value = std::get_if<T>(&answer.value);
  return value ? *value : T{};
}

// The first visible window of this process that has no owner, or null.
HWND MainWindow() {
  HWND window = nullptr;
  while ((window = FindWindowExW(nullptr, window, nullptr, nullptr))) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId() && IsWindowVisible(window) && !GetWindow(window, GW_OWNER)) break;
  }
  return window;
}

// The compiler has no header for IScriptControl, so it is called through its dispatch side. Run is the exception: not
// every control takes its variable arguments that way.
constexpr IID kScriptControlId = {0x0E59F1D3, 0x1FBE, 0x11D0, {0x8F, 0xF2, 0x00, 0xA0, 0xD1, 0x00, 0x38, 0xBC}};
constexpr int kRunSlot = 29;
using RunMethod = HRESULT(STDMETHODCALLTYPE*)(IDispatch* self, BSTR function, SAFEARRAY** arguments, VARIANT* answer);

class ComScriptControl final : public ScriptControl {
 public:
  explicit ComScriptControl(IClassFactory& factory) {
    CheckResult(factory.CreateInstance(nullptr, kScriptControlId, reinterpret_cast<void**>(control_.GetAddressOf())));
  }

  void Load(const std::string& language, const std::string& code) override {
    Put("Language", {language});
    Invoke(*control_.Get(), "AddCode", DISPATCH_METHOD, {{code}});
  }

  void AllowUI(bool allow) override {
    Put("AllowUI", {int16_t{allow ? VARIANT_TRUE : VARIANT_FALSE}});
    if (allow) Put("SitehWnd", {int32_t{HandleToLong(MainWindow())}});
  }

  void SetTimeout(int32_t milliseconds) override { Put("Timeout", {milliseconds}); }

  ScriptValue Run(const std::string& function, std::span<const ScriptValue> arguments) override {
    Variant list;
    list.parray = SafeArrayCreateVector(VT_VARIANT, 0, arguments.size());
    if (!list.parray) CheckResult(E_OUTOFMEMORY);
    list.vt = VT_ARRAY | VT_VARIANT;
    for (LONG index = 0; index < std::ssize(arguments); ++index) {
      Variant argument(arguments[index]);
      CheckResult(SafeArrayPutElement(list.parray, &index, &argument));
    }
    const RunMethod run = (*reinterpret_cast<RunMethod* const*>(control_.Get()))[kRunSlot];
    Variant answer;
    CheckResult(run(control_.Get(), Variant(ScriptValue{function}).bstrVal, &list.parray, &answer));
    return ToScriptValue(answer);
  }

  void ExecuteStatement(const std::string& statement) override {
    Invoke(*control_.Get(), "ExecuteStatement", DISPATCH_METHOD, {{statement}});
  }

  std::optional<ScriptError> LastError() override {
    const Variant holder = Invoke(*control_.Get(), "Error", DISPATCH_PROPERTYGET);
    if (holder.vt != VT_DISPATCH || !holder.pdispVal) return std::nullopt;
    IDispatch& error = *holder.pdispVal;
    return ScriptError{GetProperty<std::string>(error, "Text"),   GetProperty<std::string>(error, "Description"),
                       GetProperty<std::string>(error, "Source"), GetProperty<int32_t>(error, "Number"),
                       GetProperty<int32_t>(error, "Line"),       GetProperty<int32_t>(error, "Column")};
  }

 private:
  void Put(const char* name, const ScriptValue& value) { Invoke(*control_.Get(), name, DISPATCH_PROPERTYPUT, {value}); }

  ComPtr<IDispatch> control_;
};

// Offers the script nothing, and keeps the description of its last error. The engine counts references to it.
class ScriptSite final : public IActiveScriptSite {
 public:
  // Empty when the script has not failed since the last call.
  std::string TakeError() {
    const std::lock_guard lock(mutex_);
    return std::exchange(error_, {});
  }

  STDMETHODIMP QueryInterface(REFIID id, void** object) override {
    *object = id == IID_IUnknown || id == IID_IActiveScriptSite ? this : nullptr;
    if (!*object) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++count_; }
  STDMETHODIMP_(ULONG) Release() override {
    const ULONG count = --count_;
    if (count == 0) delete this;
    return count;
  }

  STDMETHODIMP GetLCID(LCID* locale) override {
    *locale = GetUserDefaultLCID();
    return S_OK;
  }
  STDMETHODIMP GetItemInfo(LPCOLESTR, DWORD, IUnknown** item, ITypeInfo** type) override {
    if (item) *item = nullptr;
    if (type) *type = nullptr;
    return S_OK;
  }
  STDMETHODIMP GetDocVersionString(BSTR*) override { return E_NOTIMPL; }
  STDMETHODIMP OnScriptTerminate(const VARIANT*, const EXCEPINFO*) override { return S_OK; }
  STDMETHODIMP OnStateChange(SCRIPTSTATE) override { return S_OK; }
  STDMETHODIMP OnEnterScript() override { return S_OK; }
  STDMETHODIMP OnLeaveScript() override { return S_OK; }
  STDMETHODIMP OnScriptError(IActiveScriptError* error) override {
    try {
      const std::lock_guard lock(mutex_);
      error_ = Describe(*error);
      return S_OK;
    } catch (...) {
      return E_OUTOFMEMORY;
    }
  }

 private:
  static std::string Describe(IActiveScriptError& error) {
    EXCEPINFO info{};
    error.GetExceptionInfo(&info);
    std::string text = TakeDescription(info);
    DWORD context = 0;
    ULONG line = 0;
    LONG column = 0;
    if (SUCCEEDED(error.GetSourcePosition(&context, &line, &column)))
      text += " (line " + std::to_string(line + 1) + ")";
    Variant source;
    if (SUCCEEDED(error.GetSourceLineText(&source.bstrVal))) {
      source.vt = VT_BSTR;
      text += " " + FromBstr(source.bstrVal);
    }
    return text;
  }

  std::atomic<ULONG> count_{0};
  std::mutex mutex_;
  std::string error_;
};

class ComActiveScript final : public ActiveScript {
 public:
  ComActiveScript(IClassFactory& factory, const std::string& code, const std::string& function) {
    CheckResult(factory.CreateInstance(nullptr, IID_PPV_ARGS(engine_.GetAddressOf())));
    ComPtr<IActiveScriptParse> parser;
    ready_ = SUCCEEDED(engine_.As(&parser)) && SUCCEEDED(engine_->SetScriptSite(site_.Get())) &&
             SUCCEEDED(parser->InitNew()) &&
             SUCCEEDED(
                 parser->ParseScriptText(ToWide(code).c_str(), nullptr, nullptr, nullptr, 0, 0, 0, nullptr, nullptr)) &&
             SUCCEEDED(engine_->SetScriptState(SCRIPTSTATE_CONNECTED)) &&
             SUCCEEDED(engine_->GetScriptDispatch(nullptr, script_.GetAddressOf())) && script_ &&
             SUCCEEDED(FindMember(*script_.Get(), function, function_));
  }

  ~ComActiveScript() override {
    script_.Reset();
    engine_->Close();
  }

  bool IsReady() const override { return ready_; }

  ScriptValue Call(std::span<const ScriptValue> arguments) override {
    if (!ready_) CheckResult(E_UNEXPECTED, "The script could not be prepared");
    try {
      return ToScriptValue(InvokeMember(*script_.Get(), function_, DISPATCH_METHOD, arguments));
    } catch (const EOleError& error) {
      // An engine that has told its site what went wrong gives the caller only a code.
      const std::string details = site_->TakeError();
      if (details.empty()) throw;
      throw EOleError(error.what() + ("\r\n" + details));
    }
  }

  bool Interrupt() override {
    const EXCEPINFO info{};
    return ready_ &&
           SUCCEEDED(engine_->InterruptScriptThread(SCRIPTTHREADID_ALL, &info, SCRIPTINTERRUPT_RAISEEXCEPTION));
  }

 private:
  const ComPtr<ScriptSite> site_{new ScriptSite};
  ComPtr<IActiveScript> engine_;
  ComPtr<IDispatch> script_;
  DISPID function_ = DISPID_UNKNOWN;
  bool ready_ = false;
};

class ComScriptClass final : public ScriptClass {
 public:
  explicit ComScriptClass(const std::string& guid) {
    CLSID id{};
    CheckResult(CLSIDFromString(ToWide(guid).c_str(), &id));
    CheckResult(CoGetClassObject(id, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, nullptr,
                                 IID_PPV_ARGS(factory_.GetAddressOf())));
  }

  std::unique_ptr<ScriptControl> MakeControl() override { return std::make_unique<ComScriptControl>(*factory_.Get()); }
  std::unique_ptr<ActiveScript> MakeEngine(const std::string& code, const std::string& function) override {
    return std::make_unique<ComActiveScript>(*factory_.Get(), code, function);
  }

 private:
  ComPtr<IClassFactory> factory_;
};

class ComApartment final : public ScriptApartment {
 public:
  // On another thread the call would undo an initialisation that is not ours.
  ~ComApartment() override {
    if (entered_ && thread_ == GetCurrentThreadId()) CoUninitialize();
  }

  std::optional<std::string> FindEngine(const std::string& language) override {
    CLSID id{};
    wchar_t text[39];
    if (FAILED(CLSIDFromProgID(ToWide(language).c_str(), &id))) return std::nullopt;
    StringFromGUID2(id, text, std::size(text));
    return FromWide(text);
  }

  std::unique_ptr<ScriptClass> OpenClass(const std::string& guid) override {
    return std::make_unique<ComScriptClass>(guid);
  }

 private:
  const bool entered_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
  const DWORD thread_ = GetCurrentThreadId();
};

}  // namespace

std::unique_ptr<ScriptApartment> ScriptApartment::Enter() { return std::make_unique<ComApartment>(); }

}  // namespace zav::platform
