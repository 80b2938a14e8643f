// What "7z.dll" expects of its caller: the values that it exchanges, and the objects that it calls back.
// The order of the virtual functions is the contract, so no interface here may gain a virtual destructor.
#pragma once

#include <cstdint>

#include "core/guid.h"
#include "platform/library.h"

namespace zav::seven_zip {

using Result = int32_t;
// The library signals failure with negative numbers. 0x80004002 has its top bit set, so the cast
// to the signed Result gives a value below zero, which a test such as result < 0 catches.
inline constexpr Result kOk = 0;
inline constexpr auto kNoInterface = static_cast<Result>(0x80004002);
inline constexpr auto kFailed = static_cast<Result>(0x80004005);

// Interface identifiers differ in just two bytes. InterfaceId(6, 0x60), for example, gives
// 23170F69-40C1-278A-0000-000600600000.
constexpr TGUID InterfaceId(uint8_t group, uint8_t number) {
  return {0x23170F69, 0x40C1, 0x278A, {0, 0, 0, group, 0, number, 0, 0}};
}
// One byte selects the format: 0x07 gives 23170F69-40C1-278A-1000-000110070000.
constexpr TGUID FormatClassId(uint8_t format) {
  return {0x23170F69, 0x40C1, 0x278A, {0x10, 0, 0, 1, 0x10, format, 0, 0}};
}

// These numbers cross to the library as they are, so they are part of the contract and must not be
// renumbered. The underlying type must stay 32 bits wide too, because Call takes argument types
// literally.
enum class Property : uint32_t {
  kPath = 3,
  kIsFolder = 6,
  kSize = 7,
  kAttributes = 9,
  kCreated = 10,
  kModified = 12,
  kIsAntiItem = 21,
  kErrorFlags = 71,
};

// A PROPVARIANT. Whoever receives a text owns it.
struct Value {
  // The VARTYPE codes of Windows, which tell the receiver how to read the union.
  enum Type : uint16_t { kEmpty = 0, kText = 8, kBool = 11, kUInt32 = 19, kUInt64 = 21, kFileTime = 64 };

  Type type = kEmpty;
  // Fills the header up to 8 bytes, so that the union starts where a PROPVARIANT has it.
  uint16_t reserved[3]{};
  // Initialising the 64-bit member clears all eight bytes, so nothing stale remains beside a
  // narrower value that the library writes.
  union {
    uint64_t number = 0;
    wchar_t* text;
  };

  static Value Number(Type type, uint64_t number) {
    Value value;
    value.type = type;
    value.number = number;
    return value;
  }
  // Stores the pointer without copying the text. A Value has no destructor, so whoever ends up
  // owning the text must free it explicitly.
  static Value Text(wchar_t* text) {
    Value value;
    value.type = kText;
    value.text = text;
    return value;
  }
};
// Two bytes of type, six reserved and eight of payload. The library writes through pointers to a
// Value, so another size would corrupt memory next to it or shift the fields.
static_assert(sizeof(Value) == 16);

// IUnknown, with its published identifier. Its three functions take slots 0 to 2, so the first
// function of an interface that extends it directly is at slot 3.
struct Unknown {
  static constexpr TGUID kId{0, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
  virtual Result ZAV_STDCALL QueryInterface(const TGUID& id, void** object) = 0;
  virtual uint32_t ZAV_STDCALL AddRef() = 0;
  virtual uint32_t ZAV_STDCALL Release() = 0;
};

struct ISequentialInStream : Unknown {
  static constexpr TGUID kId = InterfaceId(3, 1);
  virtual Result ZAV_STDCALL Read(void* buffer, uint32_t size, uint32_t* processed) = 0;
};

struct IInStream : ISequentialInStream {
  static constexpr TGUID kId = InterfaceId(3, 3);
  virtual Result ZAV_STDCALL Seek(int64_t offset, uint32_t origin, uint64_t* position) = 0;
};

struct ISequentialOutStream : Unknown {
  static constexpr TGUID kId = InterfaceId(3, 2);
  virtual Result ZAV_STDCALL Write(const void* buffer, uint32_t size, uint32_t* processed) = 0;
};

struct IOutStream : ISequentialOutStream {
  static constexpr TGUID kId = InterfaceId(3, 4);
  virtual Result ZAV_STDCALL Seek(int64_t offset, uint32_t origin, uint64_t* position) = 0;
  virtual Result ZAV_STDCALL SetSize(uint64_t size) = 0;
};

// Progress reports are accepted and dropped. Both functions must stay, since they hold slots 3 and
// 4 and push those of the derived callbacks to 5 and beyond.
struct IProgress : Unknown {
  static constexpr TGUID kId = InterfaceId(0, 5);
  virtual Result ZAV_STDCALL SetTotal(uint64_t) { return kOk; }
  virtual Result ZAV_STDCALL SetCompleted(const uint64_t*) { return kOk; }
};

struct IArchiveExtractCallback : IProgress {
  static constexpr TGUID kId = InterfaceId(6, 0x20);
  virtual Result ZAV_STDCALL GetStream(uint32_t index, ISequentialOutStream** stream, int32_t mode) = 0;
  virtual Result ZAV_STDCALL PrepareOperation(int32_t) { return kOk; }
  virtual Result ZAV_STDCALL SetOperationResult(int32_t result) = 0;
};

struct IArchiveUpdateCallback : IProgress {
  static constexpr TGUID kId = InterfaceId(6, 0x80);
  virtual Result ZAV_STDCALL GetUpdateItemInfo(uint32_t index, int32_t* new_data, int32_t* new_properties,
                                               uint32_t* index_in_archive) = 0;
  virtual Result ZAV_STDCALL GetProperty(uint32_t index, Property property, Value* value) = 0;
  virtual Result ZAV_STDCALL GetStream(uint32_t index, ISequentialInStream** stream) = 0;
  virtual Result ZAV_STDCALL SetOperationResult(int32_t) { return kOk; }
};

// Implements `Interface`, which extends `Base`. It counts nothing: its owner keeps it until the library is done.
template <class Interface, class Base>
struct Callback : Interface {
  // One pointer serves all three identifiers because the interfaces form a single inheritance
  // chain. Any other identifier yields null and kNoInterface.
  Result ZAV_STDCALL QueryInterface(const TGUID& id, void** object) final {
    const bool known = id == Interface::kId || id == Base::kId || id == Unknown::kId;
    *object = known ? static_cast<Interface*>(this) : nullptr;
    return known ? kOk : kNoInterface;
  }
  // The constant is no real count. As Release never deletes, these objects can live on the stack
  // or inside containers.
  uint32_t ZAV_STDCALL AddRef() final { return 1; }
  uint32_t ZAV_STDCALL Release() final { return 1; }
};

}  // namespace zav::seven_zip
