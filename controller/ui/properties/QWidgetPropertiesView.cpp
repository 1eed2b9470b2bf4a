/*
 * Shows the properties of whatever is selected in the project: one panel built for the selected
 * object, plus a second tab with a longer-lived editor (channels, features, effect, steps or DALI
 * commands) where the selection has one. A set method either refreshes the panel it finds or
 * removes it, adds a new one, records the choice in m_selection and ends in finishSet. From there
 * updateEditingTabs derives the tabs, the tool bar and the visible editor from m_selection and
 * m_mode, so both must be set before it runs. Edits made from the tool bar go out as undo
 * commands, and each move of the undo stack makes the panel read its object again. Project objects
 * are held as plain pointers, so they are mostly looked up in the show before being read, and
 * playback data is touched under a QTimerLocker.
 */
#include "QWidgetPropertiesView.h"

#include "CSATouchDevice.h"
#include "QWidgetPropertiesTouchDesigner.h"

#include "CBlockRack.h"
#include "CBlockRackWithDALI.h"
#include "CBlockRackWithFeature.h"
#include "CDaliFixture.h"
#include "CDaliGroup.h"
#include "EditDaliRackTargetCommand.h"
#include "QDaliPropertiesWidget.h"
#include "QtKvlVariableListDialog.h"
#include "sDaliTarget.h"
#include "CFXLChannel.h"
#include "CFXLFixture.h"
#include "CFXLPreset.h"
#include "CFeatureGroup.h"
#include "CFixture.h"
#include "CFixtureBeam.h"
#include "CFixtureBeamSelectionsShowArchi.h"
#include "CMappingItem.h"
#include "CShowArchi.h"
#include "CTimeLineAutomationArchi.h"
#include "CTrovaPro2DmxFixture.h"
#include "CTrovaPro2Project.h"
#include "TrovaPro2DmxRecording.h"
#include "EditBlockCommand.h"
#include "KvlUndoStack.h"
#include "QFixtureView.h"
#include "ReplaceKeyPointsCommand.h"
#include "CSceneArchi.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CTimeLineCue.h"
#include "PropertiesShowLookup.h"
#include "QControlPatchList.h"
#include "QDialogControlEffect.h"
#include "QImageButton.h"
#include "QButtonColor.h"
#include "QDialogMessage.h"
#include "QKvlComboBox.h"
#include "QPaintStepTableView.h"
#include "QView2DItemFixtureBeam.h"
#include "QView2DWidget.h"
#include "QView2DWidgetTrovaPro2.h"
#include "CBlockRackWithPaint.h"
#include "QKvlStyle.h"
#include "QKvlTimeDisplay.h"
#include "QPaintStepPanel.h"
#include "QTimerLocker.h"
#include "QTrovaPro2MainWindow.h"
#include "QWidgetPropertiesArea.h"
#include "QWidgetPropertiesBlock.h"
#include "QWidgetPropertiesConfigPage.h"
#include "QWidgetPropertiesConfigScene.h"
#include "QWidgetPropertiesCue.h"
#include "QWidgetPropertiesDevice.h"
#include "StandAlonePanelLookup.h"
#include "CSADeviceInterface.h"
#include "QWidgetPropertiesFixture.h"
#include "QWidgetPropertiesFrame.h"
#include "QWidgetPropertiesGroup.h"
#include "QWidgetPropertiesMapping.h"
#include "QWidgetPropertiesScene.h"
#include "QWidgetPropertiesTimeLine.h"
#include "QtFeatureManager.h"
#include "QtFeatureWidget.h"
#include "QtKvlWord.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QTabBar>
#include <QPair>
#include <QSignalBlocker>
#include <QUndoStack>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The conversion to int cuts the fraction off, so a scaled 16.9 becomes 16 pixels.
int propertiesViewScaled(float value)
{
    return int(QKvlStyle::scaledValue(value));
}

// A negative checkedGlyph selects the constructor with one picture; otherwise the button gets a
// second one, as the record button does with 55 and 57.
QImageButton *propertiesViewButton(QWidget *parent, int glyph, int checkedGlyph, bool selected, bool checkable)
{
    QImageButton *button = checkedGlyph >= 0 ? new QImageButton(glyph, checkedGlyph, parent, selected)
                                             : new QImageButton(glyph, parent, selected);
    button->setCheckable(checkable);
    button->setFixedSize(propertiesViewScaled(16), propertiesViewScaled(16));
    button->setIconSize(QSize(propertiesViewScaled(16), propertiesViewScaled(16)));
    return button;
}

// A style without a picture for the glyph: the button shows a symbol, so
// that it is never blank.
void propertiesViewSymbol(QImageButton *button, int glyph, const QString &symbol)
{
    // Without a style instance the picture cannot be looked up, and the button falls through to
    // the symbol as well.
    QKvlStyle *style = QKvlStyle::instance();
    if (style && !style->glyphResource(glyph).isEmpty())
        return;
    button->setText(symbol);
    // Replaces the 16 unit size given by propertiesViewButton, so this helper has to run after
    // that one.
    button->setFixedSize(propertiesViewScaled(22), propertiesViewScaled(22));
}

// The object name differs by direction, which lets a style sheet address the two kinds of line
// separately.
QFrame *propertiesViewLine(QWidget *parent, bool vertical)
{
    auto *line = new QFrame(parent);
    line->setObjectName(vertical ? QStringLiteral("VLine") : QStringLiteral("HLine"));
    line->setFrameShape(vertical ? QFrame::VLine : QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

} // namespace

// The order of construction matters: the tool bar and the five editors must exist before
// updateEditingTabs runs at the end, because it dereferences them without a check.
QWidgetPropertiesView::QWidgetPropertiesView(QTrovaPro2MainWindow *window, QWidget *parent)
    : QWidget(parent)
    , m_window(window)
{
    setObjectName(QStringLiteral("PropertiesView"));
    m_layout = new QVBoxLayout(this);
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setAlignment(Qt::AlignTop);

    // Hidden by updateEditingTabs while nothing is selected.
    m_separator = propertiesViewLine(this, false);
    m_layout->addWidget(m_separator);

    // The tab bar sits in a holder so that the whole strip can be hidden while General is the sole
    // tab.
    m_tabBarHolder = new QWidget(this);
    m_tabBarHolder->setObjectName(QStringLiteral("TabBarParent"));
    m_tabBarHolder->setFixedHeight(propertiesViewScaled(26));
    auto *holderLayout = new QVBoxLayout(m_tabBarHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    m_tabBar = new QTabBar(m_tabBarHolder);
    m_tabBar->setDrawBase(false);
    m_tabBar->setExpanding(false);
    const int general = m_tabBar->addTab(QtKvlWord::tr(QStringLiteral("General")));
    // Each tab carries its mode as data. The second tab stands for a different mode depending on
    // the selection, so onTabChanged reads this value rather than the tab index.
    m_tabBar->setTabData(general, int(GeneralMode));
    holderLayout->addWidget(m_tabBar, 1);
    // Connected after the first addTab: a QTabBar reports its first tab as a change of the current
    // one, which would start updateEditingTabs before the tool bar and editors exist.
    connect(m_tabBar, &QTabBar::currentChanged, this, &QWidgetPropertiesView::onTabChanged);
    m_layout->addWidget(m_tabBarHolder);
    // Whichever editor made the step: after each edit, undo and redo the
    // panel reads its object again, and closes once the object has left
    // the project (an undone "Add group", frame or mapping).
    connect(undoStack(), &QUndoStack::indexChanged, this, &QWidgetPropertiesView::onUndoStackChanged);

    buildToolBar();
    m_layout->addWidget(m_toolBar);

    // Unlike the panel, which is built for a selection and then deleted, these editors live as
    // long as the view. They are handed a block or fixtures and are shown or hidden as the mode
    // demands.
    m_effect = new QDialogControlEffect(this);
    m_features = new QtFeatureWidget(this);
    m_steps = new QPaintStepPanel(this);
    m_patchList = new QControlPatchList(this);
    m_dali = new QDaliPropertiesWidget(this);
    // The stand-alone variables the DALI commands may take their values
    // from, listed (and edited) modally over the panel.
    m_dali->setVariableListOpener([](QWidget *parent) {
        auto *list = new QtKvlVariableListDialog(parent, nullptr);
        list->exec();
        // The dialog has the panel's widget as parent, so it would stay alive until that widget
        // goes; deleteLater frees it after each use.
        list->deleteLater();
    });
    // The casts give the braced list a single element type, without which the loop could not
    // deduce one.
    for (QWidget *editor : {static_cast<QWidget *>(m_effect), static_cast<QWidget *>(m_features),
                            static_cast<QWidget *>(m_steps), static_cast<QWidget *>(m_patchList),
                            static_cast<QWidget *>(m_dali)}) {
        editor->setMinimumWidth(propertiesViewScaled(350));
        editor->hide();
        // Stretch 1 lets the visible editor take the free height, while a panel is added with
        // stretch 0 and stays at the top.
        m_layout->addWidget(editor, 1);
    }

    // Starting state: an empty selection with NoMode makes updateEditingTabs hide the tool bar,
    // the tab strip and the separator.
    m_selection.clear();
    m_mode = NoMode;
    updateEditingTabs();
    connect(this, &QWidgetPropertiesView::periodicUpdate, this, &QWidgetPropertiesView::onPeriodicUpdate);
    // What is kept for the view not shown points into the project: it goes
    // with the project, both views coming back to the empty selection.
    if (m_window) {
        connect(m_window, &QTrovaPro2MainWindow::projectReleasing, this, [this] {
            m_stored[0].clear();
            m_stored[1].clear();
        });
    }
}

// Withdraws the installed dock only if it is still this view; another view installed since then
// keeps its place.
QWidgetPropertiesView::~QWidgetPropertiesView()
{
    if (ScenePropertiesDock::installed() == this)
        ScenePropertiesDock::install(nullptr);
}

// Creates the controls of every selection kind once. Which of them show is decided later by
// updateEditingTabs and showPaintTools, so a new control also has to be handled in one of those
// two.
void QWidgetPropertiesView::buildToolBar()
{
    m_toolBar = new QWidget(this);
    m_toolBar->setObjectName(QStringLiteral("StandardToolBar"));
    m_toolBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *bar = new QHBoxLayout(m_toolBar);
    bar->setContentsMargins(propertiesViewScaled(15), propertiesViewScaled(5), propertiesViewScaled(15),
                            propertiesViewScaled(5));
    bar->setSpacing(propertiesViewScaled(15));

    // Glyph 55 is the normal picture and 57 the checked one; the buttons that pass -1 have no
    // checked picture.
    m_record = propertiesViewButton(m_toolBar, 55, 57, true, true);
    m_record->setToolTip(QtKvlWord::tr(QStringLiteral("Start recording")));
    m_previous = propertiesViewButton(m_toolBar, 151, -1, false, false);
    m_play = propertiesViewButton(m_toolBar, 149, 148, true, true);
    m_next = propertiesViewButton(m_toolBar, 146, -1, false, false);
    propertiesViewSymbol(m_record, 55, QString(QChar(0x25CF)));
    propertiesViewSymbol(m_previous, 151, QStringLiteral("\u00AB"));
    propertiesViewSymbol(m_play, 149, QString(QChar(0x25B6)));
    propertiesViewSymbol(m_next, 146, QStringLiteral("\u00BB"));
    m_timeDisplay = new QKvlTimeDisplay(m_toolBar);
    m_timeDisplay->setHoursVisible(true);
    bar->addWidget(m_record);
    bar->addWidget(m_previous);
    bar->addWidget(m_play);
    bar->addWidget(m_next);
    bar->addWidget(m_timeDisplay);
    m_toolSeparator = propertiesViewLine(m_toolBar, true);
    bar->addWidget(m_toolSeparator);
    m_beamOn = propertiesViewButton(m_toolBar, 62, -1, true, false);
    m_beamOn->setToolTip(QtKvlWord::tr(QStringLiteral("Beam on")));
    propertiesViewSymbol(m_beamOn, 62, QString(QChar(0x2600)));
    m_beamOn->hide();
    bar->addWidget(m_beamOn);
    // Its entries depend on the rack type and are filled by fillBeamList;
    // onBeamSelectionIndexChanged interprets them again by index.
    m_beamList = new QKvlComboBox(m_toolBar);
    m_beamList->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_beamList->setMaximumWidth(propertiesViewScaled(300));
    bar->addWidget(m_beamList, 1);
    m_busList = new QKvlComboBox(m_toolBar);
    m_busList->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_busList->setMaximumWidth(propertiesViewScaled(100));
    m_busList->hide();
    bar->addWidget(m_busList);
    m_dmxLevels = propertiesViewButton(m_toolBar, 61, -1, true, false);
    m_dmxLevels->setToolTip(QtKvlWord::tr(QStringLiteral("DMX levels")));
    propertiesViewSymbol(m_dmxLevels, 61, QString(QChar(0x2261)));
    m_dmxLevels->hide();
    bar->addWidget(m_dmxLevels);
    m_updateBeams = propertiesViewButton(m_toolBar, 92, -1, true, false);
    m_updateBeams->setToolTip(QtKvlWord::tr(QStringLiteral("Update beams")));
    propertiesViewSymbol(m_updateBeams, 92, QString(QChar(0x21BB)));
    bar->addWidget(m_updateBeams);
    m_showBeams = propertiesViewButton(m_toolBar, 48, -1, true, false);
    m_showBeams->setToolTip(QtKvlWord::tr(QStringLiteral("Show current beams")));
    propertiesViewSymbol(m_showBeams, 48, QString(QChar(0x25CE)));
    bar->addWidget(m_showBeams);
    m_paintColor = new QButtonColor(m_toolBar);
    m_paintColor->setObjectName(QStringLiteral("PaintColorButton"));
    m_paintColor->setColor(QKvlColor(QColor(Qt::red)), false);
    m_paintColor->setCheckable(true);
    m_paintColor->setDialogMode(1024);
    m_paintColor->setFixedSize(propertiesViewScaled(16), propertiesViewScaled(16));
    m_paintColor->setToolTip(QtKvlWord::tr(QStringLiteral("Click to apply a color")) + QLatin1Char('\n')
                             + QtKvlWord::tr(QStringLiteral("Control+Click to remove a color")) + QLatin1Char('\n')
                             + QtKvlWord::tr(QStringLiteral("Alt+Click to pick a color")));
    bar->addWidget(m_paintColor);
    m_erase = new QButtonColor(m_toolBar);
    m_erase->setObjectName(QStringLiteral("PaintColorButton"));
    m_erase->setCheckable(true);
    m_erase->setDialogEnabled(false);
    m_erase->setFixedSize(16, 16);
    m_erase->setToolTip(QtKvlWord::tr(QStringLiteral("Erase color")));
    bar->addWidget(m_erase);
    // The exclusive group makes painting and erasing alternatives: checking one unchecks the
    // other, and paintBeams needs to look at the eraser alone.
    auto *colours = new QButtonGroup(m_toolBar);
    colours->setExclusive(true);
    colours->addButton(m_paintColor);
    colours->addButton(m_erase);
    // An exclusive QButtonGroup starts with no button checked, so the default has to be set by
    // hand; the same goes for the rectangle tool below.
    m_paintColor->setChecked(true);
    m_paintSeparator = propertiesViewLine(m_toolBar, true);
    bar->addWidget(m_paintSeparator);
    m_rectTool = propertiesViewButton(m_toolBar, 156, -1, true, true);
    propertiesViewSymbol(m_rectTool, 156, QString(QChar(0x25AD)));
    m_brushTool = propertiesViewButton(m_toolBar, 95, -1, true, true);
    propertiesViewSymbol(m_brushTool, 95, QString(QChar(0x270E)));
    auto *tools = new QButtonGroup(m_toolBar);
    tools->setExclusive(true);
    tools->addButton(m_rectTool);
    tools->addButton(m_brushTool);
    m_rectTool->setChecked(true);
    bar->addWidget(m_rectTool);
    bar->addWidget(m_brushTool);
    // Needs the five paint controls to exist, since hiding them also emits a signal of the colour
    // button and looks at the plan's tool.
    showPaintTools(false);
    bar->addStretch();
    // The connections come last, so the initial colour and checked states set above do not run the
    // handlers. All three signals share one slot, which tells them apart by sender().
    connect(m_paintColor, &QButtonColor::colorChanging, this, &QWidgetPropertiesView::onPickerColorChanged);
    connect(m_paintColor, &QButtonColor::buttonToggled, this, &QWidgetPropertiesView::onPickerColorChanged);
    connect(m_erase, &QButtonColor::buttonToggled, this, &QWidgetPropertiesView::onPickerColorChanged);
    connect(m_rectTool, &QImageButton::clicked, this, &QWidgetPropertiesView::onColorRectButtonClicked);
    connect(m_brushTool, &QImageButton::clicked, this, &QWidgetPropertiesView::onColorBrushButtonClicked);
    connect(m_beamOn, &QImageButton::clicked, this, &QWidgetPropertiesView::onBeamOnButtonClicked);
    // qOverload names the int version, as QComboBox may offer the signal with other argument types
    // too.
    connect(m_beamList, qOverload<int>(&QKvlComboBox::currentIndexChanged), this,
            &QWidgetPropertiesView::onBeamSelectionIndexChanged);
    connect(m_busList, qOverload<int>(&QKvlComboBox::currentIndexChanged), this,
            &QWidgetPropertiesView::onBusIndexChanged);
    connect(m_dmxLevels, &QImageButton::clicked, this, &QWidgetPropertiesView::onDMXLevelClicked);
    connect(m_updateBeams, &QImageButton::clicked, this, &QWidgetPropertiesView::onUpdateBeamsClicked);
    connect(m_showBeams, &QImageButton::clicked, this, &QWidgetPropertiesView::onShowCurrentBeamsClicked);

    connect(m_previous, &QImageButton::clicked, this, &QWidgetPropertiesView::onPreviousButtonClicked);
    connect(m_play, &QImageButton::clicked, this, &QWidgetPropertiesView::onPlayButtonClicked);
    connect(m_record, &QImageButton::clicked, this, &QWidgetPropertiesView::onRecordButtonClicked);
    connect(m_next, &QImageButton::clicked, this, &QWidgetPropertiesView::onNextButtonClicked);
}

// The layout's own hint counts when it is larger; 500 by 480 scaled units is the lower limit in
// each direction separately.
QSize QWidgetPropertiesView::sizeHint() const
{
    const QSize base = QWidget::sizeHint();
    return QSize(qMax(base.width(), propertiesViewScaled(500)), qMax(base.height(), propertiesViewScaled(480)));
}

// --- set operations ------------------------------------------------------------------

template <class Panel, class Object>
bool QWidgetPropertiesView::showsAlready(const Object &object) const
{
    // qobject_cast gives null both for no panel and for a panel of another class, so true means
    // the right class showing the same object. Lists compare element by element: a panel for A, B
    // does not match B, A and is rebuilt.
    auto *panel = qobject_cast<Panel *>(m_panel);
    return panel && panel->shownObject() == object;
}

// The caller must have removed the former panel with clearProperties, since m_panel is simply
// overwritten here and the old widget would stay in the layout.
void QWidgetPropertiesView::addPanel(QWidgetProperties *panel)
{
    m_panel = panel;
    m_layout->addWidget(panel, 0);
    panel->repaint();
}

// Common ending of the set methods; they must have filled m_selection before the call. If
// updateEditingTabs finds the new panel empty it clears everything, so after the return both
// m_panel and m_selection may be empty.
void QWidgetPropertiesView::finishSet(int kind)
{
    m_selection.kind = kind;
    // clearProperties leaves NoMode behind, so a new panel opens on General unless the caller has
    // chosen a mode before this point.
    if (m_mode == NoMode)
        m_mode = GeneralMode;
    updateEditingTabs();
    emit shownChanged();
}

void QWidgetPropertiesView::setArea(CArea *area)
{
    // A zone panel is always built anew.
    if (m_panel)
        clearProperties(false);
    // Without a zone no panel is made, yet the kind is still recorded as Area below.
    if (area)
        addPanel(new QWidgetPropertiesArea(area, this));
    m_selection.clear();
    m_selection.area = area;
    finishSet(sPropertiesSelection::Area);
}

// A mode of -1 means that no tab is asked for: a panel already showing these fixtures keeps its
// tab, and a new one opens on General. Any other value selects the tab.
void QWidgetPropertiesView::setFixtures(const QList<CFixture *> &fixtures, int mode)
{
    // The channel list works on fixtures of kind 0; null entries and other kinds are dropped for
    // it, while the panel receives the full list.
    QList<CFixture *> dmx;
    for (CFixture *fixture : fixtures) {
        if (fixture && fixture->getKind() == 0)
            dmx.append(fixture);
    }
    // Done before the early return, so the channel list follows the fixtures even when the panel
    // is kept.
    m_patchList->setSelectedFixtures(dmx);
    if (showsAlready<QWidgetPropertiesFixture>(fixtures)) {
        if (mode == -1) {
            m_panel->updateProperties();
        } else {
            // Updating the tabs also makes the panel read its values again, so this branch needs
            // no updateProperties of its own.
            m_mode = mode;
            updateEditingTabs();
        }
        return;
    }
    if (m_panel)
        clearProperties(false);
    // An empty list gives no panel, but the kind Fixtures is still recorded and the Channels tab
    // stays on offer.
    if (!fixtures.isEmpty())
        addPanel(new QWidgetPropertiesFixture(fixtures, this));
    m_selection.clear();
    m_selection.fixtures = fixtures;
    // Has to follow clearProperties, which resets the mode, and precede finishSet, which reads it.
    if (mode != -1)
        m_mode = mode;
    finishSet(sPropertiesSelection::Fixtures);
}

void QWidgetPropertiesView::setFixture(CFixture *fixture, int mode)
{
    // No fixture means an empty dock that still remembers the kind Fixtures; setFixtures is
    // bypassed, so the channel list is not touched.
    if (!fixture) {
        if (m_panel)
            clearProperties(false);
        m_selection.clear();
        finishSet(sPropertiesSelection::Fixtures);
        return;
    }
    // Only a DMX fixture may keep its panel.
    if (fixture->getKind() != 0 && m_panel)
        clearProperties(false);
    setFixtures({fixture}, mode);
}

// Finds the timeline block that carries the scene's recorded DMX rack, by comparing rack pointers
// through all timelines. The result is null for no scene, for no such rack, or when no block holds
// it.
CTimeLineBlockArchi *QWidgetPropertiesView::recordedDmxBlock(CSceneArchi *scene) const
{
    CBlockRack *rack = scene ? scene->recordedDmxRack() : nullptr;
    if (!rack)
        return nullptr;
    for (int t = 0; t < scene->timeLineCount(); ++t) {
        CTimeLineArchi *timeLine = scene->timeLine(t);
        for (CTimeLineBlock *block : timeLine->blocks()) {
            // The cast passes over blocks of any other class, which could not be given to the
            // steps panel.
            auto *archi = dynamic_cast<CTimeLineBlockArchi *>(block);
            if (archi && archi->rack() == rack)
                return archi;
        }
    }
    return nullptr;
}

// Accepts null, but reads the scene otherwise; for a scene that may have left the show,
// containsScene has to be asked first.
bool QWidgetPropertiesView::isStepScene(CSceneArchi *scene) const
{
    return scene && scene->kind() == 3;
}

void QWidgetPropertiesView::setScenes(const QList<CSceneArchi *> &scenes)
{
    // The last scene of the list decides about the steps tab. For an empty list the index is -1,
    // and QList::value answers an index out of range with the default, here null.
    CSceneArchi *last = scenes.value(scenes.size() - 1, nullptr);
    // Refreshes the block even when the panel below is kept, since the recorded rack may have
    // moved to another block meanwhile.
    if (isStepScene(last))
        m_steps->setBlock(recordedDmxBlock(last));
    if (showsAlready<QWidgetPropertiesScene>(scenes) && !scenes.isEmpty()) {
        m_panel->updateProperties();
        return;
    }
    if (m_panel)
        clearProperties(false);
    // Given a second time because clearProperties takes the block away from the steps panel;
    // without this a step scene would open with an empty step list.
    if (isStepScene(last))
        m_steps->setBlock(recordedDmxBlock(last));
    if (!scenes.isEmpty())
        addPanel(new QWidgetPropertiesScene(scenes, this));
    m_selection.clear();
    m_selection.scenes = scenes;
    finishSet(sPropertiesSelection::Scenes);
}

void QWidgetPropertiesView::setScene(CSceneArchi *scene)
{
    // Null becomes an empty list rather than a list holding a null scene.
    setScenes(scene ? QList<CSceneArchi *>{scene} : QList<CSceneArchi *>{});
}

void QWidgetPropertiesView::setCue(CTimeLineCue *cue)
{
    // The extra test of cue keeps null from matching a panel whose own object has become null.
    if (showsAlready<QWidgetPropertiesCue>(cue) && cue) {
        m_panel->updateProperties();
        return;
    }
    if (m_panel)
        clearProperties(false);
    // The pointer is looked up in the show before a panel may read it; a cue that is not found
    // gets no panel.
    if (cue && PropertiesShowLookup::containsCue(cue))
        addPanel(new QWidgetPropertiesCue(cue, this));
    m_selection.clear();
    m_selection.cue = cue;
    finishSet(sPropertiesSelection::Cue);
}

void QWidgetPropertiesView::setTimeLine(CTimeLineArchi *timeLine)
{
    if (showsAlready<QWidgetPropertiesTimeLine>(timeLine) && timeLine) {
        m_panel->updateProperties();
        return;
    }
    if (m_panel)
        clearProperties(false);
    // Same lookup as for a cue. updateEditingTabs repeats it before reading the timeline's
    // parameters, since the timeline can leave the show later.
    if (timeLine && PropertiesShowLookup::containsTimeLine(timeLine))
        addPanel(new QWidgetPropertiesTimeLine(timeLine, this));
    m_selection.clear();
    m_selection.timeLine = timeLine;
    finishSet(sPropertiesSelection::TimeLine);
}

// Hands the block to the four editors whatever its rack type is; the mode decides later which one
// is visible. The channel list is left out, as it works on fixtures.
void QWidgetPropertiesView::giveEditorsBlock(CTimeLineBlockArchi *block)
{
    m_effect->setBlock(block);
    m_features->setBlock(block);
    m_steps->setBlock(block);
    m_dali->setBlock(block);
}

// As with fixtures, mode -1 leaves the tab open. Here a new panel also takes over the mode of the
// former one, so stepping from block to block stays on the settings tab.
void QWidgetPropertiesView::setBlock(CTimeLineBlockArchi *block, int mode)
{
    if (showsAlready<QWidgetPropertiesBlock>(block) && block) {
        // The editors get the block again even if the panel is kept, so they do not depend on
        // still holding it.
        giveEditorsBlock(block);
        if (mode == -1) {
            m_panel->updateProperties();
            // The panel may have found its block gone.
            if (m_panel->isEmpty())
                clearProperties(true);
        } else {
            m_mode = mode;
            updateEditingTabs();
        }
        emit shownChanged();
        return;
    }
    // Saved because clearProperties resets the mode. Going from a type 1 rack to a type 2 rack
    // with mode 1 to 4, updateEditingTabs then turns the old mode into EffectMode instead of
    // falling back to General.
    const int modeAtEntry = m_mode;
    if (m_panel)
        clearProperties(false);
    if (block && PropertiesShowLookup::containsBlock(block)) {
        // Restored just for a block found in the show; otherwise the mode stays at NoMode and
        // finishSet makes it General.
        m_mode = modeAtEntry;
        addPanel(new QWidgetPropertiesBlock(block, this));
        giveEditorsBlock(block);
    } else {
        // A block that is not in the show is recorded as null, so later readers of m_selection do
        // not meet the old pointer.
        block = nullptr;
    }
    m_selection.clear();
    m_selection.block = block;
    // A mode asked for by the caller wins over the one kept from the former panel.
    if (mode != -1)
        m_mode = mode;
    finishSet(sPropertiesSelection::Block);
}

void QWidgetPropertiesView::setFrames(const QList<C2DFrameItem *> &frames, bool focus)
{
    if (showsAlready<QWidgetPropertiesFrame>(frames) && !frames.isEmpty()) {
        m_panel->updateProperties();
        return;
    }
    if (m_panel)
        clearProperties(false);
    // Kept with its own type because focusText belongs to the frame panel and cannot be reached
    // through m_panel.
    QWidgetPropertiesFrame *panel = nullptr;
    if (!frames.isEmpty()) {
        panel = new QWidgetPropertiesFrame(frames, this);
        addPanel(panel);
    }
    m_selection.clear();
    m_selection.frames = frames;
    // May remove the panel again if its frames are gone. The local pointer then no longer equals
    // m_panel, which is what the focus step below tests.
    finishSet(sPropertiesSelection::Frames);
    // After the panel was filled: the text is selected, ready to be typed over.
    if (panel && focus && m_panel == panel)
        panel->focusText();
}

void QWidgetPropertiesView::setFrame(C2DFrameItem *frame, bool focus)
{
    setFrames(frame ? QList<C2DFrameItem *>{frame} : QList<C2DFrameItem *>{}, focus);
}

void QWidgetPropertiesView::setMapping(CMappingItem *mapping)
{
    if (showsAlready<QWidgetPropertiesMapping>(mapping) && mapping) {
        m_panel->updateProperties();
        return;
    }
    if (m_panel)
        clearProperties(false);
    // Built without a lookup in the show. A panel that reports itself empty is caught in
    // updateEditingTabs, which finishSet calls.
    if (mapping)
        addPanel(new QWidgetPropertiesMapping(mapping, this));
    m_selection.clear();
    m_selection.mapping = mapping;
    finishSet(sPropertiesSelection::Mapping);
}

void QWidgetPropertiesView::setGroup(CFixtureBeamSelectionsShowArchi *group)
{
    if (showsAlready<QWidgetPropertiesGroup>(group) && group) {
        m_panel->updateProperties();
        return;
    }
    if (m_panel)
        clearProperties(false);
    if (group)
        addPanel(new QWidgetPropertiesGroup(group, this));
    m_selection.clear();
    m_selection.group = group;
    finishSet(sPropertiesSelection::Group);
}

// Chooses the panel by the device's role. A role other than touch, controller or sub-device
// returns early and leaves both the dock and m_selection as they were.
void QWidgetPropertiesView::setDevice(CSADeviceInterface *device)
{
    if (!device) {
        // The record names no device; a shown panel stays.
        m_selection.clear();
        finishSet(sPropertiesSelection::Device);
        return;
    }
    const int role = device->role();
    if (role == CSADeviceInterface::TouchRole) {
        // A touch device gets the touch designer panel.
        setTouchDevice(dynamic_cast<CSATouchDevice *>(device));
        return;
    }
    if (role != CSADeviceInterface::ControllerRole && role != CSADeviceInterface::SubDeviceRole)
        return;
    auto *shown = qobject_cast<QWidgetPropertiesDevice *>(m_panel);
    // Compared directly rather than through showsAlready, because the typed panel is needed below
    // for its current tab.
    if (shown && shown->shownObject() == device) {
        shown->updateProperties();
        return;
    }
    // A new device panel opens on the tab of the one it replaces.
    const int tab = shown ? shown->currentTab() : 0;
    // The tab has to be read before this call, which takes the old panel away.
    if (m_panel)
        clearProperties(false);
    // A device outside the stand-alone configuration gets no panel, though it is still recorded as
    // the selection.
    if (StandAlonePanelLookup::containsDevice(device))
        addPanel(new QWidgetPropertiesDevice(device, this, tab));
    m_selection.clear();
    m_selection.device = device;
    finishSet(sPropertiesSelection::Device);
}

void QWidgetPropertiesView::showDevice(CSADeviceInterface *device)
{
    setDevice(device);
}

void QWidgetPropertiesView::showConfigPage(CSADevicePage *page)
{
    setConfigPage(page);
}

void QWidgetPropertiesView::showConfigScene(CSAConfigScene *entry)
{
    setConfigScene(entry);
}

// Returns the designer panel of this device, building it if another panel is shown. Going from a
// device to its pages and controls therefore keeps one panel, and the three touch setters just
// tell it what to show. A null device empties the dock and returns null.
QWidgetPropertiesTouchDesigner *QWidgetPropertiesView::touchDesigner(CSATouchDevice *device)
{
    auto *panel = qobject_cast<QWidgetPropertiesTouchDesigner *>(m_panel);
    if (panel && device && panel->touchDevice() == device)
        return panel;
    if (m_panel)
        clearProperties(false);
    if (!device)
        return nullptr;
    panel = new QWidgetPropertiesTouchDesigner(device, this);
    // The optional setup runs before the panel enters the layout, so what it installs is in place
    // by the time the setters and finishSet make the panel read its values.
    if (touchDesignerSetup)
        touchDesignerSetup(panel);
    addPanel(panel);
    return panel;
}

void QWidgetPropertiesView::setTouchDevice(CSATouchDevice *device)
{
    if (QWidgetPropertiesTouchDesigner *panel = touchDesigner(device))
        panel->setTouchDevice(device);
    m_selection.clear();
    m_selection.device = device;
    finishSet(sPropertiesSelection::TouchDevice);
}

void QWidgetPropertiesView::setTouchPage(CTouchPage *page, CSADeviceInterface *device)
{
    // A null device, or one of another class, becomes null here; touchDesigner then removes the
    // shown panel and the page goes no further than the record.
    auto *touch = dynamic_cast<CSATouchDevice *>(device);
    if (QWidgetPropertiesTouchDesigner *panel = touchDesigner(touch))
        panel->setTouchPage(page);
    m_selection.clear();
    m_selection.touchPage = page;
    m_selection.device = device;
    finishSet(sPropertiesSelection::TouchPage);
}

void QWidgetPropertiesView::setTouchControls(const QList<CTouchControl *> &controls, CSADeviceInterface *device)
{
    auto *touch = dynamic_cast<CSATouchDevice *>(device);
    if (QWidgetPropertiesTouchDesigner *panel = touchDesigner(touch))
        panel->setTouchControls(controls);
    m_selection.clear();
    // The list is recorded together with its device because restoring the selection needs both:
    // the device finds or builds the panel and the controls are then given to it.
    m_selection.touchControls = controls;
    m_selection.device = device;
    finishSet(sPropertiesSelection::TouchControls);
}

void QWidgetPropertiesView::setConfigPage(CSADevicePage *page)
{
    if (showsAlready<QWidgetPropertiesConfigPage>(page) && page) {
        m_panel->updateProperties();
        return;
    }
    if (m_panel)
        clearProperties(false);
    // A page that has left the stand-alone configuration gets no panel; the lookup comes before
    // the constructor may read it.
    if (page && StandAlonePanelLookup::containsPage(page))
        addPanel(new QWidgetPropertiesConfigPage(page, this));
    m_selection.clear();
    m_selection.page = page;
    finishSet(sPropertiesSelection::ConfigPage);
}

void QWidgetPropertiesView::setConfigScene(CSAConfigScene *scene)
{
    if (showsAlready<QWidgetPropertiesConfigScene>(scene) && scene) {
        m_panel->updateProperties();
        return;
    }
    if (m_panel)
        clearProperties(false);
    if (scene && StandAlonePanelLookup::containsEntry(scene))
        addPanel(new QWidgetPropertiesConfigScene(scene, this));
    m_selection.clear();
    m_selection.configScene = scene;
    finishSet(sPropertiesSelection::ConfigScene);
}

// Replays a recorded selection through the matching set method, so the lookups and the reuse of a
// panel apply as for a fresh selection. Modes are not part of this: fixtures and blocks are passed
// -1.
void QWidgetPropertiesView::setSelection(const sPropertiesSelection &selection)
{
    // Copied because the set methods clear m_selection, which the reference might name; the lists
    // handed on must survive that.
    const sPropertiesSelection record = selection;
    switch (record.kind) {
    case sPropertiesSelection::Area: setArea(record.area); break;
    case sPropertiesSelection::Fixtures: setFixtures(record.fixtures, -1); break;
    case sPropertiesSelection::Scenes: setScenes(record.scenes); break;
    case sPropertiesSelection::Cue: setCue(record.cue); break;
    case sPropertiesSelection::TimeLine: setTimeLine(record.timeLine); break;
    case sPropertiesSelection::Block: setBlock(record.block, -1); break;
    case sPropertiesSelection::Device: setDevice(record.device); break;
    case sPropertiesSelection::TouchDevice:
        // A record whose device is not of the touch class goes to setDevice, which decides by role
        // and also accepts null.
        if (auto *touch = dynamic_cast<CSATouchDevice *>(record.device))
            setTouchDevice(touch);
        else
            setDevice(record.device);
        break;
    case sPropertiesSelection::TouchPage: setTouchPage(record.touchPage, record.device); break;
    case sPropertiesSelection::TouchControls: setTouchControls(record.touchControls, record.device); break;
    case sPropertiesSelection::ConfigPage: setConfigPage(record.page); break;
    case sPropertiesSelection::ConfigScene: setConfigScene(record.configScene); break;
    case sPropertiesSelection::Mapping: setMapping(record.mapping); break;
    case sPropertiesSelection::Group: setGroup(record.group); break;
    // A record without a case of its own, such as the empty one, empties the dock.
    default: clearProperties(true); break;
    }
}

// --- clearing and refreshing ------------------------------------------------------------

void QWidgetPropertiesView::removePanel()
{
    // Nothing to remove is a normal case, as clearProperties calls this without looking.
    if (!m_panel)
        return;
    // Previews are cancelled while the panel is still whole. The editors are disconnected before
    // the panel is hidden, since a line edit that loses the focus reports its editing as finished
    // and could push an edit for an object being left.
    m_panel->cancelPreviews();
    m_panel->disconnectEditors();
    m_layout->removeWidget(m_panel);
    m_panel->hide();
    // Deferred because the call can come from inside the panel: an edit moves the undo stack,
    // onUndoStackChanged finds the panel empty and ends here while the panel's own slot is still
    // running.
    m_panel->deleteLater();
    // Reset at once, so the rest of the view treats the panel as gone although the widget lives
    // until the event loop deletes it.
    m_panel = nullptr;
}

// Empties the dock. Pass false when a set method is about to fill it again and will update the
// tabs through finishSet; pass true when it is to stay empty, so that the tabs and tool bar follow
// now.
void QWidgetPropertiesView::clearProperties(bool rebuild)
{
    m_selection.clear();
    const bool hadPanel = m_panel != nullptr;
    removePanel();
    // The editors must let go of the block as well, or they would go on holding a pointer to it
    // after the selection is gone. The first three are spared the call if they hold none.
    if (m_features->block())
        m_features->setBlock(nullptr);
    if (m_steps->block())
        m_steps->setBlock(nullptr);
    if (m_effect->block())
        m_effect->setBlock(nullptr);
    m_dali->setBlock(nullptr);
    m_mode = NoMode;
    // The two tests together call updateEditingTabs once for rebuild, with or without a former
    // panel. As m_panel is null by now, that call cannot come back here.
    if (hadPanel && rebuild)
        updateEditingTabs();
    if (!hadPanel && rebuild)
        updateEditingTabs();
    // Emitted for either value of rebuild: a set method that replaces a panel signals here with an
    // empty selection, and again from finishSet with the new one.
    emit shownChanged();
}

void QWidgetPropertiesView::refreshProperties()
{
    if (!m_panel) {
        clearProperties(true);
        return;
    }
    switch (m_selection.kind) {
    case sPropertiesSelection::Fixtures:
        // Goes through setFixtures rather than straight to the panel, so the channel list is
        // refreshed too.
        setFixtures(m_selection.fixtures, -1);
        break;
    case sPropertiesSelection::Block:
        // The block may have been deleted since it was selected, so it is looked up before
        // setBlock hands it to the editors.
        if (PropertiesShowLookup::containsBlock(m_selection.block))
            setBlock(m_selection.block, -1);
        else
            clearProperties(true);
        break;
    case sPropertiesSelection::Device:
        // The panel is asked for its device, as it can have dropped one that left the
        // configuration; a null answer makes setDevice clear the record.
        if (auto *panel = qobject_cast<QWidgetPropertiesDevice *>(m_panel))
            setDevice(panel->shownObject());
        break;
    default:
        // The panel reads its objects' values again (a move on the plan).
        m_panel->updateProperties();
        break;
    }
}

void QWidgetPropertiesView::reloadPanel()
{
    if (m_panel)
        m_panel->reloadPanel();
}

// Two slots, 0 and 1, one for each view; any other number is ignored. The record holds plain
// pointers and is emptied when the project is released.
void QWidgetPropertiesView::storeSelection(int slot)
{
    if (slot == 0 || slot == 1)
        m_stored[slot] = m_selection;
}

void QWidgetPropertiesView::restoreSelection(int slot)
{
    // Objects deleted since the selection was stored are left to the lookups in the set methods.
    if (slot == 0 || slot == 1)
        setSelection(m_stored[slot]);
}

QString QWidgetPropertiesView::title() const
{
    return m_panel ? m_panel->title() : QString();
}

// Answers for cues, timelines and blocks; any other kind of selection gives null even though a
// panel may be shown.
QKvlUuidManager *QWidgetPropertiesView::shownObject() const
{
    switch (m_selection.kind) {
    case sPropertiesSelection::Cue: return m_selection.cue;
    case sPropertiesSelection::TimeLine: return m_selection.timeLine;
    case sPropertiesSelection::Block: return m_selection.block;
    default: return nullptr;
    }
}

CTimeLineBlockArchi *QWidgetPropertiesView::shownBlock() const
{
    // Returned without a lookup in the show. Code that wants to edit the block uses editedBlock
    // instead, which makes that check.
    return m_selection.kind == sPropertiesSelection::Block ? m_selection.block : nullptr;
}

void QWidgetPropertiesView::onUndoStackChanged()
{
    if (m_panel) {
        // The update must come first: it is what lets the panel notice that its object has left,
        // and isEmpty then reports it.
        m_panel->updateProperties();
        if (m_panel->isEmpty())
            clearProperties(true);
    }
    // After an undo or a redo the views whose step it was show what they
    // leave selected, as a selection there shows it (a redone frame is
    // selected again and its panel comes back).
    for (QObject *view : viewsOfLastUndoOrRedo()) {
        // The slot is looked up by name, so a view of any class can take part; indexOfSlot gives
        // -1 for one without it, which is skipped.
        if (view != this && view->metaObject()->indexOfSlot("showSelectionProperties()") >= 0)
            QMetaObject::invokeMethod(view, "showSelectionProperties");
    }
}

void QWidgetPropertiesView::OnUpdateView()
{
    // The stand-alone panels read their object again after an edit or its
    // undo; one whose object left the configuration empties the dock.
    const int kind = m_selection.kind;
    // Handled here for the stand-alone kinds; for the others updateEditingTabs below makes the
    // same test on the panel.
    if (m_panel && (kind == sPropertiesSelection::Device || kind == sPropertiesSelection::ConfigPage
                    || kind == sPropertiesSelection::ConfigScene)) {
        m_panel->updateProperties();
        if (m_panel->isEmpty()) {
            clearProperties(true);
            // clearProperties has already updated the tabs and emitted shownChanged.
            return;
        }
    }
    updateEditingTabs();
    emit shownChanged();
}

// --- tabs and tool bar ---------------------------------------------------------------------

void QWidgetPropertiesView::updateEditingTabs()
{
    // Signals stay blocked while the tabs are rebuilt. Removing or adding a tab can change the
    // current one, and onTabChanged would then overwrite m_mode and enter this method again.
    m_tabBar->blockSignals(true);
    // General at index 0 is kept; the others are removed from the end, so the remaining indexes do
    // not shift.
    while (m_tabBar->count() > 1)
        m_tabBar->removeTab(m_tabBar->count() - 1);

    auto addTab = [this](const QString &text, int data) {
        const int index = m_tabBar->addTab(QtKvlWord::tr(text));
        m_tabBar->setTabData(index, data);
    };
    // Hides what the timeline and block cases share, so that each shows just what it needs. The
    // paint tools are missing here because showPaintTools handles them.
    auto hideToolBarControls = [this] {
        for (QWidget *control : {static_cast<QWidget *>(m_record), static_cast<QWidget *>(m_previous),
                                 static_cast<QWidget *>(m_play), static_cast<QWidget *>(m_next),
                                 static_cast<QWidget *>(m_timeDisplay), static_cast<QWidget *>(m_beamOn),
                                 static_cast<QWidget *>(m_beamList), static_cast<QWidget *>(m_busList),
                                 static_cast<QWidget *>(m_dmxLevels),
                                 static_cast<QWidget *>(m_updateBeams),
                                 static_cast<QWidget *>(m_showBeams), static_cast<QWidget *>(m_toolSeparator)})
            control->hide();
    };

    // Set in the block case, and back to null if the block has left the show; the visibility rules
    // at the end rely on that to hide the block editors.
    CTimeLineBlockArchi *block = nullptr;
    switch (m_selection.kind) {
    case sPropertiesSelection::Nothing:
        m_mode = NoMode;
        m_toolBar->hide();
        break;
    case sPropertiesSelection::Fixtures:
        setMinimumWidth(m_patchList->minimumWidth());
        addTab(QStringLiteral("Channels"), ChannelsMode);
        // Caps a mode left over from another kind of selection: 3 becomes 1, while 0 stays on
        // General.
        m_mode = qMin(m_mode, 1);
        m_toolBar->hide();
        break;
    case sPropertiesSelection::Scenes: {
        CSceneArchi *last = m_selection.scenes.value(m_selection.scenes.size() - 1, nullptr);
        const bool standAlone = m_window && m_window->viewIndex() == 1;
        // containsScene comes first in the condition because isStepScene reads the scene and must
        // not be given one that is gone.
        if (PropertiesShowLookup::containsScene(last) && isStepScene(last) && !standAlone) {
            addTab(QStringLiteral("Steps list"), StepsMode);
            // A mode of 1 to 4 means that a second tab was open, so the steps tab takes over;
            // General stays General.
            if (m_mode >= 1 && m_mode <= 4)
                m_mode = StepsMode;
        } else {
            m_mode = GeneralMode;
        }
        m_toolBar->hide();
        break;
    }
    case sPropertiesSelection::TimeLine: {
        // An input timeline shows the record button and the scene's time;
        // recording needs its input device connected.
        CTimeLineArchi *timeLine = m_selection.timeLine;
        bool input = false;
        if (PropertiesShowLookup::containsTimeLine(timeLine)) {
            CTimeLineArchi::Params params;
            timeLine->readParams(params);
            input = params.generic.inputMode;
        } else {
            timeLine = nullptr;
        }
        const bool recording = TrovaPro2DmxRecording::isRecording();
        hideToolBarControls();
        m_previous->setEnabled(false);
        m_next->setEnabled(false);
        if (input) {
            m_record->show();
            // During a recording the button stays enabled even if the input device has gone, as it
            // is also the way to stop.
            m_record->setEnabled(recording || TrovaPro2DmxRecording::inputDevice(timeLine));
            m_timeDisplay->show();
            m_toolBar->show();
        } else {
            m_toolBar->hide();
        }
        // The button is set to the recorder's real state, without signals, so that showing the
        // state does not act like a toggle by the user.
        m_record->blockSignals(true);
        m_record->setChecked(recording);
        m_record->setToolTip(QtKvlWord::tr(recording ? QStringLiteral("Stop recording") : QStringLiteral("Start recording")));
        m_record->updateIcon(false);
        m_record->blockSignals(false);
        break;
    }
    case sPropertiesSelection::Block: {
        block = m_selection.block;
        // Looked up before the rack is read. For a missing block the mode falls back to General
        // and the panel test further down can empty the dock.
        if (!PropertiesShowLookup::containsBlock(block)) {
            block = nullptr;
            m_mode = GeneralMode;
            m_toolBar->hide();
            break;
        }
        CBlockRack *rack = block->rack();
        // No rack counts as type 0, which has no settings tab.
        const int type = rack ? rack->rackType() : 0;
        CTimeLine *timeLine = block->timeLine();
        CSceneArchi *scene = PropertiesShowLookup::sceneOfTimeLine(dynamic_cast<CTimeLineArchi *>(timeLine));
        // A lock on the block's own timeline or on its scene is enough. It disables the effect
        // editor, the beam list and the button that takes over the selected beams.
        const bool locked = (timeLine && timeLine->isLocked()) || (scene && scene->isLocked());
        m_effect->setEnabled(!locked);
        hideToolBarControls();
        bool stepping = false;
        bool timeShown = true;
        // Worked out before the type is examined, since the branches overwrite m_mode. True means
        // that a settings tab was open and the matching tab of this rack should open in its place.
        const bool changeable = m_mode >= 1 && m_mode <= 4;
        if (type == 1) {
            addTab(QStringLiteral("Features"), FeaturesMode);
            if (changeable)
                m_mode = FeaturesMode;
            // Enables the previous and next buttons; the types with key times or steps set it.
            stepping = true;
        } else if (type == 2 || type == 3 || type == 4) {
            addTab(QStringLiteral("Effect settings"), EffectMode);
            if (changeable)
                m_mode = EffectMode;
        } else if (type == 7 || type == 10 || type == 11) {
            if (type == 7) {
                QView2DWidget *plan = planWidget();
                const bool brush = plan && plan->toolsMode() == 4;
                // Both calls are needed: an exclusive group refuses to uncheck its checked button,
                // so leaving the brush takes effect when the rectangle tool is checked. setChecked
                // emits no clicked signal, so the tool handlers do not run.
                m_brushTool->setChecked(brush);
                m_rectTool->setChecked(!brush);
                updatePaintColor();
            }
            addTab(QStringLiteral("Steps list"), StepsMode);
            if (changeable)
                m_mode = StepsMode;
            stepping = true;
        } else if (type == 9) {
            addTab(QStringLiteral("Dali commands"), DaliMode);
            if (changeable)
                m_mode = DaliMode;
            // Drops the time display, the step buttons and the two beam buttons for a DALI block.
            timeShown = false;
        } else {
            m_mode = GeneralMode;
        }
        // Types 6 and 7 have nothing to choose in the beam list.
        const bool listShown = type != 6 && type != 7;
        m_beamOn->setVisible(type == 1);
        m_beamList->setVisible(listShown);
        m_beamList->setEnabled(listShown && !locked);
        m_updateBeams->setVisible(listShown && timeShown);
        m_showBeams->setVisible(listShown && timeShown);
        m_toolSeparator->setVisible(type == 1 || listShown);
        if (listShown)
            fillBeamList(block, locked);
        bool busShown = false;
        // The bus list belongs to a first target of kind 4, which the beam list shows as
        // Broadcast; gear, group and empty targets hide it.
        if (type == 9) {
            auto *dali = dynamic_cast<CBlockRackWithDALI *>(rack);
            busShown = dali && !dali->targets().isEmpty() && dali->targets().first().kind == 4;
        }
        m_busList->setVisible(busShown);
        if (busShown)
            fillBusList(block);
        m_previous->setVisible(timeShown);
        m_next->setVisible(timeShown);
        m_timeDisplay->setVisible(timeShown);
        m_previous->setEnabled(stepping);
        m_next->setEnabled(stepping);
        // Has to come after the mode is settled: on the General tab of a paint block the tools are
        // hidden, and the plan leaves the brush as well.
        showPaintTools(type == 7 && m_mode == StepsMode);
        m_dmxLevels->setVisible((type == 10 || type == 11) && m_mode == StepsMode);
        m_play->show();
        m_play->blockSignals(true);
        // setCheckable precedes setChecked because a button that is not checkable ignores the
        // latter. A type 9 block is started and not held, so it has no pressed state.
        m_play->setCheckable(type != 9);
        m_play->setChecked(rack && rack->isPlaying());
        m_play->blockSignals(false);
        m_toolBar->show();
        break;
    }
    default:
        m_mode = GeneralMode;
        m_toolBar->hide();
        break;
    }
    // Any other selection, and a block that is gone, puts the paint tools away; this also closes
    // the colour dialog and ends the brush on the plan.
    if (m_selection.kind != sPropertiesSelection::Block || !block)
        showPaintTools(false);

    if (m_panel) {
        m_panel->updateProperties();
        if (m_panel->isEmpty()) {
            // The object left the show: the dock empties (and comes back here).
            m_tabBar->blockSignals(false);
            // That call runs this method again without a panel and with an empty selection, which
            // settles all the visibility. This pass must stop there, since its local block may
            // point to the object that left.
            clearProperties(true);
            return;
        }
        // The panel gives way to the editor of the second tab; it is hidden rather than removed,
        // so it keeps its state.
        m_panel->setVisible(m_mode == GeneralMode);
    }

    const int kind = m_selection.kind;
    // Looked up anew, as the scene of the switch above was local to its case; an empty list gives
    // null.
    CSceneArchi *lastScene = m_selection.scenes.value(m_selection.scenes.size() - 1, nullptr);
    const bool blockShown = kind == sPropertiesSelection::Block && block;
    m_features->setVisible(blockShown && m_mode == FeaturesMode);
    m_effect->setVisible(blockShown && m_mode == EffectMode);
    // The steps panel serves two selections: a block with steps, and a scene whose recorded DMX
    // block it was given by setScenes.
    m_steps->setVisible((blockShown && m_mode == StepsMode)
                        || (kind == sPropertiesSelection::Scenes && m_mode == StepsMode
                            && PropertiesShowLookup::containsScene(lastScene) && isStepScene(lastScene)));
    m_patchList->setVisible(kind == sPropertiesSelection::Fixtures && m_mode == ChannelsMode);
    m_dali->setVisible(blockShown && m_mode == DaliMode);
    // isVisible also needs the parents to be visible, so an editor in a hidden dock is not
    // refreshed.
    if (m_dali->isVisible())
        m_dali->OnUpdateView();
    if (m_features->isVisible())
        m_features->OnUpdateView();

    // There are at most two tabs while modes run higher, so a mode is squeezed to an index: 0
    // gives 0, and both 1 and 3 give 1. Done while signals are still blocked, or it would count as
    // a click on the tab.
    m_tabBar->setCurrentIndex(qMax(0, qMin(m_mode, 1)));
    m_tabBar->blockSignals(false);
    m_tabBarHolder->setVisible(m_tabBar->count() > 1);
    m_separator->setVisible(kind != sPropertiesSelection::Nothing);
}

void QWidgetPropertiesView::onTabChanged(int index)
{
    // The tab's data gives the mode and updateEditingTabs does the rest, including reading the
    // panel again.
    m_mode = m_tabBar->tabData(index).toInt();
    updateEditingTabs();
}

void QWidgetPropertiesView::onPlayButtonClicked()
{
    m_play->updateIcon(false);
    {
        // Held just while the rack's state is read and changed; the inner braces release it before
        // the widgets are updated.
        QTimerLocker lock(QStringLiteral("QtTimeLineArchiWidget::onPlayButtonClicked"));
        auto *panel = qobject_cast<QWidgetPropertiesBlock *>(m_panel);
        CTimeLineBlockArchi *block = panel ? panel->shownObject() : nullptr;
        // A DALI block plays once: the engine's next tick sends its
        // commands and lets it go.
        if (block && PropertiesShowLookup::containsBlock(block) && block->rack())
            block->rack()->setPlaying(block->rackType() == 9 || !block->rack()->isPlaying(), KVLTime());
    }
    // Sets the button from the rack again. The click has toggled it already, and it would show the
    // wrong state if the block was gone or had no rack.
    updateEditingTabs();
}

// Stopping works whatever is selected, while starting needs a timeline that is still in the show.
void QWidgetPropertiesView::onRecordButtonClicked()
{
    if (TrovaPro2DmxRecording::isRecording())
        TrovaPro2DmxRecording::finish(m_window);
    else if (m_selection.kind == sPropertiesSelection::TimeLine && PropertiesShowLookup::containsTimeLine(m_selection.timeLine))
        TrovaPro2DmxRecording::start(m_window, m_selection.timeLine);
    // Brings the button back to the recorder's state, for example when the recording did not start
    // although the click has checked it.
    updateEditingTabs();
}

// Moves the current time to the neighbouring key without wrapping round, and expects the keys in
// ascending order. With keys at 0, 1000 and 2500 ms and the time at 1000, next goes to 2500 and
// previous to 0, as the comparisons are strict.
void QWidgetPropertiesView::stepToKeyTime(bool forward)
{
    QtFeatureManager *manager = QtFeatureManager::instance();
    {
        QTimerLocker lock(QStringLiteral("QtTimeLineArchiWidget::onPlayButtonClicked"));
        auto *panel = qobject_cast<QWidgetPropertiesBlock *>(m_panel);
        CTimeLineBlockArchi *block = panel ? panel->shownObject() : nullptr;
        if (!manager || !block || !PropertiesShowLookup::containsBlock(block))
            return;
        // Racks without features have no key times to offer here, so the buttons do nothing for
        // them.
        auto *rack = dynamic_cast<CBlockRackWithFeature *>(block->rack());
        if (!rack)
            return;
        const QList<KVLTime> keys = rack->keyTimes();
        if (keys.isEmpty())
            return;
        const int now = manager->currentTime().totalMsecs();
        // The fallback when no key lies in the wanted direction: with a last key at 2500 ms and
        // the time at 3000, next goes to 2500.
        KVLTime target = forward ? keys.last() : keys.first();
        if (forward) {
            for (const KVLTime &key : keys) {
                if (key.totalMsecs() > now) {
                    target = key;
                    break;
                }
            }
        } else {
            for (const KVLTime &key : keys) {
                // No break here, unlike the forward search: each earlier key replaces the one
                // before, so the nearest one below the time remains.
                if (key.totalMsecs() < now)
                    target = key;
            }
        }
        manager->setTargetCurrentTime(target);
    }
    // Runs after the lock is released, and is not reached by the early returns above.
    m_features->refresh(true);
}

void QWidgetPropertiesView::onPreviousButtonClicked()
{
    stepToKeyTime(false);
}

void QWidgetPropertiesView::onNextButtonClicked()
{
    stepToKeyTime(true);
}

// Follows the playing time for the current selection. Values are copied under the lock and given
// to the widgets after it, so the engine is not held up by drawing.
void QWidgetPropertiesView::onPeriodicUpdate()
{
    switch (m_selection.kind) {
    case sPropertiesSelection::Block: {
        CTimeLineBlockArchi *block = m_selection.block;
        if (!block)
            return;
        KVLTime time;
        {
            // Reads the block's time only: the engine may keep its output.
            QTimerLocker lock(QStringLiteral("QWidgetPropertiesView::onPeriodicUpdate"), QTimerLocker::ReadOnly);
            // Looked up inside the lock and on each tick, as the block can disappear or lose its
            // rack between two ticks.
            if (!PropertiesShowLookup::containsBlock(block) || !block->rack())
                return;
            time = block->rack()->currentTime();
        }
        m_timeDisplay->setTimeValue(time);
        // The feature editor has precedence; the steps panel gets the tick when that editor holds
        // no block.
        if (m_features->block()) {
            if (m_features->isVisible())
                m_features->onPeriodicUpdate();
        } else if (m_steps->block()) {
            m_steps->onTimerUpdate();
        }
        break;
    }
    case sPropertiesSelection::TimeLine: {
        KVLTime time;
        {
            QTimerLocker lock(QStringLiteral("QWidgetPropertiesView::onPeriodicUpdate"), QTimerLocker::ReadOnly);
            // The lookup also checks the timeline: without a scene that owns it there is no time
            // to show.
            CSceneArchi *scene = PropertiesShowLookup::sceneOfTimeLine(m_selection.timeLine);
            if (!scene)
                return;
            time = scene->getCurrentTime();
        }
        m_timeDisplay->setTimeValue(time);
        break;
    }
    case sPropertiesSelection::Scenes: {
        CSceneArchi *last = m_selection.scenes.value(m_selection.scenes.size() - 1, nullptr);
        bool tick = false;
        {
            // Only a playing sequence moves its block's time on.
            QTimerLocker look(QStringLiteral("QWidgetPropertiesView::onPeriodicUpdate"), QTimerLocker::ReadOnly);
            if (!PropertiesShowLookup::containsScene(last) || !isStepScene(last) || last->getState() != 1)
                return;
        }
        {
            // The full lock is taken for the write below; the read-only look before it spares the
            // engine this lock while no sequence is playing.
            QTimerLocker lock(QStringLiteral("QWidgetPropertiesView::onPeriodicUpdate"));
            // Tested again because the first lock was released in between, and the scene may have
            // stopped or gone since.
            if (!PropertiesShowLookup::containsScene(last) || !isStepScene(last) || last->getState() != 1)
                return;
            CTimeLineBlockArchi *block = m_steps->block();
            if (block && PropertiesShowLookup::containsBlock(block) && block->rack()) {
                // The recorded block is given the time of its scene, so the step shown by the
                // panel follows the sequence.
                block->rack()->setCurrentTime(last->getCurrentTime());
                tick = true;
            }
        }
        // The panel is updated outside the lock, and just when the block's time was really set.
        if (tick)
            m_steps->onTimerUpdate();
        break;
    }
    default:
        break;
    }
}

// --- beams of the block ------------------------------------------------------------------

bool QWidgetPropertiesView::worksOnBeamSelection(int rackType)
{
    // Feature, pixel effect, position effect, DMX input, recorded DMX.
    return rackType == 1 || rackType == 2 || rackType == 4 || rackType == 10 || rackType == 11;
}

// Entry check of the edit handlers. A block returned here is in the show and has a rack, so
// callers may use block->rack() without testing it.
CTimeLineBlockArchi *QWidgetPropertiesView::editedBlock() const
{
    if (!m_panel || m_panel->isEmpty() || m_selection.kind != sPropertiesSelection::Block)
        return nullptr;
    CTimeLineBlockArchi *block = m_selection.block;
    return PropertiesShowLookup::containsBlock(block) && block->rack() ? block : nullptr;
}

// Fills the list by rack type. The order is a contract with onBeamSelectionIndexChanged, which
// asks for the same list with the same zone: entry 0 is special and entry i stands for element i -
// 1. Change both together.
void QWidgetPropertiesView::fillBeamList(CTimeLineBlockArchi *block, bool locked)
{
    // Clearing and filling a combo box changes its index, which would push an undo command for a
    // choice nobody made.
    QSignalBlocker blocker(m_beamList);
    m_beamList->clear();
    CShowArchi *show = PropertiesShowLookup::show();
    CBlockRack *rack = block ? block->rack() : nullptr;
    if (!show || !rack)
        return;
    const int type = rack->rackType();
    CArea *zone = m_window ? m_window->currentArea() : nullptr;
    // Stays at -1, no entry, for a rack type that has no list here.
    int current = -1;
    if (worksOnBeamSelection(type)) {
        // The named selections of the current zone; an entry stands for the
        // selection at its place in that same list.
        m_beamList->addItem(QtKvlWord::tr(QStringLiteral("Selected beams")));
        const QList<CFixtureBeamSelectionsShowArchi *> named = show->getBeamSelectionsOfArea(zone);
        for (CFixtureBeamSelectionsShowArchi *selection : named)
            m_beamList->addItem(selection->getName());
        // indexOf gives -1 for a selection that does not belong to this zone, so adding 1 lands on
        // entry 0; the second named selection, at index 1, lands on entry 2.
        current = rack->source() ? named.indexOf(rack->source()) + 1 : 0;
        // The plan's selection can be taken over while entry 0 is current; with a named selection
        // the button is off.
        m_updateBeams->setEnabled(current == 0 && !locked);
    } else if (type == 3) {
        m_beamList->addItem(QtKvlWord::tr(QStringLiteral("None")));
        const QList<CMappingItem *> mappings = show->getMappingsOfArea(zone);
        for (CMappingItem *mapping : mappings)
            m_beamList->addItem(mapping->getName());
        // No mapping, or one of another zone, is -1 + 1 = 0 and shows None.
        current = mappings.indexOf(rack->mappingItem()) + 1;
        m_updateBeams->setEnabled(false);
    } else if (type == 8) {
        m_beamList->addItem(QtKvlWord::tr(QStringLiteral("Selected relays")));
        auto *project = dynamic_cast<CTrovaPro2Project *>(show);
        const QList<CFixture *> relays = project ? project->getRelayFixtures() : QList<CFixture *>();
        for (CFixture *relay : relays)
            m_beamList->addItem(relay->buildDisplayName());
        current = 0;
        // A relay is named just when the rack holds exactly one beam and its fixture is in the
        // relay list: a relay at index 2 selects entry 3. Several beams, or none, show as Selected
        // relays.
        const auto &entries = rack->selection().getEntries();
        if (entries.size() == 1 && entries.first().first) {
            const int at = relays.indexOf(entries.first().first->getFixture());
            if (at >= 0)
                current = at + 1;
        }
        m_updateBeams->setEnabled(current == 0 && !locked);
    } else if (type == 9) {
        auto *dali = dynamic_cast<CBlockRackWithDALI *>(rack);
        auto *project = dynamic_cast<CTrovaPro2Project *>(show);
        m_beamList->addItem(QtKvlWord::tr(QStringLiteral("No target")));
        m_beamList->addItem(QtKvlWord::tr(QStringLiteral("Broadcast")));
        // Gears and groups share one list, so each entry carries its object's id; the index alone
        // would not tell which of the two it is.
        if (project) {
            for (CDaliFixture *gear : project->getDaliFixtures())
                m_beamList->addItem(QStringLiteral("%1: %2").arg(QtKvlWord::tr(QStringLiteral("Gear")),
                                                                 gear->buildDisplayName()),
                                    gear->getUuid());
            for (CDaliGroup *group : project->getDaliGroups())
                m_beamList->addItem(QStringLiteral("%1: %2").arg(QtKvlWord::tr(QStringLiteral("Group")),
                                                                 group->getName()),
                                    group->getUuid());
        }
        current = 0;
        if (dali && !dali->targets().isEmpty()) {
            // The first target stands for the rack. Kinds 1 and 2 are found by id, and an id
            // missing from the list gives -1, a blank box; kind 4 is Broadcast and any other kind
            // No target.
            const sDaliTarget &first = dali->targets().first();
            if (first.kind == 1)
                current = first.fixture.isEmpty() ? -1 : m_beamList->findData(first.fixture);
            else if (first.kind == 2)
                current = first.group.isEmpty() ? -1 : m_beamList->findData(first.group);
            else if (first.kind == 4)
                current = 1;
        }
    }
    // Still under the blocker, so showing the present choice is not taken for a new one.
    m_beamList->setCurrentIndex(current);
    m_beamList->adjustSize();
}

void QWidgetPropertiesView::fillBusList(CTimeLineBlockArchi *block)
{
    QSignalBlocker blocker(m_busList);
    m_busList->clear();
    // The labels count from 1 and the indexes from 0: index 0 reads Bus 1 and index 19 reads Bus
    // 20.
    for (int bus = 1; bus <= 20; ++bus)
        m_busList->addItem(QStringLiteral("Bus %1").arg(bus));
    auto *dali = block ? dynamic_cast<CBlockRackWithDALI *>(block->rack()) : nullptr;
    const int bus = dali && !dali->targets().isEmpty() ? dali->targets().first().bus : 0;
    // Clamped to the list, so a stored bus of 25 shows the last entry, index 19.
    m_busList->setCurrentIndex(qBound(0, bus, m_busList->count() - 1));
    m_busList->adjustSize();
}

// Replaces the rack's target list in one undo step; a block without a DALI rack is ignored.
void QWidgetPropertiesView::pushDaliTargets(CTimeLineBlockArchi *block, const QList<sDaliTarget> &targets)
{
    auto *rack = block ? dynamic_cast<CBlockRackWithDALI *>(block->rack()) : nullptr;
    if (!rack)
        return;
    auto *command = new EditDaliRackTargetCommand(rack, targets, nullptr, this);
    // The DALI view is attached before the push, because a QUndoStack runs a command as soon as it
    // is pushed and the view would miss that first update.
    if (m_window && m_window->daliWidget())
        connectUpdateView(command, m_window->daliWidget());
    pushUndoCommand(command);
}

void QWidgetPropertiesView::onBusIndexChanged(int index)
{
    CTimeLineBlockArchi *block = editedBlock();
    // The index is -1 when a combo box has no current entry, which is no choice of a bus.
    if (!block || block->rack()->rackType() != 9 || index < 0)
        return;
    // The new list has this one target of kind 4; targets the rack had before are dropped, and
    // undo brings them back.
    pushDaliTargets(block, {sDaliTarget(4, 0, index)});
}

void QWidgetPropertiesView::pushBlockEdit(CTimeLineBlockArchi *block, const CTimeLineBlockParams &oldParams,
                                          const CTimeLineBlockParams &newParams)
{
    // The command holds the parameters before and after, so callers change a copy of what
    // readParams gave and do not write to the block themselves.
    pushUndoCommand(new EditBlockCommand(block, oldParams, newParams, nullptr, this));
}

void QWidgetPropertiesView::onBeamSelectionIndexChanged(int index)
{
    CTimeLineBlockArchi *block = editedBlock();
    CShowArchi *show = PropertiesShowLookup::show();
    if (!block || !show)
        return;
    const int type = block->rack()->rackType();
    CArea *zone = m_window ? m_window->currentArea() : nullptr;
    CTimeLineBlockParams oldParams;
    block->readParams(oldParams);
    // Starts as a full copy, so each branch changes the member it is about and the command leaves
    // the rest as it was.
    CTimeLineBlockParams newParams = oldParams;
    if (type == 3) {
        const QList<CMappingItem *> mappings = show->getMappingsOfArea(zone);
        // Entry 0 means no mapping and entry 1 is the first of the list; value() gives null for an
        // index past the end.
        newParams.mappingItem = index > 0 ? mappings.value(index - 1, nullptr) : nullptr;
        // Choosing the present mapping again makes no undo step.
        if (newParams.mappingItem == oldParams.mappingItem)
            return;
    } else if (type == 8) {
        // Entry 0 stands for the selection on the plan, so choosing it does the same as the update
        // button.
        if (index <= 0) {
            onUpdateBeamsClicked();
            return;
        }
        auto *project = dynamic_cast<CTrovaPro2Project *>(show);
        CFixture *relay = project ? project->getRelayFixtures().value(index - 1, nullptr) : nullptr;
        // A relay is addressed through its beam 0; without one there is nothing to select.
        if (!relay || !relay->getBeam(0))
            return;
        // Emptied first, so the chosen relay replaces the former ones instead of joining them.
        newParams.selection = CFixtureBeamSelections();
        newParams.selection.addBeam(relay->getBeam(0), 0);
    } else if (worksOnBeamSelection(type)) {
        if (index <= 0) {
            onUpdateBeamsClicked();
            return;
        }
        // Asked for with the same zone as in fillBeamList, which is what makes index - 1 name the
        // right selection.
        CFixtureBeamSelectionsShowArchi *named = show->getBeamSelectionsOfArea(zone).value(index - 1, nullptr);
        if (!named || named == oldParams.source)
            return;
        newParams.source = named;
    } else if (type == 9) {
        // Stays empty for entry 0, No target; pushing the empty list then removes the rack's
        // targets.
        QList<sDaliTarget> targets;
        if (index == 1) {
            targets.append(sDaliTarget(4, 0, 0));
        } else if (index > 1) {
            // The id is resolved to the living object, and its class tells a gear from a group.
            QKvlUuidManager *object = QKvlUuidManager::findObject(m_beamList->itemData(index).toString());
            if (auto *gear = dynamic_cast<CDaliFixture *>(object)) {
                sDaliTarget target(1, 0, 0);
                target.setFixture(gear);
                targets.append(target);
            } else if (auto *group = dynamic_cast<CDaliGroup *>(object)) {
                sDaliTarget target(2, 0, 0);
                target.setGroup(group);
                targets.append(target);
            }
        }
        pushDaliTargets(block, targets);
        return;
    } else {
        return;
    }
    pushBlockEdit(block, oldParams, newParams);
}

void QWidgetPropertiesView::onDMXLevelClicked()
{
    // The steps panel opens the levels window once, for its DMX racks only.
    if (editedBlock())
        m_steps->openDmxStepsEditor();
}

// Copies the plan's selection into the block. Reached from the button and also from entry 0 of the
// beam list.
void QWidgetPropertiesView::onUpdateBeamsClicked()
{
    CTimeLineBlockArchi *block = editedBlock();
    CShowArchi *show = PropertiesShowLookup::show();
    if (!block || !show)
        return;
    const int type = block->rack()->rackType();
    if (!worksOnBeamSelection(type) && type != 8)
        return;
    CTimeLineBlockParams oldParams;
    block->readParams(oldParams);
    CTimeLineBlockParams newParams = oldParams;
    // Begins empty, so the former beams are replaced and not added to; with nothing selected on
    // the plan the block ends up without beams.
    newParams.selection = CFixtureBeamSelections();
    const CFixtureBeamSelections &chosen = show->getSelectedBeams();
    if (type == 8) {
        auto *project = dynamic_cast<CTrovaPro2Project *>(show);
        const QList<CFixture *> relays = project ? project->getRelayFixtures() : QList<CFixture *>();
        for (CFixture *relay : relays) {
            // Takes a relay if its beam 0 is among the selected ones, and leaves out selected
            // beams of other fixtures.
            if (relay->getBeam(0) && chosen.contains(relay->getBeam(0)))
                newParams.selection.addBeam(relay->getBeam(0), 0);
        }
    } else {
        for (const auto &entry : chosen.getEntries()) {
            CFixture *fixture = entry.first ? entry.first->getFixture() : nullptr;
            auto *dmx = dynamic_cast<CTrovaPro2DmxFixture *>(fixture);
            // The reverse filter: relays are left out of a normal block, as are beams without a
            // fixture. The second value of the entry is carried over unchanged.
            if (fixture && !(fixture->getKind() == 0 && dmx && dmx->isRelay()))
                newParams.selection.addBeam(entry.first, entry.second);
        }
    }
    // A named selection would otherwise still be the block's source, and the beam list would go on
    // showing its name.
    newParams.source = nullptr;
    pushBlockEdit(block, oldParams, newParams);
}

// The opposite direction of the update button: the block's beams, or its mapping, become the
// selection of the show. No undo command is made.
void QWidgetPropertiesView::onShowCurrentBeamsClicked()
{
    CTimeLineBlockArchi *block = editedBlock();
    CShowArchi *show = PropertiesShowLookup::show();
    if (!block || !show)
        return;
    CBlockRack *rack = block->rack();
    const int type = rack->rackType();
    {
        QTimerLocker lock(QStringLiteral("QWidgetPropertiesView::onShowCurrentBeamsClicked"));
        if (type == 3) {
            // Goes through all mappings so that the others are deselected; with no mapping on the
            // rack none stays selected.
            for (CMappingItem *mapping : show->getMappingItems())
                mapping->setSelected(mapping == rack->mappingItem());
        } else if (worksOnBeamSelection(type) || type == 8) {
            // Cleared first, so the selection afterwards holds the beams of this block and none
            // from before.
            show->clearSelection();
            show->selectBeams(&rack->selection());
        } else {
            return;
        }
    }
    // The plan is redrawn after the lock is released; without a window or a fixture view the cast
    // gives null and this is skipped.
    if (auto *plan = qobject_cast<QFixtureView *>(m_window ? m_window->fixtureView() : nullptr))
        plan->updateView();
}

// Sets each shown light line of the block to its channel's default preset at the start. The
// changes are gathered first and pushed together, so one undo takes them all back.
void QWidgetPropertiesView::onBeamOnButtonClicked()
{
    CTimeLineBlockArchi *block = editedBlock();
    auto *rack = block ? dynamic_cast<CBlockRackWithFeature *>(block->rack()) : nullptr;
    if (!rack)
        return;
    static const QList<int> lightTypes{5, 7, 13, 15, 25, 26, 27, 31, 43, 44, 45};
    QList<QPair<CTimeLineAutomationArchi *, QList<CTimeLineKeyPoint>>> changes;
    for (CFeatureGroup *group : rack->profileGroups()) {
        CFXLFixture *profile = group->profile();
        if (!profile)
            continue;
        const QList<CFXLChannel *> &channels = profile->getChannels();
        // Lines and channels run in parallel: line i of the group belongs to channel i of the
        // profile.
        for (int i = 0; i < channels.size(); ++i) {
            CTimeLineAutomationArchi *line = group->line(i);
            // Lines that are not shown for the group are left alone, as are channels of other
            // types.
            if (!line || !group->shownLines().contains(line) || !lightTypes.contains(channels.at(i)->type))
                continue;
            CFXLPreset *preset = nullptr;
            for (CFXLPreset *candidate : channels.at(i)->getPresets()) {
                // The first preset marked as default is taken; a channel without one keeps its
                // line unchanged.
                if (candidate && candidate->isDefault) {
                    preset = candidate;
                    break;
                }
            }
            if (!preset)
                continue;
            // A preset without a range gives level 0 (no division by zero).
            const int span = int(preset->dmxEnd) - int(preset->dmxStart);
            const float level = span == 0 ? 0.0f : float(int(preset->dmxDefault) - int(preset->dmxStart)) / float(span);
            // The new point sits at position 0. Points elsewhere are copied after it and a former
            // point at 0 is dropped, so the position is not taken twice.
            QList<CTimeLineKeyPoint> points{CTimeLineKeyPoint(preset, level, 0.0f, 0)};
            for (CTimeLineKeyPoint *point : line->keyPoints()) {
                if (point->position() != 0.0f)
                    points.append(*point);
            }
            changes.append({line, points});
        }
    }
    // No line to light makes no (empty) step.
    if (changes.isEmpty())
        return;
    // The macro must be closed by endUndoMacro below; nothing between the two may return early, or
    // later edits would join this step.
    beginUndoMacro(QtKvlWord::tr(QStringLiteral("Lights On")));
    for (const auto &change : qAsConst(changes))
        pushUndoCommand(new ReplaceKeyPointsCommand(change.first, change.second, nullptr, this));
    endUndoMacro();
}

// --- paint tools ------------------------------------------------------------------------

QView2DWidget *QWidgetPropertiesView::planWidget() const
{
    // Null if the window, its fixture view or the canvas is missing, so callers test the result
    // each time.
    auto *plan = qobject_cast<QFixtureView *>(m_window ? m_window->fixtureView() : nullptr);
    return plan ? plan->canvas() : nullptr;
}

// Hiding does more than hide: it closes the colour dialog and takes the plan out of the brush
// mode, so no painting goes on without its tools.
void QWidgetPropertiesView::showPaintTools(bool shown)
{
    for (QWidget *control : {static_cast<QWidget *>(m_paintColor), static_cast<QWidget *>(m_erase),
                             static_cast<QWidget *>(m_paintSeparator), static_cast<QWidget *>(m_rectTool),
                             static_cast<QWidget *>(m_brushTool)})
        control->setVisible(shown);
    if (shown)
        return;
    // Emits the button's own signal from outside, as a request to the dialog it may have open.
    emit m_paintColor->closeDialog();
    // The plan leaves the brush for its list tab's own tool.
    QView2DWidget *plan = planWidget();
    auto *editor = qobject_cast<QFixtureView *>(m_window ? m_window->fixtureView() : nullptr);
    // Just mode 4, the brush, is replaced; any other tool the plan is using stays.
    if (plan && editor && plan->toolsMode() == 4)
        plan->setToolsMode(editor->defaultToolsMode());
}

void QWidgetPropertiesView::updatePaintColor()
{
    CTimeLineBlockArchi *block = m_selection.kind == sPropertiesSelection::Block ? m_selection.block : nullptr;
    if (!PropertiesShowLookup::containsBlock(block))
        return;
    // The colour is kept by the rack, so each paint block brings back its own. An invalid one, as
    // before a first choice, leaves the button's present colour.
    if (auto *paint = dynamic_cast<CBlockRackWithPaint *>(block->rack())) {
        if (paint->pickerColor().isValid())
            m_paintColor->setColor(paint->pickerColor(), true);
    }
}

void QWidgetPropertiesView::onPickerColorChanged(QKvlColor color)
{
    // A signal of the colour button selects painting and, through the exclusive group, switches
    // the eraser off. A signal of the eraser closes the colour dialog instead.
    if (sender() == m_paintColor)
        m_paintColor->setChecked(true);
    else
        emit m_paintColor->closeDialog();
    QView2DWidget *plan = planWidget();
    // In mode 3, the rectangle tool, the colour goes to the steps panel at once; with the brush it
    // is used when beams are brushed.
    if (plan && plan->toolsMode() == 3 && m_steps->block())
        m_steps->onPickerColorChanged(color);
    CTimeLineBlockArchi *block = editedBlock();
    // Stored on the rack directly, without an undo command, for updatePaintColor to read back.
    if (auto *paint = block ? dynamic_cast<CBlockRackWithPaint *>(block->rack()) : nullptr)
        paint->setPickerColor(color);
}

void QWidgetPropertiesView::onColorRectButtonClicked()
{
    // A click on the tool already in use switches to the other: from 3 to 4, and from any other
    // mode to 3. The brush button mirrors this.
    if (QView2DWidget *plan = planWidget())
        setPaintToolsMode(plan->toolsMode() == 3 ? 4 : 3);
}

void QWidgetPropertiesView::onColorBrushButtonClicked()
{
    if (QView2DWidget *plan = planWidget())
        setPaintToolsMode(plan->toolsMode() == 4 ? 3 : 4);
}

void QWidgetPropertiesView::setPaintToolsMode(int mode)
{
    QView2DWidget *plan = planWidget();
    if (!plan)
        return;
    // The mode is read back from the plan below, so the buttons show what it really uses even if
    // it did not take the request.
    plan->setToolsMode(mode);
    {
        QSignalBlocker rect(m_rectTool);
        QSignalBlocker brush(m_brushTool);
        m_brushTool->setChecked(plan->toolsMode() == 4);
        m_rectTool->setChecked(plan->toolsMode() != 4);
    }
    // m_window needs no test here, since planWidget found the plan through it.
    if (auto *editor = qobject_cast<QFixtureView *>(m_window->fixtureView()))
        editor->updateView();
}

// Also tells the user when no step is selected, so callers put it last in their conditions; asked
// earlier, it would show the message where painting does not apply.
bool QWidgetPropertiesView::hasSelectedSteps()
{
    if (!m_steps->table()->selectedSteps().isEmpty())
        return true;
    const QString title = QtKvlWord::tr(QStringLiteral("Paint"));
    const QString text = QtKvlWord::tr(QStringLiteral("You must select a step in order to edit color values."));
    if (m_messageHandler)
        m_messageHandler(title, text);
    else
        QDialogMessage::information(title, text);
    return false;
}

void QWidgetPropertiesView::paintBeams(const QList<CFixtureBeam *> &beams)
{
    if (beams.isEmpty())
        return;
    // The eraser is expressed as a default-constructed colour, the same value that action 1 of the
    // brush sends.
    m_steps->onBeamsBrushed(beams, m_erase->isChecked() ? QKvlColor() : m_paintColor->color());
}

void QWidgetPropertiesView::onPresetChangedWithPenTools(QList<QView2DItem *> items, uchar action)
{
    CTimeLineBlockArchi *block = editedBlock();
    // The rack type is tested before the steps, so brushing while another kind of block is shown
    // brings up no message.
    if (!block || block->rack()->rackType() != 7 || !hasSelectedSteps())
        return;
    QList<CFixtureBeam *> beams;
    for (QView2DItem *item : items) {
        auto *beamItem = dynamic_cast<QView2DItemFixtureBeam *>(item);
        // Several items can stand for one beam; it is listed once, so the step receives one change
        // for it.
        if (beamItem && beamItem->beam() && !beams.contains(beamItem->beam()))
            beams.append(beamItem->beam());
    }
    if (beams.isEmpty())
        return;
    // Action 0 follows the checked button, colour or eraser, while action 1 erases whichever is
    // checked.
    if (action == 0)
        paintBeams(beams);
    else if (action == 1)
        m_steps->onBeamsBrushed(beams, QKvlColor());
    // Picking a colour from a step waits for the step colour lookup.
}

void QWidgetPropertiesView::onPresetChangedWithRectTools()
{
    CTimeLineBlockArchi *block = editedBlock();
    CShowArchi *show = PropertiesShowLookup::show();
    // The rectangle tool is visible just on the steps tab of a paint block, so a selection made on
    // the plan while another tab is open paints nothing.
    if (!block || !show || block->rack()->rackType() != 7 || !m_rectTool->isVisible())
        return;
    const QList<CFixtureBeam *> beams = show->getSelectedBeams().getBeams();
    // An empty selection ends here before hasSelectedSteps is asked, so deselecting beams does not
    // raise its message.
    if (beams.isEmpty() || !hasSelectedSteps())
        return;
    paintBeams(beams);
}
