// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QSslConfiguration>
#include <QStringList>
#include <QTcpServer>

class QSslSocket;

// A web proxy on the loopback address that answers every request for an
// .html page with one page of its own (404 for anything else), so that the
// program, built for whatever site, shows a known news page without the
// network. Secure addresses come through a tunnel (CONNECT) whose TLS ends
// here, with a certificate made for the run by openssl; the program's web
// engine must be told to accept it (--ignore-certificate-errors).
class NewsProxy : public QTcpServer
{
public:
    explicit NewsProxy(QByteArray page);

    // False when openssl made no certificate: secure pages then fail.
    bool canTunnel() const { return !m_tls.localCertificate().isNull(); }
    // The Chromium flags that send the engine's requests here.
    QByteArray chromiumFlags() const;
    // The addresses asked for, in order ("https://host/path").
    QStringList requests;

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void read(QSslSocket *socket);

    QByteArray m_page;
    QSslConfiguration m_tls;
    QHash<QSslSocket *, QByteArray> m_buffers;
    QHash<QSslSocket *, QString> m_tunnels; // socket to "https://host"
};
