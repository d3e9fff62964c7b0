#pragma once
// The storage interface of the server. Handlers and stores talk to a
// Connection inside a transaction with portable SQL ("?" placeholders,
// BIGINT milliseconds, INTEGER 0/1 flags, TEXT ids), so that another backend
// (PostgreSQL) can stand behind the same interface.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quorvy::server {

/// One SQL value: NULL, a 64-bit integer or a text.
using SqlValue = std::variant<std::nullptr_t, std::int64_t, std::string>;

/// Builds a text value, or NULL when the optional is empty.
inline SqlValue sqlText(const std::optional<std::string>& text)
{
    return text ? SqlValue{*text} : SqlValue{nullptr};
}

/// One result row.
class SqlRow {
public:
    explicit SqlRow(std::vector<SqlValue> values) : values_(std::move(values)) {}
    std::size_t size() const { return values_.size(); }
    bool isNull(std::size_t i) const { return std::holds_alternative<std::nullptr_t>(values_.at(i)); }
    /// The integer at column i (0 for NULL).
    std::int64_t integer(std::size_t i) const;
    /// The text at column i ("" for NULL).
    std::string text(std::size_t i) const;
    /// The text at column i, or nothing for NULL.
    std::optional<std::string> optionalText(std::size_t i) const;

private:
    std::vector<SqlValue> values_;
};

/// A database failure (the message is for the log only).
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A unique-key violation, which callers often turn into a 409.
class UniqueViolation : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

/// A connection inside a transaction.
class Connection {
public:
    virtual ~Connection() = default;
    /// Runs a statement that returns rows.
    virtual std::vector<SqlRow> query(std::string_view sql, std::initializer_list<SqlValue> params = {}) = 0;
    /// Runs a statement and returns the number of rows it changed.
    virtual std::int64_t execute(std::string_view sql, std::initializer_list<SqlValue> params = {}) = 0;
    /// Runs a script of statements without parameters (migrations).
    virtual void executeScript(std::string_view sql) = 0;
    /// Holds off other servers' schema changes until this transaction ends, and sees what they committed
    /// before (a no-op where one process owns the database). Must be the transaction's first statement.
    virtual void lockSchema() {}

    /// The first row of a query, or nothing.
    std::optional<SqlRow> queryOne(std::string_view sql, std::initializer_list<SqlValue> params = {})
    {
        auto rows = query(sql, params);
        if (rows.empty()) return std::nullopt;
        return std::move(rows.front());
    }
};

/// A database: hands out connections inside transactions.
class Database {
public:
    virtual ~Database() = default;
    /// Runs work in one write transaction: committed when it returns, rolled back when it throws.
    virtual void write(const std::function<void(Connection&)>& work) = 0;
    /// Runs work in one read transaction (a consistent snapshot).
    virtual void read(const std::function<void(Connection&)>& work) = 0;
    /// Makes the stored data durable and releases files (called at shutdown).
    virtual void close() = 0;
};

}  // namespace quorvy::server
