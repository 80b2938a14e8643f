// Keeps the current track and the statistics of the trip, and announces their changes. Distances are in metres, speeds
// in km/h. Safe from any thread.
#pragma once

#include "config/config_data_element.h"
#include "config/path_config.h"
#include "geometry/datum.h"
#include "gps/position.h"
#include "gps/recorded_track.h"
#include "vector/vector_items_factory.h"

namespace zav {

class TGPSRecorder final : public TConfigDataElementBaseEmptySaveLoad {
 public:
  // `last_points_file` is only kept.
  TGPSRecorder(Ref<IVectorItemsFactory> vector_factory, Ref<IDatum> datum, Ref<IPathConfig> info_file,
               Ref<IPathConfig> last_points_file, Ref<IGPSPosition> empty_position);

  // A fix without a position breaks the track. Only live fixes add to the distances.
  void AddPoint(const Ref<IGPSPosition>& position);
  void AddEmptyPoint();
  void UpdateEchoSounderData(TGPSEchoSounderData data);
  void ClearTrack();

  bool HasTrackPoints() const;
  // Newest first, and in whole blocks, so usually more than `count`.
  Ref<IEnumGPSTrackPoint> LastPoints(int count) const;
  Ref<ILonLatPath> GetAllPoints() const;

  double GetOdometer1() const { return Get(odometer1_); }
  double GetOdometer2() const { return Get(odometer2_); }
  double GetDist() const { return Get(distance_); }
  double GetMaxSpeed() const { return Get(max_speed_); }
  double GetAvgSpeed() const { return Get(average_speed_); }
  void ResetOdometer1() { Reset(odometer1_); }
  void ResetOdometer2() { Reset(odometer2_); }
  void ResetDist() { Reset(distance_); }
  void ResetMaxSpeed() { Reset(max_speed_); }
  void ResetAvgSpeed();

  double GetLastSpeed() const { return Get(last_fix_.Speed_KMH); }
  double GetLastAltitude() const { return Get(last_fix_.Altitude); }
  double GetLastHeading() const { return Get(last_fix_.Heading); }
  TDoublePoint GetLastPosition() const;
  Ref<IGPSPosition> GetCurrentPosition() const { return Get(current_position_); }
  TGPSEchoSounderData GetLastEchoSounderData() const { return Get(echo_sounder_); }

  // The odometers and the newest points, in the info file. Both raise EAssertionFailed for any failure.
  void Save() const;
  void Load();

 private:
  template <class Value>
  Value Get(const Value& member) const {
    ConfigReadLock lock(*this);
    return member;
  }
  void Reset(double& member);

  // For these the write lock is held.
  void Append(const TGPSTrackPoint& point);
  void CountFix(const TGPSPositionRecord& fix, TDoublePoint previous);
  void Restore(const IConfigDataProvider& file);

  const Ref<IVectorItemsFactory> vector_factory_;
  const Ref<IDatum> datum_;
  const Ref<IPathConfig> info_file_;
  const Ref<IPathConfig> last_points_file_;
  const Ref<IGPSPosition> empty_position_;

  RecordedTrack track_;
  double odometer1_ = 0;
  double odometer2_ = 0;
  double distance_ = 0;
  double max_speed_ = 0;
  double average_speed_ = 0;
  double speed_samples_ = 0;
  TGPSPositionRecord last_fix_;  // The last with a position.
  Ref<IGPSPosition> current_position_;
  TGPSEchoSounderData echo_sounder_;
};

using IGPSRecorder = TGPSRecorder;
using IGPSRecorderInternal = TGPSRecorder;

}  // namespace zav
