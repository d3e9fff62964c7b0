#pragma once
// The host's command and event bridge: the interface calls native commands by full
// name and subscribes to native events. Only permitted commands run; any other is refused.

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>

namespace quorvy {

/// The answer to a command: a value, or an error text.
struct CommandResult {
    bool ok = false;
    QVariant value;
    QString error;
};

class NativeBridge : public QObject {
    Q_OBJECT
public:
    using Callback = std::function<void(const CommandResult&)>;
    using Handler = std::function<CommandResult(const QVariantMap& args)>;
    using Listener = std::function<void(const QVariant& payload)>;

    /// `startUrls` are the links the program was started with (none on a normal start).
    explicit NativeBridge(QStringList startUrls = {}, QObject* parent = nullptr);

    /// Calls a command; the answer arrives later on the event loop, never inside this call.
    void invoke(const QString& command, const QVariantMap& args, Callback done);
    /// Subscribes to a native event; returns a token for unsubscribe().
    int subscribe(const QString& event, Listener listener);
    void unsubscribe(int token);
    /// Delivers an event to its subscribers (the desktop host emits none itself).
    void emitEvent(const QString& event, const QVariant& payload);

    /// The commands the main window may call.
    static const QStringList& permittedCommands();
    /// The text a refused command fails with.
    static QString refusedText(const QString& command);

private:
    std::map<QString, Handler> handlers_;
    std::map<int, std::pair<QString, Listener>> listeners_;
    int nextToken_ = 1;
};

}  // namespace quorvy
