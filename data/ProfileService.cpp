/*
 * Stores players as rows and compares their names through a folded key kept beside the displayed
 * name. Lookups select a shared column list and turn rows into records by position. Creating and
 * renaming first fold the name and refuse an empty one, then open a transaction that checks
 * availability and writes, so a failure in either step undoes the whole change. Deletion clears a
 * player's rows from several tables in one such transaction.
 */
#include "data/ProfileService.h"

#include <QDateTime>
#include <QRegularExpression>
#include <sqlite3.h>

namespace quorvy {

namespace {

// The order is a contract with readProfile, which reads columns 0 to 4 by position; moving or
// adding a column here means changing it there too.
const char* const kColumns = "id, name, avatarKey, ageGroup, createdAt";

Profile readProfile(const SqliteStatement& s) {
    return {s.columnInt64(0), s.columnText(1), s.columnText(2), s.columnText(3), s.columnInt64(4)};
}

// The unique index on the name key backs the check made inside the transaction.
bool isDuplicateName(const SqliteError& e) { return e.code() == SQLITE_CONSTRAINT_UNIQUE; }

}  // namespace

QVariantMap Profile::toVariant() const {
    return {{QStringLiteral("id"), id},
            {QStringLiteral("name"), name},
            {QStringLiteral("avatarKey"), avatarKey},
            {QStringLiteral("ageGroup"), ageGroup},
            {QStringLiteral("createdAt"), createdAt}};
}

// Trimming comes first, so the replacement only meets inner runs: "  Ann \t Lee " becomes "Ann
// Lee". A name made only of white space comes out empty, which callers test for.
QString normaliseProfileName(const QString& name) {
    // Unicode white space too: a no-break space between two words is still one space.
    static const QRegularExpression spaces(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    return name.trimmed().replace(spaces, QStringLiteral(" "));
}

// " Ann  LEE" gives "ann lee". Stored keys and lookups both come from here, so a changed folding
// rule would stop matching rows already written with the old one.
QString profileNameKey(const QString& name) { return normaliseProfileName(name).toLower(); }

const QStringList& avatarKeys() {
    static const QStringList keys{QStringLiteral("bunny"), QStringLiteral("cat"),  QStringLiteral("dog"),
                                  QStringLiteral("fox"),   QStringLiteral("lion"), QStringLiteral("owl"),
                                  QStringLiteral("panda"), QStringLiteral("robot")};
    return keys;
}

QString freeAccountProfileName(const QString& displayName, const std::function<bool(const QString&)>& taken,
                               qint64 nowMs) {
    QString base = normaliseProfileName(displayName);
    if (base.isEmpty()) base = QStringLiteral("Player");
    if (!taken(base)) return base;
    for (int n = 2; n <= 99; ++n) {
        const QString candidate = QStringLiteral("%1 %2").arg(base).arg(n);
        if (!taken(candidate)) return candidate;
    }
    // Reached once the base and its numbers 2 to 99 are all taken. This name is not put to
    // `taken`; createProfile still checks it if it is stored that way.
    return QStringLiteral("%1 %2").arg(base).arg(nowMs);
}

std::vector<Profile> ProfileService::getProfiles() {
    // Two profiles made within one millisecond keep the order they were made in.
    SqliteStatement s = db_->prepare(QStringLiteral("SELECT %1 FROM profiles ORDER BY createdAt, id").arg(kColumns));
    std::vector<Profile> out;
    while (s.step()) out.push_back(readProfile(s));
    return out;
}

std::optional<Profile> ProfileService::getProfile(qint64 id) {
    SqliteStatement s = db_->prepare(QStringLiteral("SELECT %1 FROM profiles WHERE id = ?").arg(kColumns));
    s.bind(1, id);
    if (s.step()) return readProfile(s);
    return std::nullopt;
}

std::optional<Profile> ProfileService::findByName(const QString& name) {
    SqliteStatement s = db_->prepare(
        QStringLiteral("SELECT %1 FROM profiles WHERE nameKey = ? ORDER BY createdAt, id LIMIT 1").arg(kColumns));
    s.bind(1, profileNameKey(name));
    if (s.step()) return readProfile(s);
    return std::nullopt;
}

// With `exceptId` a profile may keep its own name or change only its case: renaming "ann" to "Ann"
// on profile 5 finds row 5 itself and counts as available.
bool ProfileService::isNameAvailable(const QString& name, std::optional<qint64> exceptId) {
    const auto found = findByName(name);
    return !found || (exceptId && found->id == *exceptId);
}

Profile ProfileService::createProfile(const QString& name, const QString& avatarKey, const QString& ageGroup) {
    const QString normalised = normaliseProfileName(name);
    if (normalised.isEmpty()) throw std::invalid_argument("A profile needs a name.");
    // The transaction takes the write lock before the check, so another running copy cannot add
    // the same name between the check and the insert.
    return db_->transaction([&] {
        if (!isNameAvailable(normalised)) throw DuplicateProfileNameError();
        Profile p{0, normalised, avatarKey, ageGroup, QDateTime::currentMSecsSinceEpoch()};
        SqliteStatement insert = db_->prepare(QStringLiteral(
            "INSERT INTO profiles (name, nameKey, avatarKey, ageGroup, createdAt) VALUES (?, ?, ?, ?, ?)"));
        insert.bind(1, p.name).bind(2, profileNameKey(p.name)).bind(3, p.avatarKey).bind(4, p.ageGroup).bind(5, p.createdAt);
        try {
            insert.run();
        } catch (const SqliteError& e) {
            // Callers see the same exception whether the check or the index caught the duplicate;
            // other SQLite errors pass through unchanged.
            if (isDuplicateName(e)) throw DuplicateProfileNameError();
            throw;
        }
        // The id is 0 until now. It must be read before any other insert on this connection, which
        // would replace the value.
        p.id = db_->connection().lastInsertRowId();
        return p;
    });
}

Profile ProfileService::updateProfile(qint64 id, const ProfileChanges& changes) {
    std::optional<QString> name;
    if (changes.name) {
        name = normaliseProfileName(*changes.name);
        if (name->isEmpty()) throw std::invalid_argument("A profile needs a name.");
    }
    return db_->transaction([&] {
        // Reading inside the transaction keeps the fields that are written back unchanged from
        // being stale.
        auto current = getProfile(id);
        if (!current) throw ProfileNotFoundError();
        if (name) {
            if (!isNameAvailable(*name, id)) throw DuplicateProfileNameError();
            current->name = *name;
        }
        if (changes.avatarKey) current->avatarKey = *changes.avatarKey;
        if (changes.ageGroup) current->ageGroup = *changes.ageGroup;
        // Name and key are always written together so they cannot drift apart; createdAt is left
        // out and keeps its value.
        SqliteStatement update = db_->prepare(
            QStringLiteral("UPDATE profiles SET name = ?, nameKey = ?, avatarKey = ?, ageGroup = ? WHERE id = ?"));
        update.bind(1, current->name).bind(2, profileNameKey(current->name)).bind(3, current->avatarKey);
        update.bind(4, current->ageGroup).bind(5, id);
        try {
            update.run();
        } catch (const SqliteError& e) {
            if (isDuplicateName(e)) throw DuplicateProfileNameError();
            throw;
        }
        return *current;
    });
}

void ProfileService::deleteProfile(qint64 id) {
    db_->transaction([&] {
        // A table that gains rows per profile must be added here. An id with no rows deletes
        // nothing and raises no error.
        for (const char* table : {"profiles", "gameStats", "gameState", "gamePlays"}) {
            const QString column = qstrcmp(table, "profiles") == 0 ? QStringLiteral("id") : QStringLiteral("profileId");
            SqliteStatement s = db_->prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(QLatin1String(table), column));
            s.bind(1, id).run();
        }
    });
}

}  // namespace quorvy
