/*
 * Downloads one file, checks it against a SHA-256 digest given by the caller and only then puts it
 * at the target path. download() starts the request, onReadyRead() feeds each chunk to both the
 * hash and a temporary file, and onFinished() runs the checks and copies the result. A non-null
 * m_reply means that a download is running. Once a download has started, downloadFinished carries
 * the target path on success and an empty string on failure or cancellation.
 */
#include "QDialogSoftwareUpdate.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressBar>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QVBoxLayout>

#include "QBorderlessMessageBox.h"
#include "QKvlStyle.h"
#include "QtKvlWord.h"

namespace {
QString softwareUpdateTr(const char *text)
{
    return QtKvlWord::tr(QString::fromUtf8(text), 0, -1, false);
}

int softwareUpdateScaled(int v)
{
    // Without a style instance sizes stay unscaled.
    return QKvlStyle::instance() ? int(QKvlStyle::instance()->scaled(v)) : v;
}
} // namespace

QDialogSoftwareUpdate::QDialogSoftwareUpdate(QWidget *parent)
    : QDialogBorderless(parent, QDialogButtonBox::Cancel)
{
    setObjectName(QStringLiteral("QDialogSoftwareUpdate"));
    setTitle(softwareUpdateTr("Software update"));
    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    const int m = softwareUpdateScaled(12);
    layout->setContentsMargins(m, m, m, m);
    m_label = new QLabel(softwareUpdateTr("Downloading") + QStringLiteral("..."), content);
    m_label->setWordWrap(true);
    m_progress = new QProgressBar(content);
    // An empty range makes the bar a busy indicator until a total size is known.
    m_progress->setRange(0, 0);
    layout->addWidget(m_label);
    layout->addWidget(m_progress);
    setContentWidget(content);
    setMinimumWidth(softwareUpdateScaled(360));
}

QDialogSoftwareUpdate::~QDialogSoftwareUpdate()
{
    if (m_reply) {
        // abort() emits finished at once, so the dialog disconnects first; otherwise onFinished()
        // would run during destruction.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void QDialogSoftwareUpdate::setNetwork(QNetworkAccessManager *network)
{
    // The manager is not owned here. If none is set, download() creates one as a child of the
    // dialog.
    m_network = network;
}

bool QDialogSoftwareUpdate::download(const QUrl &address, const QString &targetPath,
                                     const QByteArray &trustedDigestHex)
{
    m_filePath.clear();
    m_error.clear();
    m_failed = false;
    m_received = 0;
    if (m_reply)
        return false;
    // A SHA-256 digest is 32 bytes, hence 64 hex digits. Only the length is tested here; a wrong
    // character shows up as a mismatch at the end.
    if (trustedDigestHex.size() != 64) {
        fail(softwareUpdateTr("The download has no trusted checksum: it was not started"));
        return false;
    }
    if (!address.isValid() || targetPath.isEmpty()) {
        fail(softwareUpdateTr("The download address is not valid"));
        return false;
    }
    // toHex() writes lower case, and the later comparison is exact.
    m_digest = trustedDigestHex.toLower();
    m_target = targetPath;
    // The bytes go to a temporary file beside the target; only a complete,
    // checked file takes the target's name.
    m_part = std::make_unique<QTemporaryFile>(QFileInfo(targetPath).absolutePath()
                                              + QStringLiteral("/update-XXXXXX.part"));
    if (!m_part->open()) {
        fail(softwareUpdateTr("The file cannot be written") + QStringLiteral(": ") + targetPath);
        return false;
    }
    m_hash = std::make_unique<QCryptographicHash>(QCryptographicHash::Sha256);
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    QNetworkRequest request(address);
    // Redirects are followed, but not from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(m_timeoutMs);
    m_reply = m_network->get(request);
    m_label->setText(softwareUpdateTr("Downloading") + QStringLiteral(" ") + QFileInfo(targetPath).fileName()
                     + QStringLiteral("..."));
    connect(m_reply, &QNetworkReply::readyRead, this, &QDialogSoftwareUpdate::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &QDialogSoftwareUpdate::onFinished);
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        // The total is -1 when the server gives no length, and the bar then stays busy. Progress
        // is in thousandths, as byte counts may not fit an int: 3,000,000 of 12,000,000 gives 250.
        if (total > 0 && total <= MaxSize) {
            m_progress->setRange(0, 1000);
            m_progress->setValue(int(received * 1000 / total));
        }
    });
    return true;
}

void QDialogSoftwareUpdate::onReadyRead()
{
    if (!m_reply)
        return;
    // The reply is drained even after a failure; the chunk is then dropped.
    const QByteArray chunk = m_reply->readAll();
    if (m_failed)
        return;
    // Tested before the chunk is stored, so the temporary file never grows past MaxSize.
    if (m_received + chunk.size() > MaxSize) {
        // The failure is recorded before abort(), because abort() can run onFinished() inside this
        // call, and that reads m_failed and m_error. It also deletes m_part, so nothing may touch
        // the file afterwards.
        m_failed = true;
        m_error = softwareUpdateTr("The download is larger than any installer");
        m_reply->abort();
        return;
    }
    m_received += chunk.size();
    m_hash->addData(chunk);
    if (m_part->write(chunk) != chunk.size()) {
        m_failed = true;
        m_error = softwareUpdateTr("The file cannot be written") + QStringLiteral(": ") + m_target;
        m_reply->abort();
    }
}

void QDialogSoftwareUpdate::onFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    // Takes the bytes that arrived since the last readyRead; it has to run while m_reply is still
    // set.
    onReadyRead();
    // Cleared before any fail(), so a reject() during the error message does not report a
    // cancellation as well.
    m_reply = nullptr;
    reply->deleteLater();
    if (m_failed) {
        fail(m_error);
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        fail(softwareUpdateTr("The download failed") + QStringLiteral(": ") + reply->errorString());
        return;
    }
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    // An announced 1000 bytes with 990 received stops here. Without the header this check is
    // skipped and the digest has to reveal a short file.
    if (announced.isValid() && announced.toLongLong() != m_received) {
        fail(softwareUpdateTr("The download is incomplete"));
        return;
    }
    if (m_received == 0) {
        fail(softwareUpdateTr("The download is empty"));
        return;
    }
    // This has to stay ahead of the copy below, which is the step that replaces the target.
    if (m_hash->result().toHex() != m_digest) {
        fail(softwareUpdateTr("The download does not match its trusted checksum"));
        return;
    }
    // QSaveFile leaves an existing target untouched until commit() succeeds.
    QSaveFile out(m_target);
    // Writing left the position at the end of the temporary file, so the copy must rewind first.
    bool written = m_part->seek(0) && out.open(QIODevice::WriteOnly);
    while (written && !m_part->atEnd()) {
        // Copies 1 MiB at a time. As atEnd() was false, an empty block means a read error.
        const QByteArray block = m_part->read(1 << 20);
        written = !block.isEmpty() && out.write(block) == block.size();
    }
    if (!written || !out.commit()) {
        out.cancelWriting();
        fail(softwareUpdateTr("The file cannot be written") + QStringLiteral(": ") + m_target);
        return;
    }
    m_part.reset();
    m_filePath = m_target;
    emit downloadFinished(m_filePath);
    accept();
}

void QDialogSoftwareUpdate::fail(const QString &text)
{
    m_error = text;
    // Destroying the QTemporaryFile also removes it from disk.
    m_part.reset();
    qWarning().noquote() << "QDialogSoftwareUpdate:" << text;
    if (m_errorHandler)
        m_errorHandler(text);
    else
        QBorderlessMessageBox::showWarning(this, softwareUpdateTr("Software update"), text, QDialogButtonBox::Ok,
                                           QDialogButtonBox::Ok);
    emit downloadFinished(QString());
    if (isVisible())
        QDialogBorderless::reject();
}

void QDialogSoftwareUpdate::reject()
{
    if (m_reply) {
        QNetworkReply *reply = m_reply;
        // Clearing the pointer and disconnecting before abort() keep onFinished() from reporting
        // this cancellation a second time as a failure.
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
        m_part.reset();
        m_error = softwareUpdateTr("The download was cancelled");
        emit downloadFinished(QString());
    }
    QDialogBorderless::reject();
}
