#pragma once
// Deep links: URLs handed over by the host (at start and later) are checked against
// the share origin and routed like any other navigation.

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <optional>

namespace quorvy {

class NativeBridge;
class Router;

/// Maps one URL to an in-app path (path + query + fragment), or nothing when it is
/// invalid or comes from another origin than the share base URL. An empty share base
/// URL means no origin check; one that does not parse rejects every link.
std::optional<QString> deepLinkPath(const QString& url, const QString& shareBaseUrl);

/// The first URL of a list that maps to an in-app path.
std::optional<QString> firstDeepLinkPath(const QStringList& urls, const QString& shareBaseUrl);

/// Installed by the root screen: routes the start-up links, then every link the host sends.
class DeepLinkHandler : public QObject {
    Q_OBJECT
public:
    DeepLinkHandler(NativeBridge* bridge, Router* router, QString shareBaseUrl, QObject* parent = nullptr);
    ~DeepLinkHandler() override;
    void start();
    /// Stops handling: a start-up still in flight does nothing more.
    void cancel();

private:
    void handle(const QVariant& urls);

    QPointer<NativeBridge> bridge_;
    Router* router_;
    QString shareBaseUrl_;
    bool cancelled_ = false;
    int subscription_ = 0;
};

}  // namespace quorvy
