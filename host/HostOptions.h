#pragma once
// Command-line options of the program.

#include "app/core/AppContext.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace quorvy {

/// What the command line asked for.
struct HostOptions {
    StartOptions start;
    QSize size{1280, 900};
    QString screenshotRoute;   ///< non-empty: render this route offscreen and exit
    QString screenshotFile;
    bool showVersion = false;
};

/// Parses the arguments; on failure returns nothing and sets `error` (or prints help and sets `exitCode`).
std::optional<HostOptions> parseHostOptions(const QStringList& arguments, QString* error, int* exitCode);

}  // namespace quorvy
