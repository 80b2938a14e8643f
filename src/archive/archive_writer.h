// What the writers of all formats share: an archive is completed once, and never after a failure.
#pragma once

#include <memory>

#include "archive/archive.h"
#include "archive/archive_stream.h"

namespace zav {

class ArchiveWriter : public IArchiveWriter {
 public:
  int AddFile(const Ref<IBinaryData>& data, const std::string& name, TDateTime date) final;
  void Finish() final;

 protected:
  ArchiveWriter(std::unique_ptr<ArchiveOutput> output, int first_number)
      : output_(std::move(output)), next_number_(first_number) {}

  void BeforeDestruction() noexcept override;

  // `name` has "/" as its separator.
  virtual void WriteEntry(const Ref<IBinaryData>& data, const std::string& name, TDateTime local_time) = 0;
  // Leaves the output's position at the end of the archive.
  virtual void WriteEnd() = 0;

  const std::unique_ptr<ArchiveOutput> output_;

 private:
  enum class State { kOpen, kFailed, kFinished };

  void BeginStep();

  State state_ = State::kOpen;
  int next_number_;
};

// Seconds since 1970 in UTC, by today's offset.
int64_t LocalTimeToUnix(TDateTime local_time);

}  // namespace zav
