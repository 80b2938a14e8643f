/*
 * Loads the library, finds its CreateObject function and wraps each object it makes in one owned
 * reference. An Object shares ownership of the Library, so the code behind its function table
 * stays loaded until the reference is released. Require is the strict way in, while a directly
 * made Library may turn out not loaded and has to be asked with IsLoaded before an Object is made
 * from it.
 */
#include "archive/seven_zip/library.h"

namespace zav::seven_zip {
namespace {

enum UnknownSlot { kQueryInterface = 0, kRelease = 2 };

// Runs inside the constructors of Object, so when it throws, the destructor does not run and
// nothing is called through a null pointer.
void CheckMade(Result result, const void* object) {
  if (result < 0 || !object) throw EArchiveError("7z.dll does not support this kind of archive");
}

}  // namespace

Library::Library(const std::string& file_name) : module_(platform::Library::LoadByName(file_name)) {
  if (module_) module_->Bind(create_object_, "CreateObject");
}

Ref<Library> Library::Require() {
  Ref<Library> library = MakeRef<Library>("7z.dll");
  if (!library->IsLoaded()) throw EArchiveError("7z.dll is missing or unusable");
  return library;
}

Object::Object(Ref<Library> library, SevenZipFormat format, const TGUID& interface_id) : library_(std::move(library)) {
  const TGUID class_id = FormatClassId(static_cast<uint8_t>(format));
  const Result result = library_->create_object_(&class_id, &interface_id, &object_);
  CheckMade(result, object_);
}

Object::Object(const Object& other, const TGUID& interface_id) : library_(other.library_) {
  const Result result = other.Call(kQueryInterface, &interface_id, &object_);
  CheckMade(result, object_);
}

// Members are destroyed after this body, so library_ still holds the module while Release runs.
Object::~Object() { Call(kRelease); }

}  // namespace zav::seven_zip
