/*
 * Defines the logging category and writes failures to it as unquoted warnings.
 */
#include "app/core/Log.h"

Q_LOGGING_CATEGORY(lcQuorvy, "quorvy")

namespace quorvy {

void logFailure(const QString& context, const QString& detail) {
    if (detail.isEmpty())
        qCWarning(lcQuorvy).noquote() << context;
    else
        qCWarning(lcQuorvy).noquote() << context << detail;
}

}  // namespace quorvy
