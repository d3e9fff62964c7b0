#pragma once
// One logging category for the program and the failure helper every layer uses:
// a failure the screen can live with is logged with a fixed context text and ignored.

#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcQuorvy)

namespace quorvy {

/// Logs `context` (a fixed text such as "initApp failed") with the failure's detail.
void logFailure(const QString& context, const QString& detail = {});

}  // namespace quorvy
