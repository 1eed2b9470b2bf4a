/*
 * Lays out the fader board between a top bar and a bottom tool bar and keeps them matched to the
 * scene. The board holds the scene pointer, while layout mode, universe and last seen play time
 * live here. A click on the switch or a universe choice changes one of these members and calls
 * refresh(), which pushes them into the controls and the board. The periodicUpdate signal drives
 * onPeriodicUpdate(), which compares the scene with what was last seen and refreshes only on a
 * difference. Scene state is read, and playback changed, under a QTimerLocker.
 */
#include "QFaderView.h"

#include "CSceneArchi.h"
#include "CShowWithScene.h"
#include "QFaderBoardWidget.h"
#include "QImageButton.h"
#include "QKvlApplication.h"
#include "QKvlComboBox.h"
#include "QKvlStyle.h"
#include "QKvlTimeDisplay.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"
#include "QSceneImageButton.h"
#include "QTrovaPro2MainWindow.h"

#include <QActionGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOption>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// Rounded to whole pixels because margins, spacings and icon sizes are ints.
int faderViewUnits(float value)
{
    return qRound(QKvlStyle::scaledValue(value));
}

QString faderViewWord(const char *text)
{
    return QtKvlWord::tr(QString::fromUtf8(text), 0, -1, false);
}

QFrame *faderViewLine(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QStringLiteral("VLine"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}
} // namespace

// The time of -1 means no play time seen yet; refresh() then shows the scene's own time.
QFaderView::QFaderView(QWidget *parent)
    : QWidget(parent)
    , m_lastTime(KVLTime(-1))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("StandardToolBar"));
    auto *top = new QHBoxLayout(bar);
    top->setContentsMargins(faderViewUnits(15), faderViewUnits(5), faderViewUnits(15), faderViewUnits(5));
    top->setSpacing(faderViewUnits(15));
    const QSize buttonSize(faderViewUnits(16), faderViewUnits(16));
    m_play = new QSceneImageButton(150, 148, bar);
    m_play->setCheckable(true);
    m_play->setFixedSize(buttonSize);
    m_play->setIconSize(buttonSize);
    m_play->setToolTip(faderViewWord("Play"));
    m_time = new QKvlTimeDisplay(bar);
    m_allFaders = new QSceneImageButton(53, 53, bar);
    m_allFaders->setCheckable(true);
    m_allFaders->setFixedSize(buttonSize);
    m_allFaders->setIconSize(buttonSize);
    m_allFaders->setToolTip(faderViewWord("Always show all faders"));
    m_universes = new QKvlComboBox(bar);
    top->addWidget(m_play);
    top->addWidget(m_time);
    top->addWidget(faderViewLine(bar));
    top->addWidget(m_allFaders);
    top->addWidget(faderViewLine(bar));
    top->addWidget(m_universes);
    top->addStretch();
    layout->addWidget(bar);

    m_board = new QFaderBoardWidget(this);
    layout->addWidget(m_board, 1);

    auto *bottomBar = new QWidget(this);
    bottomBar->setObjectName(QStringLiteral("DockToolBar"));
    auto *bottom = new QHBoxLayout(bottomBar);
    bottom->setContentsMargins(faderViewUnits(8), 0, faderViewUnits(8), 0);
    bottom->setSpacing(0);
    m_toolBar = new QToolBar(bottomBar);
    m_toolBar->setIconSize(QSize(faderViewUnits(12), faderViewUnits(12)));
    m_actions = new QActionGroup(this);
    bottom->addWidget(m_toolBar);
    bottom->addStretch();
    layout->addWidget(bottomBar);

    connect(m_play, &QAbstractButton::clicked, this, &QFaderView::onPlayButtonClicked);
    connect(m_actions, &QActionGroup::triggered, this, &QFaderView::onToolbarTriggered);
    connect(m_allFaders, &QAbstractButton::clicked, this, &QFaderView::onModeAllClicked);
    // Unlike clicked, this signal also fires when code changes the index, so refresh() has to
    // block it while it fills the chooser.
    connect(m_universes, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QFaderView::onUniverseValueChanged);
    connect(this, &QFaderView::periodicUpdate, this, &QFaderView::onPeriodicUpdate);
}

QFaderView::~QFaderView() = default;

CSceneArchi *QFaderView::sceneArchi() const
{
    return m_board->scene();
}

CScene *QFaderView::scene() const
{
    return m_board->scene();
}

// A scene of another kind casts to null and leaves the board without a scene. Forgetting the
// profiles and the first fixture makes the next periodic update in selection mode treat any
// selected fixture as a new selection.
void QFaderView::setScene(CScene *scene)
{
    m_board->setScene(dynamic_cast<CSceneArchi *>(scene));
    m_profiles.clear();
    m_firstFixture = nullptr;
}

void QFaderView::setPlayingState(bool playing, bool fromStart)
{
    // A start gets the scene's first records made before the lock is taken
    // (the scene joins those playing).
    if (playing) {
        if (auto *show = dynamic_cast<CShowWithScene *>(currentShow()))
            show->prepareSceneStart(sceneArchi(), false);
    }
    // Held to the end of the method, so stopping the other scenes, rewinding and starting happen
    // as one step for whoever takes the same lock.
    QTimerLocker locker(QStringLiteral("QFaderWidget::setPlayingState"));
    CSceneArchi *current = sceneArchi();
    auto *show = dynamic_cast<CShowWithScene *>(currentShow());
    if (!current || !show)
        return;
    if (playing) {
        if (fromStart)
            current->setCurrentTime(KVLTime(0));
        // The tick plays one scene: the one asked for (another one playing
        // before would keep the output, the button showing this one play).
        const QList<CScene *> others = show->getPlayingScenes();
        // The loop runs over its own list, so stopScene() cannot disturb the iteration. The wanted
        // scene may be in it already, hence the test against current.
        for (CScene *other : others) {
            if (other != current)
                show->stopScene(other);
        }
        show->startScene(current);
    } else {
        // The order mirrors the start: here the scene is stopped first and rewound afterwards, so
        // it does not play on from zero.
        show->stopScene(current);
        if (fromStart)
            current->setCurrentTime(KVLTime(0));
    }
}

// Brings every control in line with the members and the scene. Safe to repeat: controls that would
// call back into this view are changed with their signals blocked.
void QFaderView::refresh(bool)
{
    CSceneArchi *current = sceneArchi();
    bool playing = false;
    bool locked = false;
    KVLTime now;
    {
        // The state is copied out under the lock; the widgets are then changed without holding it.
        QTimerLocker locker(QStringLiteral("QFaderView::refresh"));
        if (current) {
            playing = current->isPlaying();
            locked = current->isLocked();
            now = current->getCurrentTime();
        }
    }
    m_play->setEnabled(current != nullptr);
    if (!current || m_play->isChecked() != playing) {
        const QSignalBlocker blocker(m_play);
        m_play->setChecked(current && playing);
        m_play->update();
    }
    {
        const QSignalBlocker blocker(m_allFaders);
        m_allFaders->setChecked(m_mode == 0);
    }
    // The last seen time is already wrapped to the scene's duration by onPeriodicUpdate(). Until
    // that has run, the scene's time is shown as it is.
    if (m_lastTime.toTicks() >= 0)
        m_time->setTimeValue(m_lastTime);
    else
        m_time->setTimeValue(now);
    if (m_mode == 1) {
        m_universes->hide();
        m_board->setMode(QFaderBoardWidget::SelectionMode);
    } else {
        m_universes->show();
        m_board->setMode(QFaderBoardWidget::UniverseMode);
        m_board->setUniverse(m_universe);
    }
    const int universes = CShow::getNumberOfUniverses();
    {
        // Without the blocker, clear() would report index -1, onUniverseValueChanged() would set
        // m_universe to 0 and call refresh() again from inside this one. Blocked, a choice of
        // universe 3 survives the refill.
        const QSignalBlocker blocker(m_universes);
        if (m_universes->count() != universes) {
            m_universes->clear();
            for (int i = 0; i < universes; ++i)
                m_universes->addItem(QStringLiteral("%1 %2").arg(faderViewWord("Universe")).arg(i + 1),
                                     QString::number(i));
        }
        // Universes count from 1 and chooser rows from 0: universe 3 is row 2.
        m_universes->setCurrentIndex(m_universe - 1);
    }
    // The view starts in selection mode with the chooser hidden, so its one-time sizing waits for
    // the first refresh that finds it visible.
    if (!m_chooserSized && m_universes->isVisible()) {
        m_universes->adjustSize();
        m_chooserSized = true;
    }
    // Editability, like mode and universe above, is set before the board refreshes, so that it
    // rebuilds from the new values.
    m_board->setEditable(current && !locked);
    m_board->refresh();
}

void QFaderView::onPeriodicUpdate()
{
    CSceneArchi *current = sceneArchi();
    // A hidden view skips the comparison; the differences are picked up by the first update after
    // it is shown.
    if (!isVisible() || !current)
        return;
    bool mark = false;
    bool changedSelection = false;
    {
        // Reads the scene's state only: the engine may keep its output.
        QTimerLocker locker(QStringLiteral("QFaderView::onPeriodicUpdate"), QTimerLocker::ReadOnly);
        m_board->setEnabled(!current->isPlaying());
        // A sequence that ended by itself brings the Play button up.
        if (m_play->isChecked() != current->isPlaying())
            mark = true;
        // The minimum of 1 keeps the modulo from dividing by zero in an empty scene. With a length
        // of 1000 ticks, time 2300 becomes 300 and time 1000 becomes 0.
        const int length = qMax(1, current->getDuration().toTicks());
        const KVLTime time(current->getCurrentTime().toTicks() % length);
        if (time != m_lastTime) {
            m_lastTime = time;
            mark = true;
        }
        // Only the selection layout depends on the selected fixtures. Different fixtures can give
        // equal profile lists, so the first fixture is compared as well.
        if (m_mode == 1) {
            CShow *show = currentShow();
            const QList<CFXLFixture *> profiles = show ? show->getSelectedProfiles() : QList<CFXLFixture *>();
            CFixture *first = show ? show->getSelectedFixtures().value(0, nullptr) : nullptr;
            if (first != m_firstFixture || profiles != m_profiles) {
                m_profiles = profiles;
                m_firstFixture = first;
                changedSelection = true;
            }
        }
    }
    // refresh() takes the lock itself, so it is called after the read-only lock has gone out of
    // scope.
    if (changedSelection || mark)
        refresh();
}

// Resetting the time to -1 shows the scene's own time now and makes the next periodic update see a
// change and refresh once more.
void QFaderView::OnUpdateView()
{
    m_lastTime = KVLTime(-1);
    refresh();
}

// The scene's state, not the button's, decides between play and stop, because the click has
// already toggled the button.
void QFaderView::onPlayButtonClicked()
{
    CSceneArchi *current = sceneArchi();
    bool playing = false;
    bool atEnd = false;
    if (current) {
        // The lock ends with this block: setPlayingState() prepares the start before it takes the
        // lock itself.
        QTimerLocker locker(QStringLiteral("QFaderView::onPlayButtonClicked"));
        playing = current->isPlaying();
        atEnd = CSceneArchi::isAtEnd(current);
    }
    // A sequence that does not loop and stands at its end plays again from
    // its start: from where it stands it would end on its first tick.
    auto *window = qobject_cast<QTrovaPro2MainWindow *>(QKvlApplication::mainWindow());
    const bool loops = window && window->isLoopEnabled();
    // Only a start can rewind. At the end with looping off this gives (true, true); stopping gives
    // (false, false) and leaves the time where it is.
    setPlayingState(!playing, !playing && atEnd && !loops);
    m_play->update();
}

void QFaderView::onModeAllClicked()
{
    // The click arrives after the switch has toggled, so checked already means the new state: 0
    // for the universe layout, 1 for the selection.
    m_mode = m_allFaders->isChecked() ? 0 : 1;
    refresh();
}

void QFaderView::onUniverseValueChanged(int index)
{
    m_universe = index + 1;
    refresh();
}

void QFaderView::onToolbarTriggered(QAction *)
{
}

// A QWidget subclass has to draw this primitive itself for a style sheet background to appear.
void QFaderView::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
