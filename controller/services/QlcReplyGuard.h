#pragma once

#include <QtGlobal>

class QNetworkReply;
class QNetworkRequest;

// The limits every reply of the sign-in classes is held to: a size beyond
// which the reply is abandoned, and a time after which a nested wait gives
// up (the caller then takes its "reply not finished" path).
class QlcReplyGuard
{
public:
    static constexpr int GraceMs = 1000;

    // Sets the request's transfer time-out (timeoutMs + GraceMs).
    static void prepare(QNetworkRequest &request, int timeoutMs);
    // Aborts the reply as soon as it announces or delivers more than
    // maxBytes; isTooLarge() then tells why it failed.
    static void limit(QNetworkReply *reply, qint64 maxBytes);
    static bool isTooLarge(const QNetworkReply *reply);
    // The reply carries a network error or was too large.
    static bool failed(const QNetworkReply *reply);
    // Runs a nested event loop of its own until the reply finishes or
    // timeoutMs pass; true when the reply finished. Waits may nest.
    static bool wait(QNetworkReply *reply, int timeoutMs);
};
