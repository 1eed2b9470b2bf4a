/*
 * Runs an update check as a chain of asynchronous requests: release list, question to the user,
 * checksum list, installer. Each step starts the next from its reply's finished handler and
 * carries what it needs in lambda captures, so the object itself holds only addresses, options and
 * callbacks. A step that fails ends the chain by reporting a Result through finished(). On success
 * installerReady() comes first, then finished(Ready). Addresses and callbacks have to be set
 * before check(), which reads them as it goes.
 */
#include "TrovaPro2UpdateCheck.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryFile>

#include <memory>

#include "QKvlApplication.h"
#include "QtKvlWord.h"

namespace {

QString updateCheckTr(const char *text)
{
    return QtKvlWord::tr(QString::fromUtf8(text), 0, -1, false);
}

QNetworkRequest updateCheckRequest(const QUrl &url, int timeoutMs)
{
    QNetworkRequest request(url);
    // A service that does not answer is given up on: its late answer would
    // open a question over whatever the user does by then.
    request.setTransferTimeout(timeoutMs);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    // A redirect may not leave https for http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    return request;
}

} // namespace

// The network manager is a child of this object and goes with it. The build date is parsed with
// the English locale because "MMM" matches month names of the locale in use; under another
// interface language "Jul" might not parse.
TrovaPro2UpdateCheck::TrovaPro2UpdateCheck(QObject *parent)
    : QObject(parent), network(new QNetworkAccessManager(this)),
      buildDate(QLocale(QLocale::English).toDate(QStringLiteral("Jul 27 2026"), QStringLiteral("MMM dd yyyy"))),
      targetFolder(QDir::tempPath())
{
    // Lets the Result travel through queued connections and variants.
    qRegisterMetaType<TrovaPro2UpdateCheck::Result>();
    // Without an application object the answer is no, so the check ends as Declined instead of
    // downloading unasked.
    askUser = [](const QString &title, const QString &text) {
        QKvlApplication *app = QKvlApplication::instance();
        return app && app->askYesNo(QKvlApplication::mainWindow(), title, text);
    };
    informUser = [](const QString &title, const QString &text) {
        if (QKvlApplication *app = QKvlApplication::instance())
            app->showInformation(QKvlApplication::mainWindow(), title, text);
    };
}

TrovaPro2UpdateCheck::~TrovaPro2UpdateCheck() = default;

// A missing key yields an empty address, which isEnabled() refuses, so one absent entry turns the
// whole check off.
void TrovaPro2UpdateCheck::loadSettings(QSettings &settings)
{
    setAddresses(QUrl(settings.value(QStringLiteral("update/serviceUrl")).toString()),
                 QUrl(settings.value(QStringLiteral("update/downloadUrl")).toString()),
                 QUrl(settings.value(QStringLiteral("update/checksumUrl")).toString()));
}

void TrovaPro2UpdateCheck::setAddresses(const QUrl &service, const QUrl &download, const QUrl &checksums)
{
    serviceUrl = service;
    downloadUrl = download;
    checksumUrl = checksums;
}

bool TrovaPro2UpdateCheck::isTrustedAddress(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    // QHostAddress understands only literal addresses and looks no names up. A host name gives a
    // null address, which is not loopback, so "localhost" is compared separately.
    const QHostAddress host(url.host());
    return host.isLoopback() || url.host() == QLatin1String("localhost");
}

bool TrovaPro2UpdateCheck::isEnabled() const
{
    return isTrustedAddress(serviceUrl) && isTrustedAddress(downloadUrl) && isTrustedAddress(checksumUrl);
}

// Reduces an offered name to its last path component, whichever slash it uses: "..\dir\setup.exe"
// becomes "setup.exe". Without a slash lastIndexOf() gives -1 and the whole name is kept; "dir/"
// leaves nothing and is refused.
QString TrovaPro2UpdateCheck::safeFileName(const QString &offered)
{
    QString name = offered;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1).trimmed();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.size() > 255)
        return QString();
    // A control character or a colon, which has a meaning of its own in Windows paths, refuses the
    // whole name; it is not stripped, as the result would no longer match the checksum list.
    for (const QChar c : qAsConst(name)) {
        if (c.unicode() < 0x20 || c == QLatin1Char(':'))
            return QString();
    }
    return name;
}

// The first line naming the file decides. If its digest is malformed the result is empty, and
// later lines for the same name are not consulted. Names are compared case-sensitively.
QByteArray TrovaPro2UpdateCheck::checksumFor(const QByteArray &list, const QString &fileName)
{
    const QList<QByteArray> lines = list.split('\n');
    for (const QByteArray &raw : lines) {
        const QByteArray line = raw.trimmed();
        const int space = line.indexOf(' ');
        if (space <= 0)
            continue;
        // Lower case here, because the digest is later compared as text with toHex(), which writes
        // lower case.
        const QByteArray digest = line.left(space).toLower();
        QByteArray name = line.mid(space + 1).trimmed();
        // Checksum tools mark binary mode with an asterisk before the name: "<digest> *setup.exe"
        // stands for setup.exe.
        if (name.startsWith('*'))
            name.remove(0, 1);
        if (QString::fromUtf8(name) != fileName)
            continue;
        // SHA-256 has 32 bytes, hence 64 hex digits.
        if (digest.size() != 64)
            return QByteArray();
        for (char c : digest) {
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
                return QByteArray();
        }
        return digest;
    }
    return QByteArray();
}

// When the check is off, finished(Off) is emitted before this returns, so listeners must be
// connected beforehand. True means only that the first request has started; the outcome arrives
// later through finished().
bool TrovaPro2UpdateCheck::check(bool silent, bool force)
{
    if (!isEnabled()) {
        emit finished(Off);
        return false;
    }
    QNetworkReply *reply = network->get(updateCheckRequest(serviceUrl, timeoutMs));
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > MaxReplySize)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, silent, force] {
        // The reply is still emitting its signal here, so it may only be deleted later.
        reply->deleteLater();
        onReleaseList(reply, silent, force);
    });
    return true;
}

void TrovaPro2UpdateCheck::inform(const QString &text)
{
    if (informUser)
        informUser(QCoreApplication::applicationName(), text);
}

void TrovaPro2UpdateCheck::finish(Result result)
{
    emit finished(result);
}

void TrovaPro2UpdateCheck::onReleaseList(QNetworkReply *reply, bool silent, bool force)
{
    // Asks for one byte more than allowed, so that a body of exactly the limit passes and a longer
    // one shows by its size.
    const QByteArray body = reply->read(MaxReplySize + 1);
    if (reply->error() != QNetworkReply::NoError || body.isNull() || body.size() > MaxReplySize) {
        if (!silent)
            inform(updateCheckTr("Error checking for new version. Check your internet connection."));
        finish(NetworkError);
        return;
    }
    // A reply that is no release list is told as a failed check is.
    const QString unreadable =
        updateCheckTr("Error checking for new version. The reply of the update service could not be read.");
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (doc.isNull() || !doc.isObject()) {
        if (!silent)
            inform(unreadable);
        finish(NoRelease);
        return;
    }
    const QJsonObject root = doc.object();
    const QString listedName = root.value(QStringLiteral("fms_file_filename")).toString();
    QJsonObject chosen;
    const QJsonValue versions = root.value(QStringLiteral("versions"));
    if (versions.isArray()) {
        const QJsonArray list = versions.toArray();
        // Stops at the first OFFICIAL entry, or at a BETA one if betas are allowed. With no match
        // the last entry stays chosen.
        for (const QJsonValue &v : list) {
            const QJsonObject o = v.toObject();
            const QString release = o.value(QStringLiteral("version_release_id")).toString();
            chosen = o;
            if (release == QLatin1String("OFFICIAL") || (beta && release == QLatin1String("BETA")))
                break;
        }
    }
    const QString dateText = chosen.value(QStringLiteral("version_date")).toString();
    if (listedName.isEmpty() || dateText.isEmpty()) {
        if (!silent)
            inform(unreadable);
        finish(NoRelease);
        return;
    }
    const QDate releaseDate = QDate::fromString(dateText, QStringLiteral("yyyy-MM-dd"));
    // A release dated the build day itself is not newer; one dated the day after is. An unreadable
    // date counts as not newer, but force passes over both conditions.
    if (!(releaseDate.isValid() && releaseDate > buildDate) && !force) {
        if (!silent)
            inform(updateCheckTr("The application is up to date. The current version") + QStringLiteral(" (")
                   + QCoreApplication::applicationVersion() + QStringLiteral(") ") + updateCheckTr("is the latest."));
        finish(UpToDate);
        return;
    }
    QString version = chosen.value(QStringLiteral("version_name")).toString();
    version.remove(QStringLiteral("Version "));
    const QString text = updateCheckTr("The version") + QLatin1Char(' ') + version + QLatin1Char(' ')
                         + updateCheckTr("is available") + QStringLiteral(".\n")
                         + updateCheckTr("Would you like to download it") + QLatin1Char('?');
    // Asked in a silent check too: silent suppresses only the information boxes.
    if (!askUser || !askUser(updateCheckTr("NEW VERSION AVAILABLE"), text)) {
        finish(Declined);
        return;
    }
    const QString fileName = safeFileName(chosen.value(QStringLiteral("version_filename")).toString());
    if (fileName.isEmpty()) {
        finish(BadFileName);
        return;
    }
    QUrl address = downloadUrl;
    QString path = address.path();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    // setPath() takes decoded text, so a '?' or '#' in the name stays part of the path. A folder
    // path "/files" gives "/files/Version/setup.exe".
    address.setPath(path + QStringLiteral("Version/") + fileName);
    fetchChecksums(fileName, address);
}

// The digest is fetched before the installer, so nothing large is downloaded for a file the list
// does not name. A failed request, an oversized list and a missing entry all end as NoChecksum.
void TrovaPro2UpdateCheck::fetchChecksums(const QString &fileName, const QUrl &address)
{
    QNetworkReply *reply = network->get(updateCheckRequest(checksumUrl, timeoutMs));
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > MaxReplySize)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, fileName, address] {
        reply->deleteLater();
        const QByteArray list = reply->read(MaxReplySize + 1);
        const QByteArray digest = reply->error() == QNetworkReply::NoError && list.size() <= MaxReplySize
                                      ? checksumFor(list, fileName)
                                      : QByteArray();
        if (digest.isEmpty()) {
            finish(NoChecksum);
            return;
        }
        fetchInstaller(fileName, address, digest);
    });
}

void TrovaPro2UpdateCheck::fetchInstaller(const QString &fileName, const QUrl &address, const QByteArray &digest)
{
    // An installed downloader replaces everything below, including the digest comparison, which is
    // why it is given the digest. Its callback uses this object, which must therefore outlive the
    // download.
    if (download) {
        const QString target = QDir(targetFolder).filePath(fileName);
        download(address, target, digest, [this](const QString &path) {
            if (path.isEmpty()) {
                finish(NetworkError);
                return;
            }
            QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
            emit installerReady(path);
            finish(Ready);
        });
        return;
    }
    QNetworkReply *reply = network->get(updateCheckRequest(address, timeoutMs));
    // The installer goes to a temporary file first; only a complete file with
    // the trusted digest takes the installer's name.
    auto buffer = std::make_shared<QTemporaryFile>(QDir(targetFolder).filePath(QStringLiteral("update-XXXXXX.part")));
    // Both handlers share these objects, which are released with the reply's connections. The
    // temporary file is then removed, so no exit below has to clean it up.
    auto hash = std::make_shared<QCryptographicHash>(QCryptographicHash::Sha256);
    auto failed = std::make_shared<Result>(Ready);
    // The request is already running; the finished handler reports this failure.
    if (!buffer->open())
        *failed = WriteFailed;
    connect(reply, &QNetworkReply::readyRead, this, [reply, buffer, hash, failed] {
        const QByteArray chunk = reply->readAll();
        if (*failed != Ready)
            return;
        // Tested before writing, so these chunks cannot take the file past the limit. The reason
        // is set before abort(), which brings on finished(); that handler looks at it first and
        // reports TooLarge, not NetworkError.
        if (buffer->size() + chunk.size() > MaxInstallerSize) {
            *failed = TooLarge;
            reply->abort();
            return;
        }
        hash->addData(chunk);
        if (buffer->write(chunk) != chunk.size())
            *failed = WriteFailed;
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, buffer, hash, failed, fileName, digest] {
        reply->deleteLater();
        if (*failed != Ready) {
            finish(*failed);
            return;
        }
        // Takes what no readyRead has delivered; without it the hash could miss the tail.
        const QByteArray rest = reply->readAll();
        hash->addData(rest);
        if (buffer->write(rest) != rest.size()) {
            finish(WriteFailed);
            return;
        }
        if (reply->error() != QNetworkReply::NoError || buffer->size() == 0) {
            finish(NetworkError);
            return;
        }
        if (hash->result().toHex() != digest) {
            finish(ChecksumMismatch);
            return;
        }
        const QString target = QDir(targetFolder).filePath(fileName);
        // QSaveFile writes beside the target and renames on commit(), so an earlier file of that
        // name stays whole until then.
        QSaveFile out(target);
        if (!buffer->seek(0) || !out.open(QIODevice::WriteOnly)) {
            finish(WriteFailed);
            return;
        }
        while (!buffer->atEnd()) {
            // Copies in blocks of 1 MiB to keep the installer out of memory. An empty block before
            // the end is a read error.
            const QByteArray block = buffer->read(1 << 20);
            if (block.isEmpty() || out.write(block) != block.size()) {
                out.cancelWriting();
                finish(WriteFailed);
                return;
            }
        }
        if (!out.commit()) {
            finish(WriteFailed);
            return;
        }
        // Adds the owner's execute right to the existing ones, before anyone is told of the file.
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::ExeOwner);
        emit installerReady(target);
        finish(Ready);
    });
}
