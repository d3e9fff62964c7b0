#pragma once
// A small RAII wrapper over the SQLite C API: one connection, prepared statements with
// typed binding and column access, and errors as exceptions carrying SQLite's code.
//
//     SqliteConnection db = SqliteConnection::open(path);
//     SqliteStatement s = db.prepare("SELECT id, name FROM profiles WHERE nameKey = ?");
//     s.bind(1, key);
//     while (s.step()) use(s.columnInt64(0), s.columnText(1));

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>
#include <stdexcept>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace quorvy {

/// A failed SQLite call; `code()` is SQLite's extended result code.
class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message);
    int code() const { return code_; }
    /// The primary result code (the low byte of the extended code), e.g. SQLITE_CONSTRAINT.
    int primaryCode() const { return code_ & 0xff; }

private:
    int code_;
};

/// One prepared statement. Move-only; finalised when destroyed.
class SqliteStatement {
public:
    SqliteStatement() = default;
    SqliteStatement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    /// Binds a parameter by its 1-based position. Each returns the statement for chaining.
    SqliteStatement& bind(int index, long long value);
    SqliteStatement& bind(int index, long value) { return bind(index, static_cast<long long>(value)); }
    SqliteStatement& bind(int index, int value) { return bind(index, static_cast<long long>(value)); }
    SqliteStatement& bind(int index, bool value) { return bind(index, static_cast<long long>(value ? 1 : 0)); }
    SqliteStatement& bind(int index, double value);
    SqliteStatement& bind(int index, const QString& value);
    SqliteStatement& bind(int index, const char* value) { return bind(index, QString::fromUtf8(value)); }
    SqliteStatement& bind(int index, const QByteArray& blob);
    SqliteStatement& bindNull(int index);
    /// Null when the optional is empty.
    template <class T>
    SqliteStatement& bind(int index, const std::optional<T>& value) {
        return value ? bind(index, *value) : bindNull(index);
    }
    /// Integers, doubles, booleans, texts, byte arrays; invalid or null variants bind NULL.
    SqliteStatement& bindVariant(int index, const QVariant& value);
    /// Binds by parameter name, written as in the SQL (":name").
    template <class T>
    SqliteStatement& bind(const char* name, const T& value) {
        return bind(parameterIndex(name), value);
    }
    int parameterIndex(const char* name) const;

    /// Runs one step: true when a row is ready to read, false when the statement is done.
    bool step();
    /// Runs the statement to its end (for statements that return no rows).
    void run();
    /// Makes the statement ready to run again; bindings stay unless `clearBindings`.
    void reset(bool clearBindings = false);

    int columnCount() const;
    bool isNull(int column) const;
    qint64 columnInt64(int column) const;
    double columnDouble(int column) const;
    QString columnText(int column) const;
    QByteArray columnBlob(int column) const;
    /// The column as stored: integer (qint64), real (double), text (QString), blob or null.
    QVariant columnValue(int column) const;
    /// Integer column, or none when it is NULL.
    std::optional<qint64> columnOptionalInt64(int column) const;

    explicit operator bool() const { return stmt_ != nullptr; }

private:
    void check(int rc) const;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

/// One open database connection. Move-only; closed when destroyed.
class SqliteConnection {
public:
    enum class Mode { ReadWriteCreate, ReadWrite, ReadOnly };

    SqliteConnection() = default;
    ~SqliteConnection();
    SqliteConnection(SqliteConnection&& other) noexcept;
    SqliteConnection& operator=(SqliteConnection&& other) noexcept;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    /// Opens (or with ReadWriteCreate creates) the file; ":memory:" gives a private in-memory database.
    static SqliteConnection open(const QString& path, Mode mode = Mode::ReadWriteCreate);

    /// Compiles one statement.
    SqliteStatement prepare(const QString& sql);
    /// Runs one or more statements that return no rows.
    void exec(const QString& sql);
    /// The single value of a one-row, one-column query (e.g. a PRAGMA).
    QVariant scalar(const QString& sql);

    qint64 lastInsertRowId() const;
    /// Rows changed by the most recent INSERT, UPDATE or DELETE.
    int changes() const;
    /// True when the connection cannot write (file opened read-only or lacking permission).
    bool isReadOnly() const;
    /// True while a transaction is open on this connection.
    bool inTransaction() const;
    sqlite3* handle() const { return db_; }
    explicit operator bool() const { return db_ != nullptr; }
    void close();

private:
    explicit SqliteConnection(sqlite3* db) : db_(db) {}
    sqlite3* db_ = nullptr;
};

}  // namespace quorvy
