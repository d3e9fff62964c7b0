#pragma once
// Collects warnings that the QML engine reports (bindings, types, missing files), so
// screenshots and screen tests can fail on them. Other messages pass through unchanged.

#include <QStringList>

namespace quorvy {

class QmlWarningMonitor {
public:
    /// Installs the message handler (once per process).
    static void install();
    static QStringList warnings();
    static void clear();
};

}  // namespace quorvy
