/*
 * Turns the command line into a HostOptions value or a reason to stop. Qt's parser splits the
 * arguments, then each option is checked in turn and the first mistake ends the work with a
 * message. Checks that depend on a second option, such as --settle needing --screenshot, are made
 * here too. The result carries both the host's own settings and the start values handed on to the
 * application context.
 */
#include "host/HostOptions.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <iostream>

namespace quorvy {

// Without a value the caller must exit with exitCode: 0 after help, 2 after a mistake, with the
// text in error. On success exitCode still holds 2, so it means something only when nothing is
// returned.
std::optional<HostOptions> parseHostOptions(const QStringList& arguments, QString* error, int* exitCode) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Quorvy — a games hub for families and casual players."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit."));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Print the version and exit."));
    const QCommandLineOption dataDir(QStringLiteral("data-dir"), QStringLiteral("Keep all local data in DIR."), QStringLiteral("DIR"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
        QStringLiteral("Render ROUTE offscreen once start-up has settled, write it to OUT.png and exit."), QStringLiteral("ROUTE"));
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("Window size (default 1280x900)."), QStringLiteral("WxH"));
    const QCommandLineOption theme(QStringLiteral("theme"), QStringLiteral("Use the light or dark theme."), QStringLiteral("light|dark"));
    const QCommandLineOption profile(QStringLiteral("profile"), QStringLiteral("Select the local profile NAME (made if missing)."), QStringLiteral("NAME"));
    const QCommandLineOption route(QStringLiteral("route"),
        QStringLiteral("Open the window on ROUTE (for example /game/sudoku) instead of the home screen."), QStringLiteral("ROUTE"));
    const QCommandLineOption settle(QStringLiteral("settle"),
        QStringLiteral("With --screenshot: wait MS milliseconds after start-up before capturing (default 1500)."), QStringLiteral("MS"));
    QCommandLineOption probe(QStringLiteral("startup-probe"), QStringLiteral("Print start-up figures and exit (for bench/startup.py)."));
    // Hidden from the help text, but parsed like the other options.
    probe.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({help, version, dataDir, screenshot, route, settle, size, theme, profile, probe});
    parser.addPositionalArgument(QStringLiteral("OUT.png"), QStringLiteral("With --screenshot: the picture to write."), QStringLiteral("[OUT.png]"));
    parser.addPositionalArgument(QStringLiteral("URL"), QStringLiteral("Links to open (share links)."), QStringLiteral("[URL...]"));

    *exitCode = 2;
    // parse reports a mistake through its return value, whereas process would print it and end the
    // program itself.
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return std::nullopt;
    }
    // Comes before the value checks, so --help together with a bad --size still prints the help.
    // An unknown option has already failed above.
    if (parser.isSet(help)) {
        // helpText uses this placeholder as the program name while no application object exists,
        // which is the case when runHost calls this.
        std::cout << parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("quorvy")).toStdString();
        *exitCode = 0;
        return std::nullopt;
    }

    HostOptions o;
    // Only noted here. The remaining options are still checked, so --version with a bad --theme
    // reports the mistake.
    o.showVersion = parser.isSet(version);
    // Empty when the option is absent; runHost then fills in the default folder.
    o.start.dataDir = parser.value(dataDir);
    QStringList positional = parser.positionalArguments();
    if (parser.isSet(screenshot)) {
        o.screenshotRoute = parser.value(screenshot);
        if (positional.isEmpty()) {
            *error = QStringLiteral("--screenshot needs a route and an output file: --screenshot ROUTE OUT.png");
            return std::nullopt;
        }
        // Taking the file name out of the list leaves only links behind: with --screenshot
        // /game/sudoku out.png and one link, out.png goes here and the link ends up in deepLinks.
        o.screenshotFile = positional.takeFirst();
        o.start.initialPath = o.screenshotRoute;
    }
    if (parser.isSet(route)) {
        // Both options write initialPath, so accepting the pair would silently drop the
        // screenshot's route.
        if (parser.isSet(screenshot)) {
            *error = QStringLiteral("--route and --screenshot each name the route to open: use one of them");
            return std::nullopt;
        }
        o.route = parser.value(route);
        if (!o.route.startsWith(QLatin1Char('/'))) {
            *error = QStringLiteral("--route takes a path starting with /, for example /game/sudoku");
            return std::nullopt;
        }
        o.start.initialPath = o.route;
    }
    if (parser.isSet(settle)) {
        if (!parser.isSet(screenshot)) {
            *error = QStringLiteral("--settle only applies to --screenshot");
            return std::nullopt;
        }
        // toInt returns 0 for text that is not a number, and 0 is a valid wait, so only this flag
        // tells them apart.
        bool ok = false;
        const int ms = parser.value(settle).toInt(&ok);
        if (!ok || ms < 0 || ms > 600000) {
            *error = QStringLiteral("--settle takes a number of milliseconds from 0 to 600000");
            return std::nullopt;
        }
        o.settleMs = ms;
    }
    // Without --screenshot nothing was taken from the list, so every positional argument counts as
    // a link.
    o.start.deepLinks = positional;
    o.startupProbe = parser.isSet(probe);
    if (parser.isSet(size)) {
        // Two to five digits on each side keep both numbers well inside an int. 1280x900 gives
        // 1280 and 900, while 1280X900 or a lone 1280 is refused.
        static const QRegularExpression shape(QStringLiteral("^(\\d{2,5})x(\\d{2,5})$"));
        const auto m = shape.match(parser.value(size));
        if (!m.hasMatch()) {
            *error = QStringLiteral("--size takes WIDTHxHEIGHT, for example 1280x900");
            return std::nullopt;
        }
        o.size = QSize(m.captured(1).toInt(), m.captured(2).toInt());
        // The window's own minimum: a smaller picture would show a layout no one can see.
        if (o.size.width() < 360 || o.size.height() < 640) {
            *error = QStringLiteral("--size must be at least 360x640, the smallest window Quorvy opens");
            return std::nullopt;
        }
    }
    if (parser.isSet(theme)) {
        // An absent option leaves the theme as HostOptions sets it, whereas an empty value given
        // on the command line is refused below.
        o.start.theme = parser.value(theme);
        if (o.start.theme != QLatin1String("light") && o.start.theme != QLatin1String("dark")) {
            *error = QStringLiteral("--theme takes light or dark");
            return std::nullopt;
        }
    }
    // Not checked here; without the option it is an empty string.
    o.start.profileName = parser.value(profile);
    return o;
}

}  // namespace quorvy
