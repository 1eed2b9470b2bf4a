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
    if (m_step == Step::Header) {
        // Line breaks or blanks after a body (or between requests) are no
        // header's first byte: passed over.
        while (m_start < end && requestParserSpace(m_buffer.at(m_start)))
            ++m_start;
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
            requests.append(Request{Request::Show, QString(), QJsonObject()});
        } else if (name.startsWith(QLatin1String("image/"))) {
            requests.append(Request{Request::Image, name.mid(6), QJsonObject()});
        } else if (name == QLatin1String("update.json")) {
            m_step = Step::BodyStart;
        } else {
            error = QStringLiteral("unknown resource %1").arg(name.left(32));
            malformed = true;
            return false;
        }
        m_start += HeaderSize;
        return true;
    }
    if (m_step == Step::BodyStart) {
        while (m_start < end && requestParserSpace(m_buffer.at(m_start)))
            ++m_start;
        if (m_start == end)
            return false;
        const char first = m_buffer.at(m_start);
        if (first != '{' && first != '[') {
            error = QStringLiteral("Invalid Update Message: the body is no JSON object");
            malformed = true;
            return false;
        }
        m_scan = m_start;
        m_depth = 0;
        m_inString = false;
        m_escape = false;
        m_step = Step::Body;
    }
    if (!scanBody()) {
        // The same bound however the body is cut: it counts the body's
        // bytes, not what one read brought.
        if (m_scan - m_start > m_maxHeld)
            m_tooLong = true;
        return false;
    }
    if (m_scan - m_start > m_maxHeld) {
        m_tooLong = true;
        return false;
    }
    // m_scan stands behind the closing bracket of the body.
    QJsonParseError parse;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromRawData(m_buffer.constData() + m_start, m_scan - m_start), &parse);
    if (parse.error != QJsonParseError::NoError) {
        error = QStringLiteral("Invalid Update Message %1").arg(int(parse.error));
        malformed = true;
        return false;
    }
    const QJsonObject object = document.isObject() ? document.object() : QJsonObject();
    const QJsonValue controls = object.value(QLatin1String("controls"));
    if (controls.isArray() && controls.toArray().size() > QtKvlRemoteProtocolManager::MaxUpdateControls) {
        error = QStringLiteral("update with more than %1 controls").arg(QtKvlRemoteProtocolManager::MaxUpdateControls);
        malformed = true;
        return false;
    }
    requests.append(Request{Request::Update, QString(), object});
    m_start = m_scan;
    m_step = Step::Header;
    return true;
}

bool CRemoteRequestParser::scanBody()
{
    const char *data = m_buffer.constData();
    const int end = m_buffer.size();
    while (m_scan < end) {
        const char c = data[m_scan++];
        if (m_inString) {
            if (m_escape)
                m_escape = false;
            else if (c == '\\')
                m_escape = true;
            else if (c == '"')
                m_inString = false;
        } else if (c == '"') {
            m_inString = true;
        } else if (c == '{' || c == '[') {
            ++m_depth;
        } else if (c == '}' || c == ']') {
            if (--m_depth == 0)
                return true;
        }
    }
    return false;
}
