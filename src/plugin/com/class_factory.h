// The factory of the module's one class.
#pragma once

#include "plugin/com/com_object.h"
#include "plugin/com/host_interfaces.h"

namespace zav {

class Tkyr_zav_sat_factory final : public ComObject<IClassFactory, IID_IClassFactory> {
 public:
  HRESULT __stdcall CreateInstance(IUnknown* outer, REFIID id, void** object) override;
  HRESULT __stdcall LockServer(BOOL lock) override;

  // Writes or removes the type library's, the class's and the editor's registry entries. Removing also deletes the
  // user's saved shifts. Raises when a step fails; an entry that is already gone is no failure.
  static void UpdateRegistry(bool add);
};

}  // namespace zav
