#pragma once

class QNetworkAccessManager;
class QNetworkReply;

// Tells a reply refused for the server's certificate (not trusted, expired,
// for another host) from other failed encrypted connections: the network
// layer reports both as "SSL handshake failed".
class QlcCertificateRefusal
{
public:
    // Marks each reply of the manager whose server certificate was refused.
    static void watch(QNetworkAccessManager *network);
    // The reply failed because its server's certificate was refused.
    static bool refused(const QNetworkReply *reply);
};
