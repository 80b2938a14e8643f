// Turns fixes and raw packets into the text of up to four logs at once, one stream of each kind. Where the text goes
// is up to a derived class. Safe from any thread; the callback runs under the saver's lock.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/synchronizer.h"
#include "gps/tracks/gpx_text.h"
#include "gps/tracks/track_kind.h"

namespace zav {

class Tkyrgps_track_saver {
 public:
  virtual ~Tkyrgps_track_saver() = default;

  // A point without a valid position ends the track; the next valid one begins another.
  void SavePoint(const TKYRGPS_TRACK_SAVER_POINT& point);
  // For the ".nmea" and ".garmin" streams.
  void SaveRawData(std::string_view text);
  // Tells that the machine's clock or time zone has changed.
  void NoteTimeChange();

 protected:
  template <class T>
  struct PerStream : std::array<T, std::size(kTrackKinds)> {
    T& Of(GpsLogKind kind) { return (*this)[static_cast<size_t>(kind)]; }
    const T& Of(GpsLogKind kind) const { return (*this)[static_cast<size_t>(kind)]; }
  };

  // These run under the lock.
  virtual bool IsActive(GpsLogKind kind) const = 0;
  // A text that `is_point` is a whole point or packet, after which the stream may be finished.
  virtual void Write(GpsLogKind kind, std::string_view text, bool is_point) = 0;
  // The text that ends the stream's document. The next point begins a new one.
  std::string FinishStream(GpsLogKind kind);

  const Ref<IReadWriteSync> lock_ = MakeSyncCS();
  GpxText gpx_;

 private:
  struct Progress {
    int track_number = 0;  // 0 until the header is written.
    bool track_open = false;
  };

  void WritePoint(GpsLogKind kind, const TKYRGPS_TRACK_SAVER_POINT& point);
  std::string CloseTrack(GpsLogKind kind);

  PerStream<Progress> progress_{};
};

}  // namespace zav
