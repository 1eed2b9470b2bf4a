#pragma once

#include "QTrovaPro2PropertiesHost.h"
#include "sPropertiesSelection.h"

#include "QKvlColor.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QButtonColor;
class QControlPatchList;
class QDaliPropertiesWidget;
class QView2DItem;
class QDialogControlEffect;
class QFrame;
class QImageButton;
class QKvlComboBox;
class QKvlTimeDisplay;
class QPaintStepPanel;
class QTabBar;
class QTrovaPro2MainWindow;
class QVBoxLayout;
class QWidgetProperties;
class QWidgetPropertiesTouchDesigner;
class CSATouchDevice;
class QtFeatureWidget;

// The content of the main window's properties dock. It records what the
// window's views selected, shows one property panel for it (the "General"
// tab) and, for blocks, fixtures and step scenes, one editing tab with its
// editor (features, effect settings, steps list, channels) and the block
// tool bar (play, key-time stepping, time display).
//
// The editors are built once and only change their block. The dock refreshes
// on periodicUpdate(), which the window raises from its tick refresh and
// which reaches onPeriodicUpdate() on the GUI thread; it reads the model
// there under the process lock.
class QWidgetPropertiesView : public QWidget, public QTrovaPro2PropertiesHost
{
    Q_OBJECT
public:
    explicit QWidgetPropertiesView(QTrovaPro2MainWindow *window, QWidget *parent = nullptr);
    ~QWidgetPropertiesView() override;

    // Editing modes (the data of the tabs).
    enum Mode { NoMode = -1, GeneralMode = 0, FeaturesMode = 1, ChannelsMode = 1, EffectMode = 2, StepsMode = 3,
                DaliMode = 4 };

    QTrovaPro2MainWindow *mainWindow() const { return m_window; }

    // --- the show operations (QTrovaPro2PropertiesHost) ---
    void setArea(CArea *area) override;
    void setFixtures(const QList<CFixture *> &fixtures, int mode) override;
    void setFixture(CFixture *fixture, int mode);
    void setScenes(const QList<CSceneArchi *> &scenes) override;
    void setScene(CSceneArchi *scene);
    void setCue(CTimeLineCue *cue) override;
    void setTimeLine(CTimeLineArchi *timeLine) override;
    void setBlock(CTimeLineBlockArchi *block, int mode) override;
    void setFrames(const QList<C2DFrameItem *> &frames, bool focus) override;
    void setFrame(C2DFrameItem *frame, bool focus);
    void setMapping(CMappingItem *mapping) override;
    void setGroup(CFixtureBeamSelectionsShowArchi *group) override;
    // A controller or network node gets the device panel; a touch device
    // the touch designer panel.
    void setDevice(CSADeviceInterface *device);
    // The entry points the device tree, the page view and the scene table
    // call with their selection.
    void showDevice(CSADeviceInterface *device);
    void showConfigPage(CSADevicePage *page);
    void showConfigScene(CSAConfigScene *entry);
    // The touch designer panel for a touch device (kinds 8, 9 and 10).
    void setTouchDevice(CSATouchDevice *device);
    void setTouchPage(CTouchPage *page, CSADeviceInterface *device) override;
    void setTouchControls(const QList<CTouchControl *> &controls, CSADeviceInterface *device) override;
    // Run on every touch designer panel the view creates (the program gives
    // it the designer's hooks there); unset: the panel keeps its defaults.
    std::function<void(QWidgetPropertiesTouchDesigner *)> touchDesignerSetup;
    void setConfigPage(CSADevicePage *page);
    void setConfigScene(CSAConfigScene *scene);

    // Re-applies a stored record (frames and unknown kinds empty the dock).
    void setSelection(const sPropertiesSelection &selection);
    const sPropertiesSelection &selection() const { return m_selection; }
    // The selection kind; the scene commands know it as the selection type.
    int selectionKind() const { return m_selection.kind; }
    // A panel showing several kinds (the touch designer's tabs) says which.
    void setSelectionKind(int kind) { m_selection.kind = kind; }
    int selectionType() const override { return m_selection.kind; }
    QKvlUuidManager *shownObject() const override;
    CTimeLineBlockArchi *shownBlock() const override;
    void clearProperties(bool rebuild) override;
    void refreshProperties() override;
    QString title() const override;
    void storeSelection(int slot) override;
    void restoreSelection(int slot) override;

    // The panel shown, or null.
    QWidgetProperties *currentPanel() const { return m_panel; }
    // The shown panel reads its object again.
    void reloadPanel();
    int editingMode() const { return m_mode; }

    QTabBar *tabBar() const { return m_tabBar; }
    QWidget *tabBarHolder() const { return m_tabBarHolder; }
    QWidget *toolBar() const { return m_toolBar; }
    QImageButton *playButton() const { return m_play; }
    QImageButton *recordButton() const { return m_record; }
    QImageButton *previousButton() const { return m_previous; }
    QImageButton *nextButton() const { return m_next; }
    QKvlTimeDisplay *timeDisplay() const { return m_timeDisplay; }
    QImageButton *beamOnButton() const { return m_beamOn; }
    QKvlComboBox *beamSelectionList() const { return m_beamList; }
    QKvlComboBox *busList() const { return m_busList; }
    QImageButton *dmxLevelsButton() const { return m_dmxLevels; }
    QImageButton *updateBeamsButton() const { return m_updateBeams; }
    QImageButton *showBeamsButton() const { return m_showBeams; }
    QButtonColor *paintColorButton() const { return m_paintColor; }
    QButtonColor *eraseButton() const { return m_erase; }
    QImageButton *rectangleTool() const { return m_rectTool; }
    QImageButton *brushTool() const { return m_brushTool; }
    // The paint block's stored colour into the paint colour button.
    void updatePaintColor();
    // Shows a message (title, text); by default a message box. Tests answer.
    using MessageHandler = std::function<void(const QString &, const QString &)>;
    void setMessageHandler(MessageHandler handler) { m_messageHandler = std::move(handler); }
    QtFeatureWidget *featureEditor() const { return m_features; }
    QDialogControlEffect *effectEditor() const { return m_effect; }
    QPaintStepPanel *stepsPanel() const { return m_steps; }
    QControlPatchList *patchList() const { return m_patchList; }
    QDaliPropertiesWidget *daliPanel() const { return m_dali; }

    // Room for a panel and the block tool bar when the window lays out its
    // docks the first time (a saved layout may differ).
    QSize sizeHint() const override;

    // Rebuilds the tabs, the tool bar and the editors' visibility.
    void updateEditingTabs();

public slots:
    void OnUpdateView();
    // After an edit, an undo or a redo: the panel refreshed, or closed
    // when its object left the project; after an undo or a redo, a view
    // whose step it was and that has the slot showSelectionProperties()
    // is asked to show what it leaves selected.
    void onUndoStackChanged();
    void onPeriodicUpdate();
    void onTabChanged(int index);
    void onPlayButtonClicked();
    // Starts a recording onto the selected input timeline, or finishes the
    // one that runs.
    void onRecordButtonClicked();
    void onPreviousButtonClicked();
    void onNextButtonClicked();
    void onBeamOnButtonClicked();
    void onBeamSelectionIndexChanged(int index);
    void onBusIndexChanged(int index);
    void onDMXLevelClicked();
    void onUpdateBeamsClicked();
    void onShowCurrentBeamsClicked();
    void onPickerColorChanged(QKvlColor color);
    void onColorRectButtonClicked();
    void onColorBrushButtonClicked();
    void onPresetChangedWithPenTools(QList<QView2DItem *> items, uchar action);
    void onPresetChangedWithRectTools();

signals:
    // Raised by the window's tick refresh; delivered to onPeriodicUpdate.
    void periodicUpdate();
    // What the dock shows changed (the window's title follows).
    void shownChanged();

private:
    // The plan's paint tool (3 rectangle, 4 brush) and the two buttons showing it.
    void setPaintToolsMode(int mode);
    void buildToolBar();
    // The shape every set operation shares: false when the shown panel of
    // that class already shows the object (it was refreshed).
    template <class Panel, class Object>
    bool showsAlready(const Object &object) const;
    void removePanel();
    // The shown touch designer panel when it shows the device, else a new
    // one in place of the shown panel; null for no device.
    QWidgetPropertiesTouchDesigner *touchDesigner(CSATouchDevice *device);
    void addPanel(QWidgetProperties *panel);
    void finishSet(int kind);
    void stepToKeyTime(bool forward);
    void giveEditorsBlock(CTimeLineBlockArchi *block);
    CTimeLineBlockArchi *recordedDmxBlock(CSceneArchi *scene) const;
    bool isStepScene(CSceneArchi *scene) const;
    // The shown block when the panel shows one that is still in the show.
    CTimeLineBlockArchi *editedBlock() const;
    void fillBeamList(CTimeLineBlockArchi *block, bool locked);
    void fillBusList(CTimeLineBlockArchi *block);
    // The DALI target list of the block's rack as one undo step.
    void pushDaliTargets(CTimeLineBlockArchi *block, const QList<struct sDaliTarget> &targets);
    void showPaintTools(bool shown);
    class QView2DWidget *planWidget() const;
    // The selected steps of the steps panel; none gives the "Paint" message.
    bool hasSelectedSteps();
    void paintBeams(const QList<class CFixtureBeam *> &beams);
    static bool worksOnBeamSelection(int rackType);
    void pushBlockEdit(CTimeLineBlockArchi *block, const struct CTimeLineBlockParams &oldParams,
                       const CTimeLineBlockParams &newParams);

    QTrovaPro2MainWindow *m_window;
    sPropertiesSelection m_selection;
    // What the window's editor (0) and stand-alone (1) views showed.
    sPropertiesSelection m_stored[2];
    int m_mode = NoMode;
    QVBoxLayout *m_layout = nullptr;
    QFrame *m_separator = nullptr;
    QWidget *m_tabBarHolder = nullptr;
    QTabBar *m_tabBar = nullptr;
    QWidget *m_toolBar = nullptr;
    QImageButton *m_record = nullptr;
    QImageButton *m_previous = nullptr;
    QImageButton *m_play = nullptr;
    QImageButton *m_next = nullptr;
    QKvlTimeDisplay *m_timeDisplay = nullptr;
    QFrame *m_toolSeparator = nullptr;
    QImageButton *m_beamOn = nullptr;
    QKvlComboBox *m_beamList = nullptr;
    QKvlComboBox *m_busList = nullptr;
    QImageButton *m_dmxLevels = nullptr;
    QImageButton *m_updateBeams = nullptr;
    QImageButton *m_showBeams = nullptr;
    QButtonColor *m_paintColor = nullptr;
    QButtonColor *m_erase = nullptr;
    QFrame *m_paintSeparator = nullptr;
    QImageButton *m_rectTool = nullptr;
    QImageButton *m_brushTool = nullptr;
    MessageHandler m_messageHandler;
    QWidgetProperties *m_panel = nullptr;
    QDialogControlEffect *m_effect = nullptr;
    QtFeatureWidget *m_features = nullptr;
    QPaintStepPanel *m_steps = nullptr;
    QControlPatchList *m_patchList = nullptr;
    QDaliPropertiesWidget *m_dali = nullptr;
};
