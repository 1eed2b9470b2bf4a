#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// The requests of one app connection, taken from its bytes as they come,
// in whatever pieces the network cuts them: 48-byte headers, and behind an
// "update.json" header a JSON document with no length field.
//
// Every byte is looked at once: a body is scanned as it arrives (the open
// brackets, strings and escapes) and parsed only when its outer bracket has
// closed. A body that can no longer become JSON (a closing bracket of the
// wrong kind, a control byte anywhere: JSON allows none raw, not even in a
// string) ends there as a rejected request, as does a complete body that
// does not parse or names too many controls, and a closing bracket behind
// a complete body, where none is open; the parser then passes over the
// bytes up to the next request header and reads on. A header's identifier
// is followed by two control bytes, so a header behind a body left open,
// even inside an open string, ends that body too. What is held is only
// what no complete request took yet, and feed() says when that passes the
// bound, so a burst of valid requests of any length is taken whole. Plain
// class: the request server's thread and the fuzz target use it.
class CRemoteRequestParser
{
public:
    static constexpr int HeaderSize = 48;

    struct Request
    {
        // Rejected: an update whose body is no valid update, or a closing
        // bracket behind a body; error says why. Nothing of it is taken.
        enum Kind { Show, Image, Update, Rejected };
        Kind kind = Show;
        QString image;
        QJsonObject update;
        QString error;
    };
    enum Result {
        // Nothing held but what the next bytes complete.
        Ok,
        // A header that is no request of the app (another identifier or
        // code, an unknown resource); error names it. Nothing more is taken.
        Malformed,
        // A request's body (or what is held without completing one, or
        // what is passed over after a rejected body) is longer than the
        // bound.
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
    // A request has begun and is not complete: part of a header, an
    // update's body awaited or open, or the bytes after a rejected body
    // passed over until the next header.
    bool inRequest() const;
    // Those bytes are being passed over.
    bool passingOver() const { return m_step == Step::NextHeader; }

private:
    enum class Step { Header, BodyStart, Body, NextHeader };
    enum class Scan { More, Closed, Broken };

    // Takes one request or part from m_start on; false when it needs more.
    bool step(QList<Request> &requests, QString &error, bool &malformed);
    Scan scanBody(QString &why);
    // Ends the body that starts at m_start as rejected; the bytes from
    // there on are searched for the next header.
    void rejectBody(QList<Request> &requests, const QString &why);
    bool findNextHeader();

    // Filled with zero bytes to 8, as the headers carry it.
    QByteArray m_identifier;
    int m_maxHeld;
    QByteArray m_buffer;
    // The identifier and the request code 31 as every header starts.
    QByteArray m_headerStart;
    // First byte not taken yet; where the body scan stands and its state
    // (the kinds of the open brackets, innermost last).
    int m_start = 0;
    int m_scan = 0;
    QByteArray m_open;
    bool m_inString = false;
    bool m_escape = false;
    Step m_step = Step::Header;
    // A body ended, and no header came since.
    bool m_afterBody = false;
    // Bytes passed over since a rejected body, looking for the next header.
    qint64 m_passedOver = 0;
    bool m_tooLong = false;
    bool m_failed = false;
};
