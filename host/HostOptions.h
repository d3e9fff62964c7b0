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
    QString route;             ///< non-empty: open the window on this route
    int settleMs = 1500;       ///< with --screenshot: time for animations and loaders before the capture
    bool showVersion = false;
    bool startupProbe = false; ///< report the first home frame with every card, then exit (bench/startup.py)
};

/// Parses the arguments; on failure returns nothing and sets `error` (or prints help and sets `exitCode`).
std::optional<HostOptions> parseHostOptions(const QStringList& arguments, QString* error, int* exitCode);

}  // namespace quorvy
