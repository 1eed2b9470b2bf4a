#include "CRemoteRequestParser.h"

#include "QtKvlRemoteProtocolManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <QtEndian>

namespace {

bool requestParserSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The request's resource name: UTF-8 up to the first zero byte.
QString requestParserName(const char *header)
{
    const char *field = header + 10;
    int length = 0;
    while (length < 32 && field[length] != '\0')
        ++length;
    return QString::fromUtf8(field, length);
}

} // namespace

CRemoteRequestParser::CRemoteRequestParser(const QString &identifier, int maxHeldBytes)
    : m_identifier(identifier.toUtf8().left(8).leftJustified(8, '\0')), m_maxHeld(maxHeldBytes)
{
    m_headerStart = m_identifier;
    m_headerStart.append(char(31));
    m_headerStart.append('\0');
}

bool CRemoteRequestParser::inRequest() const
{
    switch (m_step) {
    case Step::Header:
        return held() > 0;
    case Step::BodyStart:
    case Step::Body:
        return true;
    case Step::NextHeader:
        // Bytes passed over after a damaged body are bounded in time as a
        // request is: the next header comes at once from an app.
        return true;
    }
    return false;
}

CRemoteRequestParser::Result CRemoteRequestParser::feed(const char *data, int size, QList<Request> &requests,
                                                        QString &error)
{
    if (m_failed)
        return Malformed;
    m_buffer.append(data, size);
    bool malformed = false;
    while (step(requests, error, malformed)) {
    }
    if (malformed) {
        m_failed = true;
        return Malformed;
    }
    if (m_tooLong || held() > m_maxHeld) {
        m_failed = true;
        error = QStringLiteral("more than %1 bytes without a complete request").arg(m_maxHeld);
        return TooLong;
    }
    // What the requests took goes, once per feed.
    if (m_start > 0) {
        m_buffer.remove(0, m_start);
        m_scan -= m_start;
        m_start = 0;
    }
    return Ok;
}

bool CRemoteRequestParser::step(QList<Request> &requests, QString &error, bool &malformed)
{
    const int end = m_buffer.size();
    if (m_step == Step::NextHeader)
        return findNextHeader();
    if (m_step == Step::Header) {
        // Line breaks or blanks after a body (or between requests) are no
        // header's first byte: passed over.
        while (m_start < end && requestParserSpace(m_buffer.at(m_start)))
            ++m_start;
        // A closing bracket behind a complete body closes nothing: the body
        // was taken, the bytes up to the next header are passed over.
        if (m_afterBody && m_start < end && (m_buffer.at(m_start) == ']' || m_buffer.at(m_start) == '}')) {
            rejectBody(requests, QStringLiteral("Invalid Update Message: '%1' behind the body, with no bracket open")
                                     .arg(QLatin1Char(m_buffer.at(m_start))));
            return true;
        }
        if (end - m_start < HeaderSize)
            return false;
        const char *header = m_buffer.constData() + m_start;
        if (QByteArray::fromRawData(header, 8) != m_identifier
            || qFromLittleEndian<quint16>(header + 8) != 31) {
            error = QStringLiteral("wrong identifier or code");
            malformed = true;
            return false;
        }
        const QString name = requestParserName(header);
        if (name == QLatin1String("show.json")) {
            requests.append(Request{Request::Show, QString(), QJsonObject(), QString()});
        } else if (name.startsWith(QLatin1String("image/"))) {
            requests.append(Request{Request::Image, name.mid(6), QJsonObject(), QString()});
        } else if (name == QLatin1String("update.json")) {
            m_step = Step::BodyStart;
        } else {
            error = QStringLiteral("unknown resource %1").arg(name.left(32));
            malformed = true;
            return false;
        }
        m_start += HeaderSize;
        m_afterBody = false;
        return true;
    }
    if (m_step == Step::BodyStart) {
        while (m_start < end && requestParserSpace(m_buffer.at(m_start)))
            ++m_start;
        if (m_start == end)
            return false;
        const char first = m_buffer.at(m_start);
        if (first != '{' && first != '[') {
            rejectBody(requests, QStringLiteral("Invalid Update Message: the body is no JSON object"));
            return true;
        }
        m_scan = m_start;
        m_open.clear();
        m_inString = false;
        m_escape = false;
        m_step = Step::Body;
    }
    QString why;
    const Scan scan = scanBody(why);
    // The same bound however the body is cut: it counts the body's bytes,
    // not what one read brought.
    if (m_scan - m_start > m_maxHeld) {
        m_tooLong = true;
        return false;
    }
    if (scan == Scan::More)
        return false;
    if (scan == Scan::Broken) {
        rejectBody(requests, QStringLiteral("Invalid Update Message: ") + why);
        return true;
    }
    // m_scan stands behind the closing bracket of the body: whatever it
    // holds, the next request starts there.
    const QByteArray body = QByteArray::fromRawData(m_buffer.constData() + m_start, m_scan - m_start);
    m_start = m_scan;
    m_step = Step::Header;
    m_afterBody = true;
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parse);
    if (parse.error != QJsonParseError::NoError) {
        requests.append(Request{Request::Rejected, QString(), QJsonObject(),
                                QStringLiteral("Invalid Update Message %1").arg(int(parse.error))});
        return true;
    }
    const QJsonObject object = document.isObject() ? document.object() : QJsonObject();
    const QJsonValue controls = object.value(QLatin1String("controls"));
    if (controls.isArray() && controls.toArray().size() > QtKvlRemoteProtocolManager::MaxUpdateControls) {
        requests.append(Request{Request::Rejected, QString(), QJsonObject(),
                                QStringLiteral("update with more than %1 controls")
                                    .arg(QtKvlRemoteProtocolManager::MaxUpdateControls)});
        return true;
    }
    requests.append(Request{Request::Update, QString(), object, QString()});
    return true;
}

void CRemoteRequestParser::rejectBody(QList<Request> &requests, const QString &why)
{
    requests.append(Request{Request::Rejected, QString(), QJsonObject(), why});
    // Searched from the body's first byte: a header may have come where
    // the rest of the body was awaited (inside a string it stopped nothing).
    m_step = Step::NextHeader;
    m_passedOver = 0;
    m_open.clear();
    m_afterBody = false;
}

bool CRemoteRequestParser::findNextHeader()
{
    const int end = m_buffer.size();
    const int at = m_buffer.indexOf(m_headerStart, m_start);
    if (at < 0) {
        // What may be the first part of a header cut by the network stays.
        const int keep = qMin(end - m_start, m_headerStart.size() - 1);
        m_passedOver += end - keep - m_start;
        m_start = end - keep;
        if (m_passedOver > m_maxHeld)
            m_tooLong = true;
        return false;
    }
    m_passedOver += at - m_start;
    m_start = at;
    if (m_passedOver > m_maxHeld) {
        m_tooLong = true;
        return false;
    }
    m_step = Step::Header;
    return true;
}

CRemoteRequestParser::Scan CRemoteRequestParser::scanBody(QString &why)
{
    const char *data = m_buffer.constData();
    const int end = m_buffer.size();
    while (m_scan < end) {
        const char c = data[m_scan++];
        if (m_inString) {
            // JSON holds no raw control byte in a string (a header's code
            // is one): an open string ends there.
            if (uchar(c) < 0x20) {
                why = QStringLiteral("control byte %1 inside a string").arg(int(uchar(c)));
                return Scan::Broken;
            }
            if (m_escape)
                m_escape = false;
            else if (c == '\\')
                m_escape = true;
            else if (c == '"')
                m_inString = false;
        } else if (c == '"') {
            m_inString = true;
        } else if (c == '{' || c == '[') {
            m_open.append(c);
        } else if (c == '}' || c == ']') {
            const char opener = c == '}' ? '{' : '[';
            if (m_open.isEmpty() || m_open.back() != opener) {
                why = m_open.isEmpty() ? QStringLiteral("'%1' with no bracket open").arg(QLatin1Char(c))
                                       : QStringLiteral("'%1' closes '%2'").arg(QLatin1Char(c)).arg(QLatin1Char(m_open.back()));
                return Scan::Broken;
            }
            m_open.chop(1);
            if (m_open.isEmpty())
                return Scan::Closed;
        } else if (uchar(c) < 0x20 && !requestParserSpace(c)) {
            why = QStringLiteral("control byte %1 outside a string").arg(int(uchar(c)));
            return Scan::Broken;
        }
    }
    return Scan::More;
}
