/*
 * Stores each stream of the saver in its own file and runs the states that say when files may be
 * open. Start, or a resume after a deferred start, opens a file for each chosen kind; points then
 * arrive through Write, which counts them and moves on to a new file at a limit. Every normal end
 * of a file passes through CloseLog, which adds the closing text and resets the stream's progress.
 * Public calls lock, and the private methods rely on that.
 */
#include "gps/tracks/track_writer.h"

#include <utility>

#include "core/exception.h"
#include "core/io/binary_data.h"
#include "core/io/files.h"
#include "core/io/path.h"
#include "xml/gps_text.h"

namespace zav {

using State = TrackWriterState;

// The files are closed here because the base destructor can no longer reach this class. No lock is
// taken, so other threads must be done with the writer.
Tkyrgps_track_writer::~Tkyrgps_track_writer() {
  SetState(State::kDestroying);
  for (const GpsLogKind kind : kTrackKinds) CloseLog(kind);
}

bool Tkyrgps_track_writer::Configure(TKYRGPS_TRACK_WRITER_PARAMS params, GpxSetup gpx) {
  WriteLock lock(lock_);
  if (!IsAtRest()) return false;
  params_ = std::move(params);
  gpx_ = GpxText(std::move(gpx));
  // The state stays as it was; this reports it to the newly set callback.
  SetState(state_);
  return true;
}

bool Tkyrgps_track_writer::Start(uint32_t kinds, bool deferred) {
  WriteLock lock(lock_);
  if (!IsAtRest() || kinds == 0 || params_.folder.empty()) return false;
  // Read before CloseFiles, which leaves the state closed. A deferred start on a closed writer
  // therefore stays closed and returns false.
  const bool was_idle = state_ == State::kIdle;
  CloseFiles();
  kinds_ = kinds;
  if (!deferred) OpenFiles();
  if (deferred && was_idle) SetState(State::kArmed);
  return state_ != State::kClosed;
}

bool Tkyrgps_track_writer::SetPaused(bool pause) {
  WriteLock lock(lock_);
  const State before = state_;
  if (pause && before == State::kWriting) SetState(State::kPaused);
  if (!pause && before == State::kPaused) SetState(State::kWriting);
  if (!pause && before == State::kArmed) OpenFiles();
  return state_ != before;
}

void Tkyrgps_track_writer::CloseStreams() {
  WriteLock lock(lock_);
  if (state_ == State::kWriting || state_ == State::kPaused) CloseFiles();
}

void Tkyrgps_track_writer::Write(GpsLogKind kind, std::string_view text, bool is_point) {
  if (text.empty()) return;
  LogFile& log = files_.Of(kind);
  // Callers have checked IsActive, so there is a file. After a failure the emptied entry makes
  // IsActive false for this kind, while the other streams go on.
  if (!IgnoreErrors([&] { log.file->Write(AsBytes(text)); })) {
    log = {};
    return;
  }
  log.bytes += text.size();
  if (!is_point) return;
  ++log.points;

  const auto reached = [kind](uint64_t count, const auto& limits) {
    const uint32_t limit = limits[static_cast<size_t>(kind)];
    return limit > 0 && count >= limit;
  };
  // Checked after writing: with a point limit of 1000, the 1000th point is the last in its file,
  // and a byte limit can be overrun by the last text and the ending.
  if (!reached(log.points, params_.point_limits) && !reached(log.bytes, params_.byte_limits)) return;
  CloseLog(kind);
  // If no new file can be created, this stream stops without disturbing whoever saved the point.
  IgnoreErrors([&] { OpenLog(kind, FormatFileStamp()); });
}

void Tkyrgps_track_writer::SetState(State state) {
  state_ = state;
  if (params_.on_state) IgnoreErrors([&] { params_.on_state(state); });
}

void Tkyrgps_track_writer::OpenFiles() {
  SetState(State::kOpening);
  try {
    ForceDirectories(params_.folder);
    // One stamp for all kinds, so that logs started together share a base name.
    const std::string stamp = FormatFileStamp();
    for (const GpsLogKind kind : kTrackKinds) {
      if (kinds_ & LogKindBit(kind)) OpenLog(kind, stamp);
    }
  } catch (...) {
    // Closes the files already opened for other kinds before the error goes on to the caller.
    CloseFiles();
    throw;
  }
  SetState(State::kWriting);
}

void Tkyrgps_track_writer::CloseFiles() {
  SetState(State::kClosing);
  for (const GpsLogKind kind : kTrackKinds) CloseLog(kind);
  SetState(State::kClosed);
}

void Tkyrgps_track_writer::OpenLog(GpsLogKind kind, const std::string& stamp) {
  LogFile& log = files_.Of(kind);
  for (int attempt = 0; !log.file; ++attempt) {
    log.name =
        IncludeTrailingPathDelimiter(params_.folder) + stamp + (attempt > 0 ? "_" + std::to_string(attempt) : "");
    log.name += kTrackExtensions[static_cast<size_t>(kind)];
    platform::Status status;
    log.file = platform::Files().Open(log.name, platform::OpenMode::kCreateNew, status);
    // A taken name leaves the file null and the loop tries the stamp with _1, then _2. Any other
    // status is handed to Check, so that a real failure does not keep the loop going.
    if (status.kind != platform::Status::Kind::kExists) status.Check(log.name);
  }
}

void Tkyrgps_track_writer::CloseLog(GpsLogKind kind) {
  // Runs even without a file, since it also resets the progress. After a failed write the next
  // file would otherwise begin without its header.
  const std::string ending = FinishStream(kind);
  LogFile log = std::exchange(files_.Of(kind), {});
  if (!log.file) return;
  IgnoreErrors([&] { log.file->Write(AsBytes(ending)); });
  // Let go before the file may be removed.
  log.file = nullptr;
  if (params_.delete_empty && log.points == 0) platform::Files().Remove(log.name);
}

}  // namespace zav
