#include "storage/sqlite/sqlite_connection.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>

#include "core/io/files.h"
#include "core/io/path.h"
#include "core/text/format.h"
#include "platform/clock.h"
#include "platform/library.h"

namespace zav {

// What the statements of a connection may spend. A legitimate statement reads its file a few times at most; one that
// does far more work, or takes far longer, than that could need is a view that runs without end or builds huge values,
// and is stopped. Work is counted for each run of a statement, and its allowance is first that of an empty file and
// grows to the file's size when a statement reaches it. Time is drawn from one account of the connection, which
// fills again at a quarter of the time spent outside its statements: a file may hold up a burst of reading for well
// under a second, and take a quarter of the reader's time in the long run.
class StatementBudget {
 public:
  // How often the library reports; few enough instructions that even ones on the largest values pass quickly.
  static constexpr int kInstructions = 16;

  StatementBudget(std::string file_name, SqliteUse use)
      : file_name_(std::move(file_name)), grows_with_file_(use == SqliteUse::kWholeFile) {}

  void BeginStep(StatementSpent& spent) {
    spent_ = &spent;
    const int64_t now = platform::CurrentClock().PreciseTicks();
    if (last_look_ != 0) account_ = std::min(account_ + Milliseconds(now - last_look_) * kRefill, most_milliseconds_);
    last_look_ = now;
  }

  void EndStep() {
    Count(*spent_);
    spent_ = nullptr;
  }

  static int OnProgress(void* argument) noexcept {
    auto& budget = *static_cast<StatementBudget*>(argument);
    if (!budget.spent_) return 0;
    StatementSpent& spent = *budget.spent_;
    spent.work += kInstructions;
    budget.Count(spent);
    if (spent.work <= budget.work_ && budget.account_ >= 0) return 0;
    IgnoreErrors([&] { budget.Measure(); });
    spent.stopped = spent.work > budget.work_ || budget.account_ < 0;
    return spent.stopped;
  }

 private:
  // An empty file's allowance, and what each byte of the file adds to it.
  static constexpr int64_t kWork = 1 << 20;
  static constexpr int64_t kWorkPerByte = 16;
  static constexpr double kMilliseconds = 500;
  // For reading a whole file.
  static constexpr double kWholeFileMilliseconds = 1000;
  static constexpr double kBytesPerMillisecond = 4 << 10;
  static constexpr double kRefill = 0.25;

  // The time between two looks counts for a quarter of a second at most: a machine that slept, or a thread that
  // waited its turn, has not been working. Without a precise clock, no time counts.
  static constexpr double kMostBetweenLooks = 250;

  static double Milliseconds(int64_t ticks) {
    const int64_t frequency = platform::CurrentClock().PreciseFrequency();
    return frequency > 0 ? static_cast<double>(ticks) * 1000 / static_cast<double>(frequency) : 0;
  }

  void Count(StatementSpent& spent) {
    const int64_t now = platform::CurrentClock().PreciseTicks();
    const double elapsed = std::min(Milliseconds(now - last_look_), kMostBetweenLooks);
    spent.milliseconds += elapsed;
    account_ -= elapsed;
    last_look_ = now;
  }

  void Measure() {
    uint64_t bytes = 0;
    for (const char* suffix : {"", "-wal"}) {
      if (const auto info = GetFileAttrEx(file_name_ + suffix)) bytes += info->size;
    }
    const auto size = static_cast<int64_t>(std::min<uint64_t>(bytes, INT64_MAX / kWorkPerByte));
    work_ = kWork + size * kWorkPerByte;
    if (grows_with_file_) {
      const double most = kWholeFileMilliseconds + static_cast<double>(size) / kBytesPerMillisecond;
      account_ += most - most_milliseconds_;
      most_milliseconds_ = most;
    }
  }

  const std::string file_name_;
  const bool grows_with_file_;
  int64_t work_ = kWork;
  double most_milliseconds_ = grows_with_file_ ? kWholeFileMilliseconds : kMilliseconds;
  double account_ = most_milliseconds_;
  StatementSpent* spent_ = nullptr;  // Of the statement in a step.
  int64_t last_look_ = 0;
};

namespace {

[[noreturn]] void RaiseLastError(sqlite3* handle) {
  throw ESQLite3ErrorWithCode(sqlite3_errmsg(handle), sqlite3_errcode(handle));
}

std::string_view OrEmpty(const char* text) { return text ? text : ""; }

std::string FileUri(const std::string& file_name) {
  std::string path;
  for (const char c : platform::SystemPath(file_name)) {
    if (c == '%' || c == '?' || c == '#') {
      path += Format("%%%.2x", int{c});
    } else {
      path += IsPathDelimiter(c) ? '/' : c;
    }
  }
  // With its empty authority spelled out, a network path is not taken for a host.
  if (path.starts_with('/')) return "file://" + path;
  return IsRelativePath(path) ? "file:" + path : "file:///" + path;
}

int OnBusy(void*, int retries) {
  constexpr int kRetries = 3;
  if (retries >= kRetries) return 0;
  platform::CurrentClock().Sleep(1);
  return 1;
}

int Bind(sqlite3_stmt* statement, int index, const SqlValue& value) {
  if (const auto* number = std::get_if<int64_t>(&value)) return sqlite3_bind_int64(statement, index, *number);
  if (const auto* text = std::get_if<std::string>(&value)) {
    return sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }
  if (const auto* bytes = std::get_if<ByteSpan>(&value)) {
    return sqlite3_bind_blob64(statement, index, bytes->data(), bytes->size(), SQLITE_STATIC);
  }
  return sqlite3_bind_null(statement, index);
}

}  // namespace

ESQLite3ErrorWithCode::ESQLite3ErrorWithCode(std::string_view message, int code)
    : ESQLite3Exception(Format("%s ( error code: %d)", message, code)), code_(code) {}

bool ESQLite3ErrorWithCode::IsReadOnly() const { return code_ == SQLITE_READONLY; }

bool IsPassingSqliteError(const ESQLite3Exception& error) {
  if (dynamic_cast<const ESQLite3Stopped*>(&error)) return true;
  const auto* coded = dynamic_cast<const ESQLite3ErrorWithCode*>(&error);
  if (!coded) return false;
  switch (coded->code() & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_FULL:
    case SQLITE_PROTOCOL:
    case SQLITE_NOLFS:
    case SQLITE_INTERRUPT:
      return true;
    default:
      return false;
  }
}

namespace {

// The figures vary from run to run, and are left out so that the same fault reads the same each time.
[[noreturn]] void ThrowStopped(int code) {
  throw ESQLite3Stopped("Stopped after more work or time than reading the file could need", code);
}

}  // namespace

SqlRows::SqlRows(sqlite3_stmt* statement, StatementBudget* budget)
    : statement_(statement, sqlite3_reset), budget_(budget) {}

bool SqlRows::Next() {
  budget_->BeginStep(spent_);
  const int code = sqlite3_step(statement_.get());
  budget_->EndStep();
  if (spent_.stopped) ThrowStopped(code);
  if (code != SQLITE_ROW && code != SQLITE_DONE) RaiseLastError(sqlite3_db_handle(statement_.get()));
  return code == SQLITE_ROW;
}

int SqlRows::ColumnCount() const { return sqlite3_column_count(statement_.get()); }
std::string_view SqlRows::ColumnName(int column) const {
  return OrEmpty(sqlite3_column_name(statement_.get(), column));
}
bool SqlRows::IsNull(int column) const { return sqlite3_column_type(statement_.get(), column) == SQLITE_NULL; }
int64_t SqlRows::Integer(int column) const { return sqlite3_column_int64(statement_.get(), column); }

std::string_view SqlRows::DeclaredType(int column) const {
  return OrEmpty(sqlite3_column_decltype(statement_.get(), column));
}

std::string_view SqlRows::Text(int column) const {
  return OrEmpty(reinterpret_cast<const char*>(sqlite3_column_text(statement_.get(), column)));
}

ByteSpan SqlRows::Bytes(int column) const {
  const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(statement_.get(), column));
  return bytes ? ByteSpan(bytes, sqlite3_column_bytes(statement_.get(), column)) : ByteSpan();
}

SqliteConnection::SqliteConnection(const std::string& file_name, bool writable, SqliteUse use)
    : budget_(std::make_unique<StatementBudget>(file_name, use)) {
  const std::string uri = FileUri(file_name);
  Open(uri, writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY);
  if (writable) return;

  // Reading in write-ahead mode needs two side files. Where they cannot be made and no journal is there, nobody is
  // writing, and the file alone is the whole truth.
  // Reading the schema runs statements of its own, on the same account.
  const int code =
      Spend([this] { return sqlite3_exec(handle_.get(), "PRAGMA schema_version", nullptr, nullptr, nullptr); });
  const bool lacks_side_files = code == SQLITE_CANTOPEN || code == SQLITE_READONLY;
  if (lacks_side_files && !FileExists(file_name + "-wal") && !FileExists(file_name + "-journal")) {
    Open(uri + "?immutable=1", SQLITE_OPEN_READONLY);
  } else {
    Check(code);
  }
}

SqliteConnection::~SqliteConnection() = default;

void SqliteConnection::Open(const std::string& uri, int flags) {
  sqlite3* handle = nullptr;
  const int code = sqlite3_open_v2(uri.c_str(), &handle, flags | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  handle_ = {handle, sqlite3_close_v2};
  Check(code);
  sqlite3_busy_handler(handle, OnBusy, nullptr);
  sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, kMaxValueBytes);
  sqlite3_limit(handle, SQLITE_LIMIT_SQL_LENGTH, kMaxStatementBytes);
  for (const auto& [option, on] : {std::pair{SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0}, {SQLITE_DBCONFIG_DEFENSIVE, 1}}) {
    Check(sqlite3_db_config(handle, option, on, nullptr));
  }
  Bound();
}

void SqliteConnection::Bound() {
  sqlite3_progress_handler(handle_.get(), StatementBudget::kInstructions, StatementBudget::OnProgress, budget_.get());
}

void SqliteConnection::Check(int code) const {
  if (code != SQLITE_OK) RaiseLastError(handle_.get());
}

SqlRows SqliteConnection::Query(const std::string& sql, const SqlValues& values) {
  auto place = statements_.find(sql);
  if (place == statements_.end()) {
    sqlite3_stmt* prepared = nullptr;
    // Preparing reads the schema again when another program has changed it.
    Check(Spend([&] { return sqlite3_prepare_v2(handle_.get(), sql.c_str(), -1, &prepared, nullptr); }));
    place = statements_.emplace(sql, decltype(statements_)::mapped_type(prepared, sqlite3_finalize)).first;
  }
  sqlite3_stmt* statement = place->second.get();
  const int count = std::min(sqlite3_bind_parameter_count(statement), static_cast<int>(values.size()));
  for (int i = 0; i < count; ++i) Check(Bind(statement, i + 1, values[i]));
  return SqlRows(statement, budget_.get());
}

int SqliteConnection::Execute(const std::string& sql, const SqlValues& values) {
  SqlRows rows = Query(sql, values);
  while (rows.Next()) {
  }
  return sqlite3_changes(handle_.get());
}

int SqliteConnection::Spend(const std::function<int()>& work) {
  StatementSpent spent;
  budget_->BeginStep(spent);
  const int code = work();
  budget_->EndStep();
  if (spent.stopped) ThrowStopped(code);
  return code;
}

void SqliteConnection::RunScript(const std::string& line) {
  Check(Spend([&] { return sqlite3_exec(handle_.get(), line.c_str(), nullptr, nullptr, nullptr); }));
}

int64_t SqliteConnection::DataVersion() {
  SqlRows rows = Query("PRAGMA data_version");
  return rows.Next() ? rows.Integer(0) : 0;
}

void SqliteConnection::Vacuum(const std::function<bool()>& cancel) {
  const auto on_progress = [](void* argument) -> int {
    bool cancelled = false;
    IgnoreErrors([&] { cancelled = (*static_cast<const std::function<bool()>*>(argument))(); });
    return cancelled;
  };
  if (cancel) sqlite3_progress_handler(handle_.get(), 1, on_progress, const_cast<std::function<bool()>*>(&cancel));
  TryFinally([this] { RunScript("VACUUM"); }, [this] { Bound(); });
}

std::string GetSQLite3LibraryInfo() { return Format("%s at %s", sqlite3_libversion(), platform::ModuleFileName()); }

}  // namespace zav
