// A track saver whose streams are files in one folder, named by the local time of their opening. It never replaces a
// file. A stream that cannot be written is closed for good, and keeps what it holds.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "gps/tracks/track_saver.h"
#include "platform/file_system.h"

namespace zav {

enum class TrackWriterState : uint8_t { kIdle, kArmed, kOpening, kWriting, kPaused, kClosing, kClosed, kDestroying };

// Runs under the writer's lock; what it raises is dropped.
using TKYRGPS_TRACK_WRITER_STATE_CALLBACK = std::function<void(TrackWriterState)>;

struct TKYRGPS_TRACK_WRITER_PARAMS {
  std::string folder;
  bool delete_empty = true;
  // By GpsLogKind: a file that reaches either gives way to a new one. 0 is no limit.
  std::array<uint32_t, std::size(kTrackKinds)> point_limits{};
  std::array<uint32_t, std::size(kTrackKinds)> byte_limits{};
  TKYRGPS_TRACK_WRITER_STATE_CALLBACK on_state = nullptr;
};

class Tkyrgps_track_writer final : public Tkyrgps_track_saver {
 public:
  ~Tkyrgps_track_writer() override;

  // Both work only while the writer is idle or closed. A `deferred` start arms an idle writer, which then opens its
  // files when it is told to resume. A file that cannot be created closes the writer and raises.
  bool Configure(TKYRGPS_TRACK_WRITER_PARAMS params, GpxSetup gpx);
  bool Start(uint32_t kinds, bool deferred);
  // Returns whether the state changed.
  bool SetPaused(bool pause);
  void CloseStreams();

 private:
  struct LogFile {
    std::unique_ptr<platform::File> file;
    std::string name;
    uint64_t points = 0;
    uint64_t bytes = 0;
  };

  bool IsActive(GpsLogKind kind) const override { return state_ == TrackWriterState::kWriting && files_.Of(kind).file; }
  void Write(GpsLogKind kind, std::string_view text, bool is_point) override;

  bool IsAtRest() const { return state_ == TrackWriterState::kIdle || state_ == TrackWriterState::kClosed; }
  void SetState(TrackWriterState state);
  void OpenFiles();
  void CloseFiles();
  void OpenLog(GpsLogKind kind, const std::string& stamp);
  void CloseLog(GpsLogKind kind);

  TKYRGPS_TRACK_WRITER_PARAMS params_;
  TrackWriterState state_ = TrackWriterState::kIdle;
  uint32_t kinds_ = 0;
  PerStream<LogFile> files_;
};

}  // namespace zav
