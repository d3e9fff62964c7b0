/*
 * Holds stateless helpers for player lists, option choice, focus movement and label text. The list
 * functions take a list and return the changed copy, or the same list when nothing may change, so
 * the caller has to store the result. A player entry is a map whose profileId is null for a guest,
 * and the profile functions rely on that. The labels at the end only convert strings and pass on
 * to the session rules.
 */
#include "framework/widgets/WidgetLogic.h"

#include <algorithm>

#include "framework/session/session_rules.h"

namespace quorvy {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QString& v) { return v.toStdString(); }
}  // namespace

bool WidgetLogic::hasProfile(const QVariantList& players, const QVariant& profileId) {
    // A null id never matches; otherwise guests, whose profileId is null, would count as the same
    // profile.
    if (!profileId.isValid() || profileId.isNull()) return false;
    for (const auto& p : players) {
        const QVariant id = p.toMap().value(QStringLiteral("profileId"));
        // Compared as integers, so an id that arrives from QML as a floating-point number still
        // matches one stored as an integer.
        if (id.isValid() && !id.isNull() && id.toLongLong() == profileId.toLongLong()) return true;
    }
    return false;
}

QVariantList WidgetLogic::toggleProfile(const QVariantList& players, const QVariantMap& profile, int maxPlayers) {
    const QVariant id = profile.value(QStringLiteral("id"));
    if (hasProfile(players, id)) {
        QVariantList kept;
        // The null test keeps guests in the list: a null id converts to 0 and would otherwise be
        // removed along with a profile whose id is 0.
        for (const auto& p : players)
            if (p.toMap().value(QStringLiteral("profileId")).toLongLong() != id.toLongLong() ||
                p.toMap().value(QStringLiteral("profileId")).isNull())
                kept << p;
        return kept;
    }
    // Tested after the removal branch, so a player can still be toggled off when the list is full.
    if (players.size() >= maxPlayers) return players;
    QVariantList next = players;
    next << QVariantMap{{QStringLiteral("profileId"), id},
                        {QStringLiteral("name"), profile.value(QStringLiteral("name"))},
                        {QStringLiteral("avatarKey"), profile.value(QStringLiteral("avatarKey"))},
                        {QStringLiteral("score"), 0}};
    return next;
}

QString WidgetLogic::guestAvatar(int playersBefore) {
    static const QStringList order{QStringLiteral("fox"), QStringLiteral("owl"), QStringLiteral("panda"), QStringLiteral("bunny")};
    // The second modulo keeps the index in range for negative input: -1 gives 3, bunny, while 5
    // gives 1, owl.
    return order[((playersBefore % 4) + 4) % 4];
}

QVariantList WidgetLogic::addGuest(const QVariantList& players, const QString& name, int maxPlayers) {
    // Trimming comes before the cut, so leading spaces do not use up the 16 characters. A name of
    // spaces alone ends up empty and adds nobody.
    const QString trimmed = name.trimmed().left(16);
    if (trimmed.isEmpty() || players.size() >= maxPlayers) return players;
    QVariantList next = players;
    next << QVariantMap{{QStringLiteral("profileId"), QVariant()},
                        {QStringLiteral("name"), trimmed},
                        {QStringLiteral("avatarKey"), guestAvatar(static_cast<int>(players.size()))},
                        {QStringLiteral("score"), 0}};
    return next;
}

QVariantList WidgetLogic::removePlayer(const QVariantList& players, int index) {
    QVariantList next = players;
    // An index outside the list returns it unchanged.
    if (index >= 0 && index < next.size()) next.removeAt(index);
    return next;
}

QVariant WidgetLogic::optionFallback(const QVariantList& options, const QVariant& selected) {
    QVariant firstEnabled;
    for (const auto& o : options) {
        const QVariantMap m = o.toMap();
        if (m.value(QStringLiteral("disabled")).toBool()) continue;
        // Remembers the first enabled id but keeps looking, since the selected option may come
        // later and takes precedence.
        if (!firstEnabled.isValid()) firstEnabled = m.value(QStringLiteral("id"));
        if (m.value(QStringLiteral("id")) == selected) return selected;
    }
    return firstEnabled;
}

QString WidgetLogic::guestCallToAction(int rooms) {
    QString text = QStringLiteral("Playing as a guest — register to keep your games");
    // With 0 rooms or fewer the room phrase is left out and the sentence runs straight on to "on
    // every device."
    if (rooms == 1) text += QStringLiteral(" in 1 room");
    else if (rooms > 1) text += QStringLiteral(" in %1 rooms").arg(rooms);
    return text + QStringLiteral(" on every device.");
}

int WidgetLogic::stepFocus(int cell, int rows, int cols, const QString& direction) {
    // At least one row and column, so the division below cannot be by zero and the clamp ranges
    // are valid.
    rows = std::max(1, rows);
    cols = std::max(1, cols);
    // A cell outside the grid is pulled inside before the step. On 3 × 4, cell 7 is row 1, column
    // 3: "down" gives 11 and "right" stays at 7. An unknown direction returns the clamped cell.
    int row = std::clamp(cell / cols, 0, rows - 1), col = std::clamp(cell % cols, 0, cols - 1);
    if (direction == QLatin1String("up")) row = std::max(0, row - 1);
    else if (direction == QLatin1String("down")) row = std::min(rows - 1, row + 1);
    else if (direction == QLatin1String("left")) col = std::max(0, col - 1);
    else if (direction == QLatin1String("right")) col = std::min(cols - 1, col + 1);
    return row * cols + col;
}

// The quorvy:: prefix is needed in these wrappers, because inside the class the plain name would
// find the member function itself.
QString WidgetLogic::clockText(int seconds) { return q(quorvy::clockText(seconds)); }
QString WidgetLogic::possessive(const QString& name) { return q(quorvy::possessive(s(name))); }
QString WidgetLogic::turnLabel(const QString& name) { return q(quorvy::turnLabel(s(name))); }
QString WidgetLogic::variantLabel(const QString& variant) { return q(quorvy::variantLabel(s(variant))); }
QString WidgetLogic::playsAndWins(qint64 plays, qint64 wins) { return q(quorvy::playsAndWins(plays, wins)); }
QString WidgetLogic::difficultyOf(const QString& variant) { return q(quorvy::difficultyOf(s(variant))); }
double WidgetLogic::confettiRandom(int i, int k) { return quorvy::confettiRandom(i, k); }

}  // namespace quorvy
