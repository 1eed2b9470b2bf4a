#include "QtKvlGoogleGateway.h"

#include "ConfigCipher.h"
#include "QlcSignInClock.h"
#include "QtSignInBuildKey.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <atomic>

namespace {

std::atomic<QtKvlGoogleGateway *> s_gatewayInstance{nullptr};

// The resource is far smaller; anything larger is not ours.
constexpr qint64 kGatewayMaxResourceBytes = 8 * 1024 * 1024;

} // namespace

// Outside any namespace, as the resource's registration function is.
static void gatewayRegisterResource()
{
    Q_INIT_RESOURCE(signin);
}

QtKvlGoogleGateway::QtKvlGoogleGateway(QObject *parent)
    : QObject(parent)
    , m_client(nullptr)
    , m_granted(false)
    , m_awaitingReply(false)
{
    gatewayRegisterResource();
    s_gatewayInstance.store(this);
}

QtKvlGoogleGateway::~QtKvlGoogleGateway()
{
    QtKvlGoogleGateway *self = this;
    s_gatewayInstance.compare_exchange_strong(self, nullptr);
    delete m_client;
}

QtKvlGoogleGateway *QtKvlGoogleGateway::instance()
{
    QtKvlGoogleGateway *gateway = s_gatewayInstance.load();
    if (!gateway)
        gateway = new QtKvlGoogleGateway(); // registers itself; lives to the end of the process
    return gateway;
}

quint64 QtKvlGoogleGateway::configurationKey()
{
    return TROVA_SIGNIN_KEY;
}

QJsonArray QtKvlGoogleGateway::loadConfiguration()
{
    gatewayRegisterResource();
    QFile file(QStringLiteral(":/Auth.json"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text) || file.size() > kGatewayMaxResourceBytes)
        return QJsonArray();
    ConfigCipher cipher(configurationKey());
    const QByteArray plain = cipher.decipherBase64(QString::fromLatin1(file.readAll()));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(plain, &error);
    if (error.error != QJsonParseError::NoError) {
        qDebug() << "QtKvlGoogleGateway::loadConfiguration: Parse error:" << error.errorString();
        return QJsonArray();
    }
    if (!document.isArray()) {
        qDebug() << "QtKvlGoogleGateway::loadConfiguration: Document does not contain array";
        return QJsonArray();
    }
    return document.array();
}

void QtKvlGoogleGateway::setApplication(const QString &applicationId, const QString &brand)
{
    if (applicationId == m_applicationId && brand == m_brand)
        return;
    m_applicationId = applicationId;
    m_brand = brand;
    deleteClient();
    // The token belonged to the previous client.
    m_accessToken.clear();
    m_expiry = QDateTime();
    createClient();
}

void QtKvlGoogleGateway::deleteClient()
{
    m_granted = false;
    if (m_client) {
        disconnect(m_client, nullptr, this, nullptr);
        m_client->deleteLater();
        m_client = nullptr;
    }
}

void QtKvlGoogleGateway::createClient()
{
    const QJsonArray entries = loadConfiguration();
    if (entries.isEmpty())
        return;
    const QJsonObject chosen = entries.at(chooseEntry(entries, m_applicationId, m_brand)).toObject();

    m_client = new QlcTarvenholtConnect(true, false, m_applicationId);
    if (m_client->init(chosen)) {
        connect(m_client, &QlcTarvenholtConnect::onTokenReceived, this, &QtKvlGoogleGateway::onTokenReceived);
        connect(m_client, &QlcTarvenholtConnect::onErrorReceived, this, &QtKvlGoogleGateway::onErrorReceived);
    } else {
        deleteClient();
    }
}

int QtKvlGoogleGateway::chooseEntry(const QJsonArray &entries, QString &applicationId, const QString &brand)
{
    if (entries.isEmpty())
        return -1;
    for (int i = 0; i < entries.size(); ++i) {
        const QJsonObject entry = entries.at(i).toObject();
        QString entryBrand = entry.value(QStringLiteral("application_brand")).toString();
        if (entryBrand == QLatin1String("KVL"))
            entryBrand.clear();
        if (!entryBrand.isEmpty() && entryBrand != brand)
            continue;
        applicationId.remove(QLatin1Char(' '));
        if (applicationId.toUpper() == entry.value(QStringLiteral("application_id")).toString())
            return i;
    }
    return 0;
}

bool QtKvlGoogleGateway::startAuthorization(bool signOutFirst)
{
    if (signOutFirst && m_client && m_client->hasValidToken())
        m_client->logout(false);
    // After the sign-out, whose empty token would end the wait.
    m_awaitingReply = true;
    if (!m_client)
        return false;
    if (m_client->authorize())
        return true;
    // Nothing will answer a sign-in that did not start.
    m_awaitingReply = false;
    emit accessFailed();
    return false;
}

void QtKvlGoogleGateway::requestAccess(bool signOutFirst)
{
    if (!m_granted) {
        startAuthorization(signOutFirst);
        return;
    }
    if (QlcSignInClock::now() < m_expiry)
        return;
    if (m_client)
        m_client->refresh();
}

bool QtKvlGoogleGateway::refreshAccess()
{
    return m_client ? m_client->refresh() : false;
}

void QtKvlGoogleGateway::updateExpiry()
{
    if (m_client)
        m_expiry = m_client->expirationTime();
}

QString QtKvlGoogleGateway::accessToken() const
{
    if (m_client && m_client->hasValidToken())
        return m_client->accessToken();
    // A token handed in by setAccessToken, while it lasts.
    return m_expiry.isValid() && QlcSignInClock::now() < m_expiry ? m_accessToken : QString();
}

bool QtKvlGoogleGateway::isAccessValid() const
{
    return m_granted && m_expiry.isValid() && QlcSignInClock::now() < m_expiry;
}

void QtKvlGoogleGateway::clearAccess()
{
    m_granted = false;
}

void QtKvlGoogleGateway::signOut()
{
    m_granted = false;
    m_accessToken.clear();
    m_expiry = QDateTime();
    if (m_client)
        m_client->logout(false);
}

void QtKvlGoogleGateway::onTokenReceived(const QString &token)
{
    m_accessToken = token;
    m_awaitingReply = false;
    // An empty token (signed out) is no grant: the next requestAccess opens
    // the browser again.
    m_granted = !token.isEmpty();
    if (m_client)
        m_expiry = m_client->expirationTime();
    emit accessGranted();
}

void QtKvlGoogleGateway::onErrorReceived(QlcTarvenholtConnect::ConnectError error)
{
    Q_UNUSED(error)
    m_awaitingReply = false;
    emit accessFailed();
}

void QtKvlGoogleGateway::setAccessToken(const QString &token, const QDateTime &expiry)
{
    m_accessToken = token;
    m_awaitingReply = false;
    m_granted = !token.isEmpty();
    m_expiry = expiry;
    emit accessGranted();
}
