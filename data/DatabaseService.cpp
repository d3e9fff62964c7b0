#include "data/DatabaseService.h"

#include "app/core/Log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace quorvy {

namespace {

// The file exists but is not a database we can read: move it aside and start afresh.
class UnreadableFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file's schema is newer than this program's: leave it alone.
class NewerFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Codes that say the file itself is damaged or cannot be read, as opposed to a passing
// condition (locked by another instance, disk full) that must not cost the user the file.
bool meansUnreadable(const SqliteError& e) {
    switch (e.primaryCode()) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_FORMAT:
        return true;
    default:
        return false;
    }
}

// Looks at the file's 100-byte header before SQLite does: a file that is not an SQLite
// database at all, or one whose schema is newer, is then never touched by SQLite (which
// could otherwise merge or drop a journal that sits beside it).
void checkHeader(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw UnreadableFile("the file cannot be read");
    if (file.size() == 0) return;  // an empty file is an empty database
    const QByteArray header = file.read(100);
    if (header.size() < 100 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        throw UnreadableFile("not an SQLite database");
    const auto* bytes = reinterpret_cast<const unsigned char*>(header.constData());
    const quint32 version = (quint32(bytes[60]) << 24) | (quint32(bytes[61]) << 16) | (quint32(bytes[62]) << 8) | bytes[63];
    if (version > quint32(kSchemaVersion))
        throw NewerFile(QStringLiteral("schema version %1, this program knows %2").arg(version).arg(kSchemaVersion).toStdString());
}

const char* const kNewerText =
    "This data folder was written by a newer version of Quorvy: nothing you do now is saved";
const char* const kRecoveredText =
    "Your saved data could not be read, so Quorvy started afresh. The old file was kept as %1.";
const char* const kUnavailableText = "Quorvy cannot save on this device right now. Nothing you do now will be saved.";

// Settings every connection gets: WAL keeps committed rows safe when the program is
// killed mid-write, FULL sync makes a commit durable, and a busy timeout lets a second
// running copy of the program wait instead of failing.
void configure(SqliteConnection& db, bool file) {
    sqlite3_busy_timeout(db.handle(), 5000);
    if (file) db.scalar(QStringLiteral("PRAGMA journal_mode = WAL"));
    db.exec(QStringLiteral("PRAGMA synchronous = FULL"));
}

}  // namespace

DatabaseService::DatabaseService(std::shared_ptr<MessageService> messages, const QString& filePath)
    : messages_(std::move(messages)), filePath_(filePath) {
    open();
}

DatabaseService::~DatabaseService() = default;

bool DatabaseService::isPersistent() const {
    return state_ == DatabaseOpenState::Opened || state_ == DatabaseOpenState::Created ||
           state_ == DatabaseOpenState::Recovered;
}

void DatabaseService::open() {
    if (filePath_.isEmpty()) {
        openInMemory();
        state_ = DatabaseOpenState::InMemory;
        return;
    }
    try {
        const QFileInfo info(filePath_);
        if (!info.exists()) {
            QDir().mkpath(info.absolutePath());
            openFresh();
            state_ = DatabaseOpenState::Created;
            return;
        }
        checkHeader(filePath_);
        try {
            // The version may still be newer in a journal not yet merged into the file.
            db_ = SqliteConnection::open(filePath_, SqliteConnection::Mode::ReadWrite);
            sqlite3_busy_timeout(db_.handle(), 5000);
            const int version = schemaVersion(db_);
            if (version > kSchemaVersion)
                throw NewerFile(QStringLiteral("schema version %1, this program knows %2")
                                    .arg(version)
                                    .arg(kSchemaVersion)
                                    .toStdString());
            const QString check = db_.scalar(QStringLiteral("PRAGMA quick_check")).toString();
            if (check != QLatin1String("ok")) throw UnreadableFile("integrity check: " + check.toStdString());
            if (db_.isReadOnly()) throw std::runtime_error("the file cannot be written");
            configure(db_, true);
            migrateSchema(db_);
            state_ = DatabaseOpenState::Opened;
            return;
        } catch (const SqliteError& e) {
            if (!meansUnreadable(e)) throw;
            throw UnreadableFile(e.what());
        }
    } catch (const NewerFile& e) {
        logFailure(QStringLiteral("DatabaseService left a newer database untouched"), QString::fromUtf8(e.what()));
        db_.close();
        openInMemory();
        state_ = DatabaseOpenState::NewerVersion;  // the shell keeps lastingNotice() on screen
        return;
    } catch (const UnreadableFile& e) {
        logFailure(QStringLiteral("DatabaseService could not read the database"), QString::fromUtf8(e.what()));
        db_.close();
        try {
            if (moveAside()) {
                openFresh();
                state_ = DatabaseOpenState::Recovered;
                messages_->warning(QString::fromUtf8(kRecoveredText).arg(QFileInfo(movedAside_).fileName()));
                return;
            }
        } catch (const std::exception& again) {
            logFailure(QStringLiteral("DatabaseService could not make a new database"), QString::fromUtf8(again.what()));
        }
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("DatabaseService could not open the database"), QString::fromUtf8(e.what()));
    }
    // Nothing on disk is usable: play on with a database in memory.
    db_.close();
    openInMemory();
    state_ = DatabaseOpenState::Unavailable;  // the shell keeps lastingNotice() on screen
}

QString DatabaseService::lastingNotice() const {
    switch (state_) {
    case DatabaseOpenState::NewerVersion: return QString::fromUtf8(kNewerText);
    case DatabaseOpenState::Unavailable: return QString::fromUtf8(kUnavailableText);
    default: return {};
    }
}

void DatabaseService::openInMemory() {
    db_ = SqliteConnection::open(QStringLiteral(":memory:"));
    configure(db_, false);
    migrateSchema(db_);
}

void DatabaseService::openFresh() {
    db_ = SqliteConnection::open(filePath_, SqliteConnection::Mode::ReadWriteCreate);
    configure(db_, true);
    migrateSchema(db_);
}

// Renames the file (and its journal companions, which belong to it) to a free name with
// the time in it. Nothing is ever deleted.
bool DatabaseService::moveAside() {
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = QStringLiteral("%1.unreadable-%2").arg(filePath_, stamp);
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = QStringLiteral("%1.unreadable-%2-%3").arg(filePath_, stamp).arg(n);
    if (!QFile::rename(filePath_, target)) {
        logFailure(QStringLiteral("DatabaseService could not move the unreadable database aside"), filePath_);
        return false;
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const QString companion = filePath_ + QLatin1String(suffix);
        if (QFileInfo::exists(companion)) QFile::rename(companion, target + QLatin1String(suffix));
    }
    movedAside_ = target;
    return true;
}

void DatabaseService::begin() { db_.exec(QStringLiteral("BEGIN IMMEDIATE")); }

void DatabaseService::commit() { db_.exec(QStringLiteral("COMMIT")); }

void DatabaseService::failed(const char* detail) {
    if (db_.inTransaction()) {
        try {
            db_.exec(QStringLiteral("ROLLBACK"));
        } catch (const std::exception& e) {
            logFailure(QStringLiteral("DatabaseService rollback failed"), QString::fromUtf8(e.what()));
        }
    }
    logFailure(QStringLiteral("DatabaseService transaction failed"), QString::fromUtf8(detail));
    messages_->error(QString::fromUtf8(kSaveFailedText));
}

}  // namespace quorvy
