/*
 * Holds the state that screens bind to and changes it in one place, merge(). Callers pass a map of
 * just the fields they want to replace; values are converted, compared with the current ones and
 * stored, and the signals go out after the last assignment. A field therefore has to appear in
 * both state() and merge(), under the same key.
 */
#include "app/store/AppStore.h"

#include "app/core/AppContext.h"

#include <QQmlEngine>

namespace quorvy {

// With online play available the sign-in state is open until someone reports it, hence "unknown".
// Without it there is nothing to wait for, so the store starts as "anonymous".
AppStore::AppStore(bool onlineAvailable, QObject* parent)
    : QObject(parent),
      onlineAvailable_(onlineAvailable),
      authStatus_(onlineAvailable ? QStringLiteral("unknown") : QStringLiteral("anonymous")) {}

// Hands QML the store owned by the application context, so that C++ and QML work on the same state
// instead of the engine making a second one.
AppStore* AppStore::create(QQmlEngine*, QJSEngine*) { return AppContext::exposeToQml(AppContext::current().appStore()); }

// Returns copies: changing the map does not change the store. Its keys are the ones merge()
// accepts.
QVariantMap AppStore::state() const {
    return {
        {QStringLiteral("initialized"), initialized_},
        {QStringLiteral("profiles"), profiles_},
        {QStringLiteral("activeProfile"), activeProfile_},
        {QStringLiteral("theme"), theme_},
        {QStringLiteral("soundEnabled"), soundEnabled_},
        {QStringLiteral("onlineAvailable"), onlineAvailable_},
        {QStringLiteral("authStatus"), authStatus_},
        {QStringLiteral("account"), account_},
        {QStringLiteral("guestIdentity"), guestIdentity_},
        {QStringLiteral("guestRooms"), guestRooms_},
        {QStringLiteral("guestWasPromoted"), guestWasPromoted_},
        {QStringLiteral("storageNotice"), storageNotice_},
    };
}

namespace {

// Assigns when different and reports whether anything changed.
template <class T>
bool assign(T& field, const QVariant& value) {
    // A value that cannot be converted becomes the default of T, not an error: an invalid QVariant
    // for "theme" stores an empty string, and for "soundEnabled" it stores false.
    T next = value.value<T>();
    if (field == next) return false;
    field = std::move(next);
    return true;
}

bool assignVariant(QVariant& field, const QVariant& value) {
    // "none" is one value however it arrives (invalid or null).
    const bool wasNone = !field.isValid() || field.isNull();
    // QVariant tells an invalid value from a null one, and QML can deliver either. Without this
    // step, going from one to the other would signal a change although both mean that nothing is
    // set.
    const bool isNone = !value.isValid() || value.isNull();
    if (wasNone && isNone) return false;
    if (field == value) return false;
    // Null is stored as an invalid QVariant, so the field has a single form of "none".
    field = isNone ? QVariant() : value;
    return true;
}

}  // namespace

void AppStore::merge(const QVariantMap& partial) {
    // Assign everything first, then notify, so a listener sees a consistent state.
    QList<void (AppStore::*)()> changed;
    // The map runs in key order, so signals follow that order and not the order in which the
    // caller listed the fields. With "profiles" and "activeProfile" in one call,
    // activeProfileChanged comes first, but its listeners already see the new list.
    for (auto it = partial.begin(); it != partial.end(); ++it) {
        const QString& key = it.key();
        const QVariant& v = it.value();
        if (key == QLatin1String("initialized")) {
            if (assign(initialized_, v)) changed << &AppStore::initializedChanged;
        } else if (key == QLatin1String("profiles")) {
            if (assign(profiles_, v)) changed << &AppStore::profilesChanged;
        } else if (key == QLatin1String("activeProfile")) {
            if (assignVariant(activeProfile_, v)) changed << &AppStore::activeProfileChanged;
        } else if (key == QLatin1String("theme")) {
            if (assign(theme_, v)) changed << &AppStore::themeChanged;
        } else if (key == QLatin1String("soundEnabled")) {
            if (assign(soundEnabled_, v)) changed << &AppStore::soundEnabledChanged;
        } else if (key == QLatin1String("onlineAvailable")) {
            if (assign(onlineAvailable_, v)) changed << &AppStore::onlineAvailableChanged;
        } else if (key == QLatin1String("authStatus")) {
            if (assign(authStatus_, v)) changed << &AppStore::authStatusChanged;
        } else if (key == QLatin1String("account")) {
            if (assignVariant(account_, v)) changed << &AppStore::accountChanged;
        } else if (key == QLatin1String("guestIdentity")) {
            if (assignVariant(guestIdentity_, v)) changed << &AppStore::guestIdentityChanged;
        } else if (key == QLatin1String("guestRooms")) {
            if (assign(guestRooms_, v)) changed << &AppStore::guestRoomsChanged;
        } else if (key == QLatin1String("guestWasPromoted")) {
            if (assign(guestWasPromoted_, v)) changed << &AppStore::guestWasPromotedChanged;
        } else if (key == QLatin1String("storageNotice")) {
            if (assign(storageNotice_, v)) changed << &AppStore::storageNoticeChanged;
        }
    }
    for (auto signal : changed) (this->*signal)();
}

}  // namespace quorvy
