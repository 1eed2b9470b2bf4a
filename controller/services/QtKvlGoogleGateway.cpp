#include "QtKvlGoogleGateway.h"

#include <QDebug>

#include <atomic>

namespace {
std::atomic<QtKvlGoogleGateway *> s_gatewayInstance{nullptr};
}

QtKvlGoogleGateway::QtKvlGoogleGateway(QObject *parent)
    : QObject(parent)
{
    s_gatewayInstance.store(this);
}

QtKvlGoogleGateway::~QtKvlGoogleGateway()
{
    QtKvlGoogleGateway *self = this;
    s_gatewayInstance.compare_exchange_strong(self, nullptr);
}

QtKvlGoogleGateway *QtKvlGoogleGateway::instance()
{
    return s_gatewayInstance.load();
}

QString QtKvlGoogleGateway::accessToken() const
{
    return m_accessToken;
}

bool QtKvlGoogleGateway::isAccessValid() const
{
    return m_granted && m_expiry.isValid() && m_expiry > QDateTime::currentDateTimeUtc();
}

void QtKvlGoogleGateway::setApplication(const QString &applicationId, const QString &brand)
{
    if (applicationId == m_applicationId && brand == m_brand)
        return;
    m_applicationId = applicationId;
    m_brand = brand;
    // The token belonged to the previous client.
    m_accessToken.clear();
    m_expiry = QDateTime();
    m_granted = false;
}

void QtKvlGoogleGateway::requestAccess(bool signOutFirst)
{
    Q_UNUSED(signOutFirst);
    if (isAccessValid())
        return;
    qInfo() << "QtKvlGoogleGateway::requestAccess: no sign-in client available in this build";
}

void QtKvlGoogleGateway::clearAccess()
{
    m_granted = false;
}

void QtKvlGoogleGateway::setAccessToken(const QString &token, const QDateTime &expiry)
{
    m_accessToken = token;
    m_expiry = expiry;
    m_granted = !token.isEmpty();
    if (m_granted)
        emit accessGranted();
}
