// The tests that every writable storage passes, run through the front by cache type code. To add a storage:
//
//   INSTANTIATE_TEST_SUITE_P(SQLite, StorageContract, testing::Values(StorageKind{.code = kCacheTypeSQLite}));
//
// A program of its own also needs `target_sources(<name>_tests PRIVATE ../storage_contract.cpp)`.
#pragma once

#include <ostream>

#include "storage/storage_fixture.h"

namespace zav::test {

// Where a storage lacks something, the contract checks that it says so.
struct StorageKind {
  int code = kCacheTypeDefault;
  bool is_versioned = false;  // The setting.
  uint8_t compression_mode = 0;
  bool keeps_versions_apart = is_versioned;
  bool lists_versions = is_versioned;
  bool moves_versions = is_versioned;
  bool keeps_markers = true;
  bool keeps_dates = true;
  bool checks_content_type = true;
  bool marker_blocks_tile = false;    // With stfKeepExisting.
  bool reports_missing_tiles = true;  // In a rectangle; otherwise they stay unknown.
  bool cuts_rectangles = true;
  bool scans = true;
  bool persists = true;
  // Runs before the storage is built.
  void (*prepare)(StorageServices& services, const TempFolder& folder) = nullptr;
};

inline void PrintTo(const StorageKind& kind, std::ostream* out) { *out << "cache type " << kind.code; }

class StorageContract : public StorageFixture, public testing::WithParamInterface<StorageKind> {
 protected:
  void SetUp() override;
};

}  // namespace zav::test
