#pragma once
// The decisions behind the shared widgets (player lists, option fallback, labels), kept
// out of QML so they are tested and shared with C++ controllers.

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace quorvy {

class WidgetLogic : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Widgets)
    QML_SINGLETON
public:
    using QObject::QObject;

    /// Adds the profile as a player, or removes every entry of it when it is already in.
    /// Nothing is added once the list holds `maxPlayers`.
    Q_INVOKABLE static QVariantList toggleProfile(const QVariantList& players, const QVariantMap& profile, int maxPlayers);
    /// Appends a guest (trimmed name, at most 16 characters) with the next guest avatar.
    Q_INVOKABLE static QVariantList addGuest(const QVariantList& players, const QString& name, int maxPlayers);
    Q_INVOKABLE static QVariantList removePlayer(const QVariantList& players, int index);
    Q_INVOKABLE static bool hasProfile(const QVariantList& players, const QVariant& profileId);
    /// fox, owl, panda, bunny by the list length before adding, modulo 4.
    Q_INVOKABLE static QString guestAvatar(int playersBefore);

    /// The id to select: the selected one when enabled, else the first enabled option,
    /// else an invalid value.
    Q_INVOKABLE static QVariant optionFallback(const QVariantList& options, const QVariant& selected);

    /// The cell a focus ring moves to on a rows × cols grid for "up", "down", "left" or
    /// "right"; it stops at the edges.
    Q_INVOKABLE static int stepFocus(int cell, int rows, int cols, const QString& direction);

    /// The call to register shown to server-side guests.
    Q_INVOKABLE static QString guestCallToAction(int rooms);

    Q_INVOKABLE static QString clockText(int seconds);
    Q_INVOKABLE static QString possessive(const QString& name);
    Q_INVOKABLE static QString turnLabel(const QString& name);
    Q_INVOKABLE static QString variantLabel(const QString& variant);
    /// "1 play · 1 win", with the singular only for exactly one.
    Q_INVOKABLE static QString playsAndWins(qint64 plays, qint64 wins);
    Q_INVOKABLE static QString difficultyOf(const QString& variant);
    Q_INVOKABLE static double confettiRandom(int i, int k);
};

}  // namespace quorvy
