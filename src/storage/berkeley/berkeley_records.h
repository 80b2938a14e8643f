// The keys and values of Berkeley DB caches. Existing caches fix every byte: keys are big-endian, values little-endian
// with UTF-16 texts, and each value carries a CRC-32 of itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/exception.h"
#include "core/io/binary_data.h"
#include "core/point.h"

namespace zav {

class EBerkeleyDBBadValue : public Exception {
 public:
  using Exception::Exception;
};

// The tile's coordinates with their bits interleaved, and in a versioned file the version's ID.
struct TBerkeleyDBKey {
  static constexpr uint16_t kVersionListId = 0xFFFF;

  // Nothing unless there are 8 or 10 bytes.
  static std::optional<TBerkeleyDBKey> Parse(std::string_view bytes);
  std::string Serialize() const;

  TPoint point;
  std::optional<uint16_t> version_id = std::nullopt;
};

inline TBerkeleyDBKey TBerkeleyDBMetaKey() { return {{-1, -1}}; }
inline TBerkeleyDBKey TBerkeleyDBVersionedKey(TPoint point, uint16_t version_id) { return {point, version_id}; }
inline TBerkeleyDBKey TBerkeleyDBVersionedMetaKey(TPoint point) { return {point, TBerkeleyDBKey::kVersionListId}; }

// What is known of a stored tile besides its bytes.
struct BerkeleyTileFacts {
  int32_t size = 0;
  TDateTime date = 0;
  std::string version;
  std::string content_type;
};

// A tile, or without data a tile-not-exists marker.
struct TBerkeleyDBValue {
  // The data points into `record` and keeps it alive. Raises EBerkeleyDBBadValue.
  static TBerkeleyDBValue Parse(const Ref<IBinaryData>& record);
  // What a look at a tile wants, from the first bytes of a record of `record_size`: without its checksum, which would
  // need all of them, but with each length that it states checked against that size. Nothing when the texts go on
  // past `prefix`. A whole record is parsed as Parse does. Raises EBerkeleyDBBadValue.
  static std::optional<BerkeleyTileFacts> ParseFacts(const Ref<IBinaryData>& prefix, size_t record_size);
  std::string Serialize() const;

  BerkeleyTileFacts facts;
  Ref<IBinaryData> data;
};

// Stamped into a new file. Nothing in drawing depends on it.
struct TBerkeleyDBMetaValue {
  // Nothing for a record of another kind; raises EBerkeleyDBBadValue for a damaged one.
  static std::optional<TBerkeleyDBMetaValue> Parse(std::string_view record);
  std::string Serialize() const;

  int32_t epsg = -1;
};

struct TBerkeleyDBVersionedMetaValueElement {
  uint16_t version_id = 0;
  uint32_t tile_crc = 0;
  BerkeleyTileFacts facts;
};

// The versions in which one tile is stored. Written compressed; read in either form.
struct TBerkeleyDBVersionedMetaValue {
  // Raises EBerkeleyDBBadValue.
  static TBerkeleyDBVersionedMetaValue Parse(std::string_view record);
  std::string Serialize() const;

  std::vector<TBerkeleyDBVersionedMetaValueElement> items;
};

uint32_t BerkeleyChecksum(ByteSpan bytes);

}  // namespace zav
