#pragma once
// Short notices ("toasts") shown top centre for 3500 ms. The service owns the list of
// visible toasts and their countdowns; the toast host only draws them.

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <vector>

class QQmlEngine;
class QJSEngine;

namespace quorvy {

class MessageService : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    static constexpr const char* serviceName = "MessageService";
    static constexpr int kTimeoutMs = 3500;
    static constexpr int kExitMs = 300;

    enum Role { IdRole = Qt::UserRole + 1, TypeRole, TitleRole, MessageRole, TimeoutRole, RemainingRole, PausedRole, LeavingRole };

    /// Not default-constructible on purpose: QML must use the container's instance (see create()).
    explicit MessageService(bool reducedMotion);
    ~MessageService() override;
    static MessageService* create(QQmlEngine*, QJSEngine*);

    /// Shows a toast; `type` is success, error, info (default) or warning; an empty title
    /// becomes "Success", "Error", "Warning" or "Info" by type. Returns the toast's id.
    Q_INVOKABLE int show(const QString& message, const QString& type = QStringLiteral("info"),
                         const QString& title = {});
    Q_INVOKABLE int success(const QString& message, const QString& title = {}) { return show(message, QStringLiteral("success"), title); }
    Q_INVOKABLE int error(const QString& message, const QString& title = {}) { return show(message, QStringLiteral("error"), title); }
    Q_INVOKABLE int info(const QString& message, const QString& title = {}) { return show(message, QStringLiteral("info"), title); }
    Q_INVOKABLE int warning(const QString& message, const QString& title = {}) { return show(message, QStringLiteral("warning"), title); }

    /// Pointer over the toast or focus inside it: the countdown stops, keeping the time left.
    Q_INVOKABLE void pause(int id);
    /// The countdown goes on with the time that was left.
    Q_INVOKABLE void resume(int id);
    /// Dismisses at once (Escape, close button); the exit animation then runs.
    Q_INVOKABLE void dismiss(int id);
    /// When the user asked for reduced motion there is no exit animation.
    void setReducedMotion(bool reduced) { reducedMotion_ = reduced; }

    int count() const { return static_cast<int>(toasts_.size()); }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    /// The title a toast of this type gets when none is given.
    static QString defaultTitle(const QString& type);

signals:
    void countChanged();

private:
    struct Toast {
        int id = 0;
        QString type, title, message;
        int timeoutMs = kTimeoutMs;
        qint64 remainingMs = kTimeoutMs;
        bool paused = false;
        bool leaving = false;
        QElapsedTimer running;
        std::unique_ptr<QTimer> timer;
    };
    int rowOf(int id) const;
    void expire(int id);
    void removeNow(int id);
    void changed(int row);

    std::vector<std::unique_ptr<Toast>> toasts_;
    int nextId_ = 1;
    bool reducedMotion_ = false;
};

}  // namespace quorvy
