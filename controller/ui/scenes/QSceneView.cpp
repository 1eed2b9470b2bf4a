/*
 * Shows the scenes of the current zone in a table and turns the user's actions on them into
 * undoable commands. Creating, importing, duplicating, converting and pasting all build new
 * scenes, connect the views that must follow to a command, push it, and then choose the result.
 * The chosen scenes are held twice, here and in the table: setSelectedScenes hands the list down
 * with the table's signals blocked, and onSelectionChanged brings the user's choice back up. The
 * window may be null; the view then works on the zone given to setArea and asks through its own
 * dialogs. Scene pointers kept here belong to the project, so letGoOfProject has to drop them when
 * the project goes.
 */
#include "QSceneView.h"

#include "AddBeamSelectionCommand.h"
#include "AddMappingItemCommand.h"
#include "AddTLSceneCommand.h"
#include "CArea.h"
#include "CBlockRack.h"
#include "CBlockRackWithDmxRec.h"
#include "CFixtureBeam.h"
#include "CFixtureBeamSelectionsShowArchi.h"
#include "CMappingItem.h"
#include "CSceneArchiDali.h"
#include "CSceneArchiSteps.h"
#include "CTLScenario.h"
#include "CTLSequence.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CTrovaPro2Project.h"
#include "DeleteTLSceneCommand.h"
#include "EditTLSceneCommand.h"
#include "IProjectBuilder.h"
#include "KvlUndoStack.h"
#include "QDialogMessage.h"
#include "QImageButton.h"
#include "QKvlComboBox.h"
#include "QKvlStyle.h"
#include "QSceneListItem.h"
#include "QSceneListTable.h"
#include "QTimerLocker.h"
#include "QTrovaPro2MainWindow.h"
#include "QtKvlWord.h"
#include "SceneIcons.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHash>
#include <QItemSelectionModel>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
QString sceneViewWord(const char *text)
{
    return QtKvlWord::tr(QString::fromUtf8(text), 0, -1, false);
}

int sceneViewUnits(float value)
{
    return qRound(QKvlStyle::scaledValue(value));
}

// A copy of the same kind (the copy constructors keep the zone and the
// timelines; the name is given afterwards).
CSceneArchi *copyOfScene(CSceneArchi *source)
{
    // Stays null when the kind is not 0 to 3, or when the object is not of the class its kind
    // stands for. Callers must test for null; duplicating and pasting skip such a scene and go on
    // with the next.
    CSceneArchi *copy = nullptr;
    switch (source->kind()) {
    case 0:
        if (auto *scene = dynamic_cast<CTLScenario *>(source))
            copy = new CTLScenario(*scene);
        break;
    case 1:
        if (auto *scene = dynamic_cast<CTLSequence *>(source))
            copy = new CTLSequence(*scene);
        break;
    case 2:
        if (auto *scene = dynamic_cast<CSceneArchiDali *>(source))
            copy = new CSceneArchiDali(*scene);
        break;
    case 3:
        if (auto *scene = dynamic_cast<CSceneArchiSteps *>(source))
            copy = new CSceneArchiSteps(*scene);
        break;
    default:
        break;
    }
    if (copy)
        copy->setName(source->getName());
    return copy;
}

// Every block rack of a scene's timelines.
QList<CBlockRack *> racksOfScene(CSceneArchi *scene)
{
    // Timelines that are null, blocks of another class and blocks without a rack are left out, so
    // callers may use each entry unchecked. pasteScenes runs this on the source scenes to find
    // their targets and again on the copies to repoint them.
    QList<CBlockRack *> racks;
    for (int t = 0; t < scene->timeLineCount(); ++t) {
        CTimeLineArchi *line = scene->timeLine(t);
        if (!line)
            continue;
        for (int b = 0; b < line->getNumberOfBlocks(); ++b) {
            auto *block = dynamic_cast<CTimeLineBlockArchi *>(line->getBlock(b));
            if (block && block->rack())
                racks.append(block->rack());
        }
    }
    return racks;
}
} // namespace

QSceneView::QSceneView(QTrovaPro2MainWindow *window, QWidget *parent)
    : QWidget(parent ? parent : window)
    , m_window(window)
{
    setObjectName(QStringLiteral("QSceneManager"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignTop);

    m_topBar = new QWidget(this);
    m_topBar->setObjectName(QStringLiteral("StandardToolBar"));
    auto *top = new QHBoxLayout(m_topBar);
    top->setContentsMargins(sceneViewUnits(10), 0, sceneViewUnits(10), 0);
    top->setSpacing(sceneViewUnits(5));
    top->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const QSize buttonSize(sceneViewUnits(16), sceneViewUnits(16));
    struct CreateButton
    {
        int glyph;
        const char *tip;
        void (QSceneView::*slot)();
    };
    const CreateButton buttons[] = {{82, "Create new Scene", &QSceneView::addScenario},
                                    {53, "Create new DMX Step sequence", &QSceneView::addStepScene},
                                    {177, "Create new Dali sequence", &QSceneView::addDaliScene},
                                    {26, "Import new Recorded sequence", nullptr}};
    // A pointer to member in each entry lets one loop build and connect the buttons; an entry with
    // a null slot gets no connection.
    for (const CreateButton &b : buttons) {
        auto *button = new QImageButton(b.glyph, m_topBar);
        button->setFixedSize(buttonSize);
        button->setIconSize(buttonSize);
        button->setCheckable(false);
        button->setToolTip(sceneViewWord(b.tip));
        if (b.slot)
            connect(button, &QAbstractButton::clicked, this, b.slot);
        button->hide();
        top->addWidget(button);
        m_createButtons.append(button);
    }
    m_combo = new QKvlComboBox(m_topBar);
    m_combo->setFixedSize(sceneViewUnits(190), sceneViewUnits(23));
    // The item data is a menu number read by onPlusButtonClicked, not a scene kind: 1 leads to
    // addStepScene, which asks for kind 3. The two numberings must not be mixed.
    m_combo->addItem(sceneViewWord("Add scene"), 0);
    m_combo->addItem(sceneViewWord("Add DMX sequence"), 1);
    m_combo->addItem(sceneViewWord("Add Dali sequence"), 2);
    m_combo->addItem(sceneViewWord("Add Recorded sequence"), 3);
    top->addWidget(m_combo);
    m_plus = new QImageButton(2, m_topBar);
    m_plus->setFixedSize(buttonSize);
    m_plus->setIconSize(buttonSize);
    m_plus->setCheckable(false);
    // Reached with Tab, Space or Enter adds the scene.
    m_plus->setPressedByKeys(true);
    m_plus->setToolTip(sceneViewWord("Add scene"));
    connect(m_plus, &QAbstractButton::clicked, this, &QSceneView::onPlusButtonClicked);
    top->addWidget(m_plus);

    m_table = new QSceneListTable(this);
    m_table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setWidget(m_table);
    layout->addWidget(m_topBar);
    layout->addWidget(m_scroll);

    m_bottomBar = new QWidget(this);
    m_bottomBar->setObjectName(QStringLiteral("DockToolBar"));
    auto *bottom = new QHBoxLayout(m_bottomBar);
    bottom->setContentsMargins(sceneViewUnits(8), 0, sceneViewUnits(8), 0);
    bottom->setSpacing(0);
    bottom->addStretch();
    m_toolBar = new QToolBar(m_bottomBar);
    m_toolBar->setIconSize(QSize(sceneViewUnits(12), sceneViewUnits(12)));
    m_actions = new QActionGroup(this);
    // The order matters: copyAction, pasteAction, deleteAction and onToolbarTriggered all find an
    // action by its position in the group, 0, 1 and 2. A new entry put in front would shift them
    // all.
    const QPair<int, const char *> actions[] = {{38, "Copy"}, {67, "Paste"}, {88, "Delete"}};
    for (const auto &a : actions) {
        auto *action = new QAction(SceneIcons::icon(a.first), sceneViewWord(a.second), m_actions);
        m_toolBar->addAction(action);
    }
    connect(m_actions, &QActionGroup::triggered, this, &QSceneView::onToolbarTriggered);
    bottom->addWidget(m_toolBar);
    layout->addWidget(m_bottomBar);
    setMinimumWidth(sceneViewUnits(280));

    // Without a window nothing here triggers a refresh, and the owner has to call setArea or
    // updateList itself.
    if (m_window) {
        connect(m_window, &QTrovaPro2MainWindow::updateView, this, &QSceneView::OnUpdateView);
        connect(m_window, &QTrovaPro2MainWindow::currentAreaChanged, this, &QSceneView::OnUpdateView);
        // Queued, so the durations are read once control is back in the event loop and not in the
        // middle of the window's own emission.
        connect(m_window, &QTrovaPro2MainWindow::periodicUpdate, this, &QSceneView::refreshDurations,
                Qt::QueuedConnection);
        connect(m_window, &QTrovaPro2MainWindow::projectReleasing, this, &QSceneView::letGoOfProject);
    }
    connect(m_table, &QSceneListTable::deleteSelectedScene, this, &QSceneView::onDeleteSelectedScene);
    connect(m_table, &QSceneListTable::duplicateSelectedScene, this, &QSceneView::onDuplicateSelectedScene);
    connect(m_table, &QSceneListTable::makeTimeLineScene, this, &QSceneView::onMakeTimeLineScene);
    connect(m_table, &QSceneListTable::sceneLockButtonClicked, this, &QSceneView::onSceneLockButtonClicked);
    connect(m_table, &QSceneListTable::scenePreselectButtonClicked, this, &QSceneView::onScenePreselectButtonClicked);
    connect(m_table, &QSceneListTable::selectionChanged, this, &QSceneView::onSelectionChanged);
}

QSceneView::~QSceneView() = default;

QAction *QSceneView::copyAction() const
{
    return m_actions->actions().value(0);
}

QAction *QSceneView::pasteAction() const
{
    return m_actions->actions().value(1);
}

QAction *QSceneView::deleteAction() const
{
    return m_actions->actions().value(2);
}

// --- zone and selection -------------------------------------------------------

void QSceneView::setArea(CArea *area)
{
    m_area = area;
    m_table->setArea(area);
    updateList();
}

void QSceneView::updateList()
{
    // Without the blocker a selectionChanged from the table would reach onSelectionChanged, which
    // replaces m_selected with the table's half-built list while the second loop still walks it.
    // Only the table's own signals stop; its model and selection model are separate objects and
    // keep working.
    const QSignalBlocker blocker(m_table);
    const QList<CScene *> scenes = m_area ? m_area->getScenes() : QList<CScene *>();
    m_table->clearRows();
    for (CScene *scene : scenes)
        m_table->addSceneRow(dynamic_cast<CSceneArchi *>(scene));
    for (CSceneArchi *scene : qAsConst(m_selected))
        m_table->selectScene(scene);
}

void QSceneView::updateSelection()
{
    // Blocked for the same reason as in updateList: the table is being brought in line with
    // m_selected and must not write back to it meanwhile.
    const QSignalBlocker blocker(m_table);
    // Told not to resync, since syncSelectedScenes does that once after the whole list is in
    // place.
    m_table->clearSelectedScenes(false);
    for (CSceneArchi *scene : qAsConst(m_selected))
        m_table->selectScene(scene);
    m_table->syncSelectedScenes();
}

void QSceneView::setCurrentScene(CSceneArchi *scene)
{
    // A null scene becomes an empty list, not a list holding null, so code that walks m_selected
    // need not expect a null from here.
    setSelectedScenes(scene ? QList<CSceneArchi *>{scene} : QList<CSceneArchi *>());
}

void QSceneView::setSelectedScenes(const QList<CSceneArchi *> &scenes)
{
    // Must come before updateSelection: the argument may be a reference to the table's own list,
    // as it is from onSelectionChanged, and updateSelection empties and refills that list. The
    // assignment keeps the old contents alive through QList's implicit sharing.
    m_selected = scenes;
    updateSelection();
    emit selectionChanged();
}

void QSceneView::onSelectionChanged()
{
    // The list goes back down to the table through updateSelection, but with its signals blocked,
    // so the exchange ends after one round.
    setSelectedScenes(m_table->selectedScenes());
}

void QSceneView::letGoOfProject()
{
    // The zone, the rows and the selected scenes go with the project. Kept,
    // a selected scene would be selected again in the next project where
    // one of its scenes was made at the same address.
    const QSignalBlocker blocker(m_table);
    m_selected.clear();
    m_area = nullptr;
    m_table->setArea(nullptr);
    m_table->clearSelectedScenes(true);
    m_table->clearRows();
}

void QSceneView::OnUpdateView()
{
    // The rows are rebuilt on each call. With no window the zone already set is simply shown
    // again.
    setArea(m_window ? m_window->currentArea() : m_area);
    // A selection that survived the rebuild is left alone. Only when no row is selected, for
    // instance after a change of zone, does the first row become the current scene.
    if (m_table->selectionModel()->hasSelection())
        return;
    m_table->clearSelectedScenes(true);
    m_selected.clear();
    // In a zone without scenes index(0, 0) is invalid; if sceneOf gives null for it,
    // setCurrentScene turns that into an empty selection.
    setCurrentScene(QSceneListItem::sceneOf(m_table->sceneModel()->index(0, 0)));
}

// The durations change while steps are edited or recorded: the cells follow
// at each engine refresh.
void QSceneView::refreshDurations()
{
    QSceneListItem *model = m_table->sceneModel();
    // Reads the durations only: the engine may keep its output.
    QTimerLocker locker(QStringLiteral("QSceneView::refreshDurations"), QTimerLocker::ReadOnly);
    // With no show, or one of another class, this is null and the loop skips each row.
    auto *show = dynamic_cast<CShowWithScene *>(currentShow());
    for (int row = 0; row < model->rowCount(); ++row) {
        // The pointer may be stale, so it is only handed to containsScene at first. In the test
        // below kind() has to stay last, as it is the first call made through the pointer. Rows of
        // kind 2 are passed over and keep the duration text they have.
        CSceneArchi *scene = QSceneListItem::sceneOf(model->index(row, 0));
        // A row may outlive its scene until the next rebuild.
        if (!scene || !show || !show->containsScene(scene) || scene->kind() == 2)
            continue;
        // Mostly nothing changed: the text is formatted only for a new value.
        const KVLTime duration = scene->getDuration();
        const QModelIndex cell = model->index(row, 3);
        // The last duration shown is kept in milliseconds beside the text. If the role holds 1500
        // and the scene still lasts 1500, the row is done; at 1520 it is formatted again. A row
        // without the role yet is invalid here and gets it on this pass.
        const QVariant shown = model->data(cell, QSceneListItem::DurationMsecsRole);
        if (shown.isValid() && shown.toInt() == duration.totalMsecs())
            continue;
        const QString text = duration.toString(false);
        // Two durations may format alike. The text is then left as it is, but the role is still
        // updated, so the next refresh stops at the cheap comparison.
        if (model->data(cell).toString() != text)
            model->setData(cell, text);
        model->setData(cell, duration.totalMsecs(), QSceneListItem::DurationMsecsRole);
    }
}

// --- helpers ---------------------------------------------------------------------

bool QSceneView::ask(const QString &title, const QString &text)
{
    // An installed handler answers in place of any dialog; next comes the window's question, where
    // a result of 0 counts as yes, and last a dialog of our own.
    if (m_questionHandler)
        return m_questionHandler(title, text);
    if (m_window)
        return m_window->question(title, text) == 0;
    QDialogMessage dialog(title, text, QDialogButtonBox::Yes | QDialogButtonBox::No, this);
    return dialog.exec() == QDialog::Accepted;
}

void QSceneView::tell(const QString &title, const QString &text)
{
    // As in ask, a handler takes the place of the dialog. The window, when there is one, serves
    // only as the dialog's parent.
    if (m_messageHandler) {
        m_messageHandler(title, text);
        return;
    }
    QDialogMessage dialog(title, text, QDialogButtonBox::Ok, m_window ? static_cast<QWidget *>(m_window) : this);
    dialog.exec();
}

QList<QWidget *> QSceneView::windowViews(bool pageView) const
{
    // Empty without a window. The views in it may be null, as connectViews checks each one.
    QList<QWidget *> views;
    if (!m_window)
        return views;
    views << m_window->propertiesView() << m_window->standAloneSceneView();
    if (pageView)
        views << m_window->standAlonePageView();
    return views;
}

QWidget *QSceneView::timeLineWidget() const
{
    return m_window ? m_window->timeLineWidget() : nullptr;
}

void QSceneView::connectViews(QKvlUndoCommand *command, const QList<QWidget *> &views)
{
    // Null entries are skipped, which lets callers pass timeLineWidget() without a test even when
    // there is no window.
    for (QWidget *view : views) {
        if (view)
            connectUpdateView(command, view);
    }
}

// --- creating ----------------------------------------------------------------------

void QSceneView::pushAdd(CSceneArchi *scene, int position, bool switchTab, int kind)
{
    // The command is used again after the push to connect the timeline editor, so this relies on
    // the undo stack keeping it and not merging or dropping it.
    auto *command = new AddTLSceneCommand(scene, position, nullptr, this);
    connectViews(command, windowViews(true));
    pushUndoCommand(command);
    // The plan shows the tab the sequence is edited from before the scene
    // is chosen: a tab change clears the window's selection, and the new
    // scene must stay shown in the properties.
    if (switchTab && m_window && (kind == 3 || kind == 2)) {
        // Kind 3 opens tab 2 and kind 2 opens tab 4; other kinds leave the plan as it is.
        QWidget *fixtures = m_window->fixtureView();
        // The plan is known here only as a QWidget, so the slot is looked up by its signature and
        // called by name. A view without switchTab(int) is left alone.
        if (fixtures && fixtures->metaObject()->indexOfMethod("switchTab(int)") >= 0)
            QMetaObject::invokeMethod(fixtures, "switchTab", Q_ARG(int, kind == 3 ? 2 : 4));
    }
    setCurrentScene(scene);
    // After the push: the first redo does not reach the timeline editor.
    connectViews(command, {timeLineWidget()});
}

void QSceneView::addScene(int kind)
{
    auto *builder = IProjectBuilder::installed();
    auto *show = dynamic_cast<CShowArchi *>(currentShow());
    if (!builder || !show)
        return;
    // The window's zone wins over m_area, which is only as fresh as the last setArea.
    CArea *zone = m_window ? m_window->currentArea() : m_area;
    CSceneArchi *scene = builder->createSceneArchi(show, zone, kind, true);
    if (!scene)
        return;
    pushAdd(scene, show->GetNumberofScene(), true, kind);
}

void QSceneView::addScenario()
{
    addScene(0);
}

void QSceneView::addStepScene()
{
    addScene(3);
}

void QSceneView::addDaliScene()
{
    addScene(2);
}

bool QSceneView::addRecordedSequence(const QString &sPath)
{
    // An empty path means the user is to choose a file, which needs a window; without one, or when
    // the dialog is cancelled, nothing is added and the result is false. True is returned only
    // after the add command was pushed.
    QString path = sPath;
    if (path.isEmpty()) {
        const QString filter = QCoreApplication::applicationName() + QStringLiteral(" scene (*.drec)");
        if (m_window)
            path = QFileDialog::getOpenFileName(this, sceneViewWord("Open..."), QString(), filter);
        if (path.isEmpty())
            return false;
    }
    auto *builder = IProjectBuilder::installed();
    auto *show = dynamic_cast<CShowArchi *>(currentShow());
    if (!builder || !show)
        return false;
    CArea *zone = m_window ? m_window->currentArea() : m_area;
    // The recording is read through the rack's bounded decoder; a damaged or
    // foreign file makes no scene.
    CTimeLineBlockArchi block(nullptr, 11, path);
    // A block without a rack and one with another kind of rack both end as null here, and are
    // reported with the path. A recording that was found but not read is reported with its own
    // error text.
    auto *recorded = dynamic_cast<CBlockRackWithDmxRec *>(block.rack());
    if (!recorded || !recorded->readError().isEmpty()) {
        tell(sceneViewWord("Import"),
             sceneViewWord("The recorded sequence could not be read") + QStringLiteral(": ")
                 + (recorded ? recorded->readError() : path));
        return false;
    }
    // The block is a local object, so the builder has to take what it needs from it before this
    // function returns.
    CSceneArchi *scene = builder->createSceneFromBlock(show, zone, &block);
    if (!scene)
        return false;
    // With switchTab false the kind has no effect, and the plan stays on the tab it shows.
    pushAdd(scene, show->GetNumberofScene(), false, 3);
    return true;
}

void QSceneView::onPlusButtonClicked(bool)
{
    // The recorded sequence, number 3, is handled by the default case, whose empty path opens the
    // file dialog. With no current item the data is invalid and reads as 0, which adds a plain
    // scene.
    switch (m_combo->currentData().toInt()) {
    case 0:
        addScenario();
        break;
    case 1:
        addStepScene();
        break;
    case 2:
        addDaliScene();
        break;
    default:
        addRecordedSequence(QString());
        break;
    }
}

// --- deleting, duplicating, switches -------------------------------------------------

void QSceneView::onDeleteSelectedScene()
{
    if (m_selected.isEmpty())
        return;
    const bool one = m_selected.size() == 1;
    const QString title = one ? sceneViewWord("Delete") + QStringLiteral(" ") + m_selected.first()->getName()
                              : sceneViewWord("Delete multiple scenes");
    const QString text = one ? sceneViewWord("Do you really want to delete this scene?")
                             : sceneViewWord("Do you really want to delete these scenes?");
    // Asked before anything is touched, so a refusal leaves the selection and the zone as they
    // were.
    if (!ask(title, text))
        return;
    // The window gives up its selection while the scenes are still in the zone, before the command
    // takes them out.
    if (m_window)
        m_window->clearSelection();
    // One command carries all the chosen scenes, so a single undo brings them all back.
    auto *command = new DeleteTLSceneCommand(m_selected, nullptr, this);
    connectViews(command, windowViews(true) << timeLineWidget());
    pushUndoCommand(command);
    // Read after the push, so the list holds only what remains. The first remaining scene becomes
    // the current one; an empty zone ends with nothing selected.
    const QList<CScene *> left = m_area ? m_area->getScenes() : QList<CScene *>();
    setCurrentScene(left.isEmpty() ? nullptr : dynamic_cast<CSceneArchi *>(left.first()));
}

void QSceneView::onDuplicateSelectedScene()
{
    // The macro joins the copies into one undo step, however many scenes were selected.
    beginUndoMacro(sceneViewWord("Duplicate scenes"));
    QList<CSceneArchi *> copies;
    auto *show = dynamic_cast<CShowWithScene *>(currentShow());
    // A copy of the list, because each push can refresh the views and so change m_selected while
    // the loop runs.
    const QList<CSceneArchi *> sources = m_selected;
    for (CSceneArchi *source : sources) {
        CSceneArchi *copy = show ? copyOfScene(source) : nullptr;
        if (!copy)
            continue;
        // The scene count is read anew for each copy, since the push before it has added one: in a
        // show of 5 scenes two copies go to positions 5 and 6, in the order of their sources.
        auto *command = new AddTLSceneCommand(copy, show->GetNumberofScene(), nullptr, this);
        connectViews(command, windowViews(true));
        pushUndoCommand(command);
        connectViews(command, {timeLineWidget()});
        copies.append(copy);
    }
    endUndoMacro();
    setSelectedScenes(copies);
}

void QSceneView::onMakeTimeLineScene(CSceneArchi *scene)
{
    auto *steps = dynamic_cast<CSceneArchiSteps *>(scene);
    CArea *zone = steps ? steps->area() : nullptr;
    // Only a kind 3 scene that belongs to a zone is converted. A null scene fails the cast and
    // ends here too.
    if (!steps || steps->kind() != 3 || !zone)
        return;
    CTLScenario *converted = nullptr;
    int position = -1;
    {
        // The lock covers just the reading of the sequence and ends with this block, before any
        // undo command runs.
        QTimerLocker locker(QStringLiteral("QSceneView::onMakeTimeLineScene"));
        converted = new CTLScenario(*steps);
        converted->setName(steps->getName());
        // Taken before the removal, while the sequence can still be found. If it is third in the
        // zone, the index is 2; removing it closes the gap, and adding the new scene at 2 puts it
        // in the same place.
        position = zone->getScenes().indexOf(steps);
    }
    if (m_window)
        m_window->clearSelection();
    // Removal and addition form one step, so a single undo takes the timeline scene out and puts
    // the sequence back.
    beginUndoMacro(sceneViewWord("Duplicate scenes"));
    auto *removal = new DeleteTLSceneCommand({steps}, nullptr, this);
    connectViews(removal, windowViews(true));
    pushUndoCommand(removal);
    connectViews(removal, {timeLineWidget()});
    // The sequence has left the zone: the timeline scene keeps its name.
    auto *addition = new AddTLSceneCommand(converted, position, nullptr, this);
    connectViews(addition, windowViews(true));
    pushUndoCommand(addition);
    connectViews(addition, {timeLineWidget()});
    endUndoMacro();
    setCurrentScene(converted);
}

void QSceneView::onSceneLockButtonClicked(CSceneArchi *scene)
{
    if (!scene)
        return;
    // All parameters are read first and one is flipped, so the command writes the others back
    // unchanged.
    CSceneParams params = CSceneParams::read(scene);
    params.locked = !scene->isLocked();
    auto *command = new EditTLSceneCommand(scene, params, nullptr, this);
    // Connected before the push so that the views already hear the first redo. Without a window
    // the edit is still pushed, only with no view attached.
    if (m_window)
        connectViews(command, {m_window->timeLineWidget(), m_window->faderView(), m_window->daliWidget(),
                               m_window->standAloneSceneView(), m_window->standAlonePageView(),
                               m_window->propertiesView()});
    pushUndoCommand(command);
}

void QSceneView::onScenePreselectButtonClicked(CSceneArchi *scene)
{
    if (!scene)
        return;
    CSceneParams params = CSceneParams::read(scene);
    params.selectionFlag = !scene->selectionFlag();
    auto *command = new EditTLSceneCommand(scene, params, nullptr, this);
    if (m_window)
        connectViews(command, {m_window->timeLineWidget(), m_window->standAloneSceneView(),
                               m_window->standAlonePageView()});
    pushUndoCommand(command);
}

// --- copy and paste ------------------------------------------------------------------------

void QSceneView::onToolbarTriggered(QAction *action)
{
    // An action that is not in the group gives -1 and does nothing.
    switch (m_actions->actions().indexOf(action)) {
    case 0:
        copySelectedScenes();
        break;
    case 1:
        pasteScenes();
        break;
    case 2:
        onDeleteSelectedScene();
        break;
    default:
        break;
    }
}

void QSceneView::copySelectedScenes()
{
    auto *project = dynamic_cast<CTrovaPro2Project *>(currentShow());
    if (!project)
        return;
    QList<CScene *> scenes;
    for (CSceneArchi *scene : qAsConst(m_selected))
        scenes.append(scene);
    // The clipboard receives the scenes themselves, not copies. The copying happens in
    // pasteScenes, so a paste gives the scenes as they are at that moment, including edits made
    // after the copy.
    project->setSceneClipboard(scenes);
}

// Works in three passes within one undo macro: gather the targets used by scenes of other zones,
// offer to bring them into this zone, then copy the scenes and repoint their racks. Scenes already
// in this zone keep their targets and raise no question.
void QSceneView::pasteScenes()
{
    auto *project = dynamic_cast<CTrovaPro2Project *>(currentShow());
    if (!project || project->getSceneClipboard().isEmpty() || !m_area)
        return;
    // Only scenes the show still holds are pasted.
    QList<CSceneArchi *> sources;
    for (CScene *scene : project->getSceneClipboard()) {
        auto *archi = dynamic_cast<CSceneArchi *>(scene);
        if (archi && project->containsScene(archi))
            sources.append(archi);
    }
    // Leaves before the macro is opened, so a stale clipboard puts no empty step on the undo
    // stack.
    if (sources.isEmpty())
        return;
    beginUndoMacro(sceneViewWord("Paste"));

    // Targets of another zone that the pasted scenes use.
    QList<CMappingItem *> mappings;
    QList<CFixtureBeamSelectionsShowArchi *> selections;
    for (CSceneArchi *source : qAsConst(sources)) {
        if (source->area() == m_area)
            continue;
        // The contains tests list each target once, so one shared by several racks or scenes is
        // brought over once and all the copies point to the same counterpart.
        for (CBlockRack *rack : racksOfScene(source)) {
            if (rack->isMapping()) {
                if (CMappingItem *item = rack->mappingItem(); item && !mappings.contains(item))
                    mappings.append(item);
            } else if (CFixtureBeamSelectionsShowArchi *named = rack->source(); named && !selections.contains(named)) {
                selections.append(named);
            }
        }
    }
    // Both maps stay empty if the user declines. The lookups further down then give null: a
    // mapping rack is left without an item, and a rack on a named selection falls back to those of
    // its beams that the zone has.
    QHash<CMappingItem *, CMappingItem *> mappedItems;
    QHash<CFixtureBeamSelectionsShowArchi *, CFixtureBeamSelectionsShowArchi *> mappedSelections;
    if (!mappings.isEmpty() || !selections.isEmpty()) {
        const QString text =
            (sources.size() == 1
                 ? sceneViewWord("Your original scene is paired to one or more targets from another zone")
                 : sceneViewWord("Your original scenes are paired to one or more targets from another zone"))
            + QStringLiteral(".\n") + sceneViewWord("Do you wish to import missing targets to the new zone")
            + QStringLiteral("?");
        if (ask(sceneViewWord("Duplicate scene"), text)) {
            const QList<CMappingItem *> zoneMappings = project->getMappingsOfArea(m_area);
            for (CMappingItem *item : qAsConst(mappings)) {
                // An outline of the same place, angle and size in the zone
                // stands for it; a missing one is copied into the zone.
                CMappingItem *match = nullptr;
                for (CMappingItem *candidate : zoneMappings) {
                    if (candidate->getPosition() == item->getPosition() && candidate->getAngle() == item->getAngle()
                        && candidate->getSize() == item->getSize()) {
                        match = candidate;
                        break;
                    }
                }
                if (!match) {
                    match = new CMappingItem(*item);
                    // The zone is set before the push, so the item is already assigned to its new
                    // zone when the first redo adds it.
                    match->setArea(m_area);
                    match->setSelected(false);
                    auto *command =
                        new AddMappingItemCommand(project, match, nullptr, m_window ? m_window->fixtureView() : nullptr);
                    // Silences the command only until the end of this block, so the push tells no
                    // view while the paste is half done. Later undo and redo signal as usual.
                    const QSignalBlocker blocker(command);
                    pushUndoCommand(command);
                }
                // Recorded whether the counterpart was found in the zone or just created, so the
                // rack loop need not know which.
                mappedItems.insert(item, match);
            }
            const QList<CFixtureBeamSelectionsShowArchi *> zoneSelections = project->getBeamSelectionsOfArea(m_area);
            for (CFixtureBeamSelectionsShowArchi *named : qAsConst(selections)) {
                CFixtureBeamSelectionsShowArchi *match = nullptr;
                for (CFixtureBeamSelectionsShowArchi *candidate : zoneSelections) {
                    if (*candidate == *named) {
                        match = candidate;
                        break;
                    }
                }
                if (!match) {
                    match = new CFixtureBeamSelectionsShowArchi(*named);
                    match->setArea(m_area);
                    auto *command =
                        new AddBeamSelectionCommand(match, -1, nullptr, m_window ? m_window->fixtureView() : nullptr);
                    const QSignalBlocker blocker(command);
                    pushUndoCommand(command);
                }
                mappedSelections.insert(named, match);
            }
        }
    }

    CSceneArchi *first = nullptr;
    for (int i = 0; i < sources.size(); ++i) {
        CSceneArchi *source = sources.at(i);
        CSceneArchi *copy = copyOfScene(source);
        if (!copy)
            continue;
        if (!first)
            first = copy;
        if (source->area() != m_area) {
            copy->setArea(m_area);
            for (CBlockRack *rack : racksOfScene(copy)) {
                if (rack->isMapping()) {
                    rack->setMappingItem(mappedItems.value(rack->mappingItem(), nullptr));
                    rack->update();
                    continue;
                }
                QList<CFixtureBeam *> beams;
                if (CFixtureBeamSelectionsShowArchi *named = rack->source()) {
                    // With a counterpart the rack keeps following a named selection, now the one
                    // of this zone, and the beam filtering below is skipped.
                    if (CFixtureBeamSelectionsShowArchi *counterpart = mappedSelections.value(named, nullptr)) {
                        rack->setSource(counterpart);
                        continue;
                    }
                    // The named selection stays behind in its own zone; the rack drops its link to
                    // it and goes on with a plain list of its beams.
                    beams = named->getBeams();
                    rack->setSource(nullptr);
                } else {
                    // The rack's own beams are taken out first, and only those the zone has are
                    // given back below.
                    beams = rack->selection().getBeams();
                    rack->removeBeams(beams);
                }
                // Beams of fixtures outside the zone are dropped.
                CFixtureBeamSelections kept;
                // For a rack of 4 beams with 3 on fixtures of this zone, 3 are kept in their
                // order. If none belongs to the zone, the rack ends with an empty selection.
                for (CFixtureBeam *beam : qAsConst(beams)) {
                    if (beam && m_area->containsFixture(beam->getFixture()))
                        kept.addBeam(beam, 0);
                }
                rack->setSelection(kept);
                rack->update();
            }
        }
        // Only the first and the last command are connected to views. Redo finishes with the last
        // and undo, running backwards, with the first, so either way the views refresh once
        // everything is in place; with 5 scenes these are commands 0 and 4. The zone's scene count
        // is read anew for each copy, which appends them in clipboard order.
        auto *command = new AddTLSceneCommand(copy, m_area->getNumberOfScenes());
        // The plan too: the outlines and selections copied above were added
        // without telling it, and its lists show the zone's.
        if (i == 0 || i == sources.size() - 1)
            connectViews(command, windowViews(true) << timeLineWidget() << (m_window ? m_window->sceneView() : this)
                                                    << (m_window ? m_window->fixtureView() : nullptr));
        pushUndoCommand(command);
    }
    // Just the first copy is chosen, unlike duplicating, which selects all of them. If no scene
    // could be copied, the selection stays as it was.
    if (first)
        setCurrentScene(first);
    endUndoMacro();
}
