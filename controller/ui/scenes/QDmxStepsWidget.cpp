/*
 * Shows one universe of a recorded step in a levels grid and turns a changed level into an
 * undoable edit. refresh() is the single path from the rack to the grid, and setStep(), a universe
 * change, OnUpdateView() and a finished edit all go through it. An edit never alters the step in
 * place: onDmxValueChanged() changes a copy and hands both to a ModifyStepCommand. Universes and
 * channels count from 1 here, but the grid's addresses and the step's config count from 0.
 */
#include "QDmxStepsWidget.h"

#include "CBlockRackWithSteps.h"
#include "CDmxAddr.h"
#include "CFXLChannel.h"
#include "CFixture.h"
#include "CFixtureBeam.h"
#include "CShow.h"
#include "CStepRecorded.h"
#include "CTimeLineBlockArchi.h"
#include "DmxFrameList.h"
#include "EditBlockCommand.h"
#include "KvlUndoStack.h"
#include "ModifyStepCommand.h"
#include "QTimerLocker.h"
#include "QTrovaPro2MainWindow.h"
#include "QWidgetLevels.h"
#include "QtKvlWord.h"

#include <QSignalBlocker>
#include <QVBoxLayout>

// The buffer gets its full length here, and refresh() writes into it by index, so it must keep
// ChannelCount bytes.
QDmxStepsWidget::QDmxStepsWidget(QWidget *parent)
    : QDialogBorderless(parent, QDialogButtonBox::Close)
    , m_levelBuffer(CStepRecorded::ChannelCount, '\0')
{
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setContentsMargins(0, 0, 0, 0);
    polishButtons();
    auto *content = new QVBoxLayout;
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    m_levels = new QWidgetLevels(this, 0, true);
    content->addWidget(m_levels);
    setContentLayout(content);
    connect(m_levels, &QWidgetLevels::dmxValueChanged, this, &QDmxStepsWidget::onDmxValueChanged);
    connect(m_levels, &QWidgetLevels::universeChanged, this, &QDmxStepsWidget::onUniverseChanged);
}

QDmxStepsWidget::~QDmxStepsWidget() = default;

void QDmxStepsWidget::setStep(CBlockRackWithSteps *rack, CStep *step)
{
    // Another step of the same rack keeps the universe on view; only a change of rack returns to
    // universe 1.
    if (rack != m_rack) {
        m_rack = rack;
        m_universe = 1;
        m_stepIndex = 0;
    }
    if (m_rack) {
        QTimerLocker locker(QStringLiteral("QDmxStepsWidget::setStep"));
        m_stepIndex = qMax(0, step ? m_rack->indexOfStep(step) : 0);
    } else {
        m_stepIndex = 0;
    }
    refresh();
}

// The step is found again by index on each call, because an edit swaps in a copy and a stored
// pointer would go stale. With index 5 and three steps left, the step at index 2 is returned,
// while m_stepIndex stays 5.
CStep *QDmxStepsWidget::currentStep() const
{
    if (!m_rack || m_rack->stepCount() <= 0)
        return nullptr;
    return m_rack->step(qBound(0, m_stepIndex, m_rack->stepCount() - 1));
}

void QDmxStepsWidget::refresh()
{
    m_levelBuffer.fill('\0');
    // The universes the show has; the field offers no other.
    const int universes = qMax(1, CShow::getNumberOfUniverses());
    // With two universes in the show, a kept universe 3 becomes 2. The minimum of 1 above keeps
    // this range valid when the show reports none.
    m_universe = qBound(1, m_universe, universes);
    {
        QTimerLocker locker(QStringLiteral("QDmxStepsWidget::refresh"));
        auto *recorded = dynamic_cast<CStepRecorded *>(currentStep());
        // The levels stay zero when the step is not a CStepRecorded or has not recorded this
        // universe.
        if (recorded && recorded->config().contains(m_universe - 1)) {
            for (int channel = 1; channel <= CStepRecorded::ChannelCount; ++channel)
                m_levelBuffer[channel - 1] = char(recorded->channelValue(m_universe, channel));
        }
    }
    // Filling the grid must not return through onDmxValueChanged() or onUniverseChanged() as if
    // the user had acted.
    const QSignalBlocker blocker(m_levels);
    m_levels->setUniverseCount(universes);
    m_levels->setValues(m_levelBuffer);
    m_levels->setUniverse(m_universe);
    m_levels->setEnabled(true);
}

void QDmxStepsWidget::onUniverseChanged(int universe)
{
    m_universe = universe;
    refresh();
}

void QDmxStepsWidget::OnUpdateView()
{
    refresh();
}

void QDmxStepsWidget::onDmxValueChanged(int nAddr, int nValue)
{
    CShow *show = CShow::currentShow();
    if (!show || !m_rack || nAddr < 0 || nAddr >= CStepRecorded::ChannelCount)
        return;
    // Recorded DMX goes only into universes the show has.
    if (m_universe < 1 || m_universe > CShow::getNumberOfUniverses())
        return;
    const quint8 value = quint8(qBound(0, nValue, 255));
    CTimeLineBlockArchi *block = m_rack->block();
    CStepRecorded *copy = nullptr;
    CStep *step = nullptr;
    int index = -1;
    CTimeLineBlockParams oldParams;
    CTimeLineBlockParams newParams;
    bool beamsAdded = false;
    {
        QTimerLocker locker(QStringLiteral("QDmxStepsWidget::onDmxValueChanged"));
        step = currentStep();
        auto *recorded = dynamic_cast<CStepRecorded *>(step);
        if (!recorded)
            return;
        index = m_rack->indexOfStep(step);
        const CDmxAddr address(quint16(nAddr + 1), quint8(m_universe));
        QList<CFixtureBeam *> beams;
        if (CFixture *fixture = show->GetFixtureByAddress(&address)) {
            CFXLChannel *channel = fixture->getFXLChannelAt(&address);
            // A channel that names its beams brings in just those, each once; otherwise the
            // fixture's whole beam list is taken.
            if (channel && !channel->beamIndexes.isEmpty()) {
                for (int beamIndex : qAsConst(channel->beamIndexes)) {
                    CFixtureBeam *beam = fixture->getBeam(beamIndex);
                    if (beam && !beams.contains(beam))
                        beams.append(beam);
                }
            } else {
                beams = fixture->getBeams();
            }
        }
        // An unchanged level leaves no empty undo step behind.
        if (recorded->channelValue(m_universe, nAddr + 1) == value)
            return;
        // No early return follows this line, so the copy always reaches the command.
        copy = new CStepRecorded(*recorded);
        QList<int> config = copy->config();
        if (!config.contains(m_universe - 1)) {
            // A universe the step has not recorded yet joins it; the others
            // keep their data.
            const DmxFrameList frames = copy->frame();
            // Universe 2 is entered as 1. The frames are read before setConfig() and put back
            // after it, so keep that order.
            config.append(m_universe - 1);
            copy->setConfig(config);
            copy->setFrame(frames);
        }
        copy->setChannelValue(m_universe, nAddr + 1, value);
        if (block) {
            // The parameters are read twice so that oldParams stays as it was for undo while
            // newParams gains the beams.
            block->readParams(oldParams);
            block->readParams(newParams);
            for (CFixtureBeam *beam : qAsConst(beams)) {
                if (beam && !newParams.selection.contains(beam)) {
                    newParams.selection.addBeam(beam, 0);
                    beamsAdded = true;
                }
            }
        }
    }
    auto *mainWindow = qobject_cast<QTrovaPro2MainWindow *>(parentWidget());
    QWidget *properties = mainWindow ? mainWindow->propertiesView() : nullptr;
    auto *command = new ModifyStepCommand(m_rack, step, copy, index, this);
    if (properties)
        connectUpdateView(command, properties);
    // beamsAdded can be true only when there is a block, so block is not null in this branch. The
    // macro makes both commands one undo step.
    if (beamsAdded) {
        beginUndoMacro(QtKvlWord::tr(QStringLiteral("Edit step"), 0, -1, false));
        {
            // Blocking the command's signals keeps the properties view from being told while only
            // half of the macro is done; the EditBlockCommand below receives that view itself.
            const QSignalBlocker blocker(command);
            pushUndoCommand(command);
        }
        pushUndoCommand(new EditBlockCommand(block, oldParams, newParams, nullptr, properties));
        endUndoMacro();
    } else {
        pushUndoCommand(command);
    }
    refresh();
}
