// A desktop that records message boxes and whose timers the test ticks. It is in charge for as long as it lives.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "platform/desktop.h"

namespace zav::test {

class FakeDesktop : public platform::Desktop {
 public:
  std::vector<std::string> messages;
  platform::PowerStatus power;

  size_t RunningTimers() const { return ticks_.size(); }
  void TickTimers() const {
    for (const auto& tick : ticks_) tick();
  }

  void ShowMessage(const std::string& text, const std::string&) override { messages.push_back(text); }
  platform::PowerStatus QueryPower() override { return power; }
  std::unique_ptr<platform::WindowTimer> StartTimer(uint32_t, std::function<void()> tick) override {
    return std::make_unique<Timer>(ticks_, std::move(tick));
  }

 private:
  using Ticks = std::list<std::function<void()>>;

  struct Timer : platform::WindowTimer {
    Timer(Ticks& all, std::function<void()> tick) : all(all), place(all.insert(all.end(), std::move(tick))) {}
    ~Timer() override { all.erase(place); }

    Ticks& all;
    Ticks::iterator place;
  };

  Ticks ticks_;
  platform::Replaceable<platform::Desktop> in_charge_{*this};
};

}  // namespace zav::test
