#pragma once

#include "QWidgetProperties.h"

class CSAControllerDevice;
class CSADevicePage;
class QImageButton;
class QKvlComboBox;
class QKvlUndoCommand;
class QWidgetPropertiesListItem;
class QWidgetPropertiesView;
struct CSADevicePageSettings;

// The panel of a page of a stand-alone controller: what the page's zone
// does when the device starts (the last played scene, a blackout or a set
// scene, with or without replaying missed time triggers) and, for one
// model, the page lock. Each edit is one undo step.
class QWidgetPropertiesConfigPage : public QWidgetProperties
{
    Q_OBJECT
public:
    QWidgetPropertiesConfigPage(CSADevicePage *page, QWidgetPropertiesView *dock);

    CSADevicePage *shownObject() const { return m_page; }
    QKvlComboBox *startSceneTypeCombo() const { return m_startType; }
    QKvlComboBox *startSceneCombo() const { return m_startScene; }
    QImageButton *simulateButton() const { return m_simulate; }
    QImageButton *lockButton() const { return m_lock; }
    QWidgetPropertiesListItem *startSceneTypeRow() const { return m_startTypeRow; }
    QWidgetPropertiesListItem *startSceneRow() const { return m_startSceneRow; }
    QWidgetPropertiesListItem *simulateRow() const { return m_simulateRow; }
    QWidgetPropertiesListItem *lockRow() const { return m_lockRow; }

    QString title() const override { return QStringLiteral("Page"); }
    void disconnectEditors() override;
    void updateProperties() override;
    bool isEmpty() const override { return !m_page; }

public slots:
    void onLockEdited();
    void onSimulateTimeTriggerEdited();
    void onStartSceneChanged(int index);
    void onStartSceneTypeChanged(int index);

private:
    void connectEditors();
    // False (and the page forgotten) when the page left its controller.
    bool checkPage();
    CSAControllerDevice *controller() const;
    bool isNativeKind() const;
    QObject *commandView() const;
    void pushPage(const CSADevicePageSettings &settings, bool blockSignals, const QList<QObject *> &views);

    QWidgetPropertiesView *m_dock;
    CSADevicePage *m_page;
    QKvlComboBox *m_startType = nullptr;
    QKvlComboBox *m_startScene = nullptr;
    QImageButton *m_simulate = nullptr;
    QImageButton *m_lock = nullptr;
    QWidgetPropertiesListItem *m_startTypeRow = nullptr;
    QWidgetPropertiesListItem *m_startSceneRow = nullptr;
    QWidgetPropertiesListItem *m_simulateRow = nullptr;
    QWidgetPropertiesListItem *m_lockRow = nullptr;
};
