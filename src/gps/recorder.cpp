/*
 * Turns each GPS position into a stored point or a break, and keeps the track, the trip statistics
 * and the odometers under one lock: writers work inside Change, readers take a ConfigReadLock. New
 * positions pass through AddPoint, which appends first and then counts. Restored points go through
 * Append alone, so loading a track adds nothing to the statistics. Save writes the newest points
 * first, and Restore reads them backwards to get the old order again.
 */
#include "gps/recorder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "config/ini/ini_provider.h"
#include "geometry/primitives.h"

namespace zav {
namespace {

// The records are saved as raw memory, so the layout of TGPSTrackPoint is the file format, and a
// change to it calls for a new number here.
constexpr int kFileVersion = 20130123;
constexpr int kSavedPoints = 10000;

class TEnumTrackPointsByEnumGPSTrackPoint final : public IEnumLonLatPoint {
 public:
  explicit TEnumTrackPointsByEnumGPSTrackPoint(Ref<IEnumGPSTrackPoint> source) : source_(std::move(source)) {}

  // A break comes through as an empty point and does not end the walk; only the end of the source
  // does.
  std::optional<TDoublePoint> Next() override {
    const std::optional<TGPSTrackPoint> point = source_->Next();
    return point ? std::optional(point->Point) : std::nullopt;
  }

 private:
  const Ref<IEnumGPSTrackPoint> source_;
};

// Without a valid position the point stays NaN, which makes it a break. An unknown speed is stored
// as 0, and a time needs both a valid date and a valid time of day.
TGPSTrackPoint TrackPointOf(const TGPSPositionRecord& fix) {
  TGPSTrackPoint point;
  if (fix.PositionOK) point.Point = {fix.PositionLon, fix.PositionLat};
  if (fix.PositionOK && !IsNoDataDouble(fix.Speed_KMH)) point.Speed = fix.Speed_KMH;
  if (fix.UTCDateOK && fix.UTCTimeOK) point.Time = fix.UTCDate + fix.UTCTime;
  return point;
}

}  // namespace

TGPSRecorder::TGPSRecorder(Ref<IVectorItemsFactory> vector_factory, Ref<IDatum> datum, Ref<IPathConfig> info_file,
                           Ref<IPathConfig> last_points_file, Ref<IGPSPosition> empty_position)
    : vector_factory_(std::move(vector_factory)),
      datum_(std::move(datum)),
      info_file_(std::move(info_file)),
      last_points_file_(std::move(last_points_file)),
      empty_position_(std::move(empty_position)),
      current_position_(empty_position_) {}

void TGPSRecorder::AddPoint(const Ref<IGPSPosition>& position) {
  const TGPSPositionRecord& fix = position->GetPosParams();
  const TGPSTrackPoint point = TrackPointOf(fix);
  Change([&] {
    // Taken before Append, since afterwards the last point would be the new one and the step would
    // measure nothing.
    const TDoublePoint previous = track_.Last().Point;
    Append(point);
    current_position_ = position;
    if (!PointIsEmpty(point.Point)) CountFix(fix, previous);
  });
}

void TGPSRecorder::AddEmptyPoint() { AddPoint(empty_position_); }

// A break is stored only after a point.
void TGPSRecorder::Append(const TGPSTrackPoint& point) {
  // An empty track counts as ending in a break, so a leading break is dropped too.
  if (PointIsEmpty(point.Point) && PointIsEmpty(track_.Last().Point)) return;
  track_.Append(point);
  SetChanged();
}

void TGPSRecorder::CountFix(const TGPSPositionRecord& fix, TDoublePoint previous) {
  last_fix_ = fix;
  if (!IsNoDataDouble(fix.Speed_KMH)) {
    max_speed_ = std::max(max_speed_, fix.Speed_KMH);
    // The count is a double, so this is no integer division. An average of 10 after one sample
    // becomes 0.5 * 20 + 0.5 * 10 = 15 with a second sample of 20.
    const double weight = 1 / ++speed_samples_;
    average_speed_ = weight * fix.Speed_KMH + (1 - weight) * average_speed_;
  }
  // After a break there is no point to measure from, so a gap adds no distance. The last fix and
  // the speeds are updated either way.
  if (!fix.AllowCalcStats || PointIsEmpty(previous)) return;
  // A garbled fix may be at no distance that can be computed, and must not spoil the odometers.
  double step = 0;
  // If CalcDist throws, the step stays 0 and adds nothing.
  IgnoreErrors([&] { step = datum_->CalcDist(previous, {fix.PositionLon, fix.PositionLat}); });
  if (!std::isfinite(step)) return;
  for (double* total : {&distance_, &odometer1_, &odometer2_}) *total += step;
}

void TGPSRecorder::UpdateEchoSounderData(TGPSEchoSounderData data) {
  Change([&] {
    if (std::exchange(echo_sounder_, data) != data) SetChanged();
  });
}

void TGPSRecorder::ClearTrack() {
  Change([&] {
    // Only the recorder's hold on the blocks goes. An enumerator handed out earlier shares them
    // and can finish its walk.
    track_ = {};
    SetChanged();
  });
}

void TGPSRecorder::Reset(double& member) {
  Change([&] {
    if (std::exchange(member, 0) != 0) SetChanged();
  });
}

void TGPSRecorder::ResetAvgSpeed() {
  Change([&] {
    // With no samples, the next speed gets a weight of 1 / 1 and replaces the average outright.
    speed_samples_ = 0;
    Reset(average_speed_);
  });
}

bool TGPSRecorder::HasTrackPoints() const {
  ConfigReadLock lock(*this);
  return !track_.IsEmpty();
}

Ref<IEnumGPSTrackPoint> TGPSRecorder::LastPoints(int count) const {
  Assert(count > 0);
  ConfigReadLock lock(*this);
  // With 25000 points and a count of 10000, (25000 - 10000) / 2048 = 7 blocks are skipped, and the
  // walk gives the newest 10664.
  return track_.NewestFirst(count);
}

Ref<ILonLatPath> TGPSRecorder::GetAllPoints() const {
  ConfigReadLock lock(*this);
  return vector_factory_->CreateLonLatPathByEnum(MakeRef<TEnumTrackPointsByEnumGPSTrackPoint>(track_.OldestFirst()));
}

TDoublePoint TGPSRecorder::GetLastPosition() const {
  ConfigReadLock lock(*this);
  return {last_fix_.PositionLon, last_fix_.PositionLat};
}

void TGPSRecorder::Save() const {
  const bool saved = IgnoreErrors([this] {
    std::string data;
    for (const auto points = LastPoints(kSavedPoints); const auto point = points->Next();) {
      data.append(reinterpret_cast<const char*>(&*point), sizeof *point);
    }
    const auto file = MakeRef<TConfigDataWriteProviderByIniFile>(IniFile::Load(info_file_->GetFullPath()));
    const auto odometers = file->GetOrCreateSubItem("GPS");
    odometers->WriteFloat("Odometer1", GetOdometer1());
    odometers->WriteFloat("Odometer2", GetOdometer2());
    const auto track = file->GetOrCreateSubItem("Track");
    track->WriteInteger("Version", kFileVersion);
    data.empty() ? track->DeleteValue("Data") : track->WriteBinary("Data", TBinaryData::Create(data));
    file->file().Save();  // The provider would do it too, but keep a failure to itself.
  });
  Assert(saved, "Exception on GPSRecorder write");
}

void TGPSRecorder::Load() {
  const bool loaded = IgnoreErrors([this] {
    const auto file = MakeRef<TConfigDataProviderByIniFile>(IniFile::Load(info_file_->GetFullPath()));
    Change([&] { Restore(*file); });
  });
  Assert(loaded, "Exception on GPSRecorder read");
}

void TGPSRecorder::Restore(const IConfigDataProvider& file) {
  if (const auto odometers = file.GetSubItem("GPS")) {
    odometer1_ = odometers->ReadFloat("Odometer1", odometer1_);
    odometer2_ = odometers->ReadFloat("Odometer2", odometer2_);
    SetChanged();
  }
  const auto track = file.GetSubItem("Track");
  // Any other version, or none, gives no data, and the track stays as it is.
  const auto data = track && track->ReadInteger("Version", 0) == kFileVersion ? track->ReadBinary("Data") : nullptr;
  if (!data) return;
  // The last record is the oldest, so the index runs down. The division leaves out an incomplete
  // record at the end: 70 bytes hold 70 / 32 = 2.
  for (size_t index = data->Bytes().size() / sizeof(TGPSTrackPoint); index-- > 0;) {
    TGPSTrackPoint point;
    std::memcpy(&point, data->Buffer() + index * sizeof point, sizeof point);
    Append(PointIsEmpty(point.Point) ? TGPSTrackPoint{} : point);
  }
  // Closes the restored stretch, so that the next fix is not joined to it and the way between them
  // is not counted.
  AddEmptyPoint();
}

}  // namespace zav
