// A process-wide service that a test can swap for one of its own.
#pragma once

#include <atomic>

namespace zav::platform {

// `Service::System()` gives the real service.
template <class Service>
class Replaceable {
 public:
  static Service& Current() {
    Service* replacement = replacement_.load(std::memory_order_acquire);
    return replacement ? *replacement : Service::System();
  }

  // Puts `replacement` in charge for as long as this object lives.
  explicit Replaceable(Service& replacement) : previous_(replacement_.exchange(&replacement)) {}
  ~Replaceable() { replacement_.store(previous_); }
  Replaceable(const Replaceable&) = delete;
  Replaceable& operator=(const Replaceable&) = delete;

 private:
  static inline std::atomic<Service*> replacement_{nullptr};
  Service* previous_;
};

}  // namespace zav::platform
