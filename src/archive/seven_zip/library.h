// The loaded "7z.dll" and the objects that it makes.
#pragma once

#include <memory>
#include <string>

#include "archive/formats.h"
#include "archive/seven_zip/abi.h"
#include "core/ref.h"

namespace zav::seven_zip {

class Library final : public IInterface {
 public:
  explicit Library(const std::string& file_name);
  // Raises EArchiveError when "7z.dll" is missing.
  static Ref<Library> Require();

  bool IsLoaded() const { return create_object_ != nullptr; }

 private:
  friend class Object;

  const std::unique_ptr<platform::Library> module_;
  Result(ZAV_STDCALL* create_object_)(const TGUID* class_id, const TGUID* interface_id, void** object) = nullptr;
};

// One reference to an object of the library, which it keeps loaded. The constructors raise EArchiveError.
class Object {
 public:
  Object(Ref<Library> library, SevenZipFormat format, const TGUID& interface_id);
  // Another interface of the same object.
  Object(const Object& other, const TGUID& interface_id);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // The arguments must have exactly the types that the method at that slot takes.
  template <class... Args>
  Result Call(int slot, Args... args) const {
    using Method = Result(ZAV_STDCALL*)(void*, Args...);
    return (*static_cast<Method**>(object_))[slot](object_, args...);
  }

 private:
  const Ref<Library> library_;
  void* object_ = nullptr;
};

}  // namespace zav::seven_zip
