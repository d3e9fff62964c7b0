#pragma once
// Small helpers for the data tests: read the toasts that were shown and count the
// failure texts that were logged.

#include "app/services/MessageService.h"

#include <QStringList>
#include <QtGlobal>
#include <ostream>

/// Readable Qt strings in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace quorvy::testing {

inline QString toastField(const MessageService& messages, int row, int role) {
    return messages.data(messages.index(row), role).toString();
}
inline QString toastType(const MessageService& m, int row) { return toastField(m, row, MessageService::TypeRole); }
inline QString toastText(const MessageService& m, int row) { return toastField(m, row, MessageService::MessageRole); }
/// Every toast's text, oldest first.
inline QStringList toastTexts(const MessageService& m) {
    QStringList out;
    for (int i = 0; i < m.count(); ++i) out << toastText(m, i);
    return out;
}

/// Collects the warnings logged while it lives (and keeps them out of the test output).
class LogCapture {
public:
    LogCapture() {
        lines().clear();
        previous_ = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() { qInstallMessageHandler(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// How many logged lines start with `context`.
    int count(const QString& context) const {
        int n = 0;
        for (const auto& line : lines())
            if (line.startsWith(context)) ++n;
        return n;
    }
    QStringList all() const { return lines(); }

private:
    static QStringList& lines() {
        static QStringList l;
        return l;
    }
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtDebugMsg && type != QtInfoMsg) lines() << message;
    }
    QtMessageHandler previous_ = nullptr;
};

}  // namespace quorvy::testing
