#include "storage/berkeley/berkeley_database.h"

#include <db.h>

#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "core/text/format.h"
#include "platform/clock.h"
#include "platform/thread.h"
#include "storage/storage_log.h"

namespace zav {
namespace {

DBT Borrow(std::string_view bytes) {
  DBT entry{};
  entry.data = const_cast<char*>(bytes.data());
  entry.size = static_cast<uint32_t>(bytes.size());
  return entry;
}

// A key or value that the library allocates.
class ReturnedBytes final : public IBinaryData {
 public:
  ReturnedBytes() { entry.flags = DB_DBT_REALLOC; }
  ~ReturnedBytes() override { std::free(entry.data); }

  void Publish() { SetBytes({static_cast<const uint8_t*>(entry.data), entry.size}); }

  DBT entry{};
};

// False when the key is absent.
template <class Call>
bool CheckFound(Call&& call) {
  const auto outcome = BerkeleyReporter::Run(std::forward<Call>(call));
  if (outcome.code == DB_NOTFOUND || outcome.code == DB_KEYEMPTY) return false;
  BerkeleyReporter::Raise(outcome);
  return true;
}

BerkeleyReporter& ReporterOf(const DB_ENV* environment) {
  return *static_cast<BerkeleyReporter*>(environment->app_private);
}

}  // namespace

void BerkeleyReporter::Attach(DB_ENV& environment, const char* prefix) {
  environment.app_private = this;
  environment.set_errpfx(&environment, prefix);
  environment.set_errcall(&environment, OnError);
  environment.set_msgcall(&environment, OnMessage);
}

namespace {

// Who hears the library on each thread. Not a `thread_local`: the Windows build's run-time would take a thread-local
// slot for it at every load of the DLL and never give it back.
struct ListeningByThread {
  const Ref<IReadWriteSync> lock = MakeSyncSRWOrCS();
  std::unordered_map<uint64_t, void*> listening;
};

ListeningByThread& Listeners() {
  static ListeningByThread listeners;
  return listeners;
}

}  // namespace

BerkeleyReporter::Listening* BerkeleyReporter::SetListening(Listening* listening) {
  ListeningByThread& listeners = Listeners();
  const uint64_t thread = platform::CurrentThreadId();
  WriteLock lock(listeners.lock);
  const auto found = listeners.listening.find(thread);
  void* const before = found == listeners.listening.end() ? nullptr : found->second;
  if (!listening) {
    if (found != listeners.listening.end()) listeners.listening.erase(found);
  } else if (found == listeners.listening.end()) {
    listeners.listening.emplace(thread, listening);
  } else {
    found->second = listening;
  }
  return static_cast<Listening*>(before);
}

BerkeleyReporter::Listening* BerkeleyReporter::CurrentListening() {
  ListeningByThread& listeners = Listeners();
  ReadLock lock(listeners.lock);
  const auto found = listeners.listening.find(platform::CurrentThreadId());
  return found == listeners.listening.end() ? nullptr : static_cast<Listening*>(found->second);
}

BerkeleyReporter::Listening::Listening() : outer(SetListening(this)) {}
BerkeleyReporter::Listening::~Listening() { SetListening(outer); }

void BerkeleyReporter::OnError(const DB_ENV* environment, const char* prefix, const char* message) {
  IgnoreErrors([&] {
    BerkeleyReporter& self = ReporterOf(environment);
    const std::string text = Format("%s: %s [root path: %s]", prefix ? prefix : "", message, self.root_);
    if (Listening* const listening = CurrentListening()) listening->said = text;
    self.log_("[BDB ErrCall] " + text);
  });
}

void BerkeleyReporter::OnMessage(const DB_ENV* environment, const char* message) {
  IgnoreErrors([&] { AppendStorageLog(ReporterOf(environment).root_ + "msg.log", message); });
}

void BerkeleyReporter::Raise(const Outcome& outcome) {
  const int code = outcome.code;
  if (code == 0) return;
  const std::string text = outcome.said.empty() ? Format("Error #%d: %s", code, db_strerror(code)) : outcome.said;
  if (code == DB_LOCK_DEADLOCK || code == DB_LOCK_NOTGRANTED) throw EBerkeleyDBDeadlock(text);
  throw EBerkeleyDBExeption(text);
}

TBerkeleyDB::TBerkeleyDB(const std::string& file_name, Ref<BerkeleyReporter> reporter)
    : reporter_(std::move(reporter)), logged_(false) {
  page_check_.emplace(file_name, std::bind_front(&TBerkeleyDB::CopyPage, this));
  Create(nullptr);
  reporter_->Attach(*handle_->get_env(handle_.get()), "BerkeleyDB");
  // Not mapped: a file that its writer shortens would otherwise fault under the reader.
  BerkeleyReporter::Check([&] { return Open(platform::SystemPath(file_name), DB_RDONLY | DB_NOMMAP); });
}

TBerkeleyDB::TBerkeleyDB(DB_ENV& environment, const std::string& file_name, const std::string& relative_name,
                         uint32_t page_size, int retries, Ref<BerkeleyReporter> reporter)
    : reporter_(std::move(reporter)), logged_(true) {
  constexpr uint32_t kRetryPause = 50;
  // What opening visits, as for a file outside the logs.
  if (const auto info = platform::Files().Stat(file_name); info && info->size > 0) {
    BerkeleyPageCheck(file_name, [](uint32_t, std::span<uint8_t>) {});
  }
  for (;; --retries) {
    Create(&environment);
    if (page_size != 0) BerkeleyReporter::Check([&] { return handle_->set_pagesize(handle_.get(), page_size); });
    const auto opened = BerkeleyReporter::Run([&] { return Open(relative_name, DB_CREATE | DB_AUTO_COMMIT); });
    if (retries <= 0 || (opened.code != DB_LOCK_DEADLOCK && opened.code != DB_LOCK_NOTGRANTED)) {
      BerkeleyReporter::Raise(opened);
      page_check_.emplace(file_name, std::bind_front(&TBerkeleyDB::CopyPage, this), BerkeleyPageCheck::kOpened);
      return;
    }
    // A handle whose opening failed is good for nothing but closing.
    handle_.reset();
    platform::CurrentClock().Sleep(kRetryPause);
  }
}

void TBerkeleyDB::Create(DB_ENV* environment) {
  DB* handle = nullptr;
  BerkeleyReporter::Check([&] { return db_create(&handle, environment, 0); });
  // A failure to close has been logged through the callback.
  handle_ = {handle, [](DB* db) { db->close(db, 0); }};
}

int TBerkeleyDB::Open(const std::string& name, uint32_t flags) {
  // The records are in a sub database with an empty name. A null name would open too, and find nothing.
  return handle_->open(handle_.get(), nullptr, name.c_str(), "", DB_BTREE, flags | DB_THREAD, 0);
}

// From the library's own cache, so that what is checked is what it will use even while the file changes.
void TBerkeleyDB::CopyPage(uint32_t number, std::span<uint8_t> buffer) {
  DB_MPOOLFILE* pages = handle_->get_mpf(handle_.get());
  void* page = nullptr;
  BerkeleyReporter::Check([&] { return pages->get(pages, &number, nullptr, 0, &page); });
  std::memcpy(buffer.data(), page, buffer.size());
  BerkeleyReporter::Check([&] { return pages->put(pages, page, DB_PRIORITY_UNCHANGED, 0); });
}

Ref<IBinaryData> TBerkeleyDB::Read(const TBerkeleyDBKey& key, DB_TXN* transaction) {
  if (!transaction) {
    auto prefix = ReadPrefix(key, SIZE_MAX);
    return prefix ? std::move(prefix->bytes) : nullptr;
  }
  const std::string bytes = key.Serialize();
  page_check_->BeforeLookUp(bytes);
  DBT entry = Borrow(bytes);
  auto value = MakeRef<ReturnedBytes>();
  if (!CheckFound([&] { return handle_->get(handle_.get(), transaction, &entry, &value->entry, DB_RMW); })) {
    return nullptr;
  }
  if (value->entry.size == 0) throw EBerkeleyDBBadValue("Value not assigned!");
  value->Publish();
  return value;
}

std::optional<TBerkeleyDB::Prefix> TBerkeleyDB::ReadPrefix(const TBerkeleyDBKey& key, size_t wanted) {
  const std::string bytes = key.Serialize();
  // The logs' cache may hold pages newer than the file's.
  if (!logged_) {
    auto value = page_check_->LookUp(bytes, wanted);
    if (!value) return std::nullopt;
    if (value->size == 0) throw EBerkeleyDBBadValue("Value not assigned!");
    return Prefix{TBinaryDataByMemStream::CreateWithOwnedStream(std::move(value->bytes)), value->size};
  }
  const auto size = page_check_->BeforeLookUp(bytes);
  DBT entry = Borrow(bytes);
  auto value = MakeRef<ReturnedBytes>();
  if (size && wanted < *size) {
    value->entry.flags |= DB_DBT_PARTIAL;
    value->entry.dlen = static_cast<uint32_t>(wanted);
  }
  if (!CheckFound([&] { return handle_->get(handle_.get(), nullptr, &entry, &value->entry, 0); })) {
    return std::nullopt;
  }
  if (value->entry.size == 0) throw EBerkeleyDBBadValue("Value not assigned!");
  value->Publish();
  return Prefix{value, size.value_or(value->entry.size)};
}

bool TBerkeleyDB::Exists(const TBerkeleyDBKey& key, DB_TXN* transaction) {
  const std::string bytes = key.Serialize();
  page_check_->BeforeLookUp(bytes);
  DBT entry = Borrow(bytes);
  return CheckFound([&] { return handle_->exists(handle_.get(), transaction, &entry, transaction ? DB_RMW : 0); });
}

void TBerkeleyDB::Write(const TBerkeleyDBKey& key, std::string_view value, DB_TXN* transaction) {
  const std::string bytes = key.Serialize();
  // A record that is replaced gives back its pages.
  page_check_->BeforeLookUp(bytes);
  DBT entry = Borrow(bytes);
  DBT data = Borrow(value);
  BerkeleyReporter::Check([&] { return handle_->put(handle_.get(), transaction, &entry, &data, 0); });
}

bool TBerkeleyDB::Del(const TBerkeleyDBKey& key, DB_TXN* transaction) {
  const std::string bytes = key.Serialize();
  page_check_->BeforeLookUp(bytes);
  DBT entry = Borrow(bytes);
  return CheckFound([&] { return handle_->del(handle_.get(), transaction, &entry, 0); });
}

std::vector<TBerkeleyDBKey> TBerkeleyDB::CreateExistsKeyArray() {
  page_check_->BeforeScan();
  DBC* opened = nullptr;
  BerkeleyReporter::Check([&] { return handle_->cursor(handle_.get(), nullptr, &opened, 0); });
  const std::unique_ptr<DBC, void (*)(DBC*)> cursor(opened, [](DBC* c) { c->close(c); });

  std::vector<TBerkeleyDBKey> keys;
  ReturnedBytes key;
  DBT no_value{};
  no_value.flags = DB_DBT_USERMEM | DB_DBT_PARTIAL;
  for (std::string previous; CheckFound([&] { return cursor->get(cursor.get(), &key.entry, &no_value, DB_NEXT); });) {
    key.Publish();
    // Damaged links between pages can form a ring.
    if (!previous.empty() && key.Text() <= previous) throw EBerkeleyDBExeption("Keys are out of order");
    previous = key.Text();
    if (const auto parsed = TBerkeleyDBKey::Parse(previous)) keys.push_back(*parsed);
  }
  return keys;
}

void TBerkeleyDB::Sync() {
  BerkeleyReporter::Check([&] { return handle_->sync(handle_.get(), 0); });
}

}  // namespace zav
