#pragma once

#include "CSAConfigScene.h"

#include <QList>
#include <QWidget>

class CSAControllerDevice;
class CSADeviceInterface;
class QButtonGroup;
class QLabel;
class QPushButton;
class QSceneGrid;
class QScrollArea;
class QVBoxLayout;

// The simulator's card of one stand-alone controller: a header with its
// name, model, universes and serial, the column of its pages and the scene
// grid of the selected page. A follower shows its leader. Holds a plain
// reference to its device: the owner checks that the device is still in the
// configuration before it hands it in again. Read under QTimerLocker.
class QtKvlSimDeviceItemWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QtKvlSimDeviceItemWidget(CSADeviceInterface *device, QWidget *parent = nullptr);

    CSADeviceInterface *device() const { return m_device; }
    void setDevice(CSADeviceInterface *device);
    int currentPage() const { return m_currentPage; }
    void setCurrentPage(int index);
    // The grid in step with the selected page's entries (buttons kept where
    // they already show the right entry), then its buttons refreshed.
    // The caller holds QTimerLocker and has checked the device.
    void refreshScenes();

    QSceneGrid *sceneGrid() const { return m_grid; }
    int pageButtonCount() const { return m_pageButtons.size(); }
    QPushButton *pageButton(int index) const { return m_pageButtons.value(index, nullptr); }
    QLabel *nameLabel() const { return m_name; }
    QLabel *modelLabel() const { return m_model; }
    QLabel *universeLabel() const { return m_universes; }
    QLabel *serialLabel() const { return m_serial; }

signals:
    void sceneClicked(CSAConfigScene *entry);
    void sceneStateChanged(CSAConfigScene *entry);

public slots:
    void OnUpdateView();
    void onSetCurrentIndex(int index);
    void onSceneClicked(CSAConfigScene *entry);

private:
    // The device whose pages show (its leader for a follower), or null.
    CSAControllerDevice *shownController() const;
    void removePageButton(int index);
    void syncGrid();

    CSADeviceInterface *m_device = nullptr;
    int m_currentPage = -1;
    QLabel *m_name = nullptr;
    QLabel *m_model = nullptr;
    QLabel *m_universes = nullptr;
    QLabel *m_serial = nullptr;
    QVBoxLayout *m_pageColumn = nullptr;
    QButtonGroup *m_pageGroup = nullptr;
    QList<QPushButton *> m_pageButtons;
    QSceneGrid *m_grid = nullptr;
};
