#pragma once

#include <QIcon>
#include <QItemSelection>
#include <QList>
#include <QRect>
#include <QTableView>

#include <functional>

class CSAConfigScene;
class CSADevicePage;
class CSceneArchi;
class QStandAloneModel;

// The scene entries of one stand-alone page: reordered by their row
// headers, removed by keys or the context menu, and receiving scenes
// dragged from the stand-alone scene tree. It edits the page only through
// undo commands; dropped scenes go to the hook that adds them.
class QStandAloneTableView : public QTableView
{
    Q_OBJECT
public:
    explicit QStandAloneTableView(QWidget *parent = nullptr);

    void setPage(CSADevicePage *page);
    CSADevicePage *page() const { return m_page; }
    QList<CSAConfigScene *> selectedScenes() const;
    QStandAloneModel *sceneModel() const { return m_model; }
    QRect dropRect() const { return m_dropRect; }

    // Scenes dropped at a row (-1: no row under the pointer).
    std::function<void(const QList<CSceneArchi *> &scenes, int row)> dropScenes;
    // Views told of the removals.
    QList<QObject *> removalViews;

    // The show scenes of a "drop_scene_data" payload that still exist.
    static QList<CSceneArchi *> payloadScenes(const QByteArray &bytes);
    // Whether the page takes these scenes (its zone and its device's zone
    // pages allow them).
    static bool zoneAccepts(CSADevicePage *page, const QList<CSceneArchi *> &scenes);

signals:
    void deleteKeyEvent();
    void selectionChanged();

public slots:
    void onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void onLineMoved(int logicalIndex, int oldVisualIndex, int newVisualIndex);
    void onRemoveScenesAction();
    void onRemoveAllScenesClicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void createModel(bool extended);
    void applyColumnWidths();
    void connectView();
    void disconnectView();
    void removeEntries(const QList<CSAConfigScene *> &entries);
    // The row showing the entry, -1 when none does.
    int rowOfEntry(const CSAConfigScene *entry) const;
    bool acceptsSource(const QDropEvent *event) const;

    CSADevicePage *m_page = nullptr;
    QStandAloneModel *m_model = nullptr;
    QIcon m_clockIcon;
    QIcon m_loopIcon;
    QIcon m_rowIcon;
    int m_narrow;
    QRect m_dropRect;
    bool m_dropBelow = true;
};
