#pragma once

#include <QByteArray>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QSettings;

// Looks for a newer release of the controller and fetches its installer.
//
// Off unless the settings name all three addresses: the release list
// ("update/serviceUrl", a JSON document), the folder the installers are
// downloaded from ("update/downloadUrl") and the list of trusted SHA-256
// checksums ("update/checksumUrl", lines "<hex digest> <file name>"). Each
// must be https (http only toward this computer). An installer is kept only
// when its digest equals the one the checksum list gives for its file name;
// only the base name of the offered file is used, in the temporary folder,
// written whole or not at all. The installer is never started here: it is
// handed on (installerReady) and started after shut-down.
class TrovaPro2UpdateCheck : public QObject
{
    Q_OBJECT
public:
    enum Result {
        Off,
        NetworkError,
        NoRelease,
        UpToDate,
        Declined,
        BadFileName,
        NoChecksum,
        ChecksumMismatch,
        TooLarge,
        WriteFailed,
        Ready
    };
    Q_ENUM(Result)

    explicit TrovaPro2UpdateCheck(QObject *parent = nullptr);
    ~TrovaPro2UpdateCheck() override;

    void loadSettings(QSettings &settings);
    void setAddresses(const QUrl &service, const QUrl &download, const QUrl &checksums);
    bool isEnabled() const;
    void setBetaAllowed(bool on) { beta = on; }
    // The date of this build; a release must be later to be offered.
    void setBuildDate(const QDate &date) { buildDate = date; }
    QDate currentBuildDate() const { return buildDate; }
    // Where installers are written (the temporary folder by default).
    void setTargetFolder(const QString &folder) { targetFolder = folder; }
    // The question "download this version?" (Yes: true) and the information
    // box; by default the application's message boxes.
    void setAsk(std::function<bool(const QString &title, const QString &text)> ask) { askUser = std::move(ask); }
    void setInform(std::function<void(const QString &title, const QString &text)> inform)
    {
        informUser = std::move(inform);
    }

    // Fetches the installer in place of the built-in download (the main
    // window shows its progress): (address, target path, trusted SHA-256 in
    // hex, done with the kept file's path, empty when it failed).
    using Downloader = std::function<void(const QUrl &address, const QString &target, const QByteArray &digest,
                                          std::function<void(const QString &path)> done)>;
    void setDownloader(Downloader downloader) { download = std::move(downloader); }

    // How long a request may go without receiving anything before it is
    // abandoned as a network failure.
    void setTimeout(int ms) { timeoutMs = ms; }
    int timeout() const { return timeoutMs; }
    static constexpr int DefaultTimeoutMs = 15000;

    // silent: tell nothing but a newer release; force: offer the latest
    // release even when it is not newer. False when the check is off.
    bool check(bool silent, bool force);

    static constexpr qint64 MaxReplySize = 1024 * 1024;
    static constexpr qint64 MaxInstallerSize = 1024LL * 1024 * 1024;

    // The base name of an offered file name; empty when nothing usable is left.
    static QString safeFileName(const QString &offered);
    // The digest the checksum list gives for the file name; empty when none.
    static QByteArray checksumFor(const QByteArray &list, const QString &fileName);
    static bool isTrustedAddress(const QUrl &url);

signals:
    void finished(TrovaPro2UpdateCheck::Result result);
    void installerReady(const QString &path);

private:
    void onReleaseList(QNetworkReply *reply, bool silent, bool force);
    void fetchChecksums(const QString &fileName, const QUrl &address);
    void fetchInstaller(const QString &fileName, const QUrl &address, const QByteArray &digest);
    void finish(Result result);
    void inform(const QString &text);

    QNetworkAccessManager *network = nullptr;
    QUrl serviceUrl;
    QUrl downloadUrl;
    QUrl checksumUrl;
    QDate buildDate;
    QString targetFolder;
    bool beta = false;
    int timeoutMs = DefaultTimeoutMs;
    std::function<bool(const QString &, const QString &)> askUser;
    std::function<void(const QString &, const QString &)> informUser;
    Downloader download;
};
