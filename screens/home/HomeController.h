#pragma once
// The home screen's state: the filter (category, "New to me", search) and the games
// that pass it, recomputed whenever the filter or the progress changes.

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace quorvy {

class HomeController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString category READ category WRITE setCategory NOTIFY filterChanged)
    Q_PROPERTY(bool newOnly READ newOnly WRITE setNewOnly NOTIFY filterChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY filterChanged)
    Q_PROPERTY(bool filterActive READ filterActive NOTIFY filterChanged)
    Q_PROPERTY(QVariantList games READ games NOTIFY gamesChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY gamesChanged)
    Q_PROPERTY(QString greeting READ greeting NOTIFY gamesChanged)
    Q_PROPERTY(QString summary READ summary NOTIFY gamesChanged)
    /// "Continue playing": [{id, name, accent, saved, detail}] for the active profile.
    Q_PROPERTY(QVariantList continueGames READ continueGames NOTIFY gamesChanged)
    /// True only for the first home screen of a run: its cards come in one after another;
    /// later ones (back from a game) and later changes (search, profile) show them at once.
    Q_PROPERTY(bool firstVisit READ firstVisit CONSTANT)
public:
    explicit HomeController(QObject* parent = nullptr);
    QString category() const { return category_; }
    void setCategory(const QString& c);
    bool newOnly() const { return newOnly_; }
    void setNewOnly(bool on);
    QString search() const { return search_; }
    void setSearch(const QString& s);
    bool filterActive() const { return category_ != QLatin1String("all") || newOnly_; }
    QVariantList games() const { return games_; }
    QVariantList continueGames() const { return continue_; }
    bool firstVisit() const { return firstVisit_; }
    QString emptyText() const { return emptyText_; }
    /// "Hey {name}!" (or "there" without a profile).
    QString greeting() const;
    /// "{count} games across …" and, once some are tried, " You've tried {n} so far."
    QString summary() const;
    /// Reloads the progress of the active profile and refilters.
    Q_INVOKABLE void refresh();
signals:
    void filterChanged();
    void gamesChanged();
private:
    void recompute();
    QString category_ = QStringLiteral("all");
    bool newOnly_ = false;
    QString search_;
    void remember() const;
    void loadContinue();
    QVariantList games_;
    QVariantList continue_;
    QString emptyText_;
    bool firstVisit_ = false;
};

}  // namespace quorvy
