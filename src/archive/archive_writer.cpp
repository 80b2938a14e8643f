/*
 * Carries an archive through its steps, AddFile any number of times and then Finish. BeginStep
 * marks the writer failed, and only a step that runs to its end lifts the mark, so an exception in
 * WriteEntry, WriteEnd or the output bars later steps.
 */
#include "archive/archive_writer.h"

#include <cmath>

#include "core/text/text.h"

namespace zav {

int ArchiveWriter::AddFile(const Ref<IBinaryData>& data, const std::string& name, TDateTime date) {
  Assert(data);
  BeginStep();
  WriteEntry(data, ReplaceAll(name, "\\", "/"), date);
  output_->Commit();
  state_ = State::kOpen;
  return next_number_++;
}

void ArchiveWriter::Finish() {
  if (state_ == State::kFinished) return;
  BeginStep();
  WriteEnd();
  output_->Close();
  state_ = State::kFinished;
}

void ArchiveWriter::BeforeDestruction() noexcept {
  if (state_ == State::kOpen) IgnoreErrors([this] { Finish(); });
}

// A step counts as failed until it has ended.
void ArchiveWriter::BeginStep() {
  if (state_ == State::kFinished) throw EArchiveError("The archive is already complete");
  if (state_ == State::kFailed) throw EArchiveError("An earlier write to the archive failed");
  state_ = State::kFailed;
}

int64_t LocalTimeToUnix(TDateTime local_time) {
  // The difference is in days: at an offset of two hours, 2/24 is taken off before the scaling to
  // seconds.
  return std::llround((local_time - platform::CurrentClock().LocalOffset() - kUnixEpoch) * kSecondsPerDay);
}

}  // namespace zav
