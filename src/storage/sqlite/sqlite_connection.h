// A connection to one SQLite file and its statements. One thread at a time; failures raise ESQLite3Exception.
// Values reach a statement only by binding, so no outside text can change what it does.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "core/exception.h"
#include "platform/file_system.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zav {

class ESQLite3Exception : public Exception {
 public:
  using Exception::Exception;
};

class ESQLite3ErrorWithCode : public ESQLite3Exception {
 public:
  ESQLite3ErrorWithCode(std::string_view message, int code);
  // The statement would have changed a file that may only be read.
  bool IsReadOnly() const;
  int code() const { return code_; }

 private:
  int code_;
};

// A statement that spent more than reading its file could need. The file is not to be trusted until it changes.
class ESQLite3Stopped : public ESQLite3ErrorWithCode {
 public:
  using ESQLite3ErrorWithCode::ESQLite3ErrorWithCode;
};

// Whether an error says something of the file itself, rather than of this moment: a lock held by another program, a
// full disk, a lack of memory.
bool IsPassingSqliteError(const ESQLite3Exception& error);

// How long the statements of a connection may take. Looking up tiles for a draw takes a moment even in the largest
// file; reading a whole file may take time that grows with it.
enum class SqliteUse { kLookUp, kWholeFile };

// What one run of a statement has spent so far, in the library's instructions and in milliseconds of its steps.
struct StatementSpent {
  int64_t work = 0;
  double milliseconds = 0;
  bool stopped = false;  // By its budget.
};

class StatementBudget;

// Bytes are not copied, and must last until the statement is done.
using SqlValue = std::variant<std::nullptr_t, int64_t, std::string, ByteSpan>;
using SqlValues = std::vector<SqlValue>;

// A running statement. Destroying it ends its hold on the file.
class SqlRows {
 public:
  SqlRows(sqlite3_stmt* statement, StatementBudget* budget);

  // Moves to the next row; false at the end. A run that spends more than its budget is stopped with an error.
  bool Next();

  int ColumnCount() const;
  std::string_view ColumnName(int column) const;
  std::string_view DeclaredType(int column) const;
  bool IsNull(int column) const;
  int64_t Integer(int column) const;
  // NULL gives an empty text or no bytes. Both last until the next row.
  std::string_view Text(int column) const;
  ByteSpan Bytes(int column) const;

 private:
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement_;
  StatementBudget* budget_;
  StatementSpent spent_;
};

// A file may come from another program, and its views run whatever SQL it holds: every statement has a budget, no value
// may exceed kMaxValueBytes, and the file's views and triggers may only call functions without side effects. What a
// connection for looking up tiles spends is bounded as a whole: a draw that meets a file whose views never end spends
// well under a second on it.
class SqliteConnection {
 public:
  // A writable connection creates a missing file. Any other never changes it, and also reads a file in write-ahead
  // mode whose folder cannot be written to.
  SqliteConnection(const std::string& file_name, bool writable, SqliteUse use = SqliteUse::kLookUp);
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  // Far more than any tile, and little enough that no step on such values takes long or fills the address space.
  static constexpr int kMaxValueBytes = 16 << 20;
  // Far longer than any statement of a tile file's schema; reading the schema of a longer one could take minutes.
  static constexpr int kMaxStatementBytes = 64 << 10;

  // `values` fill the parameters ?1, ?2 and so on. The statement is kept prepared, so one text runs once at a time.
  SqlRows Query(const std::string& sql, const SqlValues& values = {});
  // Runs the statement to its end and returns how many rows it changed.
  int Execute(const std::string& sql, const SqlValues& values = {});
  // One line of a script, with as many statements as it holds.
  void RunScript(const std::string& line);
  // Changes whenever another connection, in this process or another, has committed a change to the file.
  int64_t DataVersion();
  // `cancel` is asked all along; it may be empty.
  void Vacuum(const std::function<bool()>& cancel);

 private:
  void Open(const std::string& uri, int flags);
  void Check(int code) const;
  void Bound();
  // Runs `work`, which returns a result code, within the budget.
  int Spend(const std::function<int()>& work);

  const std::unique_ptr<StatementBudget> budget_;
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> handle_{nullptr, nullptr};
  std::map<std::string, std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>> statements_;
};

// The library's version and where it is.
std::string GetSQLite3LibraryInfo();

}  // namespace zav
