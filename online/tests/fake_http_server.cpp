/*
 * Listens on a free loopback port and turns the bytes of each connection into a recorded request.
 * Chunks gather in a buffer per socket until headers and body are complete. Then the request is
 * recorded, the handler is asked, and its answer is written and the connection closed, or the
 * socket is held open. All of this runs from socket signals, so nothing is answered unless the
 * test's event loop runs.
 */
#include "online/tests/fake_http_server.h"

#include <QHostAddress>

namespace quorvy::testing {

FakeHttpServer::FakeHttpServer(Handler handler) : handler_(std::move(handler)) {
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        // One signal can stand for several waiting connections, so take them all.
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString FakeHttpServer::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }

int FakeHttpServer::count(const QByteArray& path) const {
    int n = 0;
    for (const auto& r : requests_) n += r.path == path ? 1 : 0;
    return n;
}

void FakeHttpServer::read(QTcpSocket* socket) {
    QByteArray& buffer = buffers_[socket];
    buffer += socket->readAll();
    const int headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) return;
    FakeRequest request;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    for (int i = 1; i < lines.size(); ++i) {
        // Lines without a name before the colon are skipped. Trimming also removes the carriage
        // return left by the split.
        const int colon = lines[i].indexOf(':');
        if (colon > 0) request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    const int length = request.headers.value("content-length", "0").toInt();
    // The 4 is the blank line's "\r\n\r\n": with headerEnd at 100 and a length of 20, 124 bytes
    // are needed.
    if (buffer.size() < headerEnd + 4 + length) return;
    request.body = buffer.mid(headerEnd + 4, length);
    // This ends the life of the entry that buffer refers to, so the body is copied out first.
    buffers_.remove(socket);
    requests_.append(request);

    const FakeResponse response = handler_(request);
    if (response.hold) {
        connect(socket, &QTcpSocket::disconnected, this, [this] { ++closedHeld_; });
        return;
    }
    QByteArray answer = "HTTP/1.1 " + QByteArray::number(response.status) + " Answer\r\n";
    if (response.status != 204) {
        answer += "Content-Type: " + response.contentType + "\r\n";
        answer += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    }
    answer += "Connection: close\r\n\r\n";
    if (response.status != 204) answer += response.body;
    socket->write(answer);
    // Closes only after the pending bytes have been written.
    socket->disconnectFromHost();
}

}  // namespace quorvy::testing
