// The keys and values of Berkeley DB caches. A bad value is the only failure allowed.
#include <cstring>

#include "storage/berkeley/berkeley_records.h"
#include "storage/external/cache_library.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zav;
  std::string record(AsText({data, size}));
  TBerkeleyDBKey::Parse(record);
  FindJpegComment({data, size});
  if (size >= 8 && !record.starts_with("ZVAL")) {
    // A right checksum, which chance would never find, lets the parsers get further.
    std::memset(&record[4], 0, 4);
    const uint32_t checksum = BerkeleyChecksum(AsBytes(record));
    std::memcpy(&record[4], &checksum, 4);
  }
  try {
    // A look at a tile reads only the record's first bytes.
    if (record.starts_with('T')) TBerkeleyDBValue::ParseFacts(TBinaryData::Create(record.substr(0, size / 2)), size);
  } catch (const EBerkeleyDBBadValue&) {
  }
  try {
    if (record.starts_with('T')) TBerkeleyDBValue::Parse(TBinaryData::Create(record));
    TBerkeleyDBMetaValue::Parse(record);
    TBerkeleyDBVersionedMetaValue::Parse(record);
  } catch (const EBerkeleyDBBadValue&) {
  }
  return 0;
}
