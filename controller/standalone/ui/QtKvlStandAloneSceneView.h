#pragma once

#include "KvlHook.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class CArea;
class CSAConfigScene;
class CSAControllerDevice;
class CSADevicePage;
class CSceneArchi;
class QImageButton;
class QKvlUndoCommand;
class QPushButton;
class QtKvlSASceneTree;
class QtKvlStandAlonePageView;
class QTrovaPro2MainWindow;

// The main window's view that assigns the show's scenes to the pages of a
// stand-alone controller: "Add all" (every zone page after page, replacing
// the unlocked pages' entries), "Add Selected" (the tree's selected scenes,
// each zone to one page), "Remove all" and the preselected-only toggle over
// the stand-alone scene tree. Scenes dropped on the page view's scene
// table and written through the tree's marks come here too. Every change
// is an undo command; what could not be assigned is told in one message
// per action. Locked pages are never changed.
class QtKvlStandAloneSceneView : public QWidget
{
    Q_OBJECT
public:
    explicit QtKvlStandAloneSceneView(QWidget *parent = nullptr);

    // Places the view in the window's place for it, takes the device and
    // page from the page view and receives the scenes dropped on the page
    // view's scene table. Install the page view first.
    static QtKvlStandAloneSceneView *install(QTrovaPro2MainWindow *window);

    QtKvlSASceneTree *sceneTree() const { return m_tree; }
    QPushButton *addAllButton() const { return m_addAll; }
    QPushButton *addSelectedButton() const { return m_addSelected; }
    QPushButton *removeAllButton() const { return m_removeAll; }
    QImageButton *preselectionButton() const { return m_preselection; }

    void updateView(bool clearSelection);
    void clearTree();
    // The scenes of a zone that the tree lists (only the preselected ones
    // while the preselected-only flag is on).
    QList<CSceneArchi *> listedScenes(CArea *zone) const;
    bool isPreselectedOnly() const { return m_preselectedOnly; }
    void setPreselectedOnly(bool on);
    // Puts scenes on a page (the current page for none) at an index (-1:
    // after the table's selected entries, else at the end).
    void addScenesToPage(const QList<CSceneArchi *> &scenes, CSADevicePage *page, int indexInsert);

    // --- what the window provides ---------------------------------------
    // The show's zones in order (none without a show), a zone's scenes in
    // the zone's order, whether a scene has content the device can play
    // (unset: whether it has content at all).
    KvlHook<QList<CArea *>()> zones{"QtKvlStandAloneSceneView::zones"};
    KvlHook<QList<CSceneArchi *>(CArea *zone)> zoneScenes{"QtKvlStandAloneSceneView::zoneScenes"};
    KvlHook<bool(const CSceneArchi *scene)> isUsableScene{"QtKvlStandAloneSceneView::isUsableScene", KvlHookOptional};
    // The current controller device and the page the page view shows.
    KvlHook<CSAControllerDevice *()> currentDevice{"QtKvlStandAloneSceneView::currentDevice"};
    KvlHook<CSADevicePage *()> currentPage{"QtKvlStandAloneSceneView::currentPage"};
    // The entries selected in the page view's scene table.
    KvlHook<QList<CSAConfigScene *>()> tableSelection{"QtKvlStandAloneSceneView::tableSelection"};
    // One message per action (title, lines joined).
    KvlHook<void(const QString &title, const QString &text)> showMessage{"QtKvlStandAloneSceneView::showMessage"};
    // The properties panel: the selected scenes, or nothing.
    KvlHook<void(const QList<CSceneArchi *> &scenes)> showScenesProperties{"QtKvlStandAloneSceneView::showScenesProperties"};
    KvlHook<void()> clearSelection{"QtKvlStandAloneSceneView::clearSelection"};
    // The views every command refreshes, besides this one.
    void setUpdateViews(const QList<QObject *> &views);

    // The content test used without a hook: a block with a patched fixture
    // on a timeline that is not muted, or a DALI block.
    static bool sceneHasContent(const CSceneArchi *scene);

signals:
    void onViewUpdated();

public slots:
    void onAddAllButtonClicked(bool checked = false);
    void onAddSelectedButtonClicked(bool checked = false);
    void onRemoveAllButtonClicked(bool checked = false);
    void onPreselectionButtonToggled(bool checked);
    void onSelectionChanged();
    void OnUpdateView();
    void onWriteSingleScene(CSceneArchi *pScene, CSADevicePage *pPage, int indexInsert);
    void onWriteManyScenes(const QList<CSceneArchi *> &pScenes, CSADevicePage *pPage, int indexInsert);
    void onWriteAreaScenes(CArea *pArea, CSADevicePage *pPage);

private:
    CSAControllerDevice *targetDevice() const;
    bool usable(const CSceneArchi *scene) const;
    float compressionFor(const CSAControllerDevice *device, float limited) const;
    int insertionIndex(CSADevicePage *page) const;
    void connectCommand(QKvlUndoCommand *command);
    // Empties every unlocked page of the device, one command a page, the
    // commands after the first with their signals blocked; the last
    // command, or null.
    QKvlUndoCommand *clearUnlockedPages(CSAControllerDevice *device);
    void pushBlocked(QKvlUndoCommand *command);
    void tell(const QStringList &lines);
    void refreshPreselection();
    static QString sceneNames(const QList<CSceneArchi *> &scenes, bool firstThree);
    static QString namedLine(const QList<CSceneArchi *> &scenes, bool firstThree, const char *one, const char *many,
                             const char *sentenceOne, const char *sentenceMany);

    QPushButton *m_addAll = nullptr;
    QPushButton *m_addSelected = nullptr;
    QPushButton *m_removeAll = nullptr;
    QImageButton *m_preselection = nullptr;
    QtKvlSASceneTree *m_tree = nullptr;
    bool m_preselectedOnly = true;
    QList<QPointer<QObject>> m_updateViews;
};
