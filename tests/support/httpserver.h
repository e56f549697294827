// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHostAddress>
#include <QMap>
#include <QSslConfiguration>
#include <QSslServer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

// A small HTTP server on the loopback address for the web panel tests. It
// answers every request with the page set for its path (404 otherwise) and
// remembers the paths asked for, and the headers they were asked with. Given a TLS configuration it speaks HTTPS.
class HttpServer : public QObject
{
public:
    struct Page
    {
        int status = 200;
        QByteArray body;
    };

    explicit HttpServer(quint16 port = 0) : m_server(std::make_unique<QTcpServer>()) { start(port); }
    explicit HttpServer(const QSslConfiguration &tls)
    {
        auto server = std::make_unique<QSslServer>();
        server->setSslConfiguration(tls);
        connect(server.get(), &QSslServer::startedEncryptionHandshake, this, [this] { ++handshakes; });
        m_server = std::move(server);
        m_scheme = QStringLiteral("https");
        start(0);
    }

    QString home() const { return QStringLiteral("%1://127.0.0.1:%2").arg(m_scheme).arg(m_server->serverPort()); }
    void setPage(const QString &path, Page page) { m_pages[path] = std::move(page); }
    QStringList requests;
    // The request line and headers of each request, in the order of requests.
    QList<QByteArray> heads;
    // A header of the last request for a path, as sent; "" when none.
    QByteArray header(const QString &path, const QByteArray &name) const
    {
        const qsizetype last = requests.lastIndexOf(path);
        if (last < 0)
            return {};
        for (const QByteArray &line : heads[last].split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return line.mid(colon + 1).trimmed();
        }
        return {};
    }
    int handshakes = 0; // TLS handshakes begun

private:
    void start(quint16 port)
    {
        m_server->listen(QHostAddress::LocalHost, port);
        connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *socket = m_server->nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        });
    }

    void answer(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        const QString path = QString::fromLatin1(buffer.split(' ').value(1));
        requests << path;
        heads << buffer.left(buffer.indexOf("\r\n\r\n"));
        const Page page = m_pages.value(path, Page{404, "<html><body>Not here</body></html>"});
        QByteArray response = "HTTP/1.1 " + QByteArray::number(page.status) + (page.status == 200 ? " OK" : " Error");
        response += "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " + QByteArray::number(page.body.size())
                    + "\r\nConnection: close\r\n\r\n" + page.body;
        socket->write(response);
        socket->disconnectFromHost();
        m_buffers.remove(socket);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    std::unique_ptr<QTcpServer> m_server;
    QString m_scheme = QStringLiteral("http");
    QMap<QString, Page> m_pages;
    QMap<QTcpSocket *, QByteArray> m_buffers;
};
