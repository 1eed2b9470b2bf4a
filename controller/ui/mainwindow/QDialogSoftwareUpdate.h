#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

#include "QDialogBorderless.h"

class QCryptographicHash;
class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QProgressBar;
class QTemporaryFile;

// Downloads an installer with its progress shown. The file is kept, under
// the name asked for, only when it arrived whole (no network error, as many
// bytes as announced), is not empty and has the trusted SHA-256 digest; a
// download without a trusted digest is not even started. Anything else is
// told to the user and leaves no file. Cancel stops the download.
class QDialogSoftwareUpdate : public QDialogBorderless
{
    Q_OBJECT
public:
    explicit QDialogSoftwareUpdate(QWidget *parent = nullptr);
    ~QDialogSoftwareUpdate() override;

    // The network to use (not owned); by default one of the dialog's own.
    void setNetwork(QNetworkAccessManager *network);
    // How long the download may go without receiving anything before it
    // fails.
    void setTimeout(int ms) { m_timeoutMs = ms; }
    // Starts the download; false (and the error told) when it cannot start.
    bool download(const QUrl &address, const QString &targetPath, const QByteArray &trustedDigestHex);
    // The downloaded file once complete and checked; empty otherwise.
    QString filePath() const { return m_filePath; }
    QString errorText() const { return m_error; }
    bool isRunning() const { return m_reply != nullptr; }

    // Errors go here in place of a message box (tests, scripted runs).
    using ErrorHandler = std::function<void(const QString &text)>;
    void setErrorHandler(ErrorHandler handler) { m_errorHandler = std::move(handler); }

    static constexpr qint64 MaxSize = 1024LL * 1024 * 1024;

signals:
    // After every download: the file path, empty when it failed.
    void downloadFinished(const QString &path);

public slots:
    void reject() override;

private:
    void onReadyRead();
    void onFinished();
    void fail(const QString &text);

    QNetworkAccessManager *m_network = nullptr;
    QNetworkReply *m_reply = nullptr;
    std::unique_ptr<QTemporaryFile> m_part;
    std::unique_ptr<QCryptographicHash> m_hash;
    QByteArray m_digest;
    QString m_target;
    QString m_filePath;
    QString m_error;
    qint64 m_received = 0;
    int m_timeoutMs = 15000;
    bool m_failed = false;
    QLabel *m_label = nullptr;
    QProgressBar *m_progress = nullptr;
    ErrorHandler m_errorHandler;
};
