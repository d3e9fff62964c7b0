/*
 * Presents the game catalogue to QML as a flat list model, with lookups by id. List roles and
 * find() both go through toMap(), so they give the same values for a game. Whether a game can be
 * opened depends on its QML file being present in the resources, not on a flag in its entry.
 */
#include "framework/catalogue/CatalogueModel.h"

#include "framework/catalogue/catalogue.h"

#include <QFile>

namespace quorvy {

namespace {

// data() looks values up here by role name, so a key must match its name in roleNames(). The icon
// has no role and is reached through find() only.
QVariantMap toMap(const GameEntry& g) {
    QStringList skills;
    for (const auto& s : g.skills) skills << QString::fromStdString(s);
    return {{QStringLiteral("id"), QString::fromStdString(g.id)},
            {QStringLiteral("name"), QString::fromStdString(g.name)},
            {QStringLiteral("tagline"), QString::fromStdString(g.tagline)},
            {QStringLiteral("category"), QString::fromStdString(g.category)},
            {QStringLiteral("categoryLabel"), QString::fromStdString(categoryLabel(g.category))},
            {QStringLiteral("skills"), skills},
            {QStringLiteral("mode"), QString::fromUtf8(playModeKey(g.mode).data(), playModeKey(g.mode).size())},
            {QStringLiteral("maxPlayers"), g.maxPlayers},
            {QStringLiteral("icon"), QString::fromStdString(g.icon())},
            {QStringLiteral("accent"), QString::fromStdString(g.accent)},
            {QStringLiteral("module"), QString::fromStdString(g.module)}};
}

// The leading colon is the resource form QFile needs; screenUrl() puts "qrc" in front to make it a
// URL.
QString moduleFile(const GameEntry& g) { return QStringLiteral(":/Quorvy/%1.qml").arg(QString::fromStdString(g.module)); }

}  // namespace

int CatalogueModel::count() const { return static_cast<int>(gameCatalogue().size()); }

int CatalogueModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant CatalogueModel::data(const QModelIndex& index, int role) const {
    // isValid() already rules out negative rows, so only the upper end is checked.
    if (!index.isValid() || index.row() >= count()) return {};
    const QVariantMap m = toMap(gameCatalogue()[index.row()]);
    const QByteArray key = roleNames().value(role);
    // The role is called gameId because id is reserved in QML, while the map key stays "id". A
    // role without a name finds no key and gives an invalid QVariant.
    return m.value(QString::fromLatin1(key == "gameId" ? "id" : key));
}

QHash<int, QByteArray> CatalogueModel::roleNames() const {
    return {{IdRole, "gameId"},        {NameRole, "name"},         {TaglineRole, "tagline"},
            {CategoryRole, "category"}, {CategoryLabelRole, "categoryLabel"}, {SkillsRole, "skills"},
            {ModeRole, "mode"},        {MaxPlayersRole, "maxPlayers"}, {AccentRole, "accent"},
            {ModuleRole, "module"}};
}

QVariantList CatalogueModel::categories() const {
    QVariantList out;
    for (const auto& c : gameCategories()) {
        int n = 0;
        // A category without games is still listed, with a count of 0.
        for (const auto& g : gameCatalogue()) n += g.category == c.key ? 1 : 0;
        out << QVariantMap{{QStringLiteral("key"), QString::fromStdString(c.key)},
                           {QStringLiteral("label"), QString::fromStdString(c.label)},
                           {QStringLiteral("count"), n}};
    }
    return out;
}

QVariantMap CatalogueModel::find(const QString& id) const {
    const GameEntry* g = findGame(id.toStdString());
    return g ? toMap(*g) : QVariantMap();
}

bool CatalogueModel::isPlayable(const QString& id) const {
    const GameEntry* g = findGame(id.toStdString());
    return g && QFile::exists(moduleFile(*g));
}

QString CatalogueModel::screenUrl(const QString& id) const {
    const GameEntry* g = findGame(id.toStdString());
    if (g && QFile::exists(moduleFile(*g))) return QStringLiteral("qrc") + moduleFile(*g);
    // Reached for an unknown id as well as for a listed game whose own file is absent, so callers
    // get a screen either way.
    return QStringLiteral("qrc:/Quorvy/ComingSoon.qml");
}

}  // namespace quorvy
