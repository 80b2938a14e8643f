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
  const std::string no_database = platform::SystemPath(folder.Write("x.sdb", std::string(4096, 'x')));
  platform::Event speaking, go_on;
  std::atomic<int> said{0};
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
    platform::Thread opener([&] {
      try {
        reporter->Check(database->open(database, nullptr, no_database.c_str(), "", DB_BTREE, DB_RDONLY, 0));
      } catch (const EBerkeleyDBExeption& error) {
        raised_there = error.what();
      }
    });
    ASSERT_TRUE(speaking.WaitFor(10'000));
    try {
      reporter->Check(DB_NOTFOUND);
      ADD_FAILURE() << "no exception";
    } catch (const EBerkeleyDBExeption& error) {
      EXPECT_THAT(error.what(), HasSubstr(Format("Error #%d:", DB_NOTFOUND)));
      EXPECT_THAT(error.what(), Not(HasSubstr("x.sdb")));
    }
    go_on.Set();
  }
  EXPECT_THAT(raised_there, HasSubstr("x.sdb"));
  EXPECT_THAT(raised_there, HasSubstr("[root path: root\\]"));
  database->close(database, 0);
}

// Sleeping lets the other transaction finish.
class ClockThatCommits : public FakeClock {
 public:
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
    ASSERT_EQ(creator->open(creator, clock.holder, name.c_str(), "", DB_BTREE, DB_CREATE | DB_THREAD, 0), 0);
    if (retries == 0) {
      EXPECT_THROW(TBerkeleyDB(*environment, name, 0, retries, reporter), EBerkeleyDBDeadlock);
      clock.holder->abort(clock.holder);
    } else {
      TBerkeleyDB opened(*environment, name, 0, retries, reporter);
      EXPECT_EQ(clock.pauses, std::vector<uint32_t>{50});
    }
    creator->close(creator, 0);
  }
  environment->close(environment, 0);
}

}  // namespace
}  // namespace zav::test
