#include "QlcReplyGuard.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QVariant>

namespace {
const char *const kReplyGuardTooLarge = "trovaReplyTooLarge";
}

void QlcReplyGuard::prepare(QNetworkRequest &request, int timeoutMs)
{
    // A little longer than the nested waits, which give up first and take
    // their "reply not finished" path; a reply nobody waits for ends here.
    request.setTransferTimeout(qMax(1, timeoutMs) + GraceMs);
}

void QlcReplyGuard::limit(QNetworkReply *reply, qint64 maxBytes)
{
    if (!reply)
        return;
    // The network layer holds at most one byte more than allowed, so a
    // larger reply shows itself without being held in memory whole.
    reply->setReadBufferSize(maxBytes + 1);
    const auto refuse = [reply] {
        if (!reply->property(kReplyGuardTooLarge).toBool()) {
            reply->setProperty(kReplyGuardTooLarge, true);
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, maxBytes, refuse] {
        bool known = false;
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && announced > maxBytes)
            refuse();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [maxBytes, refuse](qint64 received, qint64 total) {
                         if (received > maxBytes || total > maxBytes)
                             refuse();
                     });
}

bool QlcReplyGuard::failed(const QNetworkReply *reply)
{
    return !reply || reply->error() != QNetworkReply::NoError || isTooLarge(reply);
}

bool QlcReplyGuard::isTooLarge(const QNetworkReply *reply)
{
    return reply && reply->property(kReplyGuardTooLarge).toBool();
}

bool QlcReplyGuard::wait(QNetworkReply *reply, int timeoutMs)
{
    QEventLoop loop;
    if (!reply)
        return false;
    if (reply->isFinished())
        return true;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(qMax(1, timeoutMs));
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return reply->isFinished();
}
