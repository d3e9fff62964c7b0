// Quorvy's entry point.

#include "host/HostApp.h"

#include <QtQml/qqmlextensionplugin.h>

// A statically linked QML plugin must be imported by name.
Q_IMPORT_QML_PLUGIN(QuorvyPlugin)

int main(int argc, char** argv) { return quorvy::runHost(argc, argv); }
