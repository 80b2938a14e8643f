// The GPS objects, wired as the application wires them.
#pragma once

#include "geometry/datum.h"
#include "gps/device_module.h"
#include "gps/gps_system.h"

namespace zav::test {

inline Ref<TGPSRecorder> MakeRecorder(const std::string& info_file) {
  // The hash and the path are made once; the path object serves as both path arguments below, so
  // both lead to `info_file`.
  const auto hash =
      MakeRef<THashFunctionWithCounter>(MakeRef<THashFunctionCityHash>(), MakeFakePerformanceCounterList());
  const auto path = MakeRef<TPathConfig>("", info_file);
  return MakeRef<TGPSRecorder>(MakeRef<TVectorItemsFactorySimple>(hash, MakeRef<TVectorItemsFactoryConfig>()),
                               MakeRef<TDatum>(3395, kWgs84RadiusA, kWgs84RadiusB), path, path,
                               MakeRef<TGPSPositionFactory>()->GetPositionEmpty());
}

// Oldest first, without the breaks.
inline std::vector<TGPSTrackPoint> RecordedPoints(const IGPSRecorder& recorder) {
  std::vector<TGPSTrackPoint> points;
  // INT32_MAX asks for the whole track. `all` lives for the length of the loop, which ends when
  // Next() has no more to give.
  for (const auto all = recorder.LastPoints(INT32_MAX); const auto point = all->Next();) {
    // The coordinates of a break are NaN, which is unequal even to itself, so this test fails for
    // a break.
    if (point->Point == point->Point) points.push_back(*point);
  }
  // LastPoints runs from the newest point back, so the reverse iterators restore the order of
  // recording.
  return {points.rbegin(), points.rend()};
}

struct GpsStack {
  // Logs of every kind go into `folder`.
  explicit GpsStack(const std::string& folder, Ref<IGPSModuleByCOMFactory> factory = DeviceModules())
      : config(MakeRef<TGPSConfig>(MakeRef<TPathConfig>("", folder))),
        system(MakeRef<TGpsSystem>(TGpsSystem::Services{started, closing, std::move(factory), config, recorder, timer,
                                                        MakeFakePerformanceCounterList()})) {
    config->SetLogWrite(GpsLogKind::kPlt, true);
    config->SetLogWrite(GpsLogKind::kGpx, true);
    config->ModuleConfig->NMEAlog.Set(true);
    config->ModuleConfig->Update.Set(1);
  }

  // Static, so that it can be the constructor's default argument and can be called without a
  // stack.
  static Ref<IGPSModuleByCOMFactory> DeviceModules() {
    return MakeRef<TGPSModuleFactoryByKYRGPS>(MakeRef<TSystemTimeProvider>(), MakeRef<TGPSPositionFactory>());
  }

  // Members are initialised in this order, whatever the constructor's list says. `system` is built
  // from the others, so it has to stay last.
  const Ref<TNotifierOneOperation> started = MakeRef<TNotifierOneOperation>();
  const Ref<TNotifierOneOperation> closing = MakeRef<TNotifierOneOperation>();
  const Ref<TNotifierTime> timer = MakeRef<TNotifierTime>();
  const Ref<TGPSRecorder> recorder = MakeRecorder("unused.ini");
  const Ref<TGPSConfig> config;
  const Ref<TGpsSystem> system;
};

}  // namespace zav::test
