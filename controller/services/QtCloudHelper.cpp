#include "QtCloudHelper.h"

#include "QlcCertificateRefusal.h"
#include "QtKvlGoogleGateway.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QXmlStreamReader>
#include <QUrlQuery>

#include <limits>
#include <memory>

#include "CFXLFixture.h"
#include "CFXLProfileFile.h"
#include "QtFXL.h"
#include "QtFXLBuilder.h"

namespace {

std::atomic<QtCloudHelper *> s_instance{nullptr};

const QString kCertifiedTag = QStringLiteral("Certified_FXL_List");
const QString kUserTag = QStringLiteral("User_FXL_List");
const QString kFileTag = QStringLiteral("FXL_File");

const QNetworkRequest::Attribute kKindAttribute = QNetworkRequest::User;
const QNetworkRequest::Attribute kUidAttribute = QNetworkRequest::Attribute(QNetworkRequest::User + 1);
const QNetworkRequest::Attribute kTicketAttribute = QNetworkRequest::Attribute(QNetworkRequest::User + 2);

const char *const kTimedOutProperty = "cloudTimedOut";
const char *const kTooLargeProperty = "cloudTooLarge";

// A blocking download waits a little longer than its request may take, so that
// the request's own time-out normally decides.
constexpr int kWaitGraceMs = 1000;
constexpr int kWaitSliceMs = 50;

// Text of the loose profile search: pieces between blanks, commas, hyphens and
// underscores, glued together in upper case.
QString normalised(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,\\-_]+"));
    return text.split(separators, Qt::SkipEmptyParts).join(QString()).toUpper();
}

bool looselyMatches(const QString &a, const QString &b)
{
    return a == b || a.contains(b) || b.contains(a);
}

// A name from the service that becomes one folder or file name (or one path
// segment of a request address) must not be able to leave its parent.
bool isSafePathComponent(const QString &text)
{
    bool onlyDotsAndBlanks = true;
    for (const QChar c : text) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
        if (c != QLatin1Char('.') && c != QLatin1Char(' '))
            onlyDotsAndBlanks = false;
    }
    if (onlyDotsAndBlanks) // empty, ".", "..", and what Windows trims down to them
        return false;
    if (text.size() >= 2 && text.at(1) == QLatin1Char(':') && text.at(0).isLetter())
        return false; // drive prefix
    return true;
}

QString jsonText(const QJsonObject &object, const QString &key)
{
    return object.value(key).toVariant().toString();
}

bool makeFolder(const QString &parent, const QString &name)
{
    QDir dir(parent);
    return dir.exists(name) || dir.mkdir(name);
}

} // namespace

struct QtCloudHelper::PendingDownload
{
    bool done = false;
    QString path;
    QEventLoop *loop = nullptr; // set while the caller waits on the object's thread
};

QtCloudHelper::QtCloudHelper(bool bProcessEvents, QObject *parent)
    : QObject(parent)
    , m_processEvents(bProcessEvents)
{
    qRegisterMetaType<sFixtureLibraryInfo>("sFixtureLibraryInfo");
    s_instance.store(this);

    m_timeoutTimer = new QTimer(this);
    m_network = new QNetworkAccessManager(this);
    QlcCertificateRefusal::watch(m_network);

    connect(m_timeoutTimer, &QTimer::timeout, this, &QtCloudHelper::onDownloadTimeOut);
    connect(m_network, &QNetworkAccessManager::finished, this, &QtCloudHelper::onDownloadFinished);
    connect(this, &QtCloudHelper::p_downloadFileAsync, this, &QtCloudHelper::p_onDownloadFileAsync);
}

QtCloudHelper::~QtCloudHelper()
{
    // Replies aborted by the access manager's destruction must not reach the
    // half-destroyed client.
    disconnect(m_network, nullptr, this, nullptr);
    delete m_network;
    m_network = nullptr;
    delete m_timeoutTimer;
    m_timeoutTimer = nullptr;

    QtCloudHelper *self = this;
    s_instance.compare_exchange_strong(self, nullptr);
}

QtCloudHelper *QtCloudHelper::instance()
{
    return s_instance.load();
}

void QtCloudHelper::setProcessEvents(bool bProcessEvents)
{
    m_processEvents = bProcessEvents;
}

void QtCloudHelper::setApplication(const QString &applicationId, const QString &brand)
{
    m_applicationId = applicationId;
    m_brand = brand;
}

void QtCloudHelper::setServiceSettings(const QtCloudServiceSettings &settings)
{
    QMutexLocker lock(&m_requestLock);
    m_settings = settings;
}

QtCloudServiceSettings QtCloudHelper::serviceSettings() const
{
    QMutexLocker lock(&m_requestLock);
    return m_settings;
}

QString QtCloudHelper::translate(const QString &text) const
{
    return text;
}

void QtCloudHelper::processEvents()
{
}

QString QtCloudHelper::libraryFolder() const
{
    return m_libraryFolder;
}

void QtCloudHelper::setLibraryFolder(const QString &folder)
{
    m_libraryFolder = folder;
}

QtKvlGoogleGateway *QtCloudHelper::gateway() const
{
    QtKvlGoogleGateway *gateway = QtKvlGoogleGateway::instance();
    if (!gateway)
        gateway = new QtKvlGoogleGateway(); // registers itself; lives to the end of the process
    return gateway;
}

bool QtCloudHelper::isInternetReachable()
{
    const QtCloudServiceSettings settings = serviceSettings();
    QTcpSocket socket;
    socket.connectToHost(settings.probeHost, settings.probePort, QIODevice::ReadWrite,
                         QAbstractSocket::AnyIPProtocol);
    socket.waitForConnected(settings.probeTimeoutMs);
    const bool connected = socket.state() == QAbstractSocket::ConnectedState;
    socket.abort();
    return connected;
}

void QtCloudHelper::updateList(int kind, bool bRetryWhenOnline)
{
    if (kind != CertifiedList && kind != UserList)
        return;

    if (isInternetReachable()) {
        if (kind == CertifiedList) {
            requestCertifiedList();
            m_certifiedUpdatePending = false;
        } else {
            if (gateway()->isAccessValid())
                requestUserList();
            m_userUpdatePending = false;
        }
    } else if (bRetryWhenOnline) {
        if (kind == CertifiedList)
            m_certifiedUpdatePending = true;
        else
            m_userUpdatePending = true;
    }
}

const QtCloudHelper::ProfileList &QtCloudHelper::certifiedProfiles()
{
    if (m_certifiedUpdatePending && isInternetReachable()) {
        requestCertifiedList();
        m_certifiedUpdatePending = false;
    }
    return m_certifiedList;
}

const QtCloudHelper::ProfileList &QtCloudHelper::userProfiles()
{
    if (m_userUpdatePending)
        updateList(UserList, false);
    return m_userList;
}

bool QtCloudHelper::isCertifiedUpdateRunning() const
{
    QMutexLocker lock(&m_listLock);
    return m_certifiedReply != nullptr;
}

bool QtCloudHelper::isUserUpdateRunning() const
{
    QMutexLocker lock(&m_listLock);
    return m_userReply != nullptr;
}

qint64 QtCloudHelper::replyLimit(const QNetworkRequest &request) const
{
    const qint64 limit = serviceSettings().maxReplyBytes;
    if (request.attribute(kKindAttribute).toString() == kFileTag)
        return qMin(limit, CFXLProfileFile::MaxFileSize);
    return limit;
}

QNetworkReply *QtCloudHelper::sendRequest(const QNetworkRequest &request)
{
    QNetworkReply *reply = m_network->get(request);
    // A reply is held in memory whole: one that grows past the limit (or
    // announces that it will) is abandoned, and fails as too large.
    const qint64 limit = replyLimit(request);
    connect(reply, &QNetworkReply::downloadProgress, this, [reply, limit](qint64 received, qint64 total) {
        if ((received > limit || total > limit) && !reply->property(kTooLargeProperty).toBool()) {
            reply->setProperty(kTooLargeProperty, true);
            reply->abort();
        }
    });
    m_deadlines.insert(reply, QDeadlineTimer(serviceSettings().requestTimeoutMs));
    armTimeOut();
    return reply;
}

void QtCloudHelper::requestCertifiedList()
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this] { requestCertifiedList(); }, Qt::QueuedConnection);
        return;
    }

    QMutexLocker lock(&m_listLock);
    if (m_certifiedReply)
        return;

    const QtCloudServiceSettings settings = serviceSettings();
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("isCertificated"), QStringLiteral("true"));
    query.addQueryItem(QStringLiteral("nLimit"), QStringLiteral("-1"));
    for (const char *field : {"uid", "name", "brand", "category", "isValid"})
        query.addQueryItem(QStringLiteral("fields"), QString::fromLatin1(field));
    query.addQueryItem(QStringLiteral("replaceFields"), QStringLiteral("true"));

    QUrl url = settings.baseUrl;
    url.setQuery(query);
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", "key " + settings.apiKey.toUtf8());
    request.setAttribute(kKindAttribute, kCertifiedTag);
    m_certifiedReply = sendRequest(request);
}

void QtCloudHelper::requestUserList()
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this] { requestUserList(); }, Qt::QueuedConnection);
        return;
    }

    QMutexLocker lock(&m_listLock);
    if (m_userReply)
        return;

    const QtCloudServiceSettings settings = serviceSettings();
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("ownerUid"), QStringLiteral("mine"));
    query.addQueryItem(QStringLiteral("nLimit"), QStringLiteral("-1"));
    for (const char *field : {"uid", "name", "brand", "category", "isValid", "ownerUid"})
        query.addQueryItem(QStringLiteral("fields"), QString::fromLatin1(field));
    query.addQueryItem(QStringLiteral("replaceFields"), QStringLiteral("true"));

    QUrl url = settings.baseUrl;
    url.setQuery(query);
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", "bearer " + gateway()->accessToken().toUtf8());
    request.setAttribute(kKindAttribute, kUserTag);
    m_userReply = sendRequest(request);
}

void QtCloudHelper::downloadProfileAsync(const sFixtureLibraryInfo &entry)
{
    emit p_downloadFileAsync(entry.sUid);
}

void QtCloudHelper::p_onDownloadFileAsync(const QString &sUid)
{
    sendFileRequest(sUid, 0);
}

void QtCloudHelper::sendFileRequest(const QString &uid, quint64 ticket)
{
    if (!isSafePathComponent(uid)) {
        setLastError(translate("The profile identifier received from the cloud service is not valid") + QStringLiteral(": ") + uid);
        qWarning() << "QtCloudHelper: refused to request a profile with an invalid identifier";
        completeDownload(ticket, QString());
        emit updateFinished(false);
        return;
    }

    const QtCloudServiceSettings settings = serviceSettings();
    QUrl url = settings.baseUrl;
    // The identifier is one path segment; QUrl encodes what would end the path.
    url.setPath(url.path() + uid + QStringLiteral("/Download/fxl2"));
    QNetworkRequest request(url);
    const QString token = gateway()->accessToken();
    if (!token.isEmpty())
        request.setRawHeader("Authorization", "bearer " + token.toUtf8());
    else
        request.setRawHeader("Authorization", "key " + settings.apiKey.toUtf8());
    request.setAttribute(kKindAttribute, kFileTag);
    request.setAttribute(kUidAttribute, uid);
    request.setAttribute(kTicketAttribute, QVariant::fromValue<quint64>(ticket));
    sendRequest(request);
}

void QtCloudHelper::armTimeOut()
{
    if (m_deadlines.isEmpty()) {
        m_timeoutTimer->stop();
        return;
    }
    qint64 next = std::numeric_limits<qint64>::max();
    for (const QDeadlineTimer &deadline : qAsConst(m_deadlines))
        next = qMin(next, deadline.remainingTime());
    m_timeoutTimer->start(int(qBound<qint64>(0, next, std::numeric_limits<int>::max())));
}

void QtCloudHelper::onDownloadTimeOut()
{
    QList<QNetworkReply *> expired;
    for (auto it = m_deadlines.begin(); it != m_deadlines.end();) {
        if (it.value().hasExpired()) {
            expired.append(it.key());
            it = m_deadlines.erase(it);
        } else {
            ++it;
        }
    }
    armTimeOut();

    // Aborting finishes the reply, which then goes through the failure path and
    // frees its slot, so that a late answer cannot replace a newer list.
    for (QNetworkReply *reply : qAsConst(expired)) {
        reply->setProperty(kTimedOutProperty, true);
        if (reply->isRunning())
            reply->abort();
    }
}

void QtCloudHelper::onDownloadFinished(QNetworkReply *pReply)
{
    if (!pReply)
        return;

    m_deadlines.remove(pReply);
    armTimeOut();

    const QString tag = pReply->request().attribute(kKindAttribute).toString();
    const int kind = tag == kCertifiedTag ? CertifiedList : tag == kUserTag ? UserList : -1;

    if (m_processEvents)
        processEvents();
    if (pReply->bytesAvailable() > replyLimit(pReply->request()))
        pReply->setProperty(kTooLargeProperty, true);
    const QByteArray body = pReply->property(kTooLargeProperty).toBool() ? QByteArray() : pReply->readAll();
    if (m_processEvents)
        processEvents();
    setLastError(QString());

    if (body.isEmpty() || pReply->error() != QNetworkReply::NoError) {
        QString error;
        if (pReply->property(kTooLargeProperty).toBool())
            error = translate("The cloud service sent a reply larger than %1 MB").arg(replyLimit(pReply->request()) / (1024.0 * 1024.0), 0, 'f', 1)
                  + QStringLiteral(".");
        else if (pReply->property(kTimedOutProperty).toBool())
            error = translate("The cloud service did not answer in time") + QStringLiteral(".");
        else if (pReply->error() == QNetworkReply::NoError)
            error = translate("The cloud service sent an empty reply") + QStringLiteral(".");
        else
            error = replyErrorText(pReply, body);
        setLastError(error);
        qWarning().noquote() << "QtCloudHelper::onDownloadFinished" << tag << error;
        if (tag == kFileTag)
            completeDownload(pReply->request().attribute(kTicketAttribute).toULongLong(), QString());
        finishListReply(kind, pReply, false);
        return;
    }

    if (kind == CertifiedList || kind == UserList) {
        finishListReply(kind, pReply, readList(kind, body));
        return;
    }
    if (tag == kFileTag) {
        handleFileReply(pReply, body);
        return;
    }
    finishListReply(kind, pReply, true);
}

QString QtCloudHelper::replyErrorText(QNetworkReply *reply, const QByteArray &body) const
{
    if (reply->error() == QNetworkReply::HostNotFoundError)
        return translate("Host not found. Check your internet connection") + QStringLiteral(".");
    // The network layer's "SSL handshake failed" does not say that the
    // server is refused for its certificate.
    if (QlcCertificateRefusal::refused(reply))
        return translate("The certificate of the cloud service is not trusted") + QStringLiteral(".");

    const QJsonArray errors = QJsonDocument::fromJson(body).object().value(QStringLiteral("errors")).toArray();
    if (errors.isEmpty())
        return reply->errorString();

    const QJsonObject first = errors.first().toObject();
    const QString code = jsonText(first, QStringLiteral("code"));
    const QString text = jsonText(first, QStringLiteral("text"));
    const QString message = jsonText(first, QStringLiteral("message"));
    return QStringLiteral("Error code ") + code + QStringLiteral(" : ") + (message.isEmpty() ? text : message);
}

bool QtCloudHelper::readList(int kind, const QByteArray &body)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    const QJsonValue data = document.object().value(QStringLiteral("data"));
    if (parseError.error != QJsonParseError::NoError || !document.isObject() || !data.isArray()) {
        const QString error = translate("The cloud service sent an unreadable profile list") + QStringLiteral(".");
        setLastError(error);
        qWarning().noquote() << "QtCloudHelper::onDownloadFinished" << error << parseError.errorString();
        return false;
    }

    // Parsed without the lock: the event hook may run other handlers meanwhile.
    ProfileList fresh;
    const QJsonArray entries = data.toArray();
    for (int i = 0; i < entries.size(); ++i) {
        if (m_processEvents && i % 10 == 0)
            processEvents();
        const QJsonObject object = entries.at(i).toObject();
        if (!object.value(QStringLiteral("isValid")).toBool(false))
            continue;
        sFixtureLibraryInfo entry;
        entry.sName = jsonText(object, QStringLiteral("name"));
        entry.sBrand = jsonText(object, QStringLiteral("brand"));
        entry.sCategory = jsonText(object, QStringLiteral("category"));
        entry.sUid = jsonText(object, QStringLiteral("uid"));
        entry.bUser = kind == UserList;
        fresh.insert(entry.sBrand, entry);
    }

    QMutexLocker lock(&m_listLock);
    if (kind == CertifiedList)
        m_certifiedList.swap(fresh);
    else
        m_userList.swap(fresh);
    return true;
}

void QtCloudHelper::finishListReply(int kind, QNetworkReply *reply, bool success)
{
    {
        QMutexLocker lock(&m_listLock);
        if (kind == CertifiedList && m_certifiedReply == reply)
            m_certifiedReply = nullptr;
        else if (kind == UserList && m_userReply == reply)
            m_userReply = nullptr;
    }
    reply->deleteLater();
    emit updateFinished(success);
}

bool QtCloudHelper::findEntryByUidLocked(const QString &uid, sFixtureLibraryInfo &entry) const
{
    for (const ProfileList *list : {&m_certifiedList, &m_userList}) {
        for (auto it = list->cbegin(); it != list->cend(); ++it) {
            if (it.value().sUid == uid) {
                entry = it.value();
                return true;
            }
        }
    }
    return false;
}

void QtCloudHelper::handleFileReply(QNetworkReply *reply, const QByteArray &body)
{
    const QString uid = reply->request().attribute(kUidAttribute).toString();
    const quint64 ticket = reply->request().attribute(kTicketAttribute).toULongLong();

    sFixtureLibraryInfo entry;
    bool known;
    {
        QMutexLocker lock(&m_listLock);
        known = findEntryByUidLocked(uid, entry);
    }
    if (!known) {
        setLastError(translate("Profile not found"));
        completeDownload(ticket, QString());
        finishListReply(-1, reply, false);
        return;
    }

    // Only a file that reads as a profile is stored: a damaged download or
    // an error page must not take the place of a profile in the library.
    QString error;
    QString path;
    if (!isProfileFile(body))
        error = translate("The cloud service sent a file that is not a fixture profile") + QStringLiteral(".");
    else
        path = prepareProfilePath(entry, error);
    bool written = false;
    if (!path.isEmpty()) {
        // Written aside and renamed over the old file only when complete.
        QSaveFile file(path);
        written = file.open(QIODevice::WriteOnly) && file.write(body) == body.size() && file.commit();
        if (!written) {
            error = translate("Cannot write the downloaded file on your computer") + QStringLiteral(".\n") + path
                  + QStringLiteral("\n\n") + translate("Check your folder permission") + QStringLiteral(".");
        }
    }

    if (written) {
        setLastDownloadedFile(path);
    } else {
        setLastDownloadedFile(QString());
        setLastError(error);
        qWarning().noquote() << "QtCloudHelper::onDownloadFinished" << error;
    }
    completeDownload(ticket, written ? path : QString());
    reply->deleteLater();
    emit fileDownloadFinished(uid, written);
}

bool QtCloudHelper::isProfileFile(const QByteArray &body)
{
    QXmlStreamReader xml;
    if (!CFXLProfileFile::openDocument(xml, body))
        return false;
    std::unique_ptr<CFXLFixture> profile(QtFXL::builder()->createFixture());
    xml.readNextStartElement();
    return profile->readLibrary(xml, false) && !xml.hasError();
}

QString QtCloudHelper::prepareProfilePath(const sFixtureLibraryInfo &entry, QString &error) const
{
    QString root = libraryFolder();
    if (root.isEmpty()) {
        error = translate("The profile library folder is not set") + QStringLiteral(".");
        return QString();
    }

    QStringList unsafe;
    if (!isSafePathComponent(entry.sName))
        unsafe << entry.sName;
    if (!entry.bUser && !isSafePathComponent(entry.sBrand))
        unsafe << entry.sBrand;
    if (!entry.sCategory.isEmpty() && !isSafePathComponent(entry.sCategory))
        unsafe << entry.sCategory;
    if (!unsafe.isEmpty()) {
        error = translate("The cloud service sent a profile name that cannot be used as a file name")
              + QStringLiteral(": ") + unsafe.join(QStringLiteral(", "));
        return QString();
    }

    root = QDir::fromNativeSeparators(root);
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');

    if (!QDir(root).exists()) {
        const QFileInfo info(QDir::cleanPath(root));
        makeFolder(info.path(), info.fileName());
    }

    QString folder = root;
    if (entry.bUser) {
        makeFolder(folder, QStringLiteral("_user"));
        folder += QStringLiteral("_user/");
    } else {
        makeFolder(folder, QStringLiteral("_cloud"));
        folder += QStringLiteral("_cloud/");
        makeFolder(folder, entry.sBrand);
        folder += entry.sBrand + QLatin1Char('/');
    }
    if (!entry.sCategory.isEmpty()) {
        makeFolder(folder, entry.sCategory);
        folder += entry.sCategory + QLatin1Char('/');
    }
    return folder + entry.sName + QStringLiteral(".fxl2");
}

void QtCloudHelper::completeDownload(quint64 ticket, const QString &path)
{
    if (ticket == 0)
        return;
    QMutexLocker lock(&m_requestLock);
    const auto it = m_pendingDownloads.constFind(ticket);
    if (it == m_pendingDownloads.cend())
        return; // the caller gave up waiting
    PendingDownload &pending = *it.value();
    pending.done = true;
    pending.path = path;
    if (pending.loop)
        pending.loop->quit();
    m_downloadDone.wakeAll();
}

QString QtCloudHelper::downloadProfile(const sFixtureLibraryInfo &entry)
{
    const auto pending = std::make_shared<PendingDownload>();
    quint64 ticket;
    int waitMs;
    {
        QMutexLocker lock(&m_requestLock);
        m_lastDownloadedFile.clear();
        ticket = ++m_nextTicket;
        m_pendingDownloads.insert(ticket, pending);
        waitMs = m_settings.requestTimeoutMs + kWaitGraceMs;
    }

    const QString uid = entry.sUid;
    if (QThread::currentThread() == thread()) {
        // The reply is handled on this very thread: wait in a local event loop.
        QEventLoop loop;
        {
            QMutexLocker lock(&m_requestLock);
            pending->loop = &loop;
        }
        sendFileRequest(uid, ticket);
        bool done;
        {
            QMutexLocker lock(&m_requestLock);
            done = pending->done;
        }
        if (!done) {
            QTimer guard;
            guard.setSingleShot(true);
            connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
            guard.start(waitMs);
            loop.exec();
        }
        QMutexLocker lock(&m_requestLock);
        pending->loop = nullptr;
    } else {
        QMetaObject::invokeMethod(this, [this, uid, ticket] { sendFileRequest(uid, ticket); }, Qt::QueuedConnection);
        const QDeadlineTimer deadline(waitMs);
        QMutexLocker lock(&m_requestLock);
        while (!pending->done && !deadline.hasExpired()) {
            m_downloadDone.wait(&m_requestLock, QDeadlineTimer(qMin<qint64>(kWaitSliceMs, deadline.remainingTime())));
            if (!pending->done && m_processEvents) {
                lock.unlock();
                processEvents();
                lock.relock();
            }
        }
    }

    QMutexLocker lock(&m_requestLock);
    m_pendingDownloads.remove(ticket);
    return pending->path;
}

QString QtCloudHelper::lastDownloadedFile() const
{
    QMutexLocker lock(&m_requestLock);
    return m_lastDownloadedFile;
}

QString QtCloudHelper::lastError() const
{
    QMutexLocker lock(&m_requestLock);
    return m_lastError;
}

void QtCloudHelper::setLastError(const QString &error)
{
    QMutexLocker lock(&m_requestLock);
    m_lastError = error;
}

void QtCloudHelper::setLastDownloadedFile(const QString &path)
{
    QMutexLocker lock(&m_requestLock);
    m_lastDownloadedFile = path;
}

QList<sFixtureLibraryInfo> QtCloudHelper::findProfiles(const QString &manufacturer, const QString &model, bool &bFound)
{
    bFound = false;
    QList<sFixtureLibraryInfo> result;
    const QString wantedBrand = normalised(manufacturer);
    const QString wantedModel = normalised(model);
    // An empty text would be contained in every name and match everything.
    if (wantedBrand.isEmpty() || wantedModel.isEmpty())
        return result;

    QMutexLocker lock(&m_listLock);
    const QStringList brands = m_certifiedList.uniqueKeys();
    for (const QString &brand : brands) {
        const QString brandText = normalised(brand);
        if (brandText.isEmpty() || !looselyMatches(brandText, wantedBrand))
            continue;
        for (auto it = m_certifiedList.constFind(brand); it != m_certifiedList.cend() && it.key() == brand; ++it) {
            const QString name = normalised(it.value().sName);
            if (name.isEmpty())
                continue;
            if (name == wantedModel) {
                bFound = true;
                result.append(it.value());
                return result;
            }
            if (name.contains(wantedModel) || wantedModel.contains(name)) {
                bFound = true;
                result.append(it.value());
            }
        }
    }
    return result;
}

sFixtureLibraryInfo QtCloudHelper::findProfileByUid(const QString &uid, bool &bFound)
{
    bFound = false;
    QMutexLocker lock(&m_listLock);
    for (auto it = m_certifiedList.cbegin(); it != m_certifiedList.cend(); ++it) {
        if (it.value().sUid == uid) {
            bFound = true;
            return it.value();
        }
    }
    return sFixtureLibraryInfo();
}

void QtCloudHelper::signIn()
{
    QtKvlGoogleGateway *gw = gateway();
    gw->setApplication(m_applicationId, m_brand);
    gw->requestAccess(false);
    // One connection, tied to this client's lifetime: the gateway outlives it.
    if (!m_signInConnection)
        m_signInConnection = connect(
            gw, &QtKvlGoogleGateway::accessGranted, this,
            [this, gw] {
                // A sign-out arrives the same way, with no valid access.
                if (gw->isAccessValid())
                    requestUserList();
            },
            Qt::DirectConnection);
}

void QtCloudHelper::signOut()
{
    QtKvlGoogleGateway *gw = QtKvlGoogleGateway::instance();
    if (gw && gw->isAccessValid())
        gw->clearAccess();
}
