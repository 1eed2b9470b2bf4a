#pragma once

#include "KvlHook.h"

#include <QColor>
#include <QItemSelection>
#include <QList>
#include <QTreeView>

class CArea;
class CSADeviceInterface;
class CSADevicePage;
class CSceneArchi;
class QStyleOptionViewItem;
class QtKvlSASceneTreeItem;

// The zones of the show with their scenes, for assigning scenes to the
// pages of a stand-alone device: scenes are dragged onto a page's scene
// table or written onto the current page through the write mark. The
// selected scenes always belong to one zone.
class QtKvlSASceneTree : public QTreeView
{
    Q_OBJECT
public:
    explicit QtKvlSASceneTree(QWidget *parent = nullptr);
    ~QtKvlSASceneTree() override;

    virtual void clearTree();
    void appendZone(CArea *zone);

    const QList<CSceneArchi *> &selectedScenes() const { return m_selectedScenes; }
    void clearSelectedScenes() { m_selectedScenes.clear(); }
    QtKvlSASceneTreeItem *sceneModel() const { return m_model; }
    QModelIndex indexOfScene(const CSceneArchi *scene) const;
    QModelIndex indexOfZone(const CArea *zone) const;

    // What the tree reads of the project and of the main window: the
    // listed scenes of a zone, the current page and the device selected
    // first in the device view.
    KvlHook<QList<CSceneArchi *>(CArea *)> listedScenes{"QtKvlSASceneTree::listedScenes"};
    KvlHook<CSADevicePage *()> currentPage{"QtKvlSASceneTree::currentPage"};
    KvlHook<CSADeviceInterface *()> selectedDevice{"QtKvlSASceneTree::selectedDevice"};

    QColor zoneRowColor() const { return m_zoneColor; }
    QColor sceneRowColor() const { return m_sceneColor; }

signals:
    void selectionChanged();
    void writeScene(CSceneArchi *scene, CSADevicePage *page, int indexInsert);
    void writeAreaScenes(CArea *zone, CSADevicePage *page);

public slots:
    void onItemClicked(const QModelIndex &item);
    void onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void onTreeUpdate();
    void drawTreeBranch(QPainter *painter, const QStyleOptionViewItem *optItem);

protected:
    void drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;

private:
    void connectSelection();
    void disconnectSelection();
    void selectRow(const QModelIndex &index, bool select);

    QtKvlSASceneTreeItem *m_model = nullptr;
    QList<CSceneArchi *> m_selectedScenes;
    QList<CArea *> m_collapsedZones;
    QColor m_zoneColor;
    QColor m_sceneColor;
    QColor m_selectedColor;
    QColor m_lineColor;
    int m_rowHeight = 0;
};
