#pragma once

#include "CTouchControl.h"
#include "KvlHook.h"
#include "QKvlColor.h"
#include "QWidgetProperties.h"

#include <QList>
#include <QSize>

#include <functional>

class CSAControllerDevice;
class CSATouchDevice;
class CTouchPage;
class QKvlComboBox;
class QKvlIntEdit;
class QButtonColor;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QWidgetPropertiesListItem;
class QWidgetPropertiesView;

// The panel of a touch device while its pages are designed: the tab
// "Device" (name, size kind, grid of a generic controller, theme, automatic
// navigation buttons), the tab "Page" (the current page's name) and the tab
// "Control" (kind, name, trigger, targeting, zone, scene, page, colour, text
// alignment and extra colour of the one selected control). Each edit is one
// undo command of the touch model.
//
// The device, page and controls are not owned; before reading them the
// panel checks that they are still in the stand-alone configuration (an
// undo may have taken them out) and forgets those that are not.
//
// The touch designer view reaches the panel through setTouchDevice,
// setTouchPage and setTouchControls, and gives it what only the designer
// knows through the hooks below.
class QWidgetPropertiesTouchDesigner : public QWidgetProperties
{
    Q_OBJECT
public:
    enum Tab { DeviceTab = 0, PageTab = 1, ControlTab = 2 };

    // What the touch designer view tells the panel; unset hooks mean no
    // live preview, no page shown, and a navigation change made as a plain
    // device edit.
    struct DesignerHooks
    {
        KvlHook<bool()> isLivePreview{"QWidgetPropertiesTouchDesigner::isLivePreview", KvlHookOptional, false};
        // The index of the page the designer shows, -1 for none.
        KvlHook<int()> currentPageIndex{"QWidgetPropertiesTouchDesigner::currentPageIndex", KvlHookOptional, -1};
        // Places the automatic navigation buttons (type, position flag) on
        // every page; false when refused after its own warning.
        KvlHook<bool(int, int)> placeAutoNavigation{"QWidgetPropertiesTouchDesigner::placeAutoNavigation",
                                                    KvlHookOptional, false};
        // The designer view, refreshed (OnUpdateView) by the page edits.
        QObject *view = nullptr;
    };

    // Shows a message (title, text); by default a message box.
    using MessageHandler = std::function<void(const QString &, const QString &)>;

    QWidgetPropertiesTouchDesigner(CSATouchDevice *device, QWidget *parent = nullptr);

    QString title() const override { return QStringLiteral("Touch Designer"); }
    void disconnectEditors() override;
    void updateProperties() override;
    bool isEmpty() const override;

    void setTouchDevice(CSATouchDevice *device);
    void setTouchPage(CTouchPage *page);
    void setTouchControls(const QList<CTouchControl *> &controls);
    void setCurrentTab(int tab);
    void setDesignerHooks(const DesignerHooks &hooks) { m_hooks = hooks; }
    void setMessageHandler(MessageHandler handler) { m_messageHandler = std::move(handler); }

    CSATouchDevice *touchDevice() const { return m_device; }
    CSATouchDevice *shownObject() const { return m_device; }
    CTouchPage *touchPage() const { return m_page; }
    CTouchControl *currentControl() const { return m_control; }
    int currentTab() const { return m_tab; }

    QTabBar *tabBar() const { return m_tabBar; }
    QLineEdit *deviceNameEdit() const { return m_deviceName; }
    QKvlComboBox *sizeList() const { return m_size; }
    QKvlIntEdit *gridWidthEdit() const { return m_gridWidth; }
    QKvlIntEdit *gridHeightEdit() const { return m_gridHeight; }
    QKvlComboBox *themeList() const { return m_theme; }
    QKvlComboBox *autoNavList() const { return m_autoNav; }
    QKvlComboBox *navAlignList() const { return m_navAlign; }
    QLineEdit *pageNameEdit() const { return m_pageName; }
    QLabel *statusLabel() const { return m_status; }
    QLabel *typeLabel() const { return m_type; }
    QLineEdit *controlNameEdit() const { return m_controlName; }
    QKvlComboBox *triggerList() const { return m_trigger; }
    QKvlComboBox *targetingList() const { return m_targeting; }
    QKvlComboBox *zoneList() const { return m_zone; }
    QKvlComboBox *sceneList() const { return m_scene; }
    QKvlComboBox *pageList() const { return m_pageList; }
    QButtonColor *colorButton() const { return m_color; }
    QPushButton *clearColorButton() const { return m_clearColor; }
    QKvlComboBox *textAlignmentList() const { return m_textAlign; }
    QKvlComboBox *extraColorList() const { return m_extraColor; }

    // Rows by their editor (the row holding it), for visibility checks.
    QWidgetPropertiesListItem *rowOf(QWidget *editor) const;

    // The text of a target code, empty for one without a text.
    static QString targetText(int code);

public slots:
    void OnUpdateView() { updateProperties(); }
    void onTabChanged(int index);
    void onDeviceNameEdited();
    void onDeviceSizeChanged(int index);
    void onGenericWidthChanged(int width);
    void onGenericHeightChanged(int height);
    void onThemeChanged(int index);
    void onAutoNavChanged(int index);
    void onNavAlignChanged(int index);
    void onPageNameEdited();
    void onControlNameEdited();
    void onTriggerChanged(int index);
    void onTargetingChanged(int index);
    void onZoneChanged(int index);
    void onSceneChanged(int index);
    void onPageChanged(int index);
    void onColorChanged(const QKvlColor &color);
    void onClearColor();
    void onTextAlignmentChanged(int index);
    void onExtraColorChanged(int index);

private:
    void buildDeviceRows();
    void buildControlRows();
    void connectEditors();
    // Forgets the device, page and controls that left the configuration.
    bool checkObjects();
    void updateDeviceTab();
    void updatePageTab();
    void updateControlTab();
    void hideControlRows();
    void fillTargeting(const CTouchControl::params &record);
    CSAControllerDevice *leader() const;
    bool gridFits(const QSize &grid, bool pageHeight, bool pageWidth) const;
    void warnGrid(int width, int height);
    void pushDeviceEdit(const struct CSATouchDeviceSettings &settings);
    void pushControlEdit(const CTouchControl::params &record);
    void showRow(QWidget *editor, bool shown);
    void message(const QString &title, const QString &text);

    QWidgetPropertiesView *m_dock = nullptr;
    CSATouchDevice *m_device = nullptr;
    CTouchPage *m_page = nullptr;
    QList<CTouchControl *> m_controls;
    CTouchControl *m_control = nullptr;
    int m_tab = DeviceTab;
    DesignerHooks m_hooks;
    MessageHandler m_messageHandler;

    QTabBar *m_tabBar = nullptr;
    QLineEdit *m_deviceName = nullptr;
    QKvlComboBox *m_size = nullptr;
    QKvlIntEdit *m_gridWidth = nullptr;
    QKvlIntEdit *m_gridHeight = nullptr;
    QKvlComboBox *m_theme = nullptr;
    QKvlComboBox *m_autoNav = nullptr;
    QKvlComboBox *m_navAlign = nullptr;
    QLineEdit *m_pageName = nullptr;
    QLabel *m_status = nullptr;
    QWidget *m_statusRow = nullptr;
    QLabel *m_type = nullptr;
    QLineEdit *m_controlName = nullptr;
    QKvlComboBox *m_trigger = nullptr;
    QKvlComboBox *m_targeting = nullptr;
    QKvlComboBox *m_zone = nullptr;
    QKvlComboBox *m_scene = nullptr;
    QKvlComboBox *m_pageList = nullptr;
    QWidget *m_colorHolder = nullptr;
    QButtonColor *m_color = nullptr;
    QPushButton *m_clearColor = nullptr;
    QKvlComboBox *m_textAlign = nullptr;
    QKvlComboBox *m_extraColor = nullptr;
};
