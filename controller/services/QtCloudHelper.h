#pragma once

#include <QDeadlineTimer>
#include <QHash>
#include <QList>
#include <QMultiMap>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QWaitCondition>

#include <atomic>
#include <memory>

#include "QtCloudServiceSettings.h"
#include "sFixtureLibraryInfo.h"

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QTimer;
class QtKvlGoogleGateway;

// Client of the cloud fixture-profile library: keeps the certified list and the
// signed-in user's list (brand -> entries), searches them and downloads profile
// files into the local library ("_cloud/<brand>/" or "_user/", then the
// category folder). One process-wide instance, living on the GUI thread.
//
// Lists are replaced as a whole by each good reply of their kind; a failed or
// unreadable reply keeps the previous list. Every request has its own time-out
// after which it is aborted and reported as failed.
class QtCloudHelper : public QObject
{
    Q_OBJECT

public:
    typedef QMultiMap<QString, sFixtureLibraryInfo> ProfileList;

    enum ListKind { CertifiedList = 0, UserList = 1 };

    // bProcessEvents: call processEvents() while waiting or parsing long lists.
    explicit QtCloudHelper(bool bProcessEvents, QObject *parent = nullptr);
    ~QtCloudHelper() override;

    // The process-wide client, or null before start-up.
    static QtCloudHelper *instance();

    void setProcessEvents(bool bProcessEvents);
    void setApplication(const QString &applicationId, const QString &brand);

    void setServiceSettings(const QtCloudServiceSettings &settings);
    QtCloudServiceSettings serviceSettings() const;

    // Opens and closes a connection to the public web host; true when it connected.
    bool isInternetReachable();
    // kind 0: certified list, 1: user list (sent only with valid sign-in access).
    // When offline and bRetryWhenOnline is set, the update is retried by the
    // next call of the list's accessor.
    void updateList(int kind, bool bRetryWhenOnline);

    const ProfileList &certifiedProfiles();
    const ProfileList &userProfiles();
    bool isCertifiedUpdateRunning() const;
    bool isUserUpdateRunning() const;

    // Certified entries whose brand and name match loosely (blanks, commas,
    // hyphens and underscores ignored, case-insensitive); an exact name match
    // ends the search and comes last.
    QList<sFixtureLibraryInfo> findProfiles(const QString &manufacturer, const QString &model, bool &bFound);
    sFixtureLibraryInfo findProfileByUid(const QString &uid, bool &bFound);

    // Returns at once; the outcome is fileDownloadFinished, or updateFinished(false)
    // when the request failed or the uid is in neither list.
    void downloadProfileAsync(const sFixtureLibraryInfo &entry);
    // Waits for this download only (from any thread) and returns the stored
    // file's path, or an empty text on any failure.
    QString downloadProfile(const sFixtureLibraryInfo &entry);

    QString lastDownloadedFile() const;
    QString lastError() const;

    void signIn();
    void signOut();

    // Hooks of the program: translation of user-visible texts, event pumping
    // and the local profile library folder.
    virtual QString translate(const QString &text) const;
    virtual void processEvents();
    virtual QString libraryFolder() const;

signals:
    // A list request ended (true on success). false also reports a file request
    // that failed or whose uid is in neither list.
    void updateFinished(bool bSuccess);
    // A file reply was handled; true when the file was written.
    void fileDownloadFinished(const QString &sUid, bool bSuccess);
    // Hands a file request to the object's own thread.
    void p_downloadFileAsync(const QString &sUid);

public slots:
    void onDownloadFinished(QNetworkReply *pReply);
    void onDownloadTimeOut();
    void p_onDownloadFileAsync(const QString &sUid);

protected:
    void setLibraryFolder(const QString &folder);
    void requestCertifiedList();
    void requestUserList();

private:
    struct PendingDownload;

    QtKvlGoogleGateway *gateway() const;
    QNetworkReply *sendRequest(const QNetworkRequest &request);
    // Largest body accepted for this request.
    qint64 replyLimit(const QNetworkRequest &request) const;
    // True when the bytes read as a fixture profile.
    static bool isProfileFile(const QByteArray &body);
    void sendFileRequest(const QString &uid, quint64 ticket);
    void armTimeOut();
    bool readList(int kind, const QByteArray &body);
    void handleFileReply(QNetworkReply *reply, const QByteArray &body);
    QString prepareProfilePath(const sFixtureLibraryInfo &entry, QString &error) const;
    QString replyErrorText(QNetworkReply *reply, const QByteArray &body) const;
    void finishListReply(int kind, QNetworkReply *reply, bool success);
    void completeDownload(quint64 ticket, const QString &path);
    void setLastError(const QString &error);
    void setLastDownloadedFile(const QString &path);
    bool findEntryByUidLocked(const QString &uid, sFixtureLibraryInfo &entry) const;

    QString m_libraryFolder;
    QString m_applicationId;
    QString m_brand;

    // Guards the two lists and the outstanding list replies.
    mutable QMutex m_listLock;
    // Guards the waiting downloads, the last texts and the settings; taken
    // after the list lock where both are needed.
    mutable QMutex m_requestLock;
    QWaitCondition m_downloadDone;

    QTimer *m_timeoutTimer = nullptr;
    bool m_certifiedUpdatePending = false;
    bool m_userUpdatePending = false;
    std::atomic<bool> m_processEvents;

    QNetworkAccessManager *m_network = nullptr;
    QNetworkReply *m_certifiedReply = nullptr;
    QNetworkReply *m_userReply = nullptr;

    ProfileList m_certifiedList;
    ProfileList m_userList;

    QString m_lastDownloadedFile;
    QString m_lastError;

    QtCloudServiceSettings m_settings;
    // Deadline of every outstanding request (object's thread only).
    QHash<QNetworkReply *, QDeadlineTimer> m_deadlines;
    // Blocking downloads waiting for their own request, by ticket.
    QHash<quint64, std::shared_ptr<PendingDownload>> m_pendingDownloads;
    quint64 m_nextTicket = 0;
    QMetaObject::Connection m_signInConnection;
};
