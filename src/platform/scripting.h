// The script engines of Windows: the Script Control and Active Scripting. The native build has neither, and behaves
// as a machine on which none is installed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace zav::platform {

// What a script takes and answers. Only numbers and texts can be arguments.
struct ScriptValue {
  using Array = std::vector<ScriptValue>;
  // An answer of any other type, with its VARTYPE and its value as a text, where it has one.
  struct Other {
    uint16_t type = 0;
    std::string text;
  };

  std::variant<std::monostate, uint8_t, int16_t, int32_t, float, double, std::string, Array, Other> value;
};

// A failed COM call.
class EOleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ScriptError {
  std::string text;
  std::string description;
  std::string source;
  int32_t number = 0;
  int32_t line = 0;
  int32_t column = 0;
};

// Failures raise EOleError.
class ScriptControl {
 public:
  virtual ~ScriptControl() = default;

  virtual void Load(const std::string& language, const std::string& code) = 0;
  // The script's windows are owned by the application's main window.
  virtual void AllowUI(bool allow) = 0;
  // -1 is no limit.
  virtual void SetTimeout(int32_t milliseconds) = 0;
  virtual ScriptValue Run(const std::string& function, std::span<const ScriptValue> arguments) = 0;
  virtual void ExecuteStatement(const std::string& statement) = 0;
  // Nothing when the control has no error object.
  virtual std::optional<ScriptError> LastError() = 0;
};

// An engine that holds one script, of which one function is called.
class ActiveScript {
 public:
  virtual ~ActiveScript() = default;

  // Whether the script was accepted and has the function.
  virtual bool IsReady() const = 0;
  // The function gets the last argument first. Raises EOleError when it fails.
  virtual ScriptValue Call(std::span<const ScriptValue> arguments) = 0;
  // Returns whether the engine took the request to stop whatever is running.
  virtual bool Interrupt() = 0;
};

// A COM class object. Both members raise EOleError when the class does not make such objects.
class ScriptClass {
 public:
  virtual ~ScriptClass() = default;

  virtual std::unique_ptr<ScriptControl> MakeControl() = 0;
  virtual std::unique_ptr<ActiveScript> MakeEngine(const std::string& code, const std::string& function) = 0;
};

// Keeps its thread in COM's multithreaded apartment, unless the thread has chosen another. It must outlive every
// object that comes from it. Classes are named by their GUIDs in registry form.
class ScriptApartment {
 public:
  static std::unique_ptr<ScriptApartment> Enter();
  virtual ~ScriptApartment() = default;

  virtual std::optional<std::string> FindEngine(const std::string& language) = 0;
  // Raises EOleError.
  virtual std::unique_ptr<ScriptClass> OpenClass(const std::string& guid) = 0;
};

}  // namespace zav::platform
