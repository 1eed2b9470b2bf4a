/*
 * Lets the user give addresses to DMX fixtures, DALI gears and groups, and LED pixels, one tab for
 * each kind. The widgets are built once; after that refresh rewrites them from the show, the tab
 * and m_currentUniverse, with the dialog's signal connections taken down meanwhile. User actions
 * do not change the patch directly: they push undo commands, and these are connected back to the
 * dialog so that OnUpdateView refills the lists. Walks over the show's fixtures are done under a
 * QTimerLocker, which is released before a command is pushed or a message opens.
 */
#include "QDialogPatch.h"

#include "AddDaliBusCommand.h"
#include "ChangeDaliFixtureAddressCommand.h"
#include "ChangeDaliGroupAddressCommand.h"
#include "AddLedPixelBusCommand.h"
#include "AddUniversCommand.h"
#include "BoldItemDelegate.h"
#include "CArea.h"
#include "CDaliFixture.h"
#include "CDaliGroup.h"
#include "CFixture.h"
#include "CTrovaPro2Project.h"
#include "DeleteDaliBusCommand.h"
#include "DeleteLedPixelBusCommand.h"
#include "HardwareOutputManager.h"
#include "KvlUndoKeys.h"
#include "KvlUndoStack.h"
#include "PatchDaliBusAccess.h"
#include "PatchFixtureCommand.h"
#include "PatchLimits.h"
#include "PatchStyle.h"
#include "QButtonCheckBox.h"
#include "QControlPatch.h"
#include "QControlUnpatchFixtureList.h"
#include "QDaliBusAccess.h"
#include "QDialogGetDaliBus.h"
#include "QKvlComboBox.h"
#include "QKvlStyle.h"
#include "QLedPixelProfileWidget.h"
#include "QSPIFixturePatchTableControl.h"
#include "QTimerLocker.h"
#include "QTrovaPro2MainWindow.h"
#include "QUnpatchListItemModel.h"
#include "QtKvlWord.h"
#include "RePatchFixtureCommand.h"
#include "RemoveUniverseCommand.h"
#include "UnpatchFixtureCommand.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyleOption>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QVector>

namespace {

// Looks the text up through QtKvlWord instead of QObject::tr, so the lookup has no class context
// and the same word is shared by the free functions and the dialog.
QString patchTr(const char *text)
{
    return QtKvlWord::tr(QString::fromUtf8(text));
}

// Gives null both when no show is open and when the open show is not a CTrovaPro2Project, so
// callers have to test the result before they use it.
CTrovaPro2Project *patchDialogProject()
{
    return dynamic_cast<CTrovaPro2Project *>(CShow::currentShow());
}

// The line has no parent yet; the layout it is added to takes care of that. The object name
// differs by direction so that the two kinds can be told apart by name.
QFrame *patchDialogLine(QFrame::Shape shape)
{
    auto *line = new QFrame;
    line->setObjectName(shape == QFrame::HLine ? QStringLiteral("HLine") : QStringLiteral("VLine"));
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

QPushButton *patchDialogButton(const QString &text)
{
    auto *button = new QPushButton(text);
    button->setObjectName(QStringLiteral("StandardButton"));
    return button;
}

// A message that names what was left lists this many names at most: the
// box of a longer list grows taller than the screen and its button goes out
// of reach. The rest is counted.
constexpr int ListedNames = 12;
// A name listed there is cut after this many characters: a name of
// thousands of letters wraps into as many lines.
constexpr int ListedNameLength = 32;

// Joins the names one to a line. For 15 names the result has 12 of them and then "... and 3 more";
// for 12 or fewer there is no last line with a count.
QString patchDialogList(const QStringList &names)
{
    QStringList shown;
    for (int i = 0; i < names.size() && i < ListedNames; ++i) {
        const QString &name = names.at(i);
        if (name.size() <= ListedNameLength) {
            shown << name;
            continue;
        }
        // The cut does not split a letter written with two UTF-16 units.
        int cut = ListedNameLength - 1;
        // With cut at 31, the last unit kept is the one at index 30. If that is the first half of
        // a pair, the cut moves to 30 and the whole letter goes. With the ellipsis an entry is at
        // most 32 units long.
        if (name.at(cut - 1).isHighSurrogate())
            --cut;
        shown << name.left(cut) + QChar(0x2026);
    }
    if (names.size() > ListedNames)
        shown << patchTr("... and %1 more").arg(names.size() - ListedNames);
    return shown.join(QLatin1Char('\n'));
}

QString patchDialogNames(const QList<CFixture *> &fixtures)
{
    QStringList names;
    for (CFixture *fixture : fixtures)
        names << fixture->buildDisplayName();
    return patchDialogList(names);
}

} // namespace

// Passing the list to the base constructor inserts the item at its end and makes the list its
// owner. That is why refresh can create items with a bare new and drop them with clear.
QDialogPatch::QUniverseListItem::QUniverseListItem(const QString &text, QListWidget *list)
    : QListWidgetItem(text, list)
{
}

// Builds all three pages and all four lists at once; switching tabs later only hides and shows
// them. No dialog signal is connected while the widgets are set up, as refresh does that in its
// last step.
QDialogPatch::QDialogPatch(int tab, QWidget *parent)
    : QDialogBorderless(parent, QDialogButtonBox::Ok | QDialogButtonBox::Cancel)
{
    setTitle(patchTr("Patch"));
    setWindowTitle(title());
    setClosable(false);
    setContentsMargins(0, 0, 0, 0);
    // accept runs this function after the edits are done, and skips it when it is empty. reject
    // does not run it.
    m_outputsUpdater = [] { HardwareOutputManager::instance()->updateOutputs(nullptr); };
    m_daliAccess = QDaliBusAccess::instance();
    // Only a main window as parent supplies its own question box. With another parent m_question
    // is not set here, and ask falls back to QMessageBox when it is empty.
    if (auto *window = qobject_cast<QTrovaPro2MainWindow *>(parent))
        m_question = [window](const QString &t, const QString &q) { return window->question(t, q); };
    // The window's undo and redo keys, while this modal dialog has the
    // keyboard: every patch edit made here is a step of the window's stack.
    addUndoRedoKeys(this);

    auto *content = new QWidget;
    auto *outer = new QVBoxLayout(content);
    outer->setObjectName(QStringLiteral("TabBarParent"));
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_tabBar = new QTabBar;
    m_tabBar->setDrawBase(false);
    m_tabBar->setExpanding(false);
    m_tabBar->setFixedHeight(PatchStyle::scaled(26));
    m_tabBar->addTab(QStringLiteral("DMX 512"));
    m_tabBar->addTab(QStringLiteral("DALI"));
    m_tabBar->addTab(QStringLiteral("Led Pixel"));
    outer->addWidget(m_tabBar);
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("view"));
    auto *row = new QHBoxLayout(view);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    outer->addWidget(view, 1);

    // Left column: what is not patched, the address form, the groups.
    auto *left = new QVBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    m_unpatchedBox = new QGroupBox(patchTr("Fixtures not patched"));
    m_unpatchedBox->setFixedWidth(PatchStyle::scaled(230));
    m_unpatchedBox->setAlignment(Qt::AlignHCenter);
    auto *unpatched = new QVBoxLayout(m_unpatchedBox);
    unpatched->setSpacing(0);
    unpatched->setContentsMargins(0, PatchStyle::scaled(8), 0, 0);
    // The lists are created without a parent and get one from the layouts they join. All four
    // share one object name and differ only in the type they are given.
    auto makeList = [this](int type) {
        auto *list = new QControlUnpatchFixtureList(type);
        list->setObjectName(QStringLiteral("QControlUnpatchFixtureList"));
        list->setItemDelegate(new BoldItemDelegate(list));
        list->setHeaderHidden(true);
        list->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        return list;
    };
    m_dmxList = makeList(QControlUnpatchFixtureList::DmxFixtures);
    m_daliList = makeList(QControlUnpatchFixtureList::DaliGears);
    m_pixelList = makeList(QControlUnpatchFixtureList::LedPixelFixtures);
    m_groupList = makeList(QControlUnpatchFixtureList::DaliGroups);
    unpatched->addWidget(m_dmxList, 1);
    unpatched->addWidget(m_daliList, 1);
    unpatched->addWidget(m_pixelList, 1);

    m_addressForm = new QWidget;
    m_addressForm->setObjectName(QStringLiteral("AddressFormWidget"));
    auto *form = new QVBoxLayout(m_addressForm);
    form->setContentsMargins(10, 10, 10, 10);
    form->setSpacing(10);
    auto *universeRow = new QHBoxLayout;
    universeRow->addWidget(new QLabel(patchTr("Universe")));
    universeRow->addStretch();
    m_universeCombo = new QKvlComboBox;
    m_universeCombo->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    universeRow->addWidget(m_universeCombo);
    form->addLayout(universeRow);
    auto *addressRow = new QHBoxLayout;
    addressRow->addWidget(new QLabel(patchTr("First address")));
    addressRow->addStretch();
    m_addressCombo = new QKvlComboBox;
    addressRow->addWidget(m_addressCombo);
    form->addLayout(addressRow);
    m_patchButton = patchDialogButton(patchTr("Patch"));
    form->addWidget(m_patchButton);
    m_lightUpBox = new QButtonCheckBox(nullptr, patchTr("Light up selected fixtures"));
    m_lightUpBox->setChecked(false);
    form->addWidget(m_lightUpBox);
    unpatched->addWidget(m_addressForm);
    left->addWidget(m_unpatchedBox, 1);
    left->addWidget(patchDialogLine(QFrame::HLine));
    m_groupsBox = new QGroupBox(patchTr("Groups not patched"));
    m_groupsBox->setFixedSize(PatchStyle::scaled(230), PatchStyle::scaled(150));
    m_groupsBox->setAlignment(Qt::AlignHCenter);
    auto *groups = new QVBoxLayout(m_groupsBox);
    groups->setContentsMargins(0, PatchStyle::scaled(8), 0, 0);
    groups->addWidget(m_groupList, 1);
    left->addWidget(m_groupsBox);
    row->addLayout(left);

    // Right: the universes or buses, and the page of the tab.
    auto *patchBox = new QGroupBox(patchTr("Patch"));
    patchBox->setMaximumWidth(PatchStyle::scaled(845));
    auto *patchRow = new QHBoxLayout(patchBox);
    patchRow->setContentsMargins(0, PatchStyle::scaled(8), 0, 0);
    patchRow->setSpacing(0);
    patchRow->addWidget(patchDialogLine(QFrame::VLine));
    auto *universeColumn = new QWidget;
    universeColumn->setFixedWidth(PatchStyle::scaled(103));
    auto *columnLayout = new QVBoxLayout(universeColumn);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);
    m_universeList = new QListWidget;
    m_universeList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_universeList->setItemDelegate(new BoldItemDelegate(m_universeList));
    columnLayout->addWidget(m_universeList, 1);
    auto *toolRow = new QWidget;
    toolRow->setObjectName(QStringLiteral("DockToolBar"));
    auto *toolLayout = new QHBoxLayout(toolRow);
    toolLayout->setContentsMargins(PatchStyle::scaled(8), 0, PatchStyle::scaled(8), 0);
    toolLayout->addStretch();
    auto *toolBar = new QToolBar;
    toolBar->setIconSize(QSize(PatchStyle::scaled(12), PatchStyle::scaled(12)));
    m_toolGroup = new QActionGroup(this);
    // Add has to stay the first action of this group: onToolbarTriggered tells the two apart by
    // position, and takes index 0 as Add and the other as Delete.
    m_addAction = new QAction(patchTr("Add"), m_toolGroup);
    m_deleteAction = new QAction(patchTr("Delete"), m_toolGroup);
    if (QKvlStyle *style = QKvlStyle::instance()) {
        m_addAction->setIcon(style->icon(2, false));
        m_deleteAction->setIcon(style->icon(88, false));
    }
    toolBar->addAction(m_addAction);
    toolBar->addAction(m_deleteAction);
    toolLayout->addWidget(toolBar);
    columnLayout->addWidget(toolRow);
    patchRow->addWidget(universeColumn);
    patchRow->addWidget(patchDialogLine(QFrame::VLine));
    m_pages = new QStackedWidget;
    patchRow->addWidget(m_pages, 1);
    row->addWidget(patchBox, 1);

    m_grid = new QControlPatch;
    m_grid->setObjectName(QStringLiteral("QControlPatch"));
    m_grid->setGridColor(PatchStyle::color(16));
    m_grid->setTextColor(PatchStyle::color(20));
    m_grid->setDrawBorder(false);
    m_grid->setCellSize(PatchStyle::scaled(20), PatchStyle::scaled(20));
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    m_grid->setUnpatchedSource(m_dmxList);
    m_pages->addWidget(m_grid);

    // The DALI page: the places of the gear and group grids.
    m_daliPage = new QWidget;
    auto *daliLayout = new QVBoxLayout(m_daliPage);
    daliLayout->setContentsMargins(0, 0, 0, 0);
    auto *daliColumns = new QHBoxLayout;
    daliColumns->setContentsMargins(5, 0, 5, 0);
    daliColumns->setSpacing(10);
    // The grids' parent is the dialog: their address commands refresh it.
    m_gearGrid = new QDaliGearPatchTableControl(this);
    m_groupGrid = new QDaliGroupPatchTableControl(this);
    for (const char *heading : {"Gears", "Groups"}) {
        auto *column = new QVBoxLayout;
        column->addWidget(new QLabel(patchTr(heading)));
        auto *area = new QScrollArea;
        area->setObjectName(QStringLiteral("DALICommandListFrame"));
        area->setMinimumWidth(PatchStyle::scaled(250));
        area->setWidgetResizable(true);
        // The choice is made on the untranslated heading, so it does not depend on the language
        // shown. The casts give both branches one common pointer type.
        QDaliPatchTableControl *grid = QLatin1String(heading) == QLatin1String("Gears") ? static_cast<QDaliPatchTableControl *>(m_gearGrid)
                                                                       : m_groupGrid;
        area->setWidget(grid);
        if (grid == m_gearGrid)
            m_gearGrid->setScrollArea(area);
        column->addWidget(area, 1);
        daliColumns->addLayout(column);
    }
    m_gearGrid->setUnpatchedList(m_daliList);
    m_groupGrid->setUnpatchedList(m_groupList);
    m_gearGrid->setBus(0);
    daliLayout->addLayout(daliColumns, 1);
    daliLayout->addWidget(patchDialogLine(QFrame::HLine));
    auto *daliButtons = new QHBoxLayout;
    daliButtons->setContentsMargins(8, 8, 8, 8);
    daliButtons->setSpacing(10);
    daliButtons->addStretch();
    m_autoCreateButton = patchDialogButton(patchTr("Auto create gears in project"));
    m_autoCreateButton->setEnabled(false);
    m_readBusButton = patchDialogButton(patchTr("Read BUS configuration"));
    daliButtons->addWidget(m_autoCreateButton);
    daliButtons->addWidget(m_readBusButton);
    daliLayout->addLayout(daliButtons);
    m_pages->addWidget(m_daliPage);

    // The LED-pixel page: the places of the pixel table and profile editor.
    m_pixelPage = new QWidget;
    auto *pixelLayout = new QVBoxLayout(m_pixelPage);
    pixelLayout->setContentsMargins(10, 10, 10, 10);
    pixelLayout->setSpacing(5);
    pixelLayout->addWidget(new QLabel(patchTr("Led pixel")));
    auto *pixelArea = new QScrollArea;
    pixelArea->setObjectName(QStringLiteral("DALICommandListFrame"));
    pixelArea->setMinimumWidth(PatchStyle::scaled(250));
    pixelArea->setWidgetResizable(true);
    // The grid's parent is the dialog: its address commands refresh it.
    m_pixelGrid = new QSPIFixturePatchTableControl(this);
    m_pixelGrid->setUnpatchedList(m_pixelList);
    pixelArea->setWidget(m_pixelGrid);
    pixelLayout->addWidget(pixelArea, 1);
    pixelLayout->addWidget(patchDialogLine(QFrame::HLine));
    m_profileWidget = new QLedPixelProfileWidget;
    m_profileWidget->setFixedHeight(200);
    pixelLayout->addWidget(m_profileWidget);
    m_pages->addWidget(m_pixelPage);

    m_autoPatchButton = patchDialogButton(patchTr("Automatic Patch"));
    m_invertedBox = new QButtonCheckBox(nullptr, patchTr("Inverted"));
    m_invertedBox->setChecked(false);
    m_invertedBox->setToolTip(patchTr("Patch all fixtures in reverse order"));
    if (extraButtonLayout()) {
        extraButtonLayout()->setSpacing(10);
        extraButtonLayout()->addWidget(m_autoPatchButton);
        extraButtonLayout()->addWidget(m_invertedBox);
    }
    setContentWidget(content);
    setMinimumHeight(10);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    // A tab number out of range opens the nearest tab, so 5 opens the third one. The tab bar is
    // not connected yet, so this does not run onCurrentTabChanged, and the list is filled
    // explicitly below.
    m_tabBar->setCurrentIndex(qBound(0, tab, 2));
    m_unpatchAction = new QAction(patchTr("Unpatch"), this);
    m_unpatchAllAction = new QAction(patchTr("Unpatch all"), this);
    // The list must be filled after the tab is set, because it is the tab that decides which list
    // is filled. refresh then shows the right page and connects the signals for the first time.
    fillUnpatchedList();
    refresh();
    // The grid's 32 columns stay whole whatever the style's frames take.
    setFixedSize(qMax(PatchStyle::scaled(978), sizeHint().width()), PatchStyle::scaled(442));
}

// The child widgets are destroyed by the base classes, after the members of this class are gone. A
// signal sent by one of them at that point must not reach a slot that uses those members.
QDialogPatch::~QDialogPatch()
{
    disconnectSignals();
}

// Stores the outside views that later commands are connected to and passes them on to the controls
// that push commands of their own. Either may be null: push tests the properties view, and
// OnButtonAutoPatch tests the plan view, before connecting it.
void QDialogPatch::setViews(QObject *planView, QObject *propertiesView)
{
    m_planView = planView;
    m_propertiesView = propertiesView;
    m_dmxList->setUndoReceivers(planView, propertiesView);
    m_gearGrid->setPlanView(planView);
    m_groupGrid->setPlanView(planView);
    m_profileWidget->setPlanView(planView);
}

// Connects the controls once; the flag stops a second call from doubling the connections, which
// would run a slot twice for one click. A sender added here also has to be added to
// disconnectSignals, or it gains one more connection with each refresh.
void QDialogPatch::connectSignals()
{
    if (m_connected)
        return;
    m_connected = true;
    connect(m_grid, &QControlPatch::fixtureMoved, this, &QDialogPatch::OnPatchFixtureMoved);
    connect(m_toolGroup, &QActionGroup::triggered, this, &QDialogPatch::onToolbarTriggered);
    connect(m_patchButton, &QPushButton::clicked, this, &QDialogPatch::OnButtonPatch);
    connect(m_autoPatchButton, &QPushButton::clicked, this, &QDialogPatch::OnButtonAutoPatch);
    connect(m_readBusButton, &QPushButton::clicked, this, &QDialogPatch::OnButtonRefreshDaliBusClicked);
    connect(m_autoCreateButton, &QPushButton::clicked, this, &QDialogPatch::OnButtonGenerateDaliGearClicked);
    connect(m_dmxList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &QDialogPatch::OnUnPatchListSelectionChanged);
    connect(m_pixelList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &QDialogPatch::OnUnPatchListSelectionChanged);
    connect(m_universeList, &QListWidget::currentRowChanged, this, &QDialogPatch::OnUniverseChanged);
    connect(m_grid, &QWidget::customContextMenuRequested, this, &QDialogPatch::OnContextMenuControlPatch);
    connect(m_grid, &QControlPatch::selectionChanged, this, &QDialogPatch::OnPatchControlSelectionChanged);
    connect(m_lightUpBox, &QButtonCheckBox::toggled, this, &QDialogPatch::OnPatchControlSelectionChanged);
    connect(m_universeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QDialogPatch::OnUniverseChanged);
    connect(m_tabBar, &QTabBar::currentChanged, this, &QDialogPatch::onCurrentTabChanged);
}

// Takes down what connectSignals made, so that the lists and combos can be rewritten without
// calling the slots. Each call removes every connection from that sender to the dialog, whatever
// the signal, so a connection made to the dialog outside connectSignals would not come back after
// a refresh.
void QDialogPatch::disconnectSignals()
{
    if (!m_connected)
        return;
    m_connected = false;
    disconnect(m_grid, nullptr, this, nullptr);
    disconnect(m_toolGroup, nullptr, this, nullptr);
    disconnect(m_patchButton, nullptr, this, nullptr);
    disconnect(m_autoPatchButton, nullptr, this, nullptr);
    disconnect(m_readBusButton, nullptr, this, nullptr);
    disconnect(m_autoCreateButton, nullptr, this, nullptr);
    disconnect(m_dmxList->selectionModel(), nullptr, this, nullptr);
    disconnect(m_pixelList->selectionModel(), nullptr, this, nullptr);
    disconnect(m_universeList, nullptr, this, nullptr);
    disconnect(m_lightUpBox, nullptr, this, nullptr);
    disconnect(m_universeCombo, nullptr, this, nullptr);
    disconnect(m_tabBar, nullptr, this, nullptr);
}

// Draws a round mark in the colour of the fixture's area, or in white when it has none. It reads
// the fixture and its area, and fillUnpatchedList calls it with the lock held.
QPixmap QDialogPatch::zoneDot(CFixture *fixture)
{
    const QColor color = fixture->getArea() ? fixture->getArea()->getColor() : QColor(Qt::white);
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    // The pixmap is sized in device pixels and painted in logical units: at a ratio of 2 it has 12
    // x 12 pixels, while the drawing below still works in a 6 x 6 square.
    QPixmap dot(int(6 * ratio), int(6 * ratio));
    dot.setDevicePixelRatio(ratio);
    dot.fill(Qt::transparent);
    QPainter painter(&dot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QRectF(0, 0, 6, 6));
    painter.setPen(QPen(color.darker(125), 1));
    painter.setBrush(Qt::NoBrush);
    // The half-unit inset keeps the outline, one unit wide, inside the pixmap; along the outer
    // edge half of it would be cut off.
    painter.drawEllipse(QRectF(0.5, 0.5, 5, 5));
    return dot;
}

// Rebuilds the lists of the current tab only; the others keep their old rows until their tab is
// opened. The lock is held for the whole walk, so the fixtures cannot change under it by way of
// code that takes the same lock.
void QDialogPatch::fillUnpatchedList()
{
    CShow *show = CShow::currentShow();
    CTrovaPro2Project *project = patchDialogProject();
    QTimerLocker locker(QStringLiteral("QDialogPatch::fillUnpatchedList"));
    const int tab = m_tabBar->currentIndex();
    if (tab == DmxTab || tab == LedPixelTab) {
        QControlUnpatchFixtureList *list = tab == DmxTab ? m_dmxList : m_pixelList;
        const int kind = tab == DmxTab ? 0 : 2;
        // With the signals blocked, emptying the list does not count as a change of selection.
        // Otherwise OnUnPatchListSelectionChanged could run a refresh halfway through the filling.
        list->listModel()->blockSignals(true);
        list->selectionModel()->blockSignals(true);
        list->listModel()->removeRows(0, list->listModel()->rowCount());
        if (show) {
            for (CFixture *fixture : *show->getFixtures()) {
                if (fixture->getKind() == kind && !fixture->isPatched())
                    list->appendFixture(fixture, zoneDot(fixture));
            }
        }
        list->selectionModel()->blockSignals(false);
        list->listModel()->blockSignals(false);
        // The view heard nothing of the rows removed and added while the model was blocked, so it
        // has to be reset to read the model afresh. This comes after the unblocking.
        list->reset();
        list->show();
        list->update();
    } else {
        // Nothing is blocked here, because connectSignals does not connect the selection of the
        // two DALI lists to the dialog.
        m_daliList->listModel()->removeRows(0, m_daliList->listModel()->rowCount());
        m_groupList->listModel()->removeRows(0, m_groupList->listModel()->rowCount());
        if (project) {
            for (CDaliFixture *gear : project->getDaliFixtures()) {
                if (!gear->isPatched())
                    m_daliList->appendFixture(gear, QPixmap());
            }
            QList<CDaliGroup *> groups;
            for (CDaliGroup *group : project->getDaliGroups()) {
                if (!group->getAddress().isPatched())
                    groups.append(group);
            }
            // Groups are handed over as one list, unlike gears and fixtures, which are appended
            // one at a time.
            m_groupList->listModel()->setGroups(groups);
        }
    }
}

// Counts the universes or buses of the current tab as the last refresh listed them, not as the
// show has them now.
int QDialogPatch::universeRows() const
{
    return m_universeList->count();
}

// Offers the first addresses where the first selected fixture fits into the universe, which is
// counted from 1. The combo stays empty when nothing is selected or when that fixture has no
// channels or more than a universe holds. Other selected fixtures are not looked at here;
// patchFrom finds places for them.
void QDialogPatch::refillAddresses(int universe)
{
    m_addressCombo->clear();
    CShow *show = CShow::currentShow();
    if (!show || m_selected.isEmpty())
        return;
    QTimerLocker locker(QStringLiteral("QDialogPatch::refresh"));
    const int size = PatchLimits::DmxChannels;
    // One entry more than there are channels, so that a channel number is its own index; entry 0
    // is not used.
    QVector<bool> taken(size + 1, false);
    for (CFixture *fixture : *show->getFixtures()) {
        const CFixtureAddr *at = fixture->getAddress();
        if (fixture->getKind() != 0 || !fixture->isPatched() || !at || at->getKind() != CFixtureAddr::Dmx
            || at->getUniverse() != universe)
            continue;
        // The second bound keeps a fixture whose channels run past the end of the universe from
        // writing outside the vector.
        for (int k = at->getAddress(); k < at->getAddress() + fixture->getNumberOfChannels() && k <= size; ++k)
            taken[k] = true;
    }
    const int h = m_selected.first()->getNumberOfChannels();
    if (h < 1 || h > size)
        return;
    // Free channels in a row ending at each channel.
    int run = 0;
    QVector<int> runs(size + 1, 0);
    for (int k = 1; k <= size; ++k) {
        run = taken.at(k) ? 0 : run + 1;
        runs[k] = run;
    }
    // An address is free for h channels when the run that ends at its last channel is at least h
    // long. With h = 3 and channels 1 to 4 taken, runs[7] is 3, so 5 is offered, while 4 is not,
    // as runs[6] is only 2. The number is also stored as item data, which OnButtonPatch reads.
    for (int j = 1; j <= size + 1 - h; ++j) {
        if (runs.at(j + h - 1) >= h)
            m_addressCombo->addItem(QString::number(j), j);
    }
}

// Rewrites everything visible from the show and the dialog's state. The signals are off from the
// first line to the last: clearing the universe list or setting its row would otherwise call
// OnUniverseChanged, which calls refresh again. An early return added here would leave the dialog
// deaf to its controls.
void QDialogPatch::refresh()
{
    disconnectSignals();
    const int tab = m_tabBar->currentIndex();
    CTrovaPro2Project *project = patchDialogProject();
    // Automatic patching is offered for DMX and DALI only; OnButtonAutoPatch does nothing on the
    // LED-pixel tab.
    m_autoPatchButton->setVisible(tab != LedPixelTab);
    m_invertedBox->setVisible(tab != LedPixelTab);
    m_universeCombo->clear();
    m_universeList->clear();
    // m_currentUniverse counts from 0, and -1 means none chosen, which is shown as the first one.
    // It can also be too high after a deletion, so the uses below limit it to what exists.
    const int d = qMax(m_currentUniverse, 0);
    if (tab == DmxTab) {
        m_daliPage->hide();
        m_pixelPage->hide();
        m_daliList->hide();
        m_pixelList->hide();
        m_groupsBox->hide();
        m_dmxList->show();
        m_grid->show();
        m_addressForm->show();
        m_pages->setCurrentWidget(m_grid);
        m_unpatchedBox->setTitle(patchTr("Fixtures not patched"));
        const QString word = patchTr("Universe ");
        for (int i = 1; i <= CShow::getNumberOfUniverses(); ++i) {
            new QUniverseListItem(word + QString::number(i), m_universeList);
            m_universeCombo->addItem(word + QString::number(i));
        }
        m_universeList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // If the fourth universe was shown (d = 3) and only three are left, this picks index 2,
        // the new last one.
        m_universeCombo->setCurrentIndex(qMin(d, m_universeCombo->count() - 1));
        const bool any = !m_selected.isEmpty();
        m_universeCombo->setEnabled(any);
        m_addressCombo->setEnabled(any);
        // Has to follow the setting of the universe combo, whose index it reads. The index counts
        // from 0 and the fixtures' universes from 1, hence the added 1. The patch button below
        // depends in turn on the addresses found here.
        refillAddresses(m_universeCombo->currentIndex() + 1);
        m_patchButton->setEnabled(any && m_addressCombo->count() > 0);
        if (m_addressCombo->count() > 0)
            m_addressCombo->setCurrentIndex(0);
        m_grid->setUniverse(qMin(d, CShow::getNumberOfUniverses() - 1));
        m_grid->update();
    } else if (tab == DaliTab) {
        m_daliPage->show();
        m_daliList->show();
        m_groupList->show();
        m_groupsBox->show();
        m_dmxList->hide();
        m_pixelList->hide();
        m_pixelPage->hide();
        m_grid->hide();
        m_addressForm->hide();
        m_pages->setCurrentWidget(m_daliPage);
        m_unpatchedBox->setTitle(patchTr("Gears not patched"));
        const QString word = patchTr("Bus ");
        for (int i = 1; project && i <= project->getDaliBusCount(); ++i)
            new QUniverseListItem(word + QString::number(i), m_universeList);
        // The inner qMax keeps the upper bound at 0 when there is no bus, where the count less one
        // would put it below the lower bound.
        const int bus = project ? qBound(0, d, qMax(0, project->getDaliBusCount() - 1)) : 0;
        for (QDaliPatchTableControl *grid : {static_cast<QDaliPatchTableControl *>(m_gearGrid),
                                             static_cast<QDaliPatchTableControl *>(m_groupGrid)}) {
            grid->OnUpdateView();
            grid->setBus(bus);
        }
    } else {
        m_pixelPage->show();
        m_pixelList->show();
        m_daliPage->hide();
        m_daliList->hide();
        m_groupsBox->hide();
        m_dmxList->hide();
        m_grid->hide();
        m_addressForm->hide();
        m_pages->setCurrentWidget(m_pixelPage);
        m_unpatchedBox->setTitle(patchTr("Pixels not patched"));
        const QString word = patchTr("Universe ");
        for (int i = 1; project && i <= project->ledPixelBusCount(); ++i)
            new QUniverseListItem(word + QString::number(i), m_universeList);
        const int bus = project ? qBound(0, d, qMax(0, project->ledPixelBusCount() - 1)) : 0;
        m_pixelGrid->setBus(bus);
        m_profileWidget->setUniverse(bus);
    }
    // Done before the signals come back, so that restoring the row is not taken for a choice by
    // the user. With an empty list the row is -1, which means no current row.
    m_universeList->setCurrentRow(qMin(d, m_universeList->count() - 1));
    connectSignals();
}

// Brings the dialog up to date after the show has changed; push connects each command to the
// dialog for this. Unlike refresh, it also refills the unpatched list and forgets the old
// selection, whose fixtures may have been patched meanwhile. On the DMX tab the first fixture left
// is then selected, so that the next one can be patched at once.
void QDialogPatch::OnUpdateView()
{
    disconnectSignals();
    fillUnpatchedList();
    m_selected.clear();
    if (m_dmxList->listModel()->rowCount() > 0 && m_tabBar->currentIndex() == DmxTab) {
        m_dmxList->selectionModel()->blockSignals(true);
        m_dmxList->selectionModel()->clearSelection();
        m_dmxList->selectionModel()->select(m_dmxList->model()->index(0, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        m_dmxList->selectionModel()->blockSignals(false);
        // The model keeps the fixture as an untyped pointer under UserRole, so the cast is right
        // only for lists whose rows come from appendFixture with fixtures.
        if (auto *fixture = static_cast<CFixture *>(m_dmxList->model()->index(0, 0).data(Qt::UserRole).value<void *>()))
            m_selected.append(fixture);
    }
    // Comes after m_selected is set, as the address form is enabled and filled from it.
    refresh();
}

// Connects the views before the command is pushed, so that they are already in place when it takes
// effect. Commands that change fixtures ask for the properties view too; those that only add or
// remove universes and buses do not.
void QDialogPatch::push(QKvlUndoCommand *command, bool withProperties)
{
    if (withProperties && m_propertiesView)
        connectUpdateView(command, m_propertiesView);
    connectUpdateView(command, this);
    pushUndoCommand(command);
}

// Shows a message through m_message if one is set, and otherwise in a modal warning box that
// blocks until it is closed. Callers therefore release the lock first.
void QDialogPatch::tell(const QString &title, const QString &text)
{
    if (m_message)
        m_message(title, text);
    else
        QMessageBox::warning(this, title, text);
}

// Returns 0 for yes, not for no, and callers compare with 0. In the fallback every answer other
// than Yes gives 1, so a box that is closed without a choice counts as a refusal.
int QDialogPatch::ask(const QString &title, const QString &text)
{
    if (m_question)
        return m_question(title, text);
    return QMessageBox::question(this, title, text) == QMessageBox::Yes ? 0 : 1;
}

// Patches the DMX fixtures among those given, from an address and a universe that both count from
// 1. It plans first to learn what fits, pushes a single command if at least one fixture does, and
// then names the ones left out.
void QDialogPatch::patchFrom(const QList<CFixture *> &fixtures, int address, int universe)
{
    // This copy is needed for more than the filtering: OnButtonPatch passes m_selected itself, and
    // OnUpdateView clears that list when the pushed command refreshes the dialog.
    QList<CFixture *> dmx;
    for (CFixture *fixture : fixtures) {
        if (fixture && fixture->getKind() == 0)
            dmx.append(fixture);
    }
    if (dmx.isEmpty())
        return;
    QList<CFixture *> placed;
    QList<CDmxAddr> addresses;
    QList<CFixture *> unplaced;
    {
        // The lock covers the plan alone and ends with this block, before the push and before a
        // message box can wait for the user.
        QTimerLocker locker(QStringLiteral("QDialogPatch::patchFrom"));
        PatchFixtureCommand::plan(dmx, address, universe, &placed, &addresses, &unplaced);
    }
    // The command gets the full list and the starting point, not the planned addresses; the plan
    // here only tells whether there is something to push and what to report.
    if (!placed.isEmpty())
        push(new PatchFixtureCommand(dmx, address, universe, nullptr, m_planView), true);
    if (unplaced.isEmpty())
        return;
    QList<CFixture *> wide;
    QList<CFixture *> noRoom;
    // Splits what was left out by reason: a fixture of 513 channels fits into no universe, while
    // the others only found the universes full.
    for (CFixture *fixture : unplaced)
        (fixture->getNumberOfChannels() > PatchLimits::DmxChannels ? wide : noRoom).append(fixture);
    QStringList parts;
    if (!wide.isEmpty())
        parts << patchTr("These fixtures have more than 512 channels and cannot be patched:") + QLatin1Char('\n')
                     + patchDialogNames(wide);
    if (!noRoom.isEmpty())
        parts << patchTr("There is no room for these fixtures up to universe %1:")
                         .arg(PatchLimits::universeLimit())
                     + QLatin1Char('\n') + patchDialogNames(noRoom);
    tell(patchTr("Fixtures not patched"), parts.join(QStringLiteral("\n\n")));
}

// Adds a universe or bus at the end, or removes the last one, depending on the tab. The row
// selected in the list plays no part: with three universes, Delete removes index 2 even when the
// first is shown.
void QDialogPatch::onToolbarTriggered(QAction *action)
{
    const int tab = m_tabBar->currentIndex();
    CTrovaPro2Project *project = patchDialogProject();
    const bool add = m_toolGroup->actions().indexOf(action) == 0;
    if (add) {
        if (universeRows() >= PatchLimits::MaxUniverses) {
            tell(patchTr("Patch"),
                 tab == DmxTab ? patchTr("A show has at most %1 universes.").arg(PatchLimits::MaxUniverses)
                               : patchTr("A show has at most %1 buses.").arg(PatchLimits::MaxBuses));
            return;
        }
        if (tab == DmxTab)
            push(new AddUniversCommand(CShow::getNumberOfUniverses(), nullptr, m_planView), false);
        else if (tab == DaliTab)
            push(new AddDaliBusCommand(nullptr, m_planView), false);
        else
            push(new AddLedPixelBusCommand(nullptr, m_planView), false);
    } else {
        // The last remaining universe or bus cannot be deleted; the click is ignored without a
        // message.
        if (universeRows() < 2)
            return;
        if (tab == DmxTab)
            push(new RemoveUniverseCommand(CShow::getNumberOfUniverses() - 1, nullptr, m_planView), false);
        else if (tab == DaliTab && project)
            push(new DeleteDaliBusCommand(project->getDaliBusCount() - 1, nullptr, m_planView), false);
        else if (project)
            push(new DeleteLedPixelBusCommand(project->ledPixelBusCount() - 1, nullptr, m_planView), false);
    }
    refresh();
    // The count is read again after the push, so the row chosen below is the new last one. The
    // signals are back by then, and if the row changes, OnUniverseChanged stores it and refreshes
    // once more.
    int count = CShow::getNumberOfUniverses();
    if (tab == DaliTab && project)
        count = project->getDaliBusCount();
    else if (tab == LedPixelTab && project)
        count = project->ledPixelBusCount();
    m_universeList->setCurrentRow(count - 1);
}

void QDialogPatch::OnButtonPatch()
{
    const int universe = m_universeCombo->currentIndex() + 1;
    // An empty combo has no current data, which converts to 0, so the test below also covers a
    // universe without a free place.
    const int address = m_addressCombo->currentData().toInt();
    if (address < 1 || universe < 1)
        return;
    patchFrom(m_selected, address, universe);
}

// Patches everything on the tab that has no address yet. DMX fixtures go through patchFrom from
// universe 1, address 1; DALI gears and groups are placed here. Each way out restores the wait
// cursor, as the override is on a stack and would otherwise stay.
void QDialogPatch::OnButtonAutoPatch()
{
    CShow *show = CShow::currentShow();
    if (!show)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (m_tabBar->currentIndex() == DmxTab) {
        QList<CFixture *> list;
        {
            QTimerLocker locker(QStringLiteral("QDialogPatch::OnButtonAutoPatch"));
            const bool inverted = m_invertedBox->isChecked();
            for (CFixture *fixture : *show->getFixtures()) {
                if (fixture->getKind() == 0 && !fixture->isPatched()) {
                    // Prepending while walking forward gives the reverse order without a second
                    // pass.
                    if (inverted)
                        list.prepend(fixture);
                    else
                        list.append(fixture);
                }
            }
        }
        // Restored before patchFrom, which may open a message box for the user to answer.
        QApplication::restoreOverrideCursor();
        patchFrom(list, 1, 1);
        return;
    }
    if (m_tabBar->currentIndex() != DaliTab) {
        QApplication::restoreOverrideCursor();
        return;
    }
    // DALI: the unpatched gear and groups onto the free addresses from the
    // first of bus 1 onward, in list order (reversed when inverted), on to
    // the next buses, which are added; what finds no room up to the last
    // bus stays unpatched and is named.
    auto *project = patchDialogProject();
    QList<CDaliFixture *> gear;
    QList<CDaliAddr> gearAddresses;
    QList<CDaliGroup *> groups;
    QList<CDaliGroupAddr> groupAddresses;
    QList<CFixture *> gearLeft;
    QStringList groupsLeft;
    int highestBus = 1;
    if (project) {
        QTimerLocker locker(QStringLiteral("QDialogPatch::OnButtonAutoPatch"));
        const bool inverted = m_invertedBox->isChecked();
        QList<CDaliFixture *> freeGear;
        for (CDaliFixture *fixture : project->getDaliFixtures()) {
            if (!fixture->isPatched())
                inverted ? freeGear.prepend(fixture) : freeGear.append(fixture);
        }
        QList<CDaliGroup *> freeGroups;
        for (CDaliGroup *group : project->getDaliGroups()) {
            if (!group->isPatched())
                inverted ? freeGroups.prepend(group) : freeGroups.append(group);
        }
        const int lastBus = CTrovaPro2Project::MaxBuses;
        int bus = 1;
        int next = 1;
        // Moves to the next address, and from the last one of a bus to address 1 of the bus after
        // it. It does not stop at the last bus; the loops below check for that.
        auto advance = [&](int perBus) {
            if (++next > perBus) {
                next = 1;
                ++bus;
            }
        };
        for (CDaliFixture *fixture : freeGear) {
            // Skips the addresses in use. The project does not know yet about those handed out in
            // this loop, so it is the advance at the end of each round that keeps two gears from
            // getting the same one.
            while (bus <= lastBus && project->daliFixtureAt(CDaliAddr(quint16(next), quint8(bus))))
                advance(CTrovaPro2Project::MaxDaliShortAddress);
            // Once the last bus is full, bus stays beyond the limit, so this gear and all that
            // follow are collected for the message.
            if (bus > lastBus) {
                gearLeft.append(fixture);
                continue;
            }
            gear.append(fixture);
            // Gears and addresses are two lists matched by index, so each append to one needs its
            // partner.
            gearAddresses.append(CDaliAddr(quint16(next), quint8(bus)));
            highestBus = qMax(highestBus, bus);
            advance(CTrovaPro2Project::MaxDaliShortAddress);
        }
        // Groups have addresses of their own, separate from those of the gears, so their search
        // starts again at the first address of bus 1.
        bus = 1;
        next = 1;
        for (CDaliGroup *group : freeGroups) {
            while (bus <= lastBus && project->daliGroupAt(CDaliGroupAddr(quint16(next), quint8(bus))))
                advance(CTrovaPro2Project::DaliGroupsPerBus);
            if (bus > lastBus) {
                groupsLeft << group->getName();
                continue;
            }
            groups.append(group);
            groupAddresses.append(CDaliGroupAddr(quint16(next), quint8(bus)));
            highestBus = qMax(highestBus, bus);
            advance(CTrovaPro2Project::DaliGroupsPerBus);
        }
    }
    QApplication::restoreOverrideCursor();
    if (!project)
        return;
    if (!gear.isEmpty() || !groups.isEmpty()) {
        // The macro makes the added buses and both address changes one step, so a single undo
        // takes back the whole automatic patch.
        beginUndoMacro(patchTr("Automatic DALI patch"));
        // The missing buses come first, so that they exist when the addresses are set. With one
        // bus in the project and highestBus at 3, two are added.
        for (int count = project->getDaliBusCount(); count < highestBus; ++count)
            push(new AddDaliBusCommand(nullptr, m_planView), false);
        // These two commands are given the dialog in their constructor and do not go through push,
        // so only the plan view is connected here. Both are pushed even if one list is empty, as
        // when only groups were placed.
        auto *gearCommand = new ChangeDaliFixtureAddressCommand(gear, gearAddresses, nullptr, this);
        if (m_planView)
            connectUpdateView(gearCommand, m_planView);
        pushUndoCommand(gearCommand);
        auto *groupCommand = new ChangeDaliGroupAddressCommand(groups, groupAddresses, nullptr, this);
        if (m_planView)
            connectUpdateView(groupCommand, m_planView);
        pushUndoCommand(groupCommand);
        endUndoMacro();
    }
    QStringList parts;
    if (!gearLeft.isEmpty())
        parts << patchTr("There is no room for these gears up to bus %1:").arg(CTrovaPro2Project::MaxBuses)
                     + QLatin1Char('\n') + patchDialogNames(gearLeft);
    if (!groupsLeft.isEmpty())
        parts << patchTr("There is no room for these groups up to bus %1:").arg(CTrovaPro2Project::MaxBuses)
                     + QLatin1Char('\n') + patchDialogList(groupsLeft);
    if (!parts.isEmpty())
        tell(patchTr("Gears not patched"), parts.join(QStringLiteral("\n\n")));
}

// Opens the window that reads a DALI bus, starting at the one shown now, and refreshes if it is
// accepted. An access created here belongs to the dialog and is kept for the next click.
void QDialogPatch::OnButtonRefreshDaliBusClicked()
{
    // Without an access of the program's, the output manager's devices.
    if (!m_daliAccess)
        m_daliAccess = new PatchDaliBusAccess(HardwareOutputManager::instance(), this);
    auto *dialog = new QDialogGetDaliBus(this, qMax(m_currentUniverse, 0), m_daliAccess);
    dialog->setTitle(patchTr("Read BUS configuration"));
    if (dialog->exec() == QDialog::Accepted)
        refresh();
    // The window is a child of this dialog and would otherwise stay in memory, one for each click,
    // until the dialog itself goes.
    dialog->deleteLater();
}

void QDialogPatch::OnButtonGenerateDaliGearClicked()
{
}

// The two actions live as long as the dialog, so their state has to be worked out again each time
// the menu opens. Unpatch follows the grid's selection, while Unpatch all looks at the DMX
// fixtures of the whole show, not just the universe shown.
void QDialogPatch::updateContextActions()
{
    m_unpatchAction->setEnabled(!m_grid->selection().isEmpty());
    bool anyPatched = false;
    if (CShow *show = CShow::currentShow()) {
        QTimerLocker locker(QStringLiteral("QDialogPatch::OnContextMenuControlPatch"));
        for (CFixture *fixture : *show->getFixtures()) {
            if (fixture->getKind() == 0 && fixture->isPatched()) {
                anyPatched = true;
                break;
            }
        }
    }
    m_unpatchAllAction->setEnabled(anyPatched);
}

void QDialogPatch::OnContextMenuControlPatch(const QPoint &point)
{
    updateContextActions();
    // popup returns at once, so neither the menu nor this group can be a local object. The menu
    // deletes itself on closing and takes the group with it through the connection below; the
    // actions belong to the dialog and remain for the next menu.
    auto *group = new QActionGroup(nullptr);
    group->addAction(m_unpatchAction);
    group->addAction(m_unpatchAllAction);
    connect(group, &QActionGroup::triggered, this, &QDialogPatch::OnMenuControlPatch);
    auto *menu = new QMenu(m_grid);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(m_unpatchAction);
    menu->addAction(m_unpatchAllAction);
    connect(menu, &QObject::destroyed, group, &QObject::deleteLater);
    menu->popup(m_grid->mapToGlobal(point));
}

// Asks for confirmation and then pushes one command for the selected fixtures or for all DMX
// fixtures. The list is gathered after the answer, so it reflects the show and the selection at
// that moment.
void QDialogPatch::OnMenuControlPatch(QAction *action)
{
    CShow *show = CShow::currentShow();
    if (!show || !action || !action->isEnabled())
        return;
    const bool all = action == m_unpatchAllAction;
    const QString title = all ? patchTr("Unpatch all fixtures") : patchTr("Unpatch fixtures");
    const QString text = all ? patchTr("Do you really want to unpatch all fixtures") + QStringLiteral(" ?")
                             : patchTr("Do you really want to unpatch these fixtures") + QStringLiteral("?");
    if (ask(title, text) != 0)
        return;
    QList<CFixture *> list;
    {
        QTimerLocker locker(QStringLiteral("QDialogPatch::OnMenuControlPatch"));
        QList<CFixture *> from = m_grid->selection();
        if (all) {
            from.clear();
            for (CFixture *fixture : *show->getFixtures())
                from.append(fixture);
        }
        for (CFixture *fixture : qAsConst(from)) {
            if (fixture->getKind() == 0 && show->containsFixture(fixture))
                list.append(fixture);
        }
    }
    if (list.isEmpty())
        return;
    // The fixtures are already copied to list, so the selection can be dropped before the command
    // changes the patch.
    m_grid->clearSelection();
    push(new UnpatchFixtureCommand(list, nullptr, m_planView), true);
}

void QDialogPatch::onCurrentTabChanged(int)
{
    // A row number of one tab means nothing on another, so each tab starts at its first universe
    // or bus. refresh turns the -1 into row 0.
    m_currentUniverse = -1;
    fillUnpatchedList();
    refresh();
}

// Handles a drop on the grid, and the first fixture decides for all what the numbers mean. For
// patched fixtures they are distances to move by. For unpatched ones deltaAddr is the address
// itself and deltaUnivers is not used: a drop at 25 with the second universe shown (index 1) calls
// patchFrom with 25 and 2.
void QDialogPatch::OnPatchFixtureMoved(QList<CFixture *> list, int deltaAddr, int deltaUnivers)
{
    m_selected.clear();
    QList<CFixture *> fixtures;
    for (CFixture *fixture : list) {
        if (fixture && fixture->getKind() == 0)
            fixtures.append(fixture);
    }
    if (fixtures.isEmpty())
        return;
    if (fixtures.first()->isPatched()) {
        QList<CDmxAddr> targets;
        bool possible = false;
        {
            QTimerLocker locker(QStringLiteral("QDialogPatch::OnPatchFixtureMoved"));
            // Tried out first under the lock, so that a move that is not possible ends in a
            // message and leaves no step on the undo stack.
            possible = RePatchFixtureCommand::moveTargets(fixtures, deltaAddr, deltaUnivers, &targets);
        }
        if (!possible) {
            tell(patchTr("Patch"), patchTr("The fixtures cannot be moved there."));
            return;
        }
        push(new RePatchFixtureCommand(fixtures, deltaAddr, deltaUnivers, true, nullptr, m_planView), true);
    } else {
        patchFrom(fixtures, deltaAddr, qMax(m_currentUniverse + 1, 1));
    }
}

// Serves both the universe list and the universe combo, whose rows match. The refresh sets both to
// the stored index, so they stay in step whichever was used. The grid's selection is dropped
// because it was made in the universe being left.
void QDialogPatch::OnUniverseChanged(int index)
{
    m_currentUniverse = index;
    m_grid->clearSelection();
    refresh();
}

void QDialogPatch::OnUnPatchListSelectionChanged(const QItemSelection &, const QItemSelection &)
{
    const int tab = m_tabBar->currentIndex();
    if (tab == DmxTab)
        m_selected = m_dmxList->selectedFixtures();
    else if (tab == LedPixelTab)
        m_selected = m_pixelList->selectedFixtures();
    // The free addresses depend on the size of the first selected fixture, so a new selection
    // needs the form filled again.
    refresh();
}

// Runs when the grid's selection changes and also when the check box is toggled. The full list of
// beams is passed on each time, and it is empty when the box is off or nothing is selected.
void QDialogPatch::OnPatchControlSelectionChanged()
{
    CTrovaPro2Project *project = patchDialogProject();
    if (!project)
        return;
    QList<CFixtureBeam *> beams;
    if (m_lightUpBox->isChecked()) {
        for (CFixture *fixture : m_grid->selection())
            beams.append(fixture->getBeams());
    }
    project->SetFixturesForcedOn(beams);
}

// Ends the forced light before the outputs are updated, and closes the dialog last.
void QDialogPatch::accept()
{
    if (CTrovaPro2Project *project = patchDialogProject())
        project->ClearFixturesForcedOn();
    if (m_outputsUpdater)
        m_outputsUpdater();
    QDialogBorderless::accept();
}

// Ends the forced light as accept does, but leaves the outputs as they are. Cancelling does not
// take back the patch: the edits were pushed as they were made and remain on the undo stack.
void QDialogPatch::reject()
{
    if (CTrovaPro2Project *project = patchDialogProject())
        project->ClearFixturesForcedOn();
    QDialogBorderless::reject();
}

// A QWidget subclass with its own paintEvent has to draw PE_Widget itself for a style sheet's
// background and border to appear. It is drawn first so that the base class paints over it.
void QDialogPatch::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QDialogBorderless::paintEvent(event);
}
