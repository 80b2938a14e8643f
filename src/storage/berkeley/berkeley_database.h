// One open Berkeley DB file, and the library's failures as exceptions.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/io/binary_data.h"
#include "core/synchronizer.h"
#include "storage/berkeley/berkeley_error.h"
#include "storage/berkeley/berkeley_page_check.h"
#include "storage/berkeley/berkeley_records.h"

// The library's handles; its header defines too many short macros to be included here.
struct __db;
struct __db_env;
struct __db_txn;

namespace zav {

using BerkeleyLog = std::function<void(const std::string&)>;

// Gathers what the library says through its callbacks, which must not raise, for the call during which it said it.
// Safe from any thread.
class BerkeleyReporter final : public IInterface {
 public:
  // A library call's result, with what the library said on the calling thread while it ran.
  struct Outcome {
    int code = 0;
    std::string said;
  };

  BerkeleyReporter(std::string root, BerkeleyLog log) : root_(std::move(root)), log_(std::move(log)) {}

  // This object must outlive the environment.
  void Attach(__db_env& environment, const char* prefix);

  // Runs one library call. What the library says outside a call run here is only logged.
  template <class Call>
  static Outcome Run(Call&& call) {
    Listening listening;
    const int code = std::forward<Call>(call)();
    return {code, std::move(listening.said)};
  }
  // Raises unless the call returns 0.
  template <class Call>
  static void Check(Call&& call) {
    Raise(Run(std::forward<Call>(call)));
  }
  // Raises unless the code is 0, with what was said during that call or else the library's text for the code.
  static void Raise(const Outcome& outcome);

 private:
  // Takes what the library says on this thread for as long as it lives. The innermost one hears it.
  struct Listening {
    Listening();
    ~Listening();
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;

    std::string said;
    Listening* const outer;
  };
  // Makes `listening` the calling thread's innermost one (nil: none), and answers the one that it replaces.
  static Listening* SetListening(Listening* listening);
  static Listening* CurrentListening();

  static void OnError(const __db_env* environment, const char* prefix, const char* message);
  static void OnMessage(const __db_env* environment, const char* message);

  const std::string root_;
  const BerkeleyLog log_;
};

// Any number of threads may read at once. `transaction` may be null.
class TBerkeleyDB final : public IInterface {
 public:
  // Only reads, outside any environment: no log, lock or recovery, so nothing on the disk changes and a program that
  // is writing the file is not disturbed. What it has read of the file is not refreshed. Damage raises.
  TBerkeleyDB(const std::string& file_name, Ref<BerkeleyReporter> reporter);
  // Reads and writes in a logging environment, which must outlive it. `page_size` is for a new file, else 0.
  // Opening waits and tries again up to `retries` times while another transaction holds the file. Another program
  // may write the file without the logs all the same: what the library would go by is checked first, and damage
  // raises.
  TBerkeleyDB(__db_env& environment, const std::string& file_name, const std::string& relative_name, uint32_t page_size,
              int retries, Ref<BerkeleyReporter> reporter);

  // Nil when absent. With a transaction the record is locked for update.
  Ref<IBinaryData> Read(const TBerkeleyDBKey& key, __db_txn* transaction = nullptr);
  struct Prefix {
    Ref<IBinaryData> bytes;  // The whole record, or at least `wanted` of its first bytes.
    uint32_t size = 0;       // The whole record's.
  };
  // Reads no more pages of a long record than its first bytes need. Nothing when absent.
  std::optional<Prefix> ReadPrefix(const TBerkeleyDBKey& key, size_t wanted);
  bool Exists(const TBerkeleyDBKey& key, __db_txn* transaction = nullptr);
  void Write(const TBerkeleyDBKey& key, std::string_view value, __db_txn* transaction);
  // False when absent.
  bool Del(const TBerkeleyDBKey& key, __db_txn* transaction);
  // In key order, without reading the values.
  std::vector<TBerkeleyDBKey> CreateExistsKeyArray();
  void Sync();
  // Whether it belongs to a logging environment.
  bool IsLogged() const { return logged_; }

 private:
  void Create(__db_env* environment);
  int Open(const std::string& name, uint32_t flags);
  void CopyPage(uint32_t number, std::span<uint8_t> buffer);

  const Ref<BerkeleyReporter> reporter_;
  std::unique_ptr<__db, void (*)(__db*)> handle_{nullptr, nullptr};
  const bool logged_;
  // In the logs, the pages come from the environment's cache, which holds what this process has not written yet. Our
  // threads change no page while another reads: the environment lets a change run only alone.
  std::optional<BerkeleyPageCheck> page_check_;
};

using IBerkeleyDB = TBerkeleyDB;

}  // namespace zav
