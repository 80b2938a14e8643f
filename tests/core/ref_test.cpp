/*
 * Pins down when a reference-counted object dies, what a failed assertion raises and how the two
 * kinds of lock behave. Probe hands itself to a callback from its destructor, so a test can count
 * destructions or probe an object that is already dying.
 */
#include "core/ref.h"

#include "core/synchronizer.h"
#include "platform/thread.h"
#include "support/expect.h"

namespace zav {
namespace {

struct Probe : IInterface {
  explicit Probe(std::function<void(Probe*)> on_destroy) : on_destroy(std::move(on_destroy)) {
    // The count rises to one and falls back here, before MakeRef has handed out its own reference.
    // That must not destroy the half-built object.
    const Ref<Probe> taken_and_dropped = this;
  }
  ~Probe() override { on_destroy(this); }

  std::function<void(Probe*)> on_destroy;
};

TEST(Ref, TheLastReferenceDestroysAndNothingElseDoes) {
  int destroyed = 0;
  Ref<Probe> first = MakeRef<Probe>([&](Probe*) { ++destroyed; });
  Ref<IInterface> second = first;
  first = nullptr;

  EXPECT_RAISES(second->Free(), Exception,
                "Invalid Delete: Object is still have active interface ref's! (Ref count: 1)");
  EXPECT_TRUE(RefCast<Probe>(second));
  EXPECT_FALSE(RefCast<IReadWriteSync>(second));
  EXPECT_EQ(destroyed, 0);
  second = nullptr;
  EXPECT_EQ(destroyed, 1);
}

TEST(Ref, AnObjectInDestructionRefusesReferencesAndASecondDestruction) {
  bool checked = false;
  // The returned reference is a temporary, dropped at the end of this statement, so the callback
  // has run before checked is read.
  MakeRef<Probe>([&](Probe* dying) {
    EXPECT_RAISES(Ref<Probe> late = dying, Exception, "Use Deleted: Object is not exists!");
    EXPECT_RAISES(dying->Free(), Exception, "Double Free: Object is olready deleted!");
    EXPECT_EQ(dying->GetRefCount(), 0);
    checked = true;
  });
  EXPECT_TRUE(checked);
}

TEST(Assert, RaisesWithThePlace) {
  EXPECT_RAISES(Assert(false), EAssertionFailed, "ref_test.cpp, line ");
  EXPECT_EQ(ExceptionClassName(EAbort()), "EAbort");
}

TEST(Locks, ASlimLockSharesReadingAndACriticalSectionIsReentrant) {
  const auto slim = MakeSyncSRWOrCS();
  std::atomic<bool> written = false;
  slim->BeginRead();
  platform::Thread([&] { ReadLock second_reader(slim); });
  {
    const platform::Thread writer([&] {
      written = !slim->BeginWrite();
      slim->EndWrite();
    });
    // Gives the writer time to reach the lock, which the reader above still holds. The block's end
    // must then wait for the writer, or written could be read too early.
    platform::Clock::System().Sleep(20);
    EXPECT_FALSE(written);
    slim->EndRead();
  }
  EXPECT_TRUE(written);

  const auto section = MakeSyncSRWOrCS(true);
  ReadLock outer(section);
  // The same thread already holds the section through outer, so a lock that was not reentrant
  // would hang here.
  EXPECT_TRUE(section->BeginWrite());
  section->EndWrite();
}

}  // namespace
}  // namespace zav
