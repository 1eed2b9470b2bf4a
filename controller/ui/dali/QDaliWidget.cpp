/*
 * Edits the block list of one DALI scene and starts the scene's playback. A scene comes in through
 * setScene(), which drops whatever is not a DALI scene of the current show and hands the result to
 * the list view; refresh() repeats that check and makes the list read the scene again. Tool bar
 * edits become undo commands pushed through DaliEditorSupport, and the rows they touched are
 * selected once the list is up to date. m_scene is borrowed from the show and can leave it between
 * two calls, so the handlers check it against the show again.
 */
#include "QDaliWidget.h"

#include "AddDaliBlockToDaliSceneCommand.h"
#include "CBlockRackWithDALI.h"
#include "CSceneArchi.h"
#include "CShowWithScene.h"
#include "CTimeLineBlockArchi.h"
#include "CTrovaPro2Project.h"
#include "DaliEditorSupport.h"
#include "QDaliSceneContentTableView.h"
#include "QImageButton.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"
#include "QTrovaPro2MainWindow.h"
#include "QtTimeLineManager.h"
#include "RemoveDaliBlockFromDaliSceneCommand.h"
#include "StyleLookup.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyleOption>
#include <QToolBar>
#include <QVBoxLayout>

QDaliWidget::QDaliWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QDaliWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("StandardToolBar"));
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(StyleLookup::scaled(15), StyleLookup::scaled(5),
                                  StyleLookup::scaled(15), StyleLookup::scaled(5));
    topLayout->setSpacing(StyleLookup::scaled(15));
    m_play = new QImageButton(149, top, true);
    m_play->setFixedSize(StyleLookup::scaled(16), StyleLookup::scaled(16));
    m_play->setIconSize(QSize(StyleLookup::scaled(16), StyleLookup::scaled(16)));
    m_play->setCheckable(false);
    m_play->setToolTip(QtKvlWord::tr(QStringLiteral("Play")));
    topLayout->addWidget(m_play);
    topLayout->addStretch();
    layout->addWidget(top);

    m_list = new QDaliSceneContentTableView(this);
    // Only the list has a stretch factor, so it takes all the extra height while the two bars keep
    // theirs.
    layout->addWidget(m_list, 1);

    auto *bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("DockToolBar"));
    auto *bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(StyleLookup::scaled(8), 0, StyleLookup::scaled(8), 0);
    bottomLayout->setSpacing(0);
    m_toolBar = new QToolBar(bottom);
    m_toolBar->setIconSize(QSize(StyleLookup::scaled(12), StyleLookup::scaled(12)));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The group gives the three actions a single triggered signal. An action created with the
    // group as parent joins it, and that order is the operation number in onToolbarTriggered():
    // Add 0, Duplicate 1, Delete 2. Creating them in another order would swap what the buttons do.
    m_actions = new QActionGroup(this);
    m_actions->setExclusive(false);
    m_add = new QAction(StyleLookup::icon(2), QtKvlWord::tr(QStringLiteral("Add")), m_actions);
    m_duplicate = new QAction(StyleLookup::icon(38), QtKvlWord::tr(QStringLiteral("Duplicate")), m_actions);
    m_delete = new QAction(StyleLookup::icon(88), QtKvlWord::tr(QStringLiteral("Delete")), m_actions);
    m_toolBar->addActions(m_actions->actions());
    bottomLayout->addWidget(m_toolBar);
    bottomLayout->addStretch();
    layout->addWidget(bottom);

    connect(m_play, &QImageButton::clicked, this, &QDaliWidget::onPlayButtonClicked);
    connect(m_actions, &QActionGroup::triggered, this, &QDaliWidget::onToolbarTriggered);
    // No scene is set yet, so this first pass disables the play button and gives the list a null
    // scene.
    refresh(false);
}

QDaliWidget::~QDaliWidget() = default;

QDaliWidget *QDaliWidget::install(QTrovaPro2MainWindow *window)
{
    // Callers must expect null here: without a window that has its docks and views, no editor is
    // created.
    if (!window || !window->hasDocksAndViews())
        return nullptr;
    QWidget *place = window->placeOf(QTrovaPro2MainWindow::DaliWidget);
    auto *editor = new QDaliWidget(place ? place : window);
    window->setView(QTrovaPro2MainWindow::DaliWidget, editor);
    // A new project, an undo of another editor: the list reads its scene
    // again (a scene that left the show is dropped).
    connect(window, &QTrovaPro2MainWindow::updateView, editor, &QDaliWidget::OnUpdateView);
    // The project is about to go: the list lets go of its scene before a
    // paint can read it (the window lets events through before it shows
    // the next project).
    connect(window, &QTrovaPro2MainWindow::projectReleasing, editor, [editor] { editor->setScene(nullptr); });
    // The editor is the context object of these connections, so Qt removes them when the editor is
    // destroyed and the lambdas cannot run on a dead pointer.
    connect(window, &QTrovaPro2MainWindow::projectReplaced, editor, [editor] { editor->setScene(nullptr); });
    return editor;
}

CScene *QDaliWidget::scene() const
{
    return m_scene;
}

void QDaliWidget::setScene(CScene *scene)
{
    auto *archi = dynamic_cast<CSceneArchi *>(scene);
    m_scene = archi && archi->kind() == 2 ? archi : nullptr;
    // m_scene is assigned before this check because sceneStillShown() tests the member, not the
    // argument.
    if (m_scene && !sceneStillShown())
        m_scene = nullptr;
    m_list->setScene(m_scene);
}

bool QDaliWidget::sceneStillShown() const
{
    // A scene deleted from the show since is no longer read.
    auto *show = dynamic_cast<CShowWithScene *>(CShow::currentShow());
    QTimerLocker lock(QStringLiteral("QDaliWidget::sceneStillShown"));
    // When the current show is no CShowWithScene there is nothing to look the scene up in, and a
    // scene that is set counts as shown. Without a scene the answer is false.
    return m_scene && (!show || show->containsScene(m_scene));
}

void QDaliWidget::setPlayingState(bool playing, bool)
{
    auto *show = dynamic_cast<CShowWithScene *>(CShow::currentShow());
    if (!m_scene || !show)
        return;
    if (playing) {
        if (auto *project = dynamic_cast<CTrovaPro2Project *>(show))
            project->prepareSceneStart(m_scene, true);
    }
    QTimerLocker lock(QStringLiteral("QDaliWidget::setPlayingState"));
    // The lookup shares one lock with the start or stop that follows, and comes after the
    // preparation above, which runs before the lock is taken.
    if (!show->containsScene(m_scene))
        return;
    if (playing) {
        // The engine computes the first playing scene only: the sequence
        // plays alone, as the timeline editor's scenes do, so that it runs
        // its tick and stops instead of being sent on every tick behind
        // another scene.
        const QList<CScene *> others = show->getPlayingScenes();
        // The loop walks a local copy of the list, so stopScene() may change the show's own list
        // meanwhile. The edited scene is left out because it is started just below.
        for (CScene *other : others) {
            if (other != m_scene)
                show->stopScene(other);
        }
        // Rewinding before the start makes each run begin at time 0; the stop branch rewinds after
        // stopping, so the scene rests at 0 too.
        m_scene->setCurrentTime(KVLTime(0));
        show->startScene(m_scene);
    } else {
        show->stopScene(m_scene);
        m_scene->setCurrentTime(KVLTime(0));
    }
}

void QDaliWidget::refresh(bool)
{
    // A scene that left the show is forgotten before setScene() gets it, since setScene() casts
    // the pointer and calls kind() on it.
    if (m_scene && !sceneStillShown())
        m_scene = nullptr;
    const bool enabled = m_scene != nullptr;
    if (m_play->isEnabled() != enabled)
        m_play->setEnabled(enabled);
    setScene(m_scene);
}

void QDaliWidget::OnUpdateView()
{
    refresh(false);
}

void QDaliWidget::onPlayButtonClicked()
{
    // The button only ever starts: a click during playback goes through the same path and rewinds
    // to 0 again.
    setPlayingState(true, false);
    m_play->updateIcon(false);
}

void QDaliWidget::onToolbarTriggered(QAction *action)
{
    CSceneArchi *scene = m_scene;
    if (!scene || !sceneStillShown())
        return;
    // The position in the group selects the branch, so a click on Duplicate gives 1. An action
    // from elsewhere gives -1 and matches no branch.
    const int operation = m_actions->actions().indexOf(action);
    int count = 0;
    {
        QTimerLocker lock(QStringLiteral("QDaliWidget::onToolbarTriggered"));
        // The lock covers just this read and is released before a command is pushed. The count
        // serves as the insert position: with three blocks, 3 is the place behind the last one.
        count = scene->daliBlocks().size();
    }
    auto push = [](QKvlUndoCommand *command) { DaliEditorSupport::pushRefreshingEditors(command, true, true); };
    if (operation == 0) {
        auto *block = new CTimeLineBlockArchi(nullptr, 9);
        if (auto *rack = dynamic_cast<CBlockRackWithDALI *>(block->rack())) {
            // The rack hands back the action it held before, which nobody else frees here;
            // deleting null is harmless if there was none.
            if (CDaliAction *plain = rack->createAction(-1))
                delete rack->setAction(plain);
        }
        block->setName(QtKvlWord::tr(QStringLiteral("New Dali action")));
        block->setDuration(KVLTime(1));
        block->setContentDuration(KVLTime(1));
        push(new AddDaliBlockToDaliSceneCommand(scene, block, count));
        // An editor other than the one DaliEditorSupport knows has to refresh itself. This must
        // precede the selection, as the new block needs its row first.
        if (DaliEditorSupport::daliWidget() != this)
            refresh(false);
        m_list->selectBlocks({block});
    } else if (operation == 1) {
        const QList<CTimeLineBlockArchi *> selected = m_list->selectedBlocks();
        if (count == 0 || selected.isEmpty())
            return;
        QList<CTimeLineBlockArchi *> copies;
        for (CTimeLineBlockArchi *block : selected) {
            if (auto *copy = dynamic_cast<CTimeLineBlockArchi *>(timeLineManager()->copyBlock(block)))
                copies.append(copy);
        }
        if (copies.isEmpty())
            return;
        // All copies travel in one command, so a single undo takes them all back. They go to the
        // end of the list, not next to their originals.
        push(new AddDaliBlockToDaliSceneCommand(scene, copies, count));
        if (DaliEditorSupport::daliWidget() != this)
            refresh(false);
        m_list->selectBlocks(copies);
    } else if (operation == 2) {
        const QList<CTimeLineBlockArchi *> selected = m_list->selectedBlocks();
        if (count == 0 || selected.isEmpty())
            return;
        // The window lets go of its selection before the blocks leave the scene, so it does not
        // keep pointing at removed ones.
        if (QTrovaPro2MainWindow *window = DaliEditorSupport::mainWindow())
            window->clearSelection();
        int first = 0;
        {
            QTimerLocker lock(QStringLiteral("QDaliWidget::onToolbarTriggered"));
            // The row is noted before the removal, because afterwards the block can no longer be
            // found in the scene.
            first = scene->daliBlocks().indexOf(selected.first());
        }
        push(new RemoveDaliBlockFromDaliSceneCommand(scene, selected));
        if (DaliEditorSupport::daliWidget() != this)
            refresh(false);
        int left = 0;
        {
            QTimerLocker lock(QStringLiteral("QDaliWidget::onToolbarTriggered"));
            left = scene->daliBlocks().size();
        }
        // The selection stays near the deleted place. With five blocks and rows 3 and 4 deleted,
        // first is 3 and left is 3, so the bound gives row 2, the new last one. An empty scene has
        // no row to select.
        if (left == 0)
            m_list->selectRows({});
        else
            m_list->selectRows({qBound(0, first, left - 1)});
    }
}

void QDaliWidget::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A QWidget subclass does not draw its style sheet background by itself; painting PE_Widget
    // does it.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
