#pragma once
// The catalogue as QML sees it: a list model of the games plus lookups by id.

#include <QAbstractListModel>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace quorvy {

class CatalogueModel : public QAbstractListModel {
    Q_OBJECT
    QML_NAMED_ELEMENT(Catalogue)
    QML_SINGLETON
    Q_PROPERTY(QVariantList categories READ categories CONSTANT)
    Q_PROPERTY(int count READ count CONSTANT)

public:
    enum Role { IdRole = Qt::UserRole + 1, NameRole, TaglineRole, CategoryRole, CategoryLabelRole, SkillsRole,
                ModeRole, MaxPlayersRole, AccentRole, ModuleRole };
    using QAbstractListModel::QAbstractListModel;

    int count() const;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    /// [{key, label, count}] in filter order.
    QVariantList categories() const;
    /// The entry with exactly this id as a record, or an empty record.
    Q_INVOKABLE QVariantMap find(const QString& id) const;
    /// The QML screen that plays the game: its own when it exists, else the "coming soon" frame.
    Q_INVOKABLE QString screenUrl(const QString& id) const;
    /// True once the game's own screen exists.
    Q_INVOKABLE bool isPlayable(const QString& id) const;
};

}  // namespace quorvy
