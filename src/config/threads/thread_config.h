// The priority of a thread, as a setting.
#pragma once

#include "config/setting.h"
#include "platform/thread.h"

namespace zav {

// No thread may run above kHigher: such a level is replaced by the default one.
class TThreadConfig final : public TConfigDataElementBase {
 public:
  using Level = platform::ThreadPriority;

  explicit TThreadConfig(Level level) : TThreadConfig(level > Level::kHigher ? Level::kLower : level, Allowed{}) {}

  Setting<Level> Priority;

 private:
  struct Allowed {};

  TThreadConfig(Level initial, Allowed)
      : Priority(*this, "ThreadPriority", initial,
                 [initial](Level level) { return level > Level::kHigher ? initial : level; }) {}
};

using IThreadConfig = TThreadConfig;

}  // namespace zav
