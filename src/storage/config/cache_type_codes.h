// The numbers by which settings name a cache layout. storage/cache_types.h tells what each stands for.
#pragma once

namespace zav {

inline constexpr int kCacheTypeDefault = 0;  // The program-wide default.
inline constexpr int kCacheTypeGMV = 1;
inline constexpr int kCacheTypeZAV = 2;
inline constexpr int kCacheTypeES = 3;
inline constexpr int kCacheTypeGM = 4;
inline constexpr int kCacheTypeGMAux = 41;
inline constexpr int kCacheTypeGMBing = 42;
inline constexpr int kCacheTypeMobAt = 43;
inline constexpr int kCacheTypeGE = 5;
inline constexpr int kCacheTypeBerkeleyDB = 6;
inline constexpr int kCacheTypeBerkeleyDBVersioned = 61;
inline constexpr int kCacheTypeDBMS = 7;
inline constexpr int kCacheTypeSQLite = 71;
inline constexpr int kCacheTypeMBtiles = 72;
inline constexpr int kCacheTypeGC = 8;
inline constexpr int kCacheTypeRAM = 9;

// The read-only caches that an outside library serves.
constexpr bool IsCacheLibraryCode(int code) { return code == kCacheTypeGE || code == kCacheTypeGC; }

}  // namespace zav
