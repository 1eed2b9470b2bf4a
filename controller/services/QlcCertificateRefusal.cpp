/*
 * Marks a reply with a dynamic property when the manager reports certificate errors, then reads
 * that mark together with the reply's error code to recognise a refused certificate.
 */
#include "QlcCertificateRefusal.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslError>

namespace {

const char *const kRefusedProperty = "trovaCertificateRefused";

} // namespace

void QlcCertificateRefusal::watch(QNetworkAccessManager *network)
{
    QObject::connect(network, &QNetworkAccessManager::sslErrors, network,
                     [](QNetworkReply *reply, const QList<QSslError> &errors) {
                         if (reply && !errors.isEmpty())
                             reply->setProperty(kRefusedProperty, true);
                     });
}

bool QlcCertificateRefusal::refused(const QNetworkReply *reply)
{
    // Both conditions count, since the mark alone does not show how the reply ended.
    return reply && reply->error() == QNetworkReply::SslHandshakeFailedError
           && reply->property(kRefusedProperty).toBool();
}
