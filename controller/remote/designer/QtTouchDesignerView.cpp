/*
 * Shows one touch device's pages as tabs with an editable canvas, and offers tiles that are
 * dragged onto it. The device holds the pages: a user action builds an undo command, and
 * OnUpdateView() then brings tabs, canvas and tiles back in line with the model. A tile carries
 * its meaning in dynamic properties, which become the drag data. Adding or duplicating a page goes
 * through placeAutoNavigationButtons(), which hangs the needed button changes under the page
 * command and pushes both as one step. The selection list is shared with the canvas, so it has to
 * be detached before the view goes.
 */
#include "QtTouchDesignerView.h"

#include "AddTouchControlCommand.h"
#include "AddTouchPageCommand.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSATouchDevice.h"
#include "CScene.h"
#include "CTouchControl.h"
#include "CTrovaPro2TouchControl.h"
#include "CTrovaPro2TouchPage.h"
#include "KvlUndoStack.h"
#include "MoveTouchControlCommand.h"
#include "MoveTouchPageCommand.h"
#include "QBorderlessMessageBox.h"
#include "QImageButton.h"
#include "QKvlStyle.h"
#include "QTrovaPro2MainWindow.h"
#include "QTrovaPro2RemoteManager.h"
#include "QTrovaPro2TouchPageWidget.h"
#include "QTrovaPro2TouchStyle.h"
#include "QWidgetFixtureType.h"
#include "QtKvlCustomTabWidget.h"
#include "RemoveTouchControlCommand.h"
#include "RemoveTouchPageCommand.h"
#include "SetTouchAutoNavCommand.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QColor>
#include <QDrag>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
// The fraction is cut off, not rounded: a scaled value of 12.9 gives 12.
int scaledInt(float value)
{
    return int(QKvlStyle::scaledValue(value));
}

// Returns the scroll area and hands out the layout of its content widget. Callers create their
// tiles with layout->parentWidget() as parent, which works because the layout is installed on that
// content widget.
QScrollArea *makePaletteArea(QWidget *parent, QVBoxLayout **layout)
{
    auto *area = new QScrollArea(parent);
    area->setWidgetResizable(true);
    area->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto *content = new QWidget(area);
    *layout = new QVBoxLayout(content);
    (*layout)->setAlignment(Qt::AlignTop);
    (*layout)->setContentsMargins(6, 6, 6, 6);
    (*layout)->setSpacing(6);
    area->setWidget(content);
    return area;
}

QLabel *makeSectionLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("TouchDesignerViewLabel"));
    return label;
}
} // namespace

// The canvas is created without a parent because the scroll area takes ownership of it in
// setWidget().
QtTouchDesignerView::QtTouchDesignerView(QWidget *parent)
    : QWidget(parent), m_tabs(new QtKvlCustomTabWidget(QString(), this)), m_canvas(new QTrovaPro2TouchPageWidget),
      m_canvasArea(new QScrollArea(this)), m_palette(new QButtonGroup(this)),
      m_duplicateAction(new QAction(tr("Duplicate Page"), this)), m_liveButton(new QPushButton(tr("Live Preview"), this)),
      m_separator(new QFrame(this)), m_sidePanel(new QWidget(this)), m_sideTabs(new QTabBar(m_sidePanel))
{
    auto *top = new QHBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);

    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *titleBar = new QWidget(this);
    titleBar->setObjectName(QStringLiteral("DockTitleWidget_SA"));
    auto *titleLayout = new QHBoxLayout(titleBar);
    titleLayout->setContentsMargins(scaledInt(10), 0, scaledInt(1), 0);
    titleLayout->setSpacing(scaledInt(5));
    auto *caption = new QLabel(tr("Touch Designer"), titleBar);
    caption->setObjectName(QStringLiteral("DockTitleWidget"));
    titleLayout->addWidget(caption);
    titleLayout->addStretch();
    // The button was first created as a child of the view, since the title bar does not exist
    // while the members are initialised.
    m_liveButton->setParent(titleBar);
    m_liveButton->setObjectName(QStringLiteral("StandardButton"));
    m_liveButton->setCheckable(true);
    titleLayout->addWidget(m_liveButton);
    column->addWidget(titleBar);

    m_tabs->setDeleteProtection(1);
    m_tabs->setFirstTabMovable(true);
    m_tabs->addButton()->setToolTip(tr("Add new page"));
    m_tabs->addMenuAction(m_duplicateAction);
    column->addWidget(m_tabs);
    column->addSpacing(scaledInt(8));

    m_canvasArea->setWidgetResizable(true);
    m_canvasArea->setWidget(m_canvas);
    m_canvas->setScrollArea(m_canvasArea);
    // The canvas keeps a pointer to m_selection, so the list must stay valid until the destructor
    // takes the pointer back.
    m_canvas->setSelectionList(&m_selection);
    m_canvas->setEditable(true);
    column->addWidget(m_canvasArea, 1);
    top->addLayout(column, 1);

    m_separator->setObjectName(QStringLiteral("VLine"));
    m_separator->setFrameShape(QFrame::VLine);
    top->addWidget(m_separator);

    m_sidePanel->setObjectName(QStringLiteral("ControlTabWidget"));
    m_sidePanel->setFixedWidth(scaledInt(150));
    auto *side = new QVBoxLayout(m_sidePanel);
    side->setContentsMargins(0, scaledInt(1), 0, 0);
    side->setSpacing(0);
    m_sideTabs->setObjectName(QStringLiteral("propertiesTab"));
    m_sideTabs->addTab(tr("Controls"));
    m_sideTabs->addTab(tr("Project"));
    m_sideTabs->setCurrentIndex(0);
    side->addWidget(m_sideTabs);
    QVBoxLayout *controls = nullptr;
    m_controlsArea = makePaletteArea(m_sidePanel, &controls);
    controls->addSpacing(6);
    buildControlsPalette(controls);
    side->addWidget(m_controlsArea);
    m_projectArea = makePaletteArea(m_sidePanel, &m_projectLayout);
    m_projectArea->hide();
    side->addWidget(m_projectArea);
    top->addWidget(m_sidePanel);

    // The signals are connected only now because a tab bar reports a current tab as soon as its
    // first tab is added. Connected earlier, onControlTabBarChanged() would use the two palette
    // areas before they are created.
    connect(m_liveButton, &QPushButton::toggled, this, &QtTouchDesignerView::onLivePreviewToggled);
    connect(m_canvas, &QTouchPageWidget::selectionChanged, this, &QtTouchDesignerView::onUpdateProperties);
    connect(m_sideTabs, &QTabBar::currentChanged, this, &QtTouchDesignerView::onControlTabBarChanged);
    connect(m_tabs, &QtKvlCustomTabWidget::insertTabItem, this, &QtTouchDesignerView::addPage);
    connect(m_tabs, &QtKvlCustomTabWidget::deleteTabItem, this, &QtTouchDesignerView::deletePage);
    connect(m_tabs, &QtKvlCustomTabWidget::tabMoved, this, &QtTouchDesignerView::movePage);
    connect(m_tabs, &QtKvlCustomTabWidget::tabItemChanged, this, &QtTouchDesignerView::showPage);
    connect(m_tabs, &QtKvlCustomTabWidget::actionTriggered, this, &QtTouchDesignerView::duplicatePage);
    setCurrent(this);
}

// Returns null without a window or when the window has no docks and views. A view built directly
// instead of through here has no m_window and therefore shows nothing in the properties dock.
QtTouchDesignerView *QtTouchDesignerView::install(QTrovaPro2MainWindow *window)
{
    if (!window || !window->hasDocksAndViews())
        return nullptr;
    QWidget *place = window->placeOf(QTrovaPro2MainWindow::TouchDesignerView);
    auto *view = new QtTouchDesignerView(place ? place : window);
    window->setView(QTrovaPro2MainWindow::TouchDesignerView, view);
    view->m_window = window;
    view->hide();
    // The style lives for the process, as the touch style in use must.
    auto *style = new QTrovaPro2TouchStyle;
    // The lambda captures no view, so the style can outlive the one created here.
    style->setThemeSource([] { return ITouchDesigner::currentTheme(); });
    // The manager may ask for the shown page after the view is gone; the guarded pointer then
    // gives a null page instead of a dangling access.
    QPointer<QtTouchDesignerView> shown(view);
    if (QTrovaPro2RemoteManager *manager = QTrovaPro2RemoteManager::instance())
        manager->setShownPageSource(
            [shown]() -> const CTouchPage * { return shown ? shown->pageWidget()->page() : nullptr; });
    return view;
}

QtTouchDesignerView::~QtTouchDesignerView()
{
    // m_selection is destroyed right after this body, but the canvas is a child widget and is
    // deleted later, by the QWidget base. Without this call it would still point to the destroyed
    // list in between.
    m_canvas->setSelectionList(nullptr);
}

// Creates a palette tile and puts it into the layout and the button group. The event filter is
// what makes it draggable. An id of -1 lets the group choose a negative id of its own, so such a
// tile cannot be looked up by target; the navigation tiles pass their target as id.
QWidgetFixtureType *QtTouchDesignerView::addTile(QVBoxLayout *layout, const QString &icon, const QString &name, int id)
{
    auto *tile = new QWidgetFixtureType(layout->parentWidget());
    QPixmap pixmap;
    if (QKvlStyle *style = QKvlStyle::instance())
        pixmap = style->svgPixmap(icon, QColor(), QSize(), 0.0f);
    tile->setItem(pixmap, name, 0, true);
    tile->setFixedHeight(scaledInt(28));
    tile->setObjectName(QStringLiteral("ContentsButton"));
    tile->setCursor(Qt::OpenHandCursor);
    tile->installEventFilter(this);
    m_palette->addButton(tile, id);
    layout->addWidget(tile);
    return tile;
}

void QtTouchDesignerView::buildControlsPalette(QVBoxLayout *layout)
{
    // One palette entry. A target of -2 means that no TargetType is set, and a width of 0 that no
    // custom size is set. The names are only marked for translation here and translated when the
    // tile is built.
    struct Tile
    {
        const char *name;
        const char *icon;
        int type;
        int target;
        int width;
        int height;
        int id;
    };
    static const Tile basic[] = {
        {QT_TR_NOOP("Label"), ":/Icons/16-label", 0, -2, 0, 0, -1},
        {QT_TR_NOOP("Trigger Button"), ":/Icons/16-button", 2, -2, 2, 2, -1},
        {QT_TR_NOOP("Stop Button"), ":/Icons/16-stop", 2, 1, 2, 2, -1},
        {QT_TR_NOOP("Pause Button"), ":/Icons/16_pause", 2, 3, 2, 2, -1},
        {QT_TR_NOOP("Reset Button"), ":/Icons/12-reset", 2, 2, 2, 2, -1},
        {QT_TR_NOOP("Vertical Fader"), ":/Icons/16-vFader", 3, -2, 2, 8, -1},
        {QT_TR_NOOP("Horizontal Fader"), ":/Icons/16-hFader", 3, -2, 8, 2, -1},
        {QT_TR_NOOP("Color Wheel"), ":/Icons/16-colorWheel", 7, -2, 0, 0, -1},
        {QT_TR_NOOP("Color Button"), ":/Icons/16-colorButton", 9, -2, 2, 2, -1},
    };
    // Here id equals target, because refreshNavigationTiles() finds a tile by its target number.
    static const Tile navigation[] = {
        {QT_TR_NOOP("Previous Page"), ":/Icons/16-touchPrevious", 8, 10, 2, 2, 10},
        {QT_TR_NOOP("Next Page"), ":/Icons/16-touchNext", 8, 9, 2, 2, 9},
        {QT_TR_NOOP("Select Page"), ":/Icons/16-button", 8, 8, 2, 2, 8},
        {QT_TR_NOOP("Show Nav Bar"), ":/Icons/16-burger", 8, 11, 2, 2, 11},
    };
    // The property names used here are also the format names in the drag data, so renaming one
    // changes what a drop receives. The Stop Button gets ControlType 2, TargetType 1 and a size of
    // 2 by 2; the Label gets ControlType 0 and nothing else.
    auto setKind = [](QWidgetFixtureType *tile, const Tile &t) {
        tile->setProperty("ControlType", t.type);
        if (t.target != -2)
            tile->setProperty("TargetType", t.target);
        if (t.width > 0) {
            tile->setProperty("CustomWidth", t.width);
            tile->setProperty("CustomHeight", t.height);
        }
    };
    layout->addWidget(makeSectionLabel(tr("Basic Controls"), layout->parentWidget()));
    for (const Tile &t : basic)
        setKind(addTile(layout, QString::fromLatin1(t.icon), tr(t.name), t.id), t);

    layout->addWidget(makeSectionLabel(tr("Batch Controls"), layout->parentWidget()));
    QWidgetFixtureType *rgb = addTile(layout, QStringLiteral(":/Icons/16-rgbFaders"), tr("RGB Faders"), -1);
    QWidgetFixtureType *rgbw = addTile(layout, QStringLiteral(":/Icons/16-rgbwFaders"), tr("RGBW Faders"), -1);
    // Both batch tiles are two units wide per fader: three faders give 6, four give 8. The fourth
    // fader adds its own target and colour entry. Color_3 is an integer here, so it travels as the
    // text "31" and not as a colour name.
    for (QWidgetFixtureType *tile : {rgb, rgbw}) {
        const bool four = tile == rgbw;
        tile->setProperty("ControlType", -1);
        tile->setProperty("CustomWidth", four ? 8 : 6);
        tile->setProperty("CustomHeight", 8);
        tile->setProperty("BatchControls", QStringLiteral("RGBFaders"));
        tile->setProperty("NumFaders", four ? 4 : 3);
        tile->setProperty("Target_0", 17);
        tile->setProperty("Target_1", 18);
        tile->setProperty("Target_2", 19);
        if (four) {
            tile->setProperty("Target_3", 20);
            tile->setProperty("Color_3", 31);
        }
    }
    QWidgetFixtureType *grid = addTile(layout, QStringLiteral(":/Icons/16-colorGrid"), tr("Color Grid"), -1);
    grid->setProperty("ControlType", -1);
    grid->setProperty("CustomWidth", 6);
    grid->setProperty("CustomHeight", 6);
    grid->setProperty("BatchControls", QStringLiteral("ColorGrid"));
    grid->setProperty("NumColors", 9);
    // The number of entries must match NumColors and the loop below. The array holds QColor, not
    // Qt::GlobalColor, so that the properties are stored as colours and tileDragData() writes them
    // as names: Color_0 travels as "#ff0000".
    const QColor colors[] = {Qt::red,    Qt::green,  Qt::blue, Qt::cyan, Qt::magenta, Qt::yellow, QColor(0x7F7FFF),
                             QColor(0xFF7F7F), Qt::white};
    for (int i = 0; i < 9; ++i)
        grid->setProperty(qPrintable(QStringLiteral("Color_%1").arg(i)), colors[i]);

    layout->addWidget(makeSectionLabel(tr("Navigation Controls"), layout->parentWidget()));
    for (const Tile &t : navigation)
        setKind(addTile(layout, QString::fromLatin1(t.icon), tr(t.name), t.id), t);
}

// The cast holds because addTile() alone fills the group, and with tiles of this type. Project
// tiles are not in the group and so not in this list.
QList<QWidgetFixtureType *> QtTouchDesignerView::paletteTiles() const
{
    QList<QWidgetFixtureType *> tiles;
    for (QAbstractButton *b : m_palette->buttons())
        tiles.append(static_cast<QWidgetFixtureType *>(b));
    return tiles;
}

// Each property name becomes a format whose bytes are plain text: a colour as "#rrggbb", which
// drops its alpha, an integer in decimal, and other types as UTF-8. The caller owns the result;
// eventFilter() passes it on to the drag.
QMimeData *QtTouchDesignerView::tileDragData(const QObject *tile)
{
    auto *data = new QMimeData;
    for (const QByteArray &name : tile->dynamicPropertyNames()) {
        const QVariant value = tile->property(name.constData());
        QByteArray bytes;
        if (value.type() == QVariant::Color)
            bytes = value.value<QColor>().name().toLatin1();
        else if (value.type() == QVariant::Int)
            bytes = QByteArray::number(value.toInt());
        else
            bytes = value.toString().toUtf8();
        data->setData(QString::fromLatin1(name), bytes);
    }
    return data;
}

// Turns mouse moves on a tile into a drag. Press and release change just the cursor and are passed
// on, so the tile still handles them as a button.
bool QtTouchDesignerView::eventFilter(QObject *watched, QEvent *event)
{
    auto *tile = dynamic_cast<QWidgetFixtureType *>(watched);
    if (!tile)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        tile->setCursor(Qt::ClosedHandCursor);
        break;
    case QEvent::MouseButtonRelease:
        tile->setCursor(Qt::OpenHandCursor);
        break;
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Exactly the left button must be held; left and right together start no drag. The enabled
        // test keeps a navigation tile still while refreshNavigationTiles() has it switched off.
        if (!tile->isEnabled() || mouse->buttons() != Qt::LeftButton)
            break;
        auto *drag = new QDrag(tile);
        drag->setMimeData(tileDragData(tile));
        // This call returns when the drag has ended. The drag takes the mouse release, so the tile
        // does not see it, and its cursor and pressed state are reset by hand below.
        drag->exec(Qt::MoveAction);
        tile->setCursor(Qt::OpenHandCursor);
        tile->setDown(false);
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Giving the same device again does nothing, so a change within that device has to reach the view
// through OnUpdateView().
void QtTouchDesignerView::setTouchDevice(CSATouchDevice *device)
{
    if (device == m_device)
        return;
    m_device = device;
    // The selection belongs to a page of the former device and must go before the canvas gets
    // another page.
    m_canvas->clearSelection();
    OnUpdateView();
}

void QtTouchDesignerView::showSelectedDevice(CSADeviceInterface *device)
{
    if (!device) {
        setTouchDevice(nullptr);
        hide();
        return;
    }
    // The role is tested before the static_cast, which makes no check of its own.
    auto *touch = device->role() == CSADeviceInterface::TouchRole ? static_cast<CSATouchDevice *>(device) : nullptr;
    if (!touch) {
        // m_device is kept here. When the same touch device is selected again, setTouchDevice()
        // returns early and the view simply reappears with its tab and page.
        hide();
        return;
    }
    setTouchDevice(touch);
    show();
}

// Brings the tabs, the canvas and both palettes in line with the device's pages. It can be called
// after any model change, as it compares and adjusts instead of assuming what changed. Without a
// device the tabs are emptied and the canvas gets no page.
void QtTouchDesignerView::OnUpdateView()
{
    if (!m_device) {
        m_tabs->clear();
        m_canvas->setPage(nullptr);
        m_canvas->OnUpdateView();
        return;
    }
    const QList<CTrovaPro2TouchPage *> &pages = m_device->pages();
    // Adding, removing or selecting a tab would otherwise emit tabItemChanged and run showPage(),
    // which calls this method again.
    const QSignalBlocker blocker(m_tabs);
    // Just the number of tabs is matched here, at the end of the row. With pages A, B, C and B
    // deleted, the last tab is removed and the loop below renames the second one to C.
    while (m_tabs->count() < pages.size())
        m_tabs->addTab(m_tabs->count(), pages.at(m_tabs->count())->name());
    while (m_tabs->count() > pages.size())
        m_tabs->removeTab(m_tabs->count() - 1);
    for (int i = 0; i < pages.size(); ++i)
        m_tabs->setTabText(i, pages.at(i)->name());
    // The current tab can lie past the end after a page was removed, or be -1 when there were no
    // tabs before. The first page is then taken; with no pages left, page stays null and the
    // canvas area is hidden.
    int current = m_tabs->currentIndex();
    if ((current < 0 || current >= pages.size()) && !pages.isEmpty()) {
        current = 0;
        m_tabs->setCurrentIndex(0);
    }
    CTrovaPro2TouchPage *page = current >= 0 && current < pages.size() ? pages.at(current) : nullptr;
    m_canvas->setPage(page);
    m_canvas->OnUpdateView();
    m_canvasArea->setVisible(page != nullptr);
    refreshNavigationTiles(page);
    refreshProjectTab();
}

// Switches off the tile of a navigation target that a control on the page already has, so it
// cannot be dragged there twice. Target 8 is left out and may occur repeatedly. A null page
// enables the three tiles.
void QtTouchDesignerView::refreshNavigationTiles(const CTouchPage *page)
{
    for (int target : {10, 9, 11}) {
        bool used = false;
        if (page) {
            for (const CTouchControl *c : page->controls())
                used = used || c->target() == target;
        }
        if (QAbstractButton *tile = m_palette->button(target))
            tile->setEnabled(!used);
    }
}

// Lists the scenes of the leader device by page. Labels and tiles are kept from one refresh to the
// next; the loops below only add or delete the difference. A leader that is no CSAControllerDevice
// counts as having no pages, which empties the tab.
void QtTouchDesignerView::refreshProjectTab()
{
    auto *leader = m_device ? dynamic_cast<CSAControllerDevice *>(m_device->leaderDevice()) : nullptr;
    const int zones = leader ? leader->pageCount() : 0;
    int entries = 0;
    for (int j = 0; j < zones; ++j)
        entries += leader->pageAt(j)->sceneCount();
    while (m_projectLabels.size() < zones) {
        auto *label = new QLabel(m_projectLayout->parentWidget());
        label->setObjectName(QStringLiteral("ProjectTabLabel"));
        label->setFixedHeight(scaledInt(12));
        m_projectLabels.append(label);
    }
    while (m_projectLabels.size() > zones)
        delete m_projectLabels.takeLast();
    while (m_projectTiles.size() < entries) {
        auto *tile = new QWidgetFixtureType(m_projectLayout->parentWidget());
        tile->setFixedHeight(scaledInt(22));
        tile->setCursor(Qt::OpenHandCursor);
        tile->installEventFilter(this);
        m_projectTiles.append(tile);
    }
    while (m_projectTiles.size() > entries)
        delete m_projectTiles.takeLast();
    // Runs on through the zones, as the tiles form one flat list. With 2 scenes in the first zone
    // and 3 in the second, the second zone uses tiles 2 to 4.
    int next = 0;
    for (int j = 0; j < zones; ++j) {
        CSADevicePage *zone = leader->pageAt(j);
        QLabel *label = m_projectLabels.at(j);
        label->setText(zone->name());
        label->setVisible(zone->sceneCount() > 0);
        // Adding a widget that is already in the layout moves it to the end. Doing so for each
        // label and its tiles in turn restores the order of the zones, even when scenes moved
        // between them.
        m_projectLayout->addWidget(label);
        for (int k = 0; k < zone->sceneCount(); ++k) {
            QWidgetFixtureType *tile = m_projectTiles.at(next++);
            CSAConfigScene *entry = zone->sceneAt(k);
            // A missing entry or scene still gets a tile, with an empty name, so tiles and scene
            // indexes stay in step.
            tile->setItem(QPixmap(), entry && entry->scene() ? entry->scene()->getName() : QString(), 0, false);
            tile->setProperty("ControlType", 2);
            // Both indexes are positions at the time of this refresh, so the tab must be refreshed
            // after scenes or zones change, or a drag would name the wrong scene.
            tile->setProperty("SceneIndex", k);
            tile->setProperty("ZoneIndex", j);
            m_projectLayout->addWidget(tile);
        }
    }
}

void QtTouchDesignerView::showSelectionProperties()
{
    m_canvas->showSelectionProperties();
}

void QtTouchDesignerView::onSelectIndex(int index)
{
    m_tabs->setCurrentIndex(index);
}

void QtTouchDesignerView::onControlTabBarChanged(int index)
{
    m_controlsArea->setVisible(index == 0);
    m_projectArea->setVisible(index != 0);
}

// Reached from the canvas when its selection changes. It does nothing in a view without a window
// or device.
void QtTouchDesignerView::onUpdateProperties(QList<CTouchControl *> &lControls)
{
    if (m_window && m_device)
        m_window->showTouchControlsProperties(lControls, m_device);
}

void QtTouchDesignerView::showCurrentPageProperties()
{
    // The tab index is checked against the device because tabs and pages can differ in number
    // until the next OnUpdateView().
    const int index = m_tabs->currentIndex();
    if (m_window && m_device && index >= 0 && index < m_device->pageCount())
        m_window->showTouchPageProperties(m_device->pageAt(index), m_device);
}

void QtTouchDesignerView::onLivePreviewToggled(bool on)
{
    if (!m_device || m_device->pageCount() == 0)
        return;
    applyLivePreview(on);
}

// Live preview hides the editing tools and locks tabs and canvas; switching it off reverses this.
// m_livePreview is set first, so code that asks isLivePreview() during the refresh at the end gets
// the new mode.
void QtTouchDesignerView::applyLivePreview(bool on)
{
    m_livePreview = on;
    const bool editing = !on;
    m_duplicateAction->setVisible(editing);
    m_tabs->setEditable(editing);
    m_canvas->setEditable(editing);
    m_separator->setVisible(editing);
    m_sidePanel->setVisible(editing);
    if (m_window && m_window->propertiesHost())
        m_window->propertiesHost()->refreshProperties();
}

// A number is added even when the plain name is free. "Main" with "Main (2)" taken gives "Main
// (3)", and copying "Main (2)" itself gives "Main (2) (2)". The loop ends because the list of
// names is finite.
QString QtTouchDesignerView::uniquePageName(const QString &name, const QStringList &names)
{
    for (int n = 2;; ++n) {
        const QString candidate = QStringLiteral("%1 (%2)").arg(name).arg(n);
        if (!names.contains(candidate))
            return candidate;
    }
}

void QtTouchDesignerView::addPage()
{
    if (!m_device)
        return;
    // The number is the page count plus one: with two pages the new one is "New page 3".
    auto *page = new CTrovaPro2TouchPage(tr("New page") + QLatin1Char(' ') + QString::number(m_device->pageCount() + 1));
    const QSize grid = m_device->pageGridSize();
    page->setGridSize(grid.width(), grid.height());
    auto *command = new AddTouchPageCommand(&m_device->pages(), page, this, nullptr);
    // Connected before the step is pushed, so that a selectIndex emitted during the push reaches
    // the view.
    connect(command, &AddTouchPageCommand::selectIndex, this, &QtTouchDesignerView::onSelectIndex);
    // The new page is not in the device's list yet, so it is added to a copy. That way the check
    // for more than one page counts it: going from one page to two places buttons on both.
    QList<CTrovaPro2TouchPage *> pages = m_device->pages();
    pages.append(page);
    // False means that the step was not pushed, so the command still belongs to this method and
    // must be deleted. On true it has been handed to the undo stack.
    if (!placeAutoNavigationButtons(this, m_device->autoNavType(), m_device->autoNavAlign(), pages, command))
        delete command;
}

void QtTouchDesignerView::duplicatePage(int index, QAction *action)
{
    // The tab menu reports its actions through one signal, so other actions are sorted out here.
    if (action != m_duplicateAction || !m_device || index < 0 || index >= m_device->pageCount())
        return;
    auto *copy = new CTrovaPro2TouchPage(*m_device->pageAt(index));
    QStringList names;
    for (const CTrovaPro2TouchPage *p : m_device->pages())
        names << p->name();
    // The copy starts with the name of its source, which is in the list as well; the new name
    // therefore differs from those of the existing pages.
    copy->setName(uniquePageName(copy->name(), names));
    auto *command = new AddTouchPageCommand(&m_device->pages(), copy, this, nullptr);
    command->setIndex(index + 1);
    connect(command, &AddTouchPageCommand::selectIndex, this, &QtTouchDesignerView::onSelectIndex);
    // The position matches the command's index, so the list has the order the device will have
    // after the push.
    QList<CTrovaPro2TouchPage *> pages = m_device->pages();
    pages.insert(index + 1, copy);
    if (!placeAutoNavigationButtons(this, m_device->autoNavType(), m_device->autoNavAlign(), pages, command))
        delete command;
}

// Removes a page after the user confirms it; the properties dock then shows the page whose tab is
// current.
void QtTouchDesignerView::deletePage(int index)
{
    if (!m_device || index < 0 || index >= m_device->pageCount())
        return;
    if (!QBorderlessMessageBox::question(this, tr("Delete Page"), tr("Are you sure you want to delete this page?"),
                                         QDialogButtonBox::Yes))
        return;
    CTrovaPro2TouchPage *page = m_device->pageAt(index);
    auto *command = new RemoveTouchPageCommand(&m_device->pages(), page, this, nullptr);
    // A single page gets no automatic navigation buttons, so going from two pages to one also
    // removes them from the page that stays. As a child of the page command, the removal is undone
    // together with it.
    if (m_device->pageCount() == 2) {
        CTrovaPro2TouchPage *remaining = m_device->pageAt(index == 0 ? 1 : 0);
        const QList<CTouchControl *> autoNav = remaining->autoNavControls();
        if (!autoNav.isEmpty())
            new RemoveTouchControlCommand(autoNav, this, command);
    }
    pushUndoCommand(command);
    showCurrentPageProperties();
}

void QtTouchDesignerView::movePage(int from, int to)
{
    if (!m_device)
        return;
    pushUndoCommand(new MoveTouchPageCommand(&m_device->pages(), from, to, this, nullptr));
}

// Follows the tab the user switches to. OnUpdateView() sets the page once more from the tab's
// index, so tab and canvas end up on the same page.
void QtTouchDesignerView::showPage(int index)
{
    if (!m_device || index < 0 || index >= m_device->pageCount())
        return;
    m_canvas->setPage(m_device->pageAt(index));
    // While a drag is switching the tabs the selection is kept, as the drag is still under way.
    if (!m_tabs->isDragSwitching()) {
        m_canvas->clearSelection();
        m_canvas->updateSelection();
    }
    OnUpdateView();
    if (m_window && m_device && index < m_device->pageCount())
        m_window->showTouchPageProperties(m_device->pageAt(index), m_device);
}

// Works in three stages: remove old buttons if the type changes, check and fill the positions on
// each page, then record the new setting and push. Commands are collected under one step, so a
// single undo takes them back. The pages passed in may include one the device does not have yet. A
// true result means that the step was pushed or that nothing had to change.
bool QtTouchDesignerView::placeAutoNavigationButtons(QObject *view, int type, int position,
                                                     QList<CTrovaPro2TouchPage *> pages, QUndoCommand *parent)
{
    if (!m_device)
        return false;
    if (pages.isEmpty())
        pages = m_device->pages();
    // Commands are built into a step of their own until one is there.
    QUndoCommand *step = parent;
    // Without a parent the first command is built with null and keep() makes it the step; later
    // commands then become its children. The parent is read anew for each command for this reason.
    auto child = [&step]() { return step; };
    QList<QUndoCommand *> built;
    auto keep = [&](QUndoCommand *command) {
        if (!step)
            step = command;
        built.append(command);
    };
    // Deletes the step and its children if it was started here. A parent passed in stays with the
    // caller, which deletes it when it gets false.
    auto discard = [&]() {
        if (!parent && step)
            delete step;
    };

    // A new type needs other buttons, so the old ones go. If the position alone changes they stay
    // and are moved further down.
    if (type != m_device->autoNavType()) {
        for (CTrovaPro2TouchPage *page : pages) {
            const QList<CTouchControl *> old = page->autoNavControls();
            if (!old.isEmpty())
                keep(new RemoveTouchControlCommand(old, view, child()));
        }
    }
    const QSize buttonSize = CTrovaPro2TouchControl::defaultGridSize(CTouchControl::NavigationButton);
    struct Anchor
    {
        int alignment;
        int target;
        int autoNav;
    };
    // The buttons each page should have. For type 0 and position Qt::AlignTop these are target 10
    // at the top left and target 9 at the top right; type 1 has target 11 on the left. Other
    // types, or a single page, leave the list empty.
    QList<Anchor> anchors;
    if (pages.size() > 1) {
        if (type == 0) {
            // Type 0 puts two buttons side by side, so a generic controller narrower than 2 is
            // refused.
            if (m_device->deviceSize() == CSATouchDevice::GenericController && m_device->genericWidth() < 2) {
                QBorderlessMessageBox::information(tr("Warning!"), tr("A minimum width of 2 is required."));
                discard();
                return false;
            }
            anchors = {{position | Qt::AlignLeft, 10, 1}, {position | Qt::AlignRight, 9, 2}};
        } else if (type == 1) {
            anchors = {{position | Qt::AlignLeft, 11, 0}};
        }
    }
    for (CTrovaPro2TouchPage *page : pages) {
        // Both positions of a page are checked before its buttons are built. A later page can
        // still fail after commands for earlier ones exist; these have not been pushed and are
        // discarded.
        for (const Anchor &a : anchors) {
            if (!page->isAnchorFree(a.alignment, buttonSize, a.target)) {
                QStringList words;
                // The mask leaves the vertical part for the message: Qt::AlignTop | Qt::AlignLeft
                // reads "top-left". Whatever is neither top nor bottom reads "center".
                const int vertical = a.alignment & (Qt::AlignTop | Qt::AlignBottom | Qt::AlignVCenter);
                words << (vertical == Qt::AlignTop ? tr("top") : vertical == Qt::AlignBottom ? tr("bottom") : tr("center"));
                if (a.alignment & Qt::AlignLeft)
                    words << QStringLiteral("-") + tr("left");
                else if (a.alignment & Qt::AlignRight)
                    words << QStringLiteral("-") + tr("right");
                QBorderlessMessageBox::information(
                    tr("Warning!"),
                    tr("The automatic navigation buttons require the %0 position to be available on all pages. "
                       "Please move the affected controls or choose another navigation setting in the Device tab.")
                        .replace(QLatin1String("%0"), words.join(QString()).toLower()));
                discard();
                return false;
            }
        }
        for (const Anchor &a : anchors) {
            bool placedByUser = false;
            for (const CTouchControl *c : page->controls())
                placedByUser = placedByUser || c->target() == a.target;
            // The flag is set by any control with this target, including an automatic button from
            // an earlier call. That keeps a repeated call from adding a second one. If the
            // automatic button exists but sits elsewhere, for instance top left when the position
            // is now bottom, it is moved; a control the user placed is left where it is.
            if (placedByUser) {
                CTouchControl *own = page->controlByAutoNav(a.autoNav);
                if (own && own->gridAlign() != a.alignment) {
                    CTouchControl::params record = own->getParams();
                    record.gridAlign = a.alignment;
                    keep(new MoveTouchControlCommand(own, page, record, view, child()));
                }
                continue;
            }
            CTouchControl *button = page->createControl(CTouchControl::NavigationButton);
            button->setTarget(a.target);
            // The record starts from the button's present values, so the fields not set below stay
            // as they are.
            CTouchControl::params record = button->getParams();
            record.textAlign = Qt::AlignCenter;
            record.gridAlign = a.alignment;
            record.autoNav = a.autoNav;
            button->setParams(record);
            keep(new AddTouchControlCommand(button, false, view, child()));
        }
    }
    // The device's setting changes in the same step, so undoing it gives
    // back the setting the pages match.
    if (type != m_device->autoNavType() || position != m_device->autoNavAlign())
        keep(new SetTouchAutoNavCommand(m_device, type, position, view, child()));
    // There is no step when pages and setting already match; nothing is pushed then and undo gets
    // no empty entry. The cast requires the first command, or the parent passed in, to be a
    // QKvlUndoCommand.
    if (step)
        pushUndoCommand(static_cast<QKvlUndoCommand *>(step));
    return true;
}
