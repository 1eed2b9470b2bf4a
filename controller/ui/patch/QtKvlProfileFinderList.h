#pragma once

#include "ProfileFinderScan.h"

#include <QFutureWatcher>
#include <QTreeView>
#include <QUrl>
#include <QVector>

class CFXLFixture;
class QBusyIndicator;
class QDropEvent;
class QMimeData;
class QSortFixtureProxyModel;
class QStandardItem;
class QStandardItemModel;
struct sFixtureLibraryInfo;

// The tree of fixture profiles in the profile finder, one source at a time:
// the local library folder (0), the public cloud list (1), the signed-in
// user's cloud list (2) or the profiles the project's fixtures use (3).
// Brands, folders, profiles and, once a profile is known to have several,
// its modes; filtered by a token search. The local library is read on the
// thread pool and put in place when the reading ends; while it runs the
// list takes no other load and tells its owner (loadingChanged), which
// keeps searches and source changes back.
class QtKvlProfileFinderList : public QTreeView
{
    Q_OBJECT
public:
    enum Source { LocalSource = 0, PublicCloudSource = 1, UserCloudSource = 2, ProjectSource = 3 };
    enum Role {
        RecordRole = Qt::UserRole,
        PathRole = Qt::UserRole + 1,
        KindRole = Qt::UserRole + 2,
        SearchRole = Qt::UserRole + 3 // brands and profiles: search text; modes: the mode number
    };

    explicit QtKvlProfileFinderList(QWidget *parent = nullptr);
    ~QtKvlProfileFinderList() override;

    // False (nothing done) while a load runs.
    bool setSource(int source);
    bool reloadSource();
    int source() const { return m_source; }
    bool isLoading() const { return m_loading; }

    QString selectedPath() const { return m_selectedPath; }
    int selectedMode() const { return m_selectedMode; }
    QSortFixtureProxyModel *proxyForSource(int source) const;
    QStandardItemModel *modelForSource(int source) const;
    QStandardItem *localTopEntry(int row) const;
    QModelIndex mapLocalEntry(QStandardItem *entry) const;
    QBusyIndicator *busyIndicator() const { return m_busy; }
    QWidget *loginPanel() const { return m_loginPanel; }

    // The online editor's address for a cloud profile: the configured base
    // (https only), "/editor/", the uid as one path segment, "/properties".
    // Invalid when the base is not an https address or the uid is empty.
    static QUrl editorUrl(const QUrl &base, const QString &uid);
    // The base address of the online profile editor (setting
    // "CloudLibrary/editorUrl" of the program's settings file).
    static QUrl editorBase();

    // The profile a drop carries: only from a profile finder of this
    // program, and only when the show holds that profile.
    static CFXLFixture *droppedProfile(const QDropEvent *event);
    static CFXLFixture *droppedProfile(const QMimeData *data, const QObject *source);
    static QString dragKey();

signals:
    void enterKeyPressed();
    void patchListSelectionChanged();
    void cloudUpdateFinished();
    // A load started (true) or ended (false).
    void loadingChanged(bool loading);

public slots:
    void onSearch(const QString &text);
    void onCloudUpdateFinished(bool success);
    void onCloudFileDownloadFinished(const QString &sUid, bool success);
    void onOfflineClicked();
    void onLogInClicked();
    void onSignInResult();
    void onSignInFailed();
    void openProfileEditor();

protected:
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Stops the busy indicator; false when this list was deleted meanwhile.
    bool stopBusyIndicator();
    void onLocalScanFinished();
    void setLoading(bool loading);
    void loadCloudLibrary(int source);
    void loadProjectProfiles();
    void loadUserFolder();
    void expandForFilter();
    void appendModes(QStandardItem *entry, const QString &path, const CFXLFixture &profile);
    QStandardItem *currentEntry() const;
    void downloadProfile(QStandardItem *entry);
    bool isSignedIn() const;
    // False when the user is not signed in: the list then shows the sign-in
    // (or the wait for it) in place of the user's own list.
    bool showsUserCloud();
    static QString signInFailureText();
    QStandardItem *newEntry(const QString &text, const QString &kind) const;
    void appendNodes(QStandardItem *parent, const QVector<ProfileFinderScan::Node> &nodes);

    QStandardItemModel *m_models[4] = {};
    QSortFixtureProxyModel *m_proxies[4] = {};
    int m_source = -1;
    QString m_searchText;
    QString m_selectedPath;
    int m_selectedMode = -1;
    bool m_loading = false;
    bool m_downloading = false;
    QBusyIndicator *m_busy = nullptr;
    QWidget *m_loginPanel = nullptr;
    QFutureWatcher<QVector<ProfileFinderScan::Node>> m_scan;
};
