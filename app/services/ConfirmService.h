#pragma once
// Yes/no questions shown in the confirmation pop-over: one at a time; a later question
// waits until the earlier one is answered.

#include <QObject>
#include <QQueue>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace quorvy {

class ConfirmService : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool open READ isOpen NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString confirmLabel READ confirmLabel NOTIFY changed)
    Q_PROPERTY(QString cancelLabel READ cancelLabel NOTIFY changed)
    Q_PROPERTY(bool dangerous READ dangerous NOTIFY changed)

public:
    using QObject::QObject;

    /// Asks a question; `done` receives the answer. Returns the question's id.
    int ask(const QString& title, const QString& message, const QString& confirmLabel, const QString& cancelLabel,
            bool dangerous, std::function<void(bool)> done);
    /// The same from QML: the answer arrives through `answered(id, yes)`.
    Q_INVOKABLE int askQml(const QString& title, const QString& message, const QString& confirmLabel,
                           const QString& cancelLabel, bool dangerous = false);
    Q_INVOKABLE void answer(bool yes);

    bool isOpen() const { return !queue_.isEmpty(); }
    QString title() const { return isOpen() ? queue_.head().title : QString(); }
    QString message() const { return isOpen() ? queue_.head().message : QString(); }
    QString confirmLabel() const { return isOpen() ? queue_.head().confirmLabel : QString(); }
    QString cancelLabel() const { return isOpen() ? queue_.head().cancelLabel : QString(); }
    bool dangerous() const { return isOpen() && queue_.head().dangerous; }

signals:
    void changed();
    void answered(int id, bool yes);

private:
    struct Question {
        int id;
        QString title, message, confirmLabel, cancelLabel;
        bool dangerous;
        std::function<void(bool)> done;
    };
    QQueue<Question> queue_;
    int nextId_ = 1;
};

}  // namespace quorvy
