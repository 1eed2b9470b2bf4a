#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// The requests of one app connection, taken from its bytes as they come,
// in whatever pieces the network cuts them: 48-byte headers, and behind an
// "update.json" header a JSON document with no length field.
//
// Every byte is looked at once: a body is scanned as it arrives (depth of
// brackets, strings and escapes) and parsed only when its outer bracket has
// closed. What is held is only what no complete request took yet, and
// feed() says when that passes the bound, so a burst of valid requests of
// any length is taken whole. Plain class: the request server's thread and
// the fuzz target use it.
class CRemoteRequestParser
{
public:
    static constexpr int HeaderSize = 48;

    struct Request
    {
        enum Kind { Show, Image, Update };
        Kind kind = Show;
        QString image;
        QJsonObject update;
    };
    enum Result {
        // Nothing held but what the next bytes complete.
        Ok,
        // A fault in the bytes; error names it. Nothing more is taken.
        Malformed,
        // A request's body (or what is held without completing one) is
        // longer than the bound.
        TooLong
    };

    explicit CRemoteRequestParser(const QString &identifier, int maxHeldBytes);

    // Appends the bytes and adds every request they complete to requests,
    // in order. After Malformed or TooLong the parser takes nothing more.
    Result feed(const char *data, int size, QList<Request> &requests, QString &error);
    Result feed(const QByteArray &bytes, QList<Request> &requests, QString &error)
    {
        return feed(bytes.constData(), bytes.size(), requests, error);
    }
    // Bytes received that no complete request took yet.
    int held() const { return m_buffer.size() - m_start; }
    bool failed() const { return m_failed; }

private:
    enum class Step { Header, BodyStart, Body };

    // Takes one request or part from m_start on; false when it needs more.
    bool step(QList<Request> &requests, QString &error, bool &malformed);
    bool scanBody();

    // Filled with zero bytes to 8, as the headers carry it.
    QByteArray m_identifier;
    int m_maxHeld;
    QByteArray m_buffer;
    // First byte not taken yet; where the body scan stands and its state.
    int m_start = 0;
    int m_scan = 0;
    int m_depth = 0;
    bool m_inString = false;
    bool m_escape = false;
    Step m_step = Step::Header;
    bool m_tooLong = false;
    bool m_failed = false;
};
