#include "data/ProfileService.h"

#include <QDateTime>
#include <QRegularExpression>

namespace quorvy {

QVariantMap Profile::toVariant() const {
    return {{QStringLiteral("id"), id},
            {QStringLiteral("name"), name},
            {QStringLiteral("avatarKey"), avatarKey},
            {QStringLiteral("ageGroup"), ageGroup},
            {QStringLiteral("createdAt"), createdAt}};
}

QString normaliseProfileName(const QString& name) {
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    return name.trimmed().replace(spaces, QStringLiteral(" "));
}

const QStringList& avatarKeys() {
    static const QStringList keys{QStringLiteral("bunny"), QStringLiteral("cat"),  QStringLiteral("dog"),
                                  QStringLiteral("fox"),   QStringLiteral("lion"), QStringLiteral("owl"),
                                  QStringLiteral("panda"), QStringLiteral("robot")};
    return keys;
}

std::optional<Profile> ProfileService::getProfile(qint64 id) const {
    for (const auto& p : profiles_)
        if (p.id == id) return p;
    return std::nullopt;
}

std::optional<Profile> ProfileService::findByName(const QString& name) const {
    const QString wanted = normaliseProfileName(name).toLower();
    for (const auto& p : profiles_)
        if (normaliseProfileName(p.name).toLower() == wanted) return p;
    return std::nullopt;
}

bool ProfileService::isNameAvailable(const QString& name, std::optional<qint64> exceptId) const {
    auto found = findByName(name);
    return !found || (exceptId && found->id == *exceptId);
}

Profile ProfileService::createProfile(const QString& name, const QString& avatarKey, const QString& ageGroup) {
    if (!isNameAvailable(name)) throw DuplicateProfileNameError();
    Profile p{nextId_++, normaliseProfileName(name), avatarKey, ageGroup, QDateTime::currentMSecsSinceEpoch()};
    profiles_.push_back(p);
    return p;
}

}  // namespace quorvy
