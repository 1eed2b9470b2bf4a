/*
 * Shows the DMX values of a scene's recorded step as a row of faders and edits them with undo.
 * setMode lists the logical faders, layoutFaders keeps just enough QFader widgets to fill the
 * width, and loadValues fills those from the step; widget i stands for logical fader m_scroll + i.
 * User edits form a gesture, open while m_savedIndex is not negative: the original step is
 * remembered, live copies take its place in the rack, and the final write puts the original back
 * before pushing an undo command. The rack is changed with a QTimerLocker in place.
 */
#include "QFaderBoardWidget.h"

#include "CArea.h"
#include "CBlockRackWithSteps.h"
#include "CFXLChannel.h"
#include "CFXLFixture.h"
#include "CFXLMode.h"
#include "CFXLPreset.h"
#include "CFixture.h"
#include "CFixtureAddr.h"
#include "CFixtureBeam.h"
#include "CSceneArchi.h"
#include "CShowArchi.h"
#include "CStepRecorded.h"
#include "EditBlockCommand.h"
#include "KvlUndoStack.h"
#include "ModifyStepCommand.h"
#include "QFader.h"
#include "QKvlStyle.h"
#include "QTimerLocker.h"
#include "QTrovaPro2MainWindow.h"
#include "QtKvlWord.h"
#include "StepRackRefresh.h"

#include <QHelpEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOption>
#include <QToolTip>
#include <QVBoxLayout>

namespace {
int boardUnits(float value)
{
    return qRound(QKvlStyle::scaledValue(value));
}

// The fallback serves when no style instance exists.
QColor boardColor(int index, const QColor &fallback)
{
    return QKvlStyle::instance() ? QKvlStyle::instance()->color(index) : fallback;
}

// The channels of a profile's current mode.
int profileChannelCount(const CFXLFixture *profile)
{
    // A null profile counts as zero channels, so the loops over m_groupProfiles pass over it
    // without using the pointer.
    return profile ? profile->getNumberOfChannels(-1) : 0;
}
} // namespace

QFaderBoardWidget::QFaderBoardWidget(QWidget *parent)
    : QWidget(parent)
    , m_faderWidth(boardUnits(40))
    , m_headerHeight(boardUnits(20))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The stretch pushes the scroll bar to the bottom edge. The faders are not in this layout;
    // layoutFaders places them by hand.
    layout->addStretch();
    m_scrollBar = new QScrollBar(Qt::Horizontal, this);
    layout->addWidget(m_scrollBar);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, &QFaderBoardWidget::onScrollBarValueChanged);
}

QFaderBoardWidget::~QFaderBoardWidget()
{
    // A gesture left open gives the rack its step back.
    if (m_savedIndex >= 0) {
        // forgetGesture reaches the rack through m_scene, so the scene must still exist here.
        QTimerLocker locker(QStringLiteral("QFaderBoardWidget::~QFaderBoardWidget"));
        forgetGesture();
    }
}

void QFaderBoardWidget::setScene(CSceneArchi *scene)
{
    // The gesture has to end while m_scene is still the old scene, because its step goes back into
    // that scene's rack.
    if (m_savedIndex >= 0) {
        QTimerLocker locker(QStringLiteral("QFaderBoardWidget::setScene"));
        forgetGesture();
    }
    // A scene of another kind is treated like no scene. The profiles cleared below come back only
    // with the next setMode, so a change of scene is followed by that call.
    m_scene = scene && scene->kind() == 3 ? scene : nullptr;
    m_groupProfiles.clear();
}

// Rebuilds the list of logical faders. In UniverseMode a fader's number is its address, 1 to 512;
// in SelectionMode it is the channel's place in its profile, counted from 1. Profiles of 3 and 5
// channels give 8 faders numbered 1, 2, 3, 1, 2, 3, 4, 5. Any other mode leaves the board empty.
void QFaderBoardWidget::setMode(int mode)
{
    m_mode = mode;
    m_headers.clear();
    m_numbers.clear();
    m_groups.clear();
    m_groupProfiles.clear();
    m_groupTexts.clear();
    m_faderCount = 0;
    if (mode == UniverseMode) {
        m_faderCount = 512;
        m_numbers.resize(512);
        m_groups.fill(-1, 512);
        for (int k = 0; k < 512; ++k)
            m_numbers[k] = k + 1;
    } else if (mode == SelectionMode) {
        if (CShow *show = currentShow()) {
            QTimerLocker locker(QStringLiteral("QFaderBoardWidget::setMode"));
            m_groupProfiles = show->getSelectedProfiles();
        }
        for (int g = 0; g < m_groupProfiles.size(); ++g) {
            CFXLFixture *profile = m_groupProfiles.at(g);
            m_groupTexts.append(profile ? profile->getFileKey().toUpper() : QString());
            const int first = m_faderCount;
            const int channels = profileChannelCount(profile);
            for (int c = 0; c < channels; ++c) {
                m_groups.append(g);
                m_numbers.append(c + 1);
            }
            m_faderCount += channels;
            if (channels > 0) {
                // Kept in unscrolled coordinates; painting and tool tips shift it by the scroll
                // position. With 3 faders before it, a group's header starts at three pitches plus
                // the gap.
                const QRect rect(m_gap + pitch() * first, 0, pitch() * channels - 2 * m_gap,
                                 m_headerHeight);
                m_headers.append({rect, m_groupTexts.last()});
            }
        }
    }
    // Layout comes first, since it creates the widgets that loadValues fills.
    layoutFaders();
    loadValues();
}

void QFaderBoardWidget::setUniverse(int universe)
{
    // Universes count from 1 here, so zero and negative numbers become 1.
    m_universe = qMax(1, universe);
    loadValues();
}

void QFaderBoardWidget::refresh()
{
    layoutFaders();
    loadValues();
    update();
}

void QFaderBoardWidget::onScrollBarValueChanged(int value)
{
    // The position counts faders, not pixels. The widgets stay where they are and take over the
    // numbers, channels and values of other logical faders.
    m_scroll = value;
    refresh();
}

void QFaderBoardWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    refresh();
}

void QFaderBoardWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    layoutFaders();
}

QFader *QFaderBoardWidget::faderAt(int logical) const
{
    // With m_scroll at 10 and 12 widgets, logical faders 10 to 21 give widgets 0 to 11; others
    // give null, which callers must expect.
    const int i = logical - m_scroll;
    return i >= 0 && i < m_faders.size() ? m_faders.at(i) : nullptr;
}

void QFaderBoardWidget::layoutFaders()
{
    const int boardWidth = width();
    // The extra one covers the fader cut off at the right edge. With a pitch of 44 and a width of
    // 500, 500 / 44 + 1 gives 12 faders, which need 528 pixels, so the scroll bar appears.
    m_visibleCount = qMin(m_faderCount, boardWidth / pitch() + 1);
    const bool scrollVisible = boardWidth < pitch() * m_visibleCount;
    m_scrollBar->setVisible(scrollVisible);
    // One more position than the hidden faders need lets the last one be seen whole. In the same
    // example with 512 faders the maximum is 500 + 1; at 501 only 11 remain, and their 484 pixels
    // fit.
    m_maxScroll = qMax(0, m_faderCount - m_visibleCount) + (boardWidth < pitch() * m_faderCount ? 1 : 0);
    m_scroll = qBound(0, m_scroll, m_maxScroll);
    const int wanted = qMax(0, qMin(m_visibleCount, m_faderCount - m_scroll));
    {
        // The list of widgets grows and shrinks only under this mutex.
        QMutexLocker lock(&m_faderMutex);
        while (m_faders.size() < wanted) {
            auto *fader = new QFader(this);
            fader->setMinimum(0);
            fader->setMaximum(255);
            fader->setValue(0);
            // A click in the field or a press on the handle opens a gesture, the changing signals
            // write live, and the other three commit.
            connect(fader, &QFader::lineEditClicked, this, &QFaderBoardWidget::saveCurrentStepAndIndex);
            connect(fader, &QFader::lineEditChanging, this, &QFaderBoardWidget::faderValueChanging);
            connect(fader, &QFader::lineEditChanged, this, &QFaderBoardWidget::faderValueChanged);
            connect(fader, &QFader::sliderHandlePressed, this, &QFaderBoardWidget::saveCurrentStepAndIndex);
            connect(fader, &QFader::sliderHandleMoving, this, &QFaderBoardWidget::faderValueChanging);
            connect(fader, &QFader::sliderHandleReleased, this, &QFaderBoardWidget::faderValueChanged);
            connect(fader, &QFader::sliderValueClicked, this, &QFaderBoardWidget::faderValueChangedOnClick);
            m_faders.append(fader);
        }
        while (m_faders.size() > wanted) {
            QFader *fader = m_faders.takeLast();
            fader->hide();
            // Deletion waits for the event loop, so a fader whose signal is still being handled is
            // not destroyed under its own call. It is hidden at once instead.
            fader->deleteLater();
        }
    }
    const int top = m_mode == SelectionMode ? m_headerHeight : 0;
    const int height = qMax(0, this->height() - top - (scrollVisible ? m_scrollBar->sizeHint().height() : 0));
    for (int i = 0; i < m_faders.size(); ++i) {
        QFader *fader = m_faders.at(i);
        fader->setGeometry(i * pitch(), top, m_faderWidth, height);
        fader->setVisible(m_hasStep);
        fader->setNumber(m_numbers.value(m_scroll + i));
        // In UniverseMode loadValues narrows this further and disables faders that have no
        // channel.
        fader->setEnabled(m_editable && m_hasStep);
        fader->update();
    }
    {
        // Unblocked, these writes could call onScrollBarValueChanged and so run the layout again
        // from within itself.
        const QSignalBlocker blocker(m_scrollBar);
        m_scrollBar->setMaximum(m_maxScroll);
        m_scrollBar->setValue(m_scroll);
    }
    updatePresetControls();
}

void QFaderBoardWidget::updatePresetControls()
{
    if (m_mode != SelectionMode)
        return;
    QTimerLocker locker(QStringLiteral("QFaderBoardWidget::updatePresetControls"));
    // Counts on through faders that are scrolled out, in the same order as setMode, so that each
    // channel meets the fader numbered for it.
    int logical = 0;
    for (CFXLFixture *profile : qAsConst(m_groupProfiles)) {
        const int channels = profileChannelCount(profile);
        for (int c = 0; c < channels; ++c, ++logical) {
            if (QFader *fader = faderAt(logical))
                fader->setChannel(profile->getChannel(c));
        }
    }
}

CBlockRackWithSteps *QFaderBoardWidget::rack() const
{
    // Null without a scene, and also when the scene's rack is not one with steps.
    return m_scene ? dynamic_cast<CBlockRackWithSteps *>(m_scene->recordedDmxRack()) : nullptr;
}

// The step being edited: the one at m_savedIndex during a gesture, so that a moving current time
// cannot switch the target, otherwise the one at the current time. Without a rack the index is
// left untouched, so callers start it at -1. A step of another type returns null although its
// index may be valid.
CStepRecorded *QFaderBoardWidget::currentStep(int *index) const
{
    CBlockRackWithSteps *steps = rack();
    if (!steps)
        return nullptr;
    // During a gesture the live copy stands where the saved step was.
    CStep *step = m_savedIndex >= 0 ? steps->step(m_savedIndex) : m_scene->recordedStepAt(m_scene->getCurrentTime());
    if (index)
        *index = step ? steps->indexOfStep(step) : -1;
    return dynamic_cast<CStepRecorded *>(step);
}

void QFaderBoardWidget::loadValues()
{
    if (!m_scene) {
        m_hasStep = false;
        return;
    }
    QTimerLocker locker(QStringLiteral("QFaderBoardWidget::loadValues"));
    CStepRecorded *step = currentStep(nullptr);
    // Only a step appearing or vanishing changes visibility; the repaint then adds or removes the
    // message drawn by paintEvent.
    if (m_hasStep != (step != nullptr)) {
        m_hasStep = step != nullptr;
        for (QFader *fader : qAsConst(m_faders)) {
            fader->setVisible(m_hasStep);
            fader->setEnabled(m_editable && m_hasStep);
        }
        update();
    }
    if (m_mode == UniverseMode) {
        // Collected for the visible faders first and applied afterwards, so a fader no fixture
        // covers ends with no channel, value 0 and disabled. That also happens to all of them when
        // there is no step.
        QVector<CFXLChannel *> channels(m_faders.size(), nullptr);
        QVector<int> values(m_faders.size(), 0);
        CArea *zone = m_scene->area();
        if (step && zone) {
            for (CFixture *fixture : zone->getFixtures()) {
                CFixtureAddr *address = fixture ? fixture->getAddress() : nullptr;
                CFXLFixture *profile = fixture ? fixture->getFXLFixture() : nullptr;
                if (!address || !profile || address->getUniverse() != m_universe || address->getAddress() == 0)
                    continue;
                const int count = profile->getNumberOfChannels(-1);
                for (int c = 0; c < count; ++c) {
                    // Addresses count from 1, logical faders from 0: a fixture of 4 channels at
                    // address 10 covers logical faders 9 to 12, which are widgets 4 to 7 when
                    // m_scroll is 5.
                    const int logical = address->getAddress() - 1 + c;
                    const int i = logical - m_scroll;
                    if (i < 0 || i >= m_faders.size())
                        continue;
                    channels[i] = profile->getChannel(c);
                    values[i] = step->channelValue(address->offsetBy(c));
                }
            }
        }
        for (int i = 0; i < m_faders.size(); ++i) {
            QFader *fader = m_faders.at(i);
            // setChannel rebuilds the preset menu with its icons, so it runs only on a change, and
            // before setValue, so that the preset is sought in the new channel.
            if (fader->channel() != channels.at(i))
                fader->setChannel(channels.at(i));
            fader->setValue(values.at(i));
            fader->setEnabled(m_editable && channels.at(i));
        }
        return;
    }
    if (m_mode != SelectionMode || !step)
        return;
    CShow *show = currentShow();
    const QList<CFixture *> selected = show ? show->getSelectedFixtures() : QList<CFixture *>();
    int logical = 0;
    for (CFXLFixture *profile : qAsConst(m_groupProfiles)) {
        // The first selected fixture of a profile supplies the values shown for the whole group,
        // even where the others differ. A write goes to all of them.
        CFixture *first = nullptr;
        for (CFixture *fixture : selected) {
            if (fixture && fixture->getFXLFixture() == profile) {
                first = fixture;
                break;
            }
        }
        const int channels = profileChannelCount(profile);
        for (int c = 0; c < channels; ++c, ++logical) {
            QFader *fader = faderAt(logical);
            if (!fader)
                continue;
            const CFixtureAddr *address = first ? first->getAddress() : nullptr;
            int value = 0;
            if (address && address->getAddress() != 0 && address->getUniverse() != 0)
                value = step->channelValue(address->offsetBy(c));
            fader->setValue(value);
        }
    }
}

// --- gestures -----------------------------------------------------------------------

void QFaderBoardWidget::saveGesture()
{
    // Nothing leaves the rack yet: only the pointer, the index and the block's parameters are
    // noted. When there is no recorded step, m_savedIndex stays negative, which write checks.
    CBlockRackWithSteps *steps = rack();
    int index = -1;
    CStepRecorded *step = currentStep(&index);
    if (!steps || !step || index < 0)
        return;
    m_savedStep = step;
    m_savedIndex = index;
    m_tempStep = nullptr;
    if (steps->block())
        steps->block()->readParams(m_savedParams);
}

// Puts the saved step back in its place; the live copy goes.
void QFaderBoardWidget::forgetGesture()
{
    // The rack is touched only if the live copy still stands at the index. replaceStep hands back
    // the step it takes out, here the live copy, which is then deleted. Callers hold a
    // QTimerLocker already.
    CBlockRackWithSteps *steps = rack();
    if (steps && m_tempStep && steps->step(m_savedIndex) == m_tempStep) {
        delete steps->replaceStep(m_savedIndex, m_savedStep);
        StepRackRefresh::run(steps, StepRackRefresh::BlockDuration | StepRackRefresh::Initialise
                                        | StepRackRefresh::FixtureData | StepRackRefresh::KeyTimes);
    }
    m_savedStep = nullptr;
    m_tempStep = nullptr;
    m_savedIndex = -1;
}

void QFaderBoardWidget::saveCurrentStepAndIndex(float, CFXLPreset *preset)
{
    if (!m_scene || !preset)
        return;
    QTimerLocker locker(QStringLiteral("QKvlTimerWorker::processFunction "));
    // A gesture still open from an earlier click or press is closed first, or its original step
    // would be overwritten in the record.
    if (m_savedIndex >= 0)
        forgetGesture();
    saveGesture();
}

void QFaderBoardWidget::faderValueChanging(float fraction, CFXLPreset *preset)
{
    if (!m_scene || !preset)
        return;
    // sender() names the fader only during a signal; called directly, this passes null and write
    // returns at once.
    write(qobject_cast<QFader *>(sender()), fraction, preset, false);
}

void QFaderBoardWidget::faderValueChanged(float fValue, CFXLPreset *pPreset)
{
    if (!m_scene || !pPreset)
        return;
    write(qobject_cast<QFader *>(sender()), fValue, pPreset, true);
}

void QFaderBoardWidget::faderValueChangedOnClick(float fraction, CFXLPreset *preset)
{
    if (!m_scene || !preset)
        return;
    // A click on the track has no press before it, so write opens the gesture itself and commits
    // it in the same call.
    write(qobject_cast<QFader *>(sender()), fraction, preset, true);
}

void QFaderBoardWidget::write(QFader *fader, float fraction, CFXLPreset *preset, bool commit)
{
    if (!fader || !preset)
        return;
    QTimerLocker locker(QStringLiteral("QKvlTimerWorker::processFunction "));
    CBlockRackWithSteps *steps = rack();
    CTimeLineBlockArchi *block = steps ? steps->block() : nullptr;
    if (!block)
        return;
    // A gesture whose step another change has taken out of its place (an
    // undo, a step deleted meanwhile) is over: a new one starts here.
    if (m_savedIndex >= 0 && steps->step(m_savedIndex) != (m_tempStep ? m_tempStep : m_savedStep)) {
        // Only the record is dropped. The rack no longer has that step in its place, so nothing is
        // put back or deleted.
        m_savedStep = nullptr;
        m_tempStep = nullptr;
        m_savedIndex = -1;
    }
    // Every write belongs to a gesture: the step it started from is kept
    // for the undo step.
    if (m_savedIndex < 0)
        saveGesture();
    int index = -1;
    // After the first live write this is the live copy, so the changes of one drag add up.
    CStepRecorded *current = currentStep(&index);
    if (!current || index < 0 || m_savedIndex < 0)
        return;
    // Reverses QFader::fractionIn: 0.5 in a preset from 100 to 200 gives 150. The bound keeps the
    // result within a byte, which the cast further down relies on.
    const int value = qBound(0, int((int(preset->dmxEnd) - int(preset->dmxStart)) * fraction + preset->dmxStart), 255);
    CShow *show = currentShow();

    // (universe 1-based, address 1-based) pairs to set, and the beams concerned.
    QList<QPair<int, int>> addresses;
    QList<CFixtureBeam *> beams;
    if (m_mode == UniverseMode) {
        const int address = fader->number();
        const CFixtureAddr where(quint16(address), quint16(m_universe), 512, 0);
        CFixture *fixture = show ? show->GetFixtureByAddress(&where) : nullptr;
        if (fixture) {
            CFXLChannel *channel = fader->channel();
            // A channel that names its beams concerns only those; one that names none concerns
            // every beam of the fixture.
            if (channel && !channel->beamIndexes.isEmpty()) {
                for (int beamIndex : channel->beamIndexes) {
                    if (CFixtureBeam *beam = fixture->getBeam(beamIndex))
                        beams.append(beam);
                }
            } else {
                for (int b = 0; b < fixture->getNumberOfBeams(); ++b)
                    beams.append(fixture->getBeam(b));
            }
        }
        addresses.append({m_universe, address});
    } else if (m_mode == SelectionMode && show) {
        CFXLChannel *channel = fader->channel();
        for (CFixtureBeam *beam : show->getSelectedBeams().getBeams()) {
            CFixture *fixture = beam ? beam->getFixture() : nullptr;
            CFXLFixture *profile = fixture ? fixture->getFXLFixture() : nullptr;
            // Only fixtures whose profile holds this very channel take part, so a fader never
            // writes to another profile in the selection.
            if (!fixture || fixture->getKind() != 0 || !profile || !channel
                || !profile->getChannels(-1).contains(channel))
                continue;
            beams.append(beam);
            const CFixtureAddr *address = fixture->getAddress();
            if (address && address->getAddress() != 0 && address->getUniverse() != 0) {
                // Fader number 3 on a fixture at address 21 writes address 23. Several beams of
                // one fixture lead to the same address, which is kept once.
                const QPair<int, int> at{address->getUniverse(), address->getAddress() + fader->number() - 1};
                if (!addresses.contains(at))
                    addresses.append(at);
            }
        }
    }

    CStepRecorded *copy = nullptr;
    const int universes = CShow::getNumberOfUniverses();
    for (const auto &at : qAsConst(addresses)) {
        // Recorded DMX goes only into universes the show has.
        if (at.first < 1 || at.first > universes || at.second < 1 || at.second > 512)
            continue;
        // A live move that changes nothing needs no copy. A commit goes on even with equal values,
        // because the live copy usually holds them already and the undo command still needs a
        // final step.
        if (current->channelValue(at.first, at.second) == value && !commit)
            continue;
        if (!copy)
            copy = new CStepRecorded(*current);
        // The configuration lists universes from 0, the address pairs from 1, so universe 2 is
        // entry 1. The frames are read before the configuration grows and handed back after it.
        QList<int> config = copy->config();
        if (!config.contains(at.first - 1)) {
            const DmxFrameList frames = copy->frame();
            config.append(at.first - 1);
            copy->setConfig(config);
            copy->setFrame(frames);
        }
        copy->setChannelValue(at.first, at.second, quint8(value));
    }
    if (!copy) {
        // No address could be written, so the commit only closes the gesture and leaves no undo
        // step.
        if (commit)
            forgetGesture();
        return;
    }

    CTimeLineBlockParams oldParams;
    // A commit compares with the parameters from the start of the gesture. Beams added by live
    // writes therefore count as added again and become part of the undo step.
    if (commit)
        oldParams = m_savedParams;
    else
        block->readParams(oldParams);
    CTimeLineBlockParams newParams = oldParams;
    bool beamsAdded = false;
    for (CFixtureBeam *beam : qAsConst(beams)) {
        // The block's selection must cover the beams written to; null beams collected above are
        // dropped here.
        if (beam && !newParams.selection.contains(beam)) {
            newParams.selection.addBeam(beam, 0);
            beamsAdded = true;
        }
    }

    if (commit) {
        // forgetGesture clears both members and deletes the live copy, so they are saved first.
        // The final copy was made from the live one before this point for the same reason.
        CStep *saved = m_savedStep;
        const int savedIndex = m_savedIndex;
        // The rack gets its step back; the command swaps in the final copy.
        forgetGesture();
        auto *mainWindow = QTrovaPro2MainWindow::containing(this);
        auto *command = new ModifyStepCommand(steps, saved, copy, savedIndex, parentWidget());
        if (mainWindow && mainWindow->propertiesView())
            connectUpdateView(command, mainWindow->propertiesView());
        // Two commands are needed when the selection grows, and the macro makes them one step for
        // the user.
        if (beamsAdded) {
            beginUndoMacro(QtKvlWord::tr(QStringLiteral("Edit step"), 0, -1, false));
            {
                // Blocked for this push only, so that receivers are not told of the new step
                // before the block has its new selection.
                const QSignalBlocker blocker(command);
                pushUndoCommand(command);
            }
            pushUndoCommand(new EditBlockCommand(block, oldParams, newParams, nullptr,
                                                 mainWindow ? mainWindow->propertiesView() : nullptr));
            endUndoMacro();
        } else {
            pushUndoCommand(command);
        }
        return;
    }

    if (beamsAdded)
        block->applyParams(newParams);
    CStep *previous = steps->replaceStep(index, copy);
    // The first live write takes out the original step, which must survive for the undo command;
    // later writes take out the previous live copy, which nobody needs any more.
    if (previous && previous != m_savedStep)
        delete previous;
    m_tempStep = copy;
    StepRackRefresh::run(steps, StepRackRefresh::BlockDuration | StepRackRefresh::Initialise
                                    | StepRackRefresh::FixtureData | StepRackRefresh::KeyTimes);
}

// --- painting and tool tips ----------------------------------------------------------

void QFaderBoardWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    painter.setPen(QPen(boardColor(8, palette().color(QPalette::WindowText)), 1));
    QFont font = this->font();
    font.setBold(true);
    font.setPixelSize(10);
    painter.setFont(font);
    for (int i = 0; i < m_headers.size(); ++i) {
        // With a pitch of 44 and m_scroll at 3, headers move 132 pixels to the left, in step with
        // the faders.
        const QRect rect = m_headers.at(i).first.translated(-pitch() * m_scroll, 0);
        painter.fillRect(rect, i % 2 == 0 ? boardColor(50, QColor(60, 60, 60)) : boardColor(49, QColor(50, 50, 50)));
        const QString text = painter.fontMetrics().elidedText(m_headers.at(i).second, Qt::ElideRight, rect.width() - 10);
        painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, text);
    }
    QString message;
    // The missing selection is reported before the missing step, since without headers there would
    // be no faders to show in any case.
    if (m_mode == SelectionMode && m_headers.isEmpty())
        message = QStringLiteral("%1.\n%2.")
                      .arg(QtKvlWord::tr(QStringLiteral("No beam selected"), 0, -1, false),
                           QtKvlWord::tr(QStringLiteral("Select one or more beams to edit DMX values"), 0, -1, false));
    else if (m_scene && !m_hasStep && (m_mode == UniverseMode || m_mode == SelectionMode))
        message = QStringLiteral("%1.\n%2.")
                      .arg(QtKvlWord::tr(QStringLiteral("No step"), 0, -1, false),
                           QtKvlWord::tr(QStringLiteral("Add a step to edit DMX values"), 0, -1, false));
    if (!message.isEmpty()) {
        QFont regular = this->font();
        regular.setPixelSize(12);
        painter.setFont(regular);
        painter.drawText(rect(), Qt::AlignCenter, message);
    }
}

bool QFaderBoardWidget::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        for (const auto &header : qAsConst(m_headers)) {
            if (header.first.translated(-pitch() * m_scroll, 0).contains(help->pos())) {
                // Gives the full text, which the header itself may show shortened.
                QToolTip::showText(help->globalPos(), header.second, this);
                event->accept();
                return true;
            }
        }
        // Elsewhere on the board an old tip is removed, and accepting the event keeps it from
        // going on to the parent widget.
        QToolTip::hideText();
        event->accept();
        return true;
    }
    return QWidget::event(event);
}
