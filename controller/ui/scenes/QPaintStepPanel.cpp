/*
 * Ties a step table, its tool bar and an optional DMX levels window to one rack. The table holds
 * the rack pointer, and the other methods fetch it from there, so a change of block goes through
 * setBlock(). Painting works on copies of the selected steps and hands originals and copies to a
 * ModifyStepCommand for the undo stack. The timer slot watches the rack's time and passes the
 * current step to the levels window when that time moves.
 */
#include "QPaintStepPanel.h"

#include "CBlockRackWithSteps.h"
#include "CDmxFixtureData.h"
#include "CFixture.h"
#include "CFixtureBeam.h"
#include "CSceneArchi.h"
#include "CShow.h"
#include "CStep.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "KvlUndoStack.h"
#include "ModifyStepCommand.h"
#include "QDialogMessage.h"
#include "QDmxStepsWidget.h"
#include "QKvlApplication.h"
#include "QKvlStyle.h"
#include "QPaintStepTableView.h"
#include "QTimerLocker.h"
#include "QTrovaPro2MainWindow.h"
#include "QtKvlWord.h"
#include "SceneIcons.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
QString paintWord(const char *text)
{
    return QtKvlWord::tr(QString::fromUtf8(text), 0, -1, false);
}
} // namespace

QPaintStepPanel::QPaintStepPanel(QWidget *parent)
    : QWidget(parent)
    , m_lastRackTime(KVLTime(-1))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_table = new QPaintStepTableView(this);
    layout->addWidget(m_table);
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("DockToolBar"));
    auto *barLayout = new QHBoxLayout(bar);
    const int margin = qRound(QKvlStyle::scaledValue(8));
    barLayout->setContentsMargins(margin, 0, margin, 0);
    barLayout->setSpacing(0);
    barLayout->addStretch();
    m_toolBar = new QToolBar(bar);
    const int icon = qRound(QKvlStyle::scaledValue(12));
    m_toolBar->setIconSize(QSize(icon, icon));
    m_actions = new QActionGroup(this);
    // onToolbarTriggered() goes by position in this list, so reordering or inserting an entry
    // means changing its cases too.
    const QPair<int, const char *> actions[] = {{2, "Add"}, {52, "Edit"}, {38, "Copy"}, {67, "Paste"}, {88, "Delete"}};
    for (const auto &a : actions)
        m_toolBar->addAction(new QAction(SceneIcons::icon(a.first), paintWord(a.second), m_actions));
    barLayout->addWidget(m_toolBar);
    layout->addWidget(bar);
    connect(m_actions, &QActionGroup::triggered, this, &QPaintStepPanel::onToolbarTriggered);
}

QPaintStepPanel::~QPaintStepPanel()
{
    // The window is the main window's child: it must not outlive the rack
    // this panel hands it.
    if (m_dmxSteps)
        onDmxLevelsDialogClosed();
}

void QPaintStepPanel::setBlock(CTimeLineBlockArchi *block)
{
    if (!block) {
        m_table->setRack(nullptr);
        // An open levels window lets go of the rack too.
        if (m_dmxSteps)
            m_dmxSteps->setStep(nullptr, nullptr);
        return;
    }
    auto *rack = dynamic_cast<CBlockRackWithSteps *>(block->rack());
    const int kind = rack ? rack->rackType() : -1;
    if (kind == 7 || kind == 10 || kind == 11) {
        // Set before the levels window is served, because handCurrentStep() takes the rack from
        // the table.
        m_table->setRack(rack);
        if (m_dmxSteps) {
            // A paint rack (kind 7) has no DMX levels to show, so an open window is emptied but
            // stays open.
            if (kind == 7)
                m_dmxSteps->setStep(nullptr, nullptr);
            else
                handCurrentStep();
        }
    }
}

void QPaintStepPanel::openDmxStepsEditor()
{
    CBlockRackWithSteps *rack = m_table->rack();
    const int kind = rack ? rack->rackType() : -1;
    if ((kind != 10 && kind != 11) || m_dmxSteps)
        return;
    m_dmxSteps = new QDmxStepsWidget(QKvlApplication::mainWindow());
    m_dmxSteps->setTitle(QStringLiteral("DMX"));
    m_dmxSteps->setModal(false);
    m_dmxSteps->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Closing must not delete the window, since onDmxLevelsDialogClosed() does that itself.
    m_dmxSteps->setAttribute(Qt::WA_DeleteOnClose, false);
    m_dmxSteps->setSizeGripEnabled(false);
    m_dmxSteps->show();
    m_dmxSteps->update();
    handCurrentStep();
    connect(m_dmxSteps, &QDialog::rejected, this, &QPaintStepPanel::onDmxLevelsDialogClosed);
}

void QPaintStepPanel::onDmxLevelsDialogClosed()
{
    if (!m_dmxSteps)
        return;
    QDmxStepsWidget *closing = m_dmxSteps;
    // Cleared before hiding, so a repeated call finds no window and returns.
    m_dmxSteps = nullptr;
    closing->hide();
    // This can run inside the window's own rejected signal, so deletion waits for the event loop
    // instead of destroying the sender at once.
    closing->deleteLater();
}

void QPaintStepPanel::handCurrentStep()
{
    CBlockRackWithSteps *rack = m_table->rack();
    const int kind = rack ? rack->rackType() : -1;
    if ((kind != 10 && kind != 11) || !m_dmxSteps)
        return;
    CStep *step = nullptr;
    {
        QTimerLocker locker(QStringLiteral("QPaintStepPanel::handCurrentStep"));
        const int index = rack->currentStepIndex();
        // A negative index means there is no step at the rack's time; the window then gets the
        // rack with a null step.
        step = index >= 0 ? rack->step(index) : nullptr;
    }
    m_dmxSteps->setStep(rack, step);
}

CTimeLineBlockArchi *QPaintStepPanel::block() const
{
    return m_table->rack() ? m_table->rack()->block() : nullptr;
}

// A lock on either the time line or the scene is enough. With no block shown the answer is false.
bool QPaintStepPanel::isLocked() const
{
    CTimeLineBlockArchi *shown = block();
    auto *line = shown ? dynamic_cast<CTimeLineArchi *>(shown->timeLine()) : nullptr;
    CSceneArchi *scene = line ? line->scene() : nullptr;
    return (line && line->isLocked()) || (scene && scene->isLocked());
}

void QPaintStepPanel::onToolbarTriggered(QAction *action)
{
    if (isLocked())
        return;
    // The index follows the order in which the constructor made the actions; an action outside the
    // group gives -1 and does nothing.
    switch (m_actions->actions().indexOf(action)) {
    case 0:
        m_table->addStep(nullptr);
        break;
    case 1:
        m_table->editSteps();
        break;
    case 2:
        m_table->copySteps();
        break;
    case 3:
        m_table->pasteSteps();
        break;
    case 4:
        m_table->deleteSteps();
        break;
    default:
        break;
    }
}

void QPaintStepPanel::noStepMessage()
{
    const QString title = paintWord("Paint");
    const QString text = paintWord("You must select a step in order to edit color values.");
    // A handler replaces the message box entirely, so nothing blocks; without one, exec() waits
    // until the user closes the box.
    if (m_messageHandler) {
        m_messageHandler(title, text);
        return;
    }
    QDialogMessage dialog(title, text, QDialogButtonBox::Ok, QDialogMessage::defaultParent());
    dialog.exec();
}

bool QPaintStepPanel::paint(const QList<CStep *> &copies, const QList<CFixtureBeam *> &beams,
                            const QKvlColor &colour) const
{
    bool changed = false;
    // A paint step holds data for the fixtures painted in it: a new step
    // (every new paint block starts with one) holds none, and the first
    // colour a fixture's beam takes gives the fixture its data (DALI gear
    // takes no colour). The steps of DMX racks hold what was recorded.
    const CBlockRackWithSteps *rack = m_table->rack();
    const bool painting = colour.isValid() && rack && rack->rackType() == 7;
    for (CStep *copy : copies) {
        CFixtureDataMap &datas = copy->getFixtureDatas();
        for (CFixtureBeam *beam : beams) {
            // A null beam gives a null fixture and then null data, so the skip below is reached
            // before the beam is used.
            CFixture *fixture = beam ? beam->getFixture() : nullptr;
            CDmxFixtureData *data = fixture ? datas.value(fixture, nullptr) : nullptr;
            // Only a valid colour in a paint rack creates data. Clearing a beam whose fixture has
            // none leaves the step as it is.
            if (!data && painting && fixture && fixture->getKind() != 1)
                data = CDmxFixtureData::getMapEntry(datas, fixture);
            if (!data)
                continue;
            const int index = beam->getIndex();
            if (colour.isValid()) {
                // The comparison has to come before setColor(), or the two colours would match
                // every time. One differing beam in one copy is enough to report a change.
                changed = changed || !(data->getColor(index) == colour);
                data->setColor(colour, index);
            } else {
                changed = changed || !data->hasNoColor(index);
                data->clearColor(index);
            }
        }
    }
    return changed;
}

void QPaintStepPanel::onBeamsBrushed(const QList<CFixtureBeam *> &lBeams, const QKvlColor &colour)
{
    CBlockRackWithSteps *rack = m_table->rack();
    if (!rack)
        return;
    const QList<CStep *> steps = m_table->selectedSteps();
    if (steps.isEmpty()) {
        noStepMessage();
        return;
    }
    QList<CStep *> copies;
    // Copies are made in the order of the steps, so both lists pair up by index: the second copy
    // belongs to the second step.
    for (CStep *step : steps)
        copies.append(new CStep(*step));
    bool changed = false;
    {
        QTimerLocker locker(QStringLiteral("QPaintStepPanel::onBeamsBrushed"));
        changed = paint(copies, lBeams, colour);
    }
    // Brushing a colour that is already there adds no undo entry; the copies have not been handed
    // to a command yet and are deleted here.
    if (!changed) {
        qDeleteAll(copies);
        return;
    }
    auto *command = new ModifyStepCommand(rack, steps, copies);
    {
        // The command's signals are silenced only while it is pushed; the fixture view is
        // repainted by hand below instead.
        const QSignalBlocker blocker(command);
        pushUndoCommand(command);
    }
    if (auto *window = QTrovaPro2MainWindow::containing(this)) {
        if (QWidget *plan = window->fixtureView())
            plan->update();
    }
}

void QPaintStepPanel::onPickerColorChanged(const QKvlColor &colour)
{
    CBlockRackWithSteps *rack = m_table->rack();
    if (!rack)
        return;
    QList<CFixtureBeam *> beams;
    if (CShow *show = currentShow()) {
        QTimerLocker locker(QStringLiteral("QPaintStepPanel::onPickerColorChanged"));
        // Filtered here for every kind of rack, whereas the test in paint() only decides whether a
        // fixture gets new data.
        for (CFixtureBeam *beam : show->getSelectedBeams().getBeams()) {
            // DALI gear takes no colour here.
            if (beam && beam->getFixture() && beam->getFixture()->getKind() != 1)
                beams.append(beam);
        }
    }
    const QList<CStep *> steps = m_table->selectedSteps();
    if (steps.isEmpty()) {
        noStepMessage();
        return;
    }
    QList<CStep *> copies;
    for (CStep *step : steps)
        copies.append(new CStep(*step));
    {
        QTimerLocker locker(QStringLiteral("QPaintStepPanel::onPickerColorChanged"));
        paint(copies, beams, colour);
    }
    auto *command = new ModifyStepCommand(rack, steps, copies, this);
    if (auto *window = QTrovaPro2MainWindow::containing(this)) {
        // Connected before the push, so that an update signalled during it already reaches the
        // time line.
        if (QWidget *timeLine = window->timeLineWidget())
            connectUpdateView(command, timeLine);
    }
    pushUndoCommand(command);
}

void QPaintStepPanel::onTimerUpdate()
{
    CBlockRackWithSteps *rack = m_table->rack();
    // The rack's time is followed only while a levels window is open; the table gets its tick
    // either way.
    if (rack && m_dmxSteps) {
        bool moved = false;
        {
            QTimerLocker locker(QStringLiteral("QPaintStepPanel::onTimerUpdate"));
            const KVLTime now = rack->currentTime();
            moved = !(now == m_lastRackTime);
            m_lastRackTime = now;
        }
        // Called outside the block above because handCurrentStep() takes the lock itself.
        if (moved)
            handCurrentStep();
    }
    m_table->onTimerUpdate();
}

void QPaintStepPanel::OnUpdateView()
{
    // With the remembered time at -1 the next tick counts as a move, so an open levels window is
    // handed the current step again even if the rack's time stood still.
    m_lastRackTime = KVLTime(-1);
    m_table->refresh();
}

QDmxStepsWidget *QPaintStepPanel::dmxStepsWidget() const
{
    return m_dmxSteps;
}
