// SPDX-License-Identifier: GPL-3.0-or-later
#include "newsproxy.h"

#include "support/selfsignedtls.h"

#include <QHostAddress>
#include <QSslSocket>
#include <QUrl>

NewsProxy::NewsProxy(QByteArray page) : m_page(std::move(page)), m_tls(selfSignedTls())
{
    listen(QHostAddress::LocalHost);
}

QByteArray NewsProxy::chromiumFlags() const
{
    return "--proxy-server=http://127.0.0.1:" + QByteArray::number(serverPort()) + " --ignore-certificate-errors";
}

void NewsProxy::incomingConnection(qintptr descriptor)
{
    auto *socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    connect(socket, &QSslSocket::readyRead, this, [this, socket] { read(socket); });
    connect(socket, &QSslSocket::disconnected, this, [this, socket] {
        m_buffers.remove(socket);
        m_tunnels.remove(socket);
        socket->deleteLater();
    });
}

void NewsProxy::read(QSslSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    const QList<QByteArray> request = buffer.left(buffer.indexOf("\r\n")).split(' ');
    buffer.remove(0, end + 4);
    const QByteArray method = request.value(0);
    const QString target = QString::fromLatin1(request.value(1));
    if (method == "CONNECT" && !socket->isEncrypted()) {
        m_tunnels[socket] = QStringLiteral("https://") + target.section(u':', 0, 0);
        socket->write("HTTP/1.1 200 Connection established\r\n\r\n");
        socket->flush();
        socket->setSslConfiguration(m_tls);
        socket->startServerEncryption();
        return;
    }
    // In a tunnel the target is a path; to the proxy itself, a whole address.
    const QString address = m_tunnels.contains(socket) ? m_tunnels.value(socket) + target : target;
    requests << address;
    const bool known = method == "GET" && QUrl(address).path().endsWith(u".html");
    const QByteArray body = known ? m_page : QByteArray("<html><body>Not here</body></html>");
    socket->write("HTTP/1.1 " + QByteArray(known ? "200 OK" : "404 Not found")
                  + "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " + QByteArray::number(body.size())
                  + "\r\nConnection: close\r\n\r\n" + body);
    socket->disconnectFromHost();
}
