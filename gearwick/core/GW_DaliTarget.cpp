/*
 * Turns live requests on a target into jobs for its bus's worker pool. A send call captures its
 * arguments, or copies of page data, in a lambda, and queueJob runs it with a strong reference to
 * the target; the job then fetches the library object, sends, and writes failures to the console.
 * Colour jobs load temporary values first and activate them afterwards. The name, library object
 * and bus reference are shared between threads under one mutex, which is released before a signal
 * is emitted. The nested proxy narrows the command catalogue to what the kind of target can use.
 */
#include "GW_DaliTarget.h"

#include "GW_ApplicationManager.h"
#include "GW_DaliCommandInfos.h"
#include "GW_DaliLevelPresetsListModel.h"
#include "GW_DaliUniverse.h"

#include "DaliColorCct.h"
#include "DaliColorNoColor.h"
#include "DaliColorPrimaryN.h"
#include "DaliColorRgbwaf.h"
#include "DaliColorXy.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QtConcurrent/QtConcurrentRun>

namespace {
QAbstractItemModel *catalogueOf(GW_ApplicationManager *manager)
{
    // Without a manager the proxy gets no source model and therefore shows no rows.
    return manager ? manager->daliTypesAndConstants()->getDaliCommands() : nullptr;
}
} // namespace

// The proxy starts as a gear without device types, so DT6 and DT8 commands stay hidden until
// setTargetFilter supplies those types.
GW_DaliTarget::GW_DaliTarget(GW_ApplicationManager *manager, QObject *parent)
    : QObject(parent),
      m_manager(manager),
      m_commandsProxy(catalogueOf(manager), TT_Gear, QVariantList()),
      m_sequence(manager)
{
    // The sequence is a member, not a heap object of its own: if the QML garbage collector deleted
    // it, it would free memory inside this target.
    QQmlEngine::setObjectOwnership(&m_sequence, QQmlEngine::CppOwnership);
    m_sequence.setTargetCommands(&m_commandsProxy);
    // Handed to QML through an invokable: QML must never take it over.
    QQmlEngine::setObjectOwnership(&m_colorCapabilities, QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(&m_commandsProxy, QQmlEngine::CppOwnership);
}

GW_DaliTarget::~GW_DaliTarget()
{
    // No signal from here: the derived parts are gone already.
    std::lock_guard<std::mutex> lock(m_frlkMutex);
    m_frlkTarget.reset();
}

// Hands out a shared copy, so a job can go on using the library object without the lock even when
// the target is detached meanwhile.
std::shared_ptr<Frlk_DaliTarget> GW_DaliTarget::getFrlkTarget() const
{
    std::lock_guard<std::mutex> lock(m_frlkMutex);
    return m_frlkTarget;
}

void GW_DaliTarget::setFrlkTarget(const std::shared_ptr<Frlk_DaliTarget> &target,
                                  const QWeakPointer<GW_DaliUniverse> &universe)
{
    {
        // The lock must end with this block: setParentUniverse takes the same mutex, which is not
        // recursive.
        std::lock_guard<std::mutex> lock(m_frlkMutex);
        m_frlkTarget = target;
    }
    // A null library target drops the bus as well, whatever universe was passed.
    setParentUniverse(target ? universe : QWeakPointer<GW_DaliUniverse>());
    emit targetChanged();
}

void GW_DaliTarget::clearFrlkTarget()
{
    {
        std::lock_guard<std::mutex> lock(m_frlkMutex);
        m_frlkTarget.reset();
    }
    // Without library object the target has no bus either.
    setParentUniverse(QWeakPointer<GW_DaliUniverse>());
}

// Reaches pure virtual functions, so it can run only once the derived object is constructed, not
// from this class's constructor.
void GW_DaliTarget::resetNameAndColorCapabilities()
{
    setName(getDefaultName());
    updateColorCapabilities();
}

void GW_DaliTarget::updateColorCapabilities()
{
    m_colorCapabilities.setXyCapable(isColorTypeSupported(DaliColor::CM_XY));
    m_colorCapabilities.setTcCapable(isColorTypeSupported(DaliColor::CM_CCT));
    // The limits span the full 16-bit range and are not asked of the target; coldest is the low
    // end, as on a mirek scale, where cooler light has the smaller number.
    m_colorCapabilities.setTcColdest(0);
    m_colorCapabilities.setTcWarmest(65535);
    m_colorCapabilities.setNumberOfprimaries(getNumberOfPrimaries());
    m_colorCapabilities.setNumberOfRgbwafChannels(getNumberOfRgbwafChannels());
}

void GW_DaliTarget::logFailure(const QString &text) const
{
    // When the manager has gone first, the line is dropped.
    if (m_manager)
        m_manager->consoleManager()->lastErrorLogFromTarget(this, text);
}

void GW_DaliTarget::logProgress(const QString &text) const
{
    if (m_manager)
        m_manager->consoleManager()->logFromTarget(this, text);
}

void GW_DaliTarget::queueJob(std::function<bool(GW_DaliTarget &)> job)
{
    // Promoted to a strong reference so that the bus cannot vanish between this check and the use
    // of its thread pool.
    const QSharedPointer<GW_DaliUniverse> universe = getParentUniverse();
    if (!universe)
        return;
    // Gives null when no QSharedPointer owns this target; a job could then not keep it alive, so
    // none is queued.
    QSharedPointer<GW_DaliTarget> self = sharedFromThis();
    if (!self)
        return;
    // The future is dropped: the console is the only report.
    (void)QtConcurrent::run(universe->threadPool(), [self, job = std::move(job)]() mutable {
        const bool ok = job(*self);
        // Lets go of the target as soon as the job is done instead of when the task object is
        // destroyed. This may be the last reference, in which case the shared pointer's deleter
        // runs from this pool thread.
        self.reset();
        return ok;
    });
}

// Common path of the commands without arguments: send names the library method, an empty failure
// text keeps a refusal off the console, and a negative colourMode skips the colour check. sendOff
// leaves the mode at -1 and goes to any target; sendTcColorStepCooler passes CM_CCT and goes only
// to targets that support it.
void GW_DaliTarget::queueCommand(bool (Frlk_DaliTarget::*send)(), const QString &failure, int colourMode)
{
    queueJob([send, failure, colourMode](GW_DaliTarget &target) {
        const std::shared_ptr<Frlk_DaliTarget> frlk = target.getFrlkTarget();
        if (!frlk)
            return false;
        // Tested when the job runs, not when it is queued; an unsupported mode ends the job
        // without a console line.
        if (colourMode >= 0
            && (!target.supportColourControl()
                || !target.isColorTypeSupported(DaliColor::DaliColorModes(colourMode))))
            return false;
        if (((*frlk).*send)())
            return true;
        if (!failure.isEmpty())
            target.logFailure(failure);
        return false;
    });
}

void GW_DaliTarget::sendOff()
{
    queueCommand(&Frlk_DaliTarget::sendOff, QStringLiteral("Failed to send OFF"));
}

void GW_DaliTarget::sendRecallMaxLevel()
{
    queueCommand(&Frlk_DaliTarget::sendRecallMaxLevel, QStringLiteral("Failed to send RECALL_MAX_LEVEL"));
}

void GW_DaliTarget::sendRecallMinLevel()
{
    queueCommand(&Frlk_DaliTarget::sendRecallMinLevel, QStringLiteral("Failed to send RECALL_MIN_LEVEL"));
}

void GW_DaliTarget::sendDapc(int aDapc)
{
    // queueCommand takes only methods without parameters, so commands with an argument build their
    // own job and put the argument in the failure text.
    queueJob([aDapc](GW_DaliTarget &target) {
        const std::shared_ptr<Frlk_DaliTarget> frlk = target.getFrlkTarget();
        if (!frlk)
            return false;
        if (frlk->sendDapc(aDapc))
            return true;
        target.logFailure(QStringLiteral("Failed to send DAPC(%1)").arg(aDapc));
        return false;
    });
}

void GW_DaliTarget::sendStepUp()
{
    queueCommand(&Frlk_DaliTarget::sendStepUp, QStringLiteral("Failed to send STEP_UP"));
}

void GW_DaliTarget::sendStepDown()
{
    queueCommand(&Frlk_DaliTarget::sendStepDown, QStringLiteral("Failed to send STEP_DOWN"));
}

void GW_DaliTarget::sendOnAndStepUp()
{
    queueCommand(&Frlk_DaliTarget::sendOnAndStepUp, QStringLiteral("Failed to send ON_AND_STEP_UP"));
}

void GW_DaliTarget::sendStepDownAndOff()
{
    queueCommand(&Frlk_DaliTarget::sendStepDownAndOff, QStringLiteral("Failed to send STEP_DOWN_AND_OFF"));
}

void GW_DaliTarget::sendUp()
{
    queueCommand(&Frlk_DaliTarget::sendUp, QStringLiteral("Failed to send UP"));
}

void GW_DaliTarget::sendDown()
{
    queueCommand(&Frlk_DaliTarget::sendDown, QStringLiteral("Failed to send DOWN"));
}

void GW_DaliTarget::sendContinuousUp()
{
    queueCommand(&Frlk_DaliTarget::sendContinuousUp, QStringLiteral("Failed to send CONTINUOUS_UP"));
}

void GW_DaliTarget::sendContinuousDown()
{
    queueCommand(&Frlk_DaliTarget::sendContinuousDown, QStringLiteral("Failed to send CONTINUOUS_DOWN"));
}

void GW_DaliTarget::sendGoToScene(int aSceneIndex)
{
    queueJob([aSceneIndex](GW_DaliTarget &target) {
        const std::shared_ptr<Frlk_DaliTarget> frlk = target.getFrlkTarget();
        if (!frlk)
            return false;
        if (frlk->sendGoToScene(int64_t(aSceneIndex)))
            return true;
        target.logFailure(QStringLiteral("Failed to send GO_TO_SCENE(%1)").arg(aSceneIndex));
        return false;
    });
}

void GW_DaliTarget::sendGoToLastActiveLevel()
{
    queueCommand(&Frlk_DaliTarget::sendGoToLastActiveLevel, QStringLiteral("Failed to send GO_TO_LAST_ACTIVE_LEVEL"));
}

void GW_DaliTarget::sendEnableDapcSequence()
{
    // A failure here is not reported: the DAPC that follows reports its own.
    queueCommand(&Frlk_DaliTarget::sendEnableDapcSequence, QString());
}

void GW_DaliTarget::sendTcColorStepCooler()
{
    queueCommand(&Frlk_DaliTarget::sendColourTemperatureStepCooler,
                 QStringLiteral("Failed to send Colour Temperature Step Cooler"), DaliColor::CM_CCT);
}

void GW_DaliTarget::sendTcColorStepWarmer()
{
    queueCommand(&Frlk_DaliTarget::sendColourTemperatureStepWarmer,
                 QStringLiteral("Failed to send Colour Temperature Step Warmer"), DaliColor::CM_CCT);
}

void GW_DaliTarget::sendXyColorXStepDown()
{
    queueCommand(&Frlk_DaliTarget::sendXStepDown, QStringLiteral("Failed to send X Coordinate Step Down"),
                 DaliColor::CM_XY);
}

void GW_DaliTarget::sendXyColorXStepUp()
{
    queueCommand(&Frlk_DaliTarget::sendXStepUp, QStringLiteral("Failed to send X Coordinate Step Up"),
                 DaliColor::CM_XY);
}

void GW_DaliTarget::sendXyColorYStepDown()
{
    queueCommand(&Frlk_DaliTarget::sendYStepDown, QStringLiteral("Failed to send Y Coordinate Step Down"),
                 DaliColor::CM_XY);
}

void GW_DaliTarget::sendXyColorYStepUp()
{
    queueCommand(&Frlk_DaliTarget::sendYStepUp, QStringLiteral("Failed to send Y Coordinate Step Up"),
                 DaliColor::CM_XY);
}

void GW_DaliTarget::playColorChange(const DaliColor *aDaliColor, bool aPlayInstant)
{
    // The job works on its own copy: an edit or deletion of the page's
    // colour meanwhile changes nothing it uses.
    std::shared_ptr<DaliColor> copy;
    if (aDaliColor) {
        DaliColor *clone = aDaliColor->clone();
        // The clone is a QObject tied to the calling thread, but it is used and may be destroyed
        // on the pool thread. Clearing its thread has to happen here, because an object can only
        // be moved away by the thread it belongs to.
        clone->moveToThread(nullptr);
        // Shared rather than unique, because std::function accepts only copyable lambdas.
        copy.reset(clone);
    }
    // With a null colour the copy stays null, and the job ends in sendTemporaryColor without
    // sending anything.
    queueJob([copy, aPlayInstant](GW_DaliTarget &target) {
        return target.playColorChangeNow(copy.get(), aPlayInstant);
    });
}

void GW_DaliTarget::playPresetUi(const QString &aPresetName)
{
    // The preset is looked up and read here, on the calling thread; the job sees only the copied
    // values. An unknown name queues nothing.
    GW_DaliLevelPresetListItem *preset = m_manager ? m_manager->levelPresetsModel()->findPreset(aPresetName) : nullptr;
    if (!preset)
        return;
    std::shared_ptr<DaliColor> color;
    if (const DaliColor *pending = preset->getColorUiRaw()) {
        DaliColor *clone = pending->clone();
        clone->moveToThread(nullptr);
        color.reset(clone);
    }
    const bool ignored = preset->isDapcIgnoredUi();
    const int level = preset->getDapcValueUi();
    const QString name = preset->getName();
    queueJob([color, ignored, level, name](GW_DaliTarget &target) {
        const std::shared_ptr<Frlk_DaliTarget> frlk = target.getFrlkTarget();
        if (!frlk)
            return false;
        // The result is not used: a preset without a colour, or one whose colour fails, still gets
        // its level sent below.
        if (target.supportColourControl())
            target.playColorChangeNow(color.get(), true);
        // A preset that ignores DAPC is finished after its colour, and no progress line is written
        // for it.
        if (ignored)
            return true;
        target.logProgress(QStringLiteral("Test preset %1 (DAPC:%2)").arg(name).arg(level));
        bool ok = true;
        // A refusal here is reported but does not hold back the level: if only this command fails,
        // the DAPC still goes out and the job returns false.
        if (!frlk->sendEnableDapcSequence()) {
            target.logFailure(QStringLiteral("Failed to send ENABLE_DAPC_SEQUENCE"));
            ok = false;
        }
        if (!frlk->sendDapc(level)) {
            target.logFailure(QStringLiteral("Failed to send DAPC(%1)").arg(level));
            return false;
        }
        return ok;
    });
}

void GW_DaliTarget::sendSequence()
{
    struct Row
    {
        bool isCommand;
        bool enabled;
        QString name;
        QString text;
        std::vector<Frlk_DaliCommand> commands;
    };
    // The rows as they are now: edits on the page meanwhile change nothing
    // the job sends.
    std::vector<Row> rows;
    for (int i = 0; i < m_sequence.rowCount(); ++i) {
        const GW_DaliSequenceCommandItem *item = m_sequence.getCommandItem(i);
        // A missing item still takes a place, so that the numbers in the console match the rows of
        // the model: with row 1 missing, the lines are numbered 0 and 2.
        if (!item)
            rows.push_back(Row{false, false, QString(), QString(), {}});
        else
            rows.push_back(Row{true, item->isEnabled(), item->getCommandName(), item->getLogText(),
                               item->getCommandsToSend()});
    }
    // The rows are moved into the job, which therefore needs neither the model nor its items while
    // it runs.
    queueJob([rows = std::move(rows)](GW_DaliTarget &target) {
        const std::shared_ptr<Frlk_DaliTarget> frlk = target.getFrlkTarget();
        // The bus is taken from the library target at run time; a target detached since the call
        // sends nothing.
        const std::shared_ptr<Frlk_DaliUniverse> bus = frlk ? frlk->getParentUniverse() : nullptr;
        if (!bus)
            return false;
        target.logProgress(QStringLiteral("Send command sequence :"));
        bool ok = true;
        for (size_t i = 0; i < rows.size(); ++i) {
            const Row &row = rows[i];
            if (!row.isCommand)
                continue;
            if (!row.enabled) {
                target.logProgress(QStringLiteral("%1 - skipped").arg(i));
                continue;
            }
            target.logProgress(QStringLiteral("%1 - %2").arg(i).arg(row.text));
            // A refused row does not stop the sequence: if the second of three enabled rows fails,
            // the first and third are still sent and the job returns false.
            if (!GW_DaliSequenceCommandItem::sendCommands(*bus, row.commands)) {
                target.logFailure(QStringLiteral("Failed to send ") + row.name);
                ok = false;
            }
        }
        return ok;
    });
}

// Loads the temporary colour, then activates it. The order matters, because ACTIVATE applies the
// temporary values the gear holds at that moment.
bool GW_DaliTarget::playColorChangeNow(const DaliColor *color, bool instant)
{
    const std::shared_ptr<Frlk_DaliTarget> frlk = getFrlkTarget();
    if (!frlk || !supportColourControl())
        return false;
    // If any part of the colour failed, ACTIVATE is not sent, so a half-loaded colour is not
    // applied by this call.
    if (!sendTemporaryColor(color))
        return false;
    // A failure is only reported; the colour is still activated.
    if (instant && !frlk->sendEnableDapcSequence())
        logFailure(QStringLiteral("Failed to send ENABLE DAPC SEQUENCE"));
    if (!frlk->sendActivate()) {
        logFailure(QStringLiteral("Failed to send ACTIVATE"));
        return false;
    }
    return true;
}

// Picks the library calls by colour mode and returns true only when all of them succeeded. Missing
// colours and unsupported modes return false without a console line. Except for the unknown and
// mask modes nothing is activated here; that is left to the caller.
bool GW_DaliTarget::sendTemporaryColor(const DaliColor *color)
{
    const std::shared_ptr<Frlk_DaliTarget> frlk = getFrlkTarget();
    if (!frlk || !color || !supportColourControl() || !isColorTypeSupported(color->getColorMode()))
        return false;
    switch (color->getColorMode()) {
    // These modes carry no values to load, so ACTIVATE is the whole transfer; playColorChangeNow
    // sends its own after it.
    case DaliColor::CM_UNKNOWN:
    case DaliColor::CM_MASK:
        if (frlk->sendActivate())
            return true;
        logFailure(QStringLiteral("Failed to reset Temporary Colour setting"));
        return false;
    case DaliColor::CM_NO_COLOR:
        if (!qobject_cast<const DaliColorNoColor *>(color))
            return false;
        // 65535 is the 16-bit MASK, which stands for no change of colour temperature.
        if (frlk->sendSetTemporaryColourTemperature(65535))
            return true;
        logFailure(QStringLiteral("Failed to send Temporary Colour Temperature(MASK) for ignore color change"));
        return false;
    case DaliColor::CM_CCT: {
        const auto *cct = qobject_cast<const DaliColorCct *>(color);
        if (!cct)
            return false;
        // The value goes out in mirek, not kelvin; 4000 K corresponds to 1000000 / 4000 = 250.
        if (frlk->sendSetTemporaryColourTemperature(uint16_t(cct->getMirekValue())))
            return true;
        logFailure(QStringLiteral("Failed to send Temporary Colour Temperature(%1)").arg(cct->getMirekValue()));
        return false;
    }
    case DaliColor::CM_RGBWAF: {
        const auto *rgbwaf = qobject_cast<const DaliColorRgbwaf *>(color);
        if (!rgbwaf)
            return false;
        // 255 (MASK) leaves an ignored channel as it is.
        auto sent = [rgbwaf](int channel) {
            // A real level is capped at 254 so that it cannot be taken for MASK: 100 is sent as
            // 100, 255 as 254, and an ignored channel as 255.
            return rgbwaf->isIgnored(channel) ? 255 : qMin(rgbwaf->level(channel), 254);
        };
        bool ok = true;
        if (!frlk->sendSetTemporaryRgbDimLevel(sent(DaliColorRgbwaf::Red), sent(DaliColorRgbwaf::Green),
                                               sent(DaliColorRgbwaf::Blue))) {
            // The text shows the colour's own values, not those from sent(), so an ignored or
            // capped channel may read differently from what was sent.
            logFailure(QStringLiteral("Failed to send Temporary RGB DimLevels(%1, %2, %3)")
                           .arg(rgbwaf->getRed())
                           .arg(rgbwaf->getGreen())
                           .arg(rgbwaf->getBlue()));
            ok = false;
        }
        // Sent even when the RGB half was refused, so that both failures show in the console;
        // either one makes the result false.
        if (!frlk->sendSetTemporaryWafDimLevel(sent(DaliColorRgbwaf::White), sent(DaliColorRgbwaf::Amber),
                                               sent(DaliColorRgbwaf::FreeColor))) {
            logFailure(QStringLiteral("Failed to send Temporary WAF DimLevels(%1, %2, %3)")
                           .arg(rgbwaf->getWhite())
                           .arg(rgbwaf->getAmber())
                           .arg(rgbwaf->getFreeColor()));
            ok = false;
        }
        return ok;
    }
    case DaliColor::CM_XY: {
        const auto *xy = qobject_cast<const DaliColorXy *>(color);
        if (!xy)
            return false;
        bool ok = true;
        if (!frlk->sendSetTemporaryX(uint16_t(xy->getXBinary()))) {
            logFailure(QStringLiteral("Failed to send Temporary X Coordinate (%1)").arg(xy->getXBinary()));
            ok = false;
        }
        // Y is tried even after X failed; the false result then keeps playColorChangeNow from
        // activating a mixed point.
        if (!frlk->sendSetTemporaryY(uint16_t(xy->getYBinary()))) {
            logFailure(QStringLiteral("Failed to send Temporary Y Coordinate (%1)").arg(xy->getYBinary()));
            ok = false;
        }
        return ok;
    }
    case DaliColor::CM_PRIMARY_N: {
        const auto *primary = qobject_cast<const DaliColorPrimaryN *>(color);
        if (!primary)
            return false;
        bool ok = true;
        // Channels count from 0 to 5, both for the library and in the failure text, and a refused
        // channel does not stop the rest.
        for (int n = 0; n < 6; ++n) {
            const int level = primary->getChannel(n);
            if (!frlk->sendSetTemporaryPrimaryNDimLevel(level, n)) {
                logFailure(QStringLiteral("Failed to send Temporary Primary %1 DimLevel (%2)").arg(n).arg(level));
                ok = false;
            }
        }
        return ok;
    }
    }
    // Reached only by a mode that has no case above.
    return false;
}

QString GW_DaliTarget::getName() const
{
    std::lock_guard<std::mutex> lock(m_frlkMutex);
    return m_name;
}

void GW_DaliTarget::setName(const QString &name)
{
    {
        // Comparing and storing under one lock keeps a job from reading the name while it is
        // replaced.
        std::lock_guard<std::mutex> lock(m_frlkMutex);
        if (name == m_name)
            return;
        m_name = name;
    }
    // Emitted after the lock is released: a directly connected slot that calls getName would
    // otherwise block on the mutex this thread already holds.
    emit nameChanged();
}

QSharedPointer<GW_DaliUniverse> GW_DaliTarget::getParentUniverse() const
{
    std::lock_guard<std::mutex> lock(m_frlkMutex);
    // Null once the bus has been destroyed, as the target keeps only a weak reference.
    return m_universe.toStrongRef();
}

GW_DaliUniverse *GW_DaliTarget::parentUniverse() const
{
    // The strong reference ends with this statement, so the returned pointer does not keep the bus
    // alive.
    return getParentUniverse().data();
}

void GW_DaliTarget::setParentUniverse(const QWeakPointer<GW_DaliUniverse> &universe)
{
    {
        std::lock_guard<std::mutex> lock(m_frlkMutex);
        // Setting the same bus again emits nothing.
        if (m_universe == universe)
            return;
        m_universe = universe;
    }
    emit parentUniverseChanged();
}

void GW_DaliTarget::deleteTarget(GW_DaliTarget *target)
{
    if (!target)
        return;
    // The last reference may be dropped on a pool thread. deleteLater hands the deletion to the
    // thread the object lives in, but needs an event loop there, hence the direct delete without a
    // running application.
    if (!QCoreApplication::instance() || QCoreApplication::closingDown())
        delete target;
    else
        target->deleteLater();
}

GW_DaliTarget::GW_DaliCommandsListModelTargetProxyModel::GW_DaliCommandsListModelTargetProxyModel(
    QAbstractItemModel *source, int targetType, const QVariantList &deviceTypes)
    : m_targetType(targetType), m_deviceTypes(deviceTypes)
{
    // The filter reads both members, so they are set before the source is attached.
    setSourceModel(source);
}

GW_DaliTarget::GW_DaliCommandsListModelTargetProxyModel::~GW_DaliCommandsListModelTargetProxyModel() = default;

void GW_DaliTarget::GW_DaliCommandsListModelTargetProxyModel::setTargetFilter(int targetType,
                                                                              const QVariantList &deviceTypes)
{
    // The lists are compared in order, so 6, 8 against 8, 6 counts as a change and merely costs
    // another filter run.
    bool same = targetType == m_targetType && deviceTypes.size() == m_deviceTypes.size();
    for (int i = 0; same && i < deviceTypes.size(); ++i)
        same = deviceTypes.at(i) == m_deviceTypes.at(i);
    m_targetType = targetType;
    m_deviceTypes = deviceTypes;
    // Comes after the new values are stored, because refiltering calls filterAcceptsRow, which
    // reads them.
    if (!same)
        invalidate();
}

bool GW_DaliTarget::GW_DaliCommandsListModelTargetProxyModel::filterAcceptsRow(int sourceRow,
                                                                               const QModelIndex &sourceParent) const
{
    const QAbstractItemModel *source = sourceModel();
    const QModelIndex index = source ? source->index(sourceRow, 0, sourceParent) : QModelIndex();
    // An invalid index reads as 0 for every role.
    auto roleValue = [&](int role) { return index.isValid() ? source->data(index, role).toInt() : 0; };
    const int commandType = roleValue(GW_DaliCommandInfos::CommandTypeRole);
    const int frameFormat = roleValue(GW_DaliCommandInfos::FrameFormatRole);
    const int answerType = roleValue(GW_DaliCommandInfos::AnswerTypeRole);
    const int appExt = roleValue(GW_DaliCommandInfos::AppExtCommandTypeRole);
    // Checked first, so entries of unknown command type pass for every kind of target, even
    // TT_Invalid.
    if (commandType == GW_DaliTypesAndConstants::CT_UNKNOWN)
        return true;
    if (m_targetType == TT_Invalid)
        return false;
    if (frameFormat != GW_DaliTypesAndConstants::FF_CONTROLGEAR)
        return false;
    // With device types holding only 6, a gear keeps the DT6 commands, loses the DT8 ones and
    // keeps all other control-gear commands.
    if (m_targetType == TT_Gear) {
        if (appExt == GW_DaliTypesAndConstants::DT6_COMMAND && !m_deviceTypes.contains(QVariant(6)))
            return false;
        if (appExt == GW_DaliTypesAndConstants::DT8_COMMAND && !m_deviceTypes.contains(QVariant(8)))
            return false;
        return true;
    }
    // Several gears may answer a group or broadcast at once, which garbles a value; only commands
    // without an answer, or with a yes/no answer that tolerates collisions, remain.
    return answerType == GW_DaliTypesAndConstants::NO_ANSWER
           || answerType == GW_DaliTypesAndConstants::BOOL_ANSWER_WITH_COLLISIONS;
}
