/*
 * Checks the stored thread priority, the background task and the thread that reports its failures.
 * A task runs its callback on a worker when asked by StartExecute, and requests made during a run
 * fold into one more. Releasing the task cancels the current run and waits for it, which lets
 * callbacks refer to locals of the test.
 */
#include "config/ini/ini_provider.h"
#include "config/threads/background_task.h"
#include "config/threads/thread_with_exceptions.h"
#include "support/expect.h"
#include "support/fake_desktop.h"

namespace zav::test {
namespace {

using platform::ThreadPriority;

TEST(ThreadConfig, AStoredLevelKeepsItsLowBitsOrFallsBack) {
  const auto config = MakeRef<TThreadConfig>(ThreadPriority{7});
  // 260 is 256 + 4 and gives 4. 6 is out of range and gives 2, not the 7 passed to the
  // constructor. 3 stays 3.
  for (const auto& [stored, level] : {std::pair{"260", 4}, {"6", 2}, {"3", 3}}) {
    config->ReadConfig(
        MakeRef<TConfigDataProviderByIniFile>(IniFile(std::string("[S]\nThreadPriority=") + stored))->GetSubItem("S"));
    EXPECT_EQ(static_cast<int>(config->Priority.Get()), level);
  }
}

class BackgroundTask : public testing::Test {
 protected:
  void Run(TBackgroundTask::Callback callback) {
    task_ = MakeRef<TBackgroundTask>(closing_, std::move(callback), config_, "Test");
    // Asked before the thread exists, so the request must be kept until Start. The second Start
    // must do no harm.
    task_->StartExecute();
    task_->Start();
    task_->Start();
  }

  const Ref<TNotifierOneOperation> closing_ = MakeRef<TNotifierOneOperation>();
  const Ref<IThreadConfig> config_ = MakeRef<TThreadConfig>(ThreadPriority::kNormal);
  std::atomic<int> runs_{0};
  platform::Event go_on_;
  // Declared last and so destroyed first, while the event and the counter that callbacks use still
  // exist.
  Ref<IBackgroundTask> task_;
};

TEST_F(BackgroundTask, RequestsFoldAndReleaseCancelsAndWaits) {
  std::atomic<bool> cancelled = false;
  Run([&](int32_t id, const Ref<INotifierOperation>& cancel) {
    // Holds the first run so that the three requests below all arrive during it; together they
    // make run 2.
    if (++runs_ == 1) return go_on_.Wait();
    cancelled = Eventually([&] { return cancel->IsOperationCanceled(id); });
  });
  EXPECT_TRUE(Eventually([&] { return runs_ == 1; }));
  for (int request = 0; request < 3; ++request) task_->StartExecute();
  config_->Priority.Set(ThreadPriority::kHigher);
  go_on_.Set();
  EXPECT_TRUE(Eventually([&] { return runs_ == 2; }));
  // Returns when run 2 has seen its cancellation, so `cancelled` can be checked without waiting.
  task_ = nullptr;
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(runs_, 2);
}

TEST_F(BackgroundTask, NeverRunsAfterTheApplicationClosed) {
  closing_->ExecuteOperation();
  Run([&](int32_t, const auto&) { ++runs_; });
  task_ = nullptr;
  EXPECT_EQ(runs_, 0);
}

TEST_F(BackgroundTask, TheWorkerMayMakeTheLastRelease) {
  Run([&](int32_t, const auto&) {
    // Waits until Run is done with `task_`, which is cleared here on the worker.
    go_on_.Wait();
    task_ = nullptr;
    // Stores a reference count, not a number of runs: 2 means the test and the still living task
    // both hold `config_`.
    runs_ = config_->GetRefCount();
  });
  go_on_.Set();
  EXPECT_TRUE(Eventually([&] { return runs_ != 0 && config_->GetRefCount() == 1; }));
  EXPECT_EQ(runs_, 2) << "The task must outlive its callback";
}

TEST(ThreadWithExceptions, ShowsTheFailure) {
  FakeDesktop desktop;
  // The temporary ends with this statement and waits for its thread, so the message is there for
  // the next line.
  TThreadWithExceptions(ThreadPriority::kNormal, "Test", [] { throw EConvertError("bad"); });
  EXPECT_THAT(desktop.messages, testing::ElementsAre("EConvertError: bad"));
}

}  // namespace
}  // namespace zav::test
