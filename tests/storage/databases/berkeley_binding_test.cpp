// The library's failures as exceptions, and the opening of a file that another transaction holds.
#include <db.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/text/format.h"
#include "platform/file_system.h"
#include "platform/thread.h"
#include "storage/berkeley/berkeley_database.h"
#include "support/fake_clock.h"
#include "support/temp_folder.h"

namespace zav::test {
namespace {

using testing::HasSubstr;
using testing::Not;

TEST(BerkeleyReporter, RaisesWhatTheLibrarySaidOnlyOnTheThreadWhoseCallFailed) {
  const TempFolder folder;
  // A page of letters is no database, so opening it fails, and the library's message names the
  // path.
  const std::string no_database = platform::SystemPath(folder.Write("x.sdb", std::string(4096, 'x')));
  platform::Event speaking, go_on;
  std::atomic<int> said{0};
  // The reporter hands on a message while the failing call is still under way, so waiting here
  // keeps the opener inside its own failure. The first message alone waits, as `said++` is 0 just
  // once. The limit of ten seconds keeps a failed assertion from hanging the test.
  const auto reporter = MakeRef<BerkeleyReporter>("root\\", [&](const std::string&) {
    if (said++ > 0) return;
    speaking.Set();
    go_on.WaitFor(10'000);
  });
  DB* database = nullptr;
  ASSERT_EQ(db_create(&database, nullptr, 0), 0);
  reporter->Attach(*database->get_env(database), "BerkeleyDB");

  std::string raised_there;
  {
    // `raised_there` is written without a lock, so it is read only after the block that holds the
    // thread object has ended.
    platform::Thread opener([&] {
      try {
        BerkeleyReporter::Check(
            [&] { return database->open(database, nullptr, no_database.c_str(), "", DB_BTREE, DB_RDONLY, 0); });
      } catch (const EBerkeleyDBExeption& error) {
        raised_there = error.what();
      }
    });
    ASSERT_TRUE(speaking.WaitFor(10'000));
    try {
      // This call fails without the library saying anything, while the other thread's message is
      // already known. The text must therefore hold the number and nothing of x.sdb.
      BerkeleyReporter::Check([] { return DB_NOTFOUND; });
      ADD_FAILURE() << "no exception";
    } catch (const EBerkeleyDBExeption& error) {
      EXPECT_THAT(error.what(), HasSubstr(Format("Error #%d:", DB_NOTFOUND)));
      EXPECT_THAT(error.what(), Not(HasSubstr("x.sdb")));
    }
    go_on.Set();
  }
  EXPECT_THAT(raised_there, HasSubstr("x.sdb"));
  EXPECT_THAT(raised_there, HasSubstr("[root path: root\\]"));
  // A handle whose opening failed still has to be closed.
  database->close(database, 0);
}

// A failure that is passed over, as that of a close or of an opening that is tried again, leaves nothing behind.
TEST(BerkeleyReporter, EachFailureReportsWhatWasSaidDuringItsOwnCall) {
  const TempFolder folder;
  const auto reporter = MakeRef<BerkeleyReporter>("root\\", [](const std::string&) {});
  std::vector<DB*> handles;
  // A call that fails and says why, naming the file.
  const auto open = [&](const char* name) {
    const std::string path = platform::SystemPath(folder.Write(name, std::string(4096, 'x')));
    DB* database = nullptr;
    EXPECT_EQ(db_create(&database, nullptr, 0), 0);
    reporter->Attach(*database->get_env(database), "BerkeleyDB");
    handles.push_back(database);
    return database->open(database, nullptr, path.c_str(), "", DB_BTREE, DB_RDONLY, 0);
  };
  const auto raised = [](auto&& call) {
    try {
      BerkeleyReporter::Check(call);
    } catch (const EBerkeleyDBExeption& error) {
      return std::string(error.what());
    }
    return std::string("nothing");
  };

  // Two failures are passed over, one through `Run`, which returns the code instead of raising,
  // and one with no wrapper at all.
  EXPECT_NE(BerkeleyReporter::Run([&] { return open("run_and_passed_over.sdb"); }).code, 0);
  EXPECT_NE(open("passed_over.sdb"), 0);
  // Comparing the whole text shows any leftover of the two failures before it, as this call says
  // nothing itself.
  EXPECT_EQ(raised([] { return DB_LOCK_DEADLOCK; }),
            Format("Error #%d: %s", DB_LOCK_DEADLOCK, db_strerror(DB_LOCK_DEADLOCK)));
  const std::string own = raised([&] { return open("own.sdb"); });
  EXPECT_THAT(own, HasSubstr("own.sdb"));
  EXPECT_THAT(own, Not(HasSubstr("passed_over")));
  EXPECT_EQ(raised([] { return 0; }), "nothing");
  for (DB* database : handles) database->close(database, 0);
}

// Sleeping lets the other transaction finish.
class ClockThatCommits : public FakeClock {
 public:
  // Taking `holder` out before the commit makes a second sleep harmless, since a transaction's
  // handle may not be used once it has been committed.
  void Sleep(uint32_t milliseconds) override {
    pauses.push_back(milliseconds);
    if (const auto transaction = std::exchange(holder, nullptr)) transaction->commit(transaction, 0);
  }

  DB_TXN* holder = nullptr;
  std::vector<uint32_t> pauses;
};

TEST(BerkeleyDatabase, OpensAFileOnceTheTransactionThatHoldsItHasEnded) {
  const TempFolder folder;
  const auto reporter = MakeRef<BerkeleyReporter>(folder.Path(), [](const std::string&) {});
  DB_ENV* environment = nullptr;
  ASSERT_EQ(db_env_create(&environment, 0), 0);
  reporter->Attach(*environment, "BerkeleyDB Env");
  // A lock conflict then comes back at once as an error. Waiting would never end, as the thread
  // that wants the lock also holds it.
  ASSERT_EQ(environment->set_flags(environment, DB_TXN_NOWAIT, 1), 0);
  ASSERT_EQ(environment->open(
                environment, platform::SystemPath(folder.Path()).c_str(),
                DB_CREATE | DB_THREAD | DB_INIT_LOCK | DB_INIT_LOG | DB_INIT_MPOOL | DB_INIT_TXN | DB_PRIVATE, 0),
            0);
  for (const int retries : {0, 3}) {
    SCOPED_TRACE(retries);
    ClockThatCommits clock;
    DB* creator = nullptr;
    ASSERT_EQ(db_create(&creator, environment, 0), 0);
    ASSERT_EQ(environment->txn_begin(environment, nullptr, &clock.holder, DB_TXN_NOWAIT), 0);
    const std::string name = Format("%d.sdb", retries);
    // Creating the file inside the transaction keeps it locked until that transaction ends.
    ASSERT_EQ(creator->open(creator, clock.holder, name.c_str(), "", DB_BTREE, DB_CREATE | DB_THREAD, 0), 0);
    if (retries == 0) {
      // With no retries there is no sleep, so `holder` is still set and the test has to end the
      // transaction itself.
      EXPECT_THROW(TBerkeleyDB(*environment, folder.Path(name), name, 0, retries, reporter), EBerkeleyDBDeadlock);
      clock.holder->abort(clock.holder);
    } else {
      // The first try meets the lock, the sleep of 50 commits the holder, and the second try
      // succeeds, leaving two of the three retries unused.
      TBerkeleyDB opened(*environment, folder.Path(name), name, 0, retries, reporter);
      EXPECT_EQ(clock.pauses, std::vector<uint32_t>{50});
    }
    // By now the transaction has ended, and the handle must be closed before its environment.
    creator->close(creator, 0);
  }
  environment->close(environment, 0);
}

}  // namespace
}  // namespace zav::test
