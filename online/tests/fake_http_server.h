#pragma once
// A tiny scripted HTTP/1.1 server on loopback for client tests: records each request and
// answers it with whatever the test's handler returns (or holds it unanswered).

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>

namespace quorvy::testing {

struct FakeRequest {
    QByteArray method;
    QByteArray path;                     ///< as sent, still percent-encoded
    QMap<QByteArray, QByteArray> headers;  ///< names in lower case
    QByteArray body;
};

struct FakeResponse {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    bool hold = false;  ///< never answer (the test cancels or answers later)
};

class FakeHttpServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<FakeResponse(const FakeRequest&)>;
    explicit FakeHttpServer(Handler handler);

    QString baseUrl() const;
    const QList<FakeRequest>& requests() const { return requests_; }
    /// How many requests went to this path.
    int count(const QByteArray& path) const;
    /// Held requests whose connection the client has closed.
    int closedHeld() const { return closedHeld_; }

private:
    void read(QTcpSocket* socket);

    Handler handler_;
    QTcpServer server_;
    QList<FakeRequest> requests_;
    QMap<QTcpSocket*, QByteArray> buffers_;
    int closedHeld_ = 0;
};

}  // namespace quorvy::testing
