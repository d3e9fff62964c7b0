/*
 * Wraps SQLite's C handles so that their release follows object lifetime and failed calls become
 * SqliteError. A connection prepares statements; a statement is bound, stepped, and read column by
 * column while `step` has returned true, then reset before it runs again. Statements own their
 * compiled handle but only borrow the connection's, which they use to look up error codes and
 * texts.
 */
#include "data/Sqlite.h"

#include <sqlite3.h>

#include <utility>

namespace quorvy {

namespace {

// Joins the general text for `rc` with the connection's own detail, e.g. "SQL logic error: no such
// table: x". The detail is left out when it merely repeats the general text.
std::string messageOf(sqlite3* db, int rc) {
    std::string text = sqlite3_errstr(rc);
    if (db) {
        const char* detail = sqlite3_errmsg(db);
        if (detail && text != detail) text += std::string(": ") + detail;
    }
    return text;
}

}  // namespace

SqliteError::SqliteError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}

// ---- statement -------------------------------------------------------------------------

SqliteStatement::~SqliteStatement() {
    if (stmt_) sqlite3_finalize(stmt_);
}

// The source is left with null handles, so its destructor finalises nothing.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), stmt_(std::exchange(other.stmt_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    // Without this test a self-move would finalise the statement and then keep the dead handle.
    if (this != &other) {
        if (stmt_) sqlite3_finalize(stmt_);
        db_ = std::exchange(other.db_, nullptr);
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

// Must follow the failed call directly: the extended code and text belong to the connection's
// latest call, and another call would replace them.
void SqliteStatement::check(int rc) const {
    if (rc != SQLITE_OK) throw SqliteError(sqlite3_extended_errcode(db_), messageOf(db_, rc));
}

SqliteStatement& SqliteStatement::bind(int index, long long value) {
    check(sqlite3_bind_int64(stmt_, index, value));
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, double value) {
    check(sqlite3_bind_double(stmt_, index, value));
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call; `utf8` is gone once this
    // method returns, long before the statement is stepped. The length is in UTF-8 bytes, not
    // characters.
    check(sqlite3_bind_text(stmt_, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT));
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, const QByteArray& blob) {
    check(sqlite3_bind_blob(stmt_, index, blob.constData(), static_cast<int>(blob.size()), SQLITE_TRANSIENT));
    return *this;
}

SqliteStatement& SqliteStatement::bindNull(int index) {
    check(sqlite3_bind_null(stmt_, index));
    return *this;
}

SqliteStatement& SqliteStatement::bindVariant(int index, const QVariant& value) {
    if (!value.isValid() || value.isNull()) return bindNull(index);
    switch (value.typeId()) {
    case QMetaType::Bool:
        return bind(index, value.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return bind(index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return bind(index, value.toDouble());
    case QMetaType::QByteArray:
        return bind(index, value.toByteArray());
    // A type not listed above is stored as text, in whatever form QVariant gives it.
    default:
        return bind(index, value.toString());
    }
}

int SqliteStatement::parameterIndex(const char* name) const {
    const int index = sqlite3_bind_parameter_index(stmt_, name);
    // Positions start at 1, so SQLite uses 0 to say that the name does not occur in the statement.
    if (index == 0) throw SqliteError(SQLITE_RANGE, std::string("no SQL parameter named ") + name);
    return index;
}

bool SqliteStatement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Leave the statement reusable after a failed step.
    const int code = sqlite3_extended_errcode(db_);
    // Code and message are taken before the reset, which is itself a call on this connection and
    // could change them.
    const std::string message = messageOf(db_, rc);
    sqlite3_reset(stmt_);
    throw SqliteError(code, message);
}

void SqliteStatement::run() {
    while (step()) {
    }
}

void SqliteStatement::reset(bool clearBindings) {
    // The result is ignored because it repeats the error of the last step, which `step` has
    // already thrown.
    sqlite3_reset(stmt_);
    if (clearBindings) sqlite3_clear_bindings(stmt_);
}

int SqliteStatement::columnCount() const { return sqlite3_column_count(stmt_); }

bool SqliteStatement::isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

qint64 SqliteStatement::columnInt64(int column) const { return sqlite3_column_int64(stmt_, column); }

double SqliteStatement::columnDouble(int column) const { return sqlite3_column_double(stmt_, column); }

QString SqliteStatement::columnText(int column) const {
    // The text is fetched before its size: fetching may convert the value to UTF-8, and the byte
    // count must be that of the converted text. SQLite's pointer lasts only until the next step or
    // conversion, hence the copy into a QString.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(stmt_, column)) : QString();
}

QByteArray SqliteStatement::columnBlob(int column) const {
    // SQLite returns a null pointer for a zero-length blob as well as for NULL, so both give an
    // empty array; `isNull` tells them apart.
    const void* data = sqlite3_column_blob(stmt_, column);
    return data ? QByteArray(static_cast<const char*>(data), sqlite3_column_bytes(stmt_, column)) : QByteArray();
}

QVariant SqliteStatement::columnValue(int column) const {
    // Goes by the type of the value in this row, not the declared column type, so one column can
    // give different variants from row to row.
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(columnInt64(column));
    case SQLITE_FLOAT:
        return columnDouble(column);
    case SQLITE_TEXT:
        return columnText(column);
    case SQLITE_BLOB:
        return columnBlob(column);
    default:
        return {};
    }
}

std::optional<qint64> SqliteStatement::columnOptionalInt64(int column) const {
    // Tested first because `columnInt64` reads NULL as 0.
    if (isNull(column)) return std::nullopt;
    return columnInt64(column);
}

// ---- connection ------------------------------------------------------------------------

SqliteConnection::~SqliteConnection() { close(); }

SqliteConnection::SqliteConnection(SqliteConnection&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

SqliteConnection& SqliteConnection::operator=(SqliteConnection&& other) noexcept {
    if (this != &other) {
        close();
        db_ = std::exchange(other.db_, nullptr);
    }
    return *this;
}

void SqliteConnection::close() {
    // sqlite3_close_v2 waits for statements still alive instead of failing.
    if (db_) sqlite3_close_v2(std::exchange(db_, nullptr));
}

SqliteConnection SqliteConnection::open(const QString& path, Mode mode) {
    int flags = SQLITE_OPEN_FULLMUTEX;
    switch (mode) {
    case Mode::ReadWriteCreate: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
    case Mode::ReadWrite: flags |= SQLITE_OPEN_READWRITE; break;
    case Mode::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
    }
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails. It holds the error
        // details, so they are read before it is closed; with no handle, `rc` is all there is.
        const int code = db ? sqlite3_extended_errcode(db) : rc;
        const std::string message = messageOf(db, rc);
        sqlite3_close_v2(db);
        throw SqliteError(code, message);
    }
    sqlite3_extended_result_codes(db, 1);
    return SqliteConnection(db);
}

SqliteStatement SqliteConnection::prepare(const QString& sql) {
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    // Only the first statement in `sql` is compiled, since the pointer to the rest is not asked
    // for. Blank SQL succeeds with a null statement, which tests false.
    const int rc = sqlite3_prepare_v2(db_, utf8.constData(), static_cast<int>(utf8.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) throw SqliteError(sqlite3_extended_errcode(db_), messageOf(db_, rc));
    return SqliteStatement(db_, stmt);
}

void SqliteConnection::exec(const QString& sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        // The text is allocated by SQLite, so it is copied before being freed. Statements ahead of
        // the failing one keep their effect unless a surrounding transaction is rolled back.
        std::string message = error ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        throw SqliteError(sqlite3_extended_errcode(db_), message);
    }
}

QVariant SqliteConnection::scalar(const QString& sql) {
    SqliteStatement s = prepare(sql);
    // Later rows are never stepped to. No row and a NULL value both give an invalid variant.
    return s.step() ? s.columnValue(0) : QVariant();
}

qint64 SqliteConnection::lastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }

int SqliteConnection::changes() const { return sqlite3_changes(db_); }

bool SqliteConnection::isReadOnly() const { return sqlite3_db_readonly(db_, "main") == 1; }

// SQLite leaves autocommit mode at BEGIN and returns to it at COMMIT or ROLLBACK, including a
// rollback it makes by itself after an error.
bool SqliteConnection::inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

}  // namespace quorvy
