#pragma once
// What the host prepares before the window opens: the product settings, the command
// permissions and a check that the embedded interface is complete. It is built on a
// worker thread with an 8 MiB stack.

#include <QString>
#include <QStringList>
#include <optional>

namespace quorvy {

struct HostContext {
    QString productName;
    QString version;
    QString identifier;
    QString entryPage;            ///< the interface's entry page inside the embedded files
    QStringList permittedCommands;
};

/// Builds the context; throws std::runtime_error when the embedded interface is incomplete.
HostContext buildHostContext();

/// Runs buildHostContext on a thread with an 8 MiB stack and waits for it.
/// Exits with the host's fatal texts and codes when that fails.
HostContext buildHostContextOnWorker();

}  // namespace quorvy
