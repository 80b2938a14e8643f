#include "gps/gps_system.h"

#include <utility>

namespace zav {

using enum GpsEvent;

TGpsSystem::TGpsSystem(const Services& services)
    : config_(services.config),
      recorder_(services.recorder),
      data_counter_(services.counters->CreateAndAddNewCounter("GPS_Process")),
      echo_counter_(services.counters->CreateAndAddNewCounter("EchoSounder")),
      module_(services.module_factory->CreateGPSModule()) {
  const auto link = [this](const Ref<INotifier>& notifier, std::function<void()> handler) {
    links_->Add(Ref<IListener>(MakeRef<TNotifyNoMmgEventListener>(std::move(handler))), notifier);
  };
  // The module comes first, so that a connection begun by the configuration is heard from its start.
  for (int index = 0; index < static_cast<int>(kCount); ++index) {
    const auto event = static_cast<GpsEvent>(index);
    link(module_->NotifierOf(event), [this, event] { OnModuleEvent(event); });
  }
  link(config_->GetChangeNotifier(), [this] { OnConfigChange(); });
  links_->Add(Ref<IListenerTime>(MakeRef<TListenerTimeCheck>(500, [this] { OnTimeCheck(); })), services.timer);

  on_started_ = Subscription(services.app_started, [this] { OnStarted(); });
  on_closing_ = Subscription(services.app_closing, [this] { OnClosing(); });
  if (services.app_started->IsExecuted()) OnStarted();
  if (services.app_closing->IsExecuted()) OnClosing();
}

void TGpsSystem::OnStarted() {
  links_->ActivateLinks();
  OnConfigChange();
}

void TGpsSystem::OnClosing() {
  links_->DeactivateLinks();
  module_->Disconnect();
}

// The choice and the call that it makes go together, so that a call never comes after that of a later choice.
void TGpsSystem::OnConfigChange() {
  WriteLock connecting(connect_lock_);
  if (!config_->Enabled.Get()) {
    reconnect_ = false;
    if (session_ == Session::kAsked) session_ = Session::kWindingDown;
    return module_->Disconnect();
  }
  if (session_ == Session::kWindingDown) {
    reconnect_ = true;
    return;
  }
  if (session_ != Session::kIdle || !module_->IsReadyToConnect()) return;
  session_ = Session::kAsked;
  try {
    module_->Connect(*config_->ModuleConfig->GetStatic(), config_);
  } catch (...) {
    session_ = Session::kIdle;
    throw;
  }
}

void TGpsSystem::OnModuleEvent(GpsEvent event) {
  if (event == kEchoSounder) {
    const TimedOperation timed(echo_counter_);
    return recorder_->UpdateEchoSounderData(module_->GetEchoSounderData());
  }
  if (event == kDataReceived) {
    const TimedOperation timed(data_counter_);
    RecordPosition();
  }
  if (event == kDisconnected) RecordPosition();
  {
    WriteLock lock(lock_);
    if (event <= kDisconnecting) module_state_ = event;
    if (event == kConnected || event == kDataReceived) last_data_ = platform::TickCount();
    data_received_ |= event == kDataReceived;
    timeout_pending_ |= event == kTimeOut;
    connect_error_pending_ |= event == kConnectError;
  }

  // What the configuration asks is settled on the threads that change it, but a session ends here.
  bool switch_on = false;
  bool switch_off = false;
  bool again = false;
  {
    WriteLock connecting(connect_lock_);
    // A connection that the configuration did not ask for, which it now follows. Switching on one that it asked for
    // could only undo a switching off that is under way.
    if (event == kConnected && session_ == Session::kIdle) {
      session_ = Session::kAsked;
      switch_on = true;
    }
    // A receiver that drops switches GPS off. A disconnect that the configuration asked for leaves it as it is, even
    // when it is switched on again just now: that switching on then finds the session idle.
    if (event == kDisconnected) {
      switch_off = std::exchange(session_, Session::kIdle) != Session::kWindingDown;
      again = std::exchange(reconnect_, false);
    }
  }
  if (switch_on) config_->Enabled.Set(true);
  if (again ? !IgnoreErrors([this] { OnConfigChange(); }) : switch_off) config_->Enabled.Set(false);
}

void TGpsSystem::RecordPosition() {
  if (const Ref<IGPSPosition> position = module_->GetPosition()) recorder_->AddPoint(position);
}

// Listeners hear every state on the way, even when the module has run through several since the last check.
void TGpsSystem::OnTimeCheck() {
  const int timeout_ms = config_->NoDataTimeOut.Get();
  GpsEvent interrupted = kDisconnected;
  bool tell_of_data = false;
  Round round;
  do {
    round = NextRound(interrupted, timeout_ms);
    tell_of_data |= round.has_data || round.silent;
    if (round.silent) recorder_->AddEmptyPoint();
    if (round.new_state) Notify(*round.new_state);
    if (tell_of_data) Notify(kDataReceived);
  } while (round.new_state);
}

// `interrupted` is the state to go back to after a time-out or an error has been reported.
TGpsSystem::Round TGpsSystem::NextRound(GpsEvent& interrupted, int timeout_ms) {
  WriteLock lock(lock_);
  Round round;
  const GpsEvent state = NextState(interrupted);
  if (state >= kTimeOut && reported_state_ < kTimeOut) interrupted = reported_state_;
  if (std::exchange(reported_state_, state) != state) round.new_state = state;

  if (state == kConnected || state == kDisconnecting) {
    round.has_data = std::exchange(data_received_, false) || state == kDisconnecting;
  }
  if (state == kConnected && !round.has_data && last_data_) {
    const uint32_t now = platform::TickCount();
    if (now < *last_data_) last_data_ = now;
    round.silent = int64_t{now - *last_data_} > timeout_ms;
  }
  return round;
}

GpsEvent TGpsSystem::NextState(GpsEvent interrupted) {
  if (connect_error_pending_ && reported_state_ == kDisconnected) return kConnecting;
  if (std::exchange(connect_error_pending_, false)) return kConnectError;
  if (std::exchange(timeout_pending_, false)) return kTimeOut;
  if (reported_state_ >= kTimeOut) return interrupted;

  // By the reported state, then the module's.
  constexpr GpsEvent kSteps[4][4] = {{kDisconnected, kConnecting, kConnecting, kConnecting},
                                     {kDisconnecting, kConnecting, kConnected, kDisconnecting},
                                     {kDisconnecting, kDisconnecting, kConnected, kDisconnecting},
                                     {kDisconnected, kConnecting, kConnecting, kDisconnecting}};
  return kSteps[static_cast<int>(reported_state_)][static_cast<int>(module_state_)];
}

}  // namespace zav
