// What a storage knows about one tile. The objects are immutable, and so safe from any thread.
#pragma once

#include <cstdint>

#include "content/content_type_info.h"
#include "core/io/binary_data.h"
#include "core/point.h"
#include "storage/versions/map_version.h"

namespace zav {

// What the caller of GetTileInfo needs; it may get more. The version is always filled.
using TTileInfoWants = uint8_t;
inline constexpr TTileInfoWants tiwLoadDate = 1;
inline constexpr TTileInfoWants tiwSize = 2;  // After decompression.
inline constexpr TTileInfoWants tiwData = 4;
inline constexpr TTileInfoWants tiwVersion = 8;
inline constexpr TTileInfoWants kWantsEverything = tiwLoadDate | tiwSize | tiwData | tiwVersion;

// A "tile not exists" marker (TNE) records that the source was asked for the tile and had none.
enum class TTileInfoType : uint8_t { kUnknown, kNotExists, kExists, kTneExists };

class TTileInfoBasicBase : public IInterface {
 public:
  TTileInfoType GetInfoType() const { return type_; }
  bool GetIsExists() const { return type_ == TTileInfoType::kExists; }
  bool GetIsExistsTNE() const { return type_ == TTileInfoType::kTneExists; }
  // A tile or a marker.
  bool IsStored() const { return GetIsExists() || GetIsExistsTNE(); }
  TDateTime GetLoadDate() const { return load_date_; }
  uint32_t GetSize() const { return size_; }
  // The version in which the tile was found; may be nil.
  const Ref<IMapVersionInfo>& GetVersionInfo() const { return version_; }
  // Nil unless the tile exists.
  const Ref<IContentTypeInfoBasic>& GetContentType() const { return content_type_; }

 protected:
  TTileInfoBasicBase(TTileInfoType type, Ref<IMapVersionInfo> version, TDateTime load_date, uint32_t size = 0,
                     Ref<IContentTypeInfoBasic> content_type = nullptr)
      : type_(type),
        size_(size),
        load_date_(load_date),
        version_(std::move(version)),
        content_type_(std::move(content_type)) {}

 private:
  const TTileInfoType type_;
  const uint32_t size_;
  const TDateTime load_date_;
  const Ref<IMapVersionInfo> version_;
  const Ref<IContentTypeInfoBasic> content_type_;
};

using ITileInfoBasic = TTileInfoBasicBase;

class TTileInfoBasicNotExists final : public TTileInfoBasicBase {
 public:
  explicit TTileInfoBasicNotExists(Ref<IMapVersionInfo> version = nullptr, TDateTime load_date = 0)
      : TTileInfoBasicBase(TTileInfoType::kNotExists, std::move(version), load_date) {}
};

class TTileInfoBasicTNE final : public TTileInfoBasicBase {
 public:
  TTileInfoBasicTNE(Ref<IMapVersionInfo> version, TDateTime load_date)
      : TTileInfoBasicBase(TTileInfoType::kTneExists, std::move(version), load_date) {}
};

class TTileInfoBasicExists : public TTileInfoBasicBase {
 public:
  TTileInfoBasicExists(uint32_t size, Ref<IContentTypeInfoBasic> content_type, Ref<IMapVersionInfo> version,
                       TDateTime load_date)
      : TTileInfoBasicBase(TTileInfoType::kExists, std::move(version), load_date, size, std::move(content_type)) {}
};

// Reach it by RefCast<ITileInfoWithData>. A storage may add what its answers carry besides.
class TTileInfoBasicExistsWithTile : public TTileInfoBasicExists {
 public:
  TTileInfoBasicExistsWithTile(Ref<IBinaryData> data, Ref<IContentTypeInfoBasic> content_type,
                               Ref<IMapVersionInfo> version, TDateTime load_date)
      : TTileInfoBasicExists(data ? data->Size() : 0, std::move(content_type), std::move(version), load_date),
        data_(std::move(data)) {}

  const Ref<IBinaryData>& GetTileData() const { return data_; }

 private:
  const Ref<IBinaryData> data_;
};

using ITileInfoWithData = TTileInfoBasicExistsWithTile;

struct TTileInfo {
  TPoint Tile = {};
  TDateTime LoadDate = 0;
  Ref<IMapVersionInfo> VersionInfo = nullptr;
  Ref<IContentTypeInfoBasic> ContentType = nullptr;
  Ref<IBinaryData> Data = nullptr;  // Nil unless the enumerator reads tiles.
  uint32_t Size = 0;
  zav::Zoom Zoom = 0;
  TTileInfoType InfoType = TTileInfoType::kUnknown;
};

// Serves one thread at a time.
class IEnumTileInfo : public virtual IInterface {
 public:
  // Nothing at the end.
  virtual std::optional<TTileInfo> Next() = 0;
};

}  // namespace zav
