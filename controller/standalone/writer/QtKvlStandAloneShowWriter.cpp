/*
 * Builds and writes stand-alone shows for controllers through the Ferrolink library, reads a
 * project back from a device and tests its memory. startWrite puts onWriteASync on a pool thread,
 * which hands the devices one after another to buildAndWriteShow; the future's watcher then brings
 * the result to onWriteFinished, which turns it into a text for the window. Trigger rules are
 * converted by convertTriggerRule: the event and the conditions become library conditions, the
 * actions go through the TriggerActionConversion table, and helper variables are declared in the
 * show on the way. Whatever cannot be converted leaves a notice under the current rule's name.
 * Results cross between the threads in atomics and in m_resultText, which m_resultMutex guards.
 */
#include "QtKvlStandAloneShowWriter.h"

#include "CDaliAction_NoPreset.h"
#include "CSATriggerAction.h"
#include "CSATriggerCondition.h"
#include "CSAVariable.h"
#include "ARACrypt.h"
#include "CSAControllerDevice.h"
#include "QDialogMessage.h"
#include "QDialogProgressBar.h"
#include "QtKvlGearwick.h"
#include "QtKvlVariableManager.h"
#include "QtKvlWord.h"
#include "TimingLog.h"

#include "Ferrolink.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEventLoop>
#include <QTimer>
#include <QMutexLocker>
#include <QSet>
#include <QtConcurrent>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

using Condition = CSATriggerSnapshot::Condition;
using Action = CSATriggerSnapshot::Action;

// Goes through std::wstring, which suits names, expressions and addresses. Rule names and plain
// text payloads are passed as UTF-8 instead.
Frlk_WString frlkText(const QString &text)
{
    return Frlk_WString(text.toStdWString());
}

// One reserved reference value says that a variable gives the scene's index when the rule runs.
// The zone and scene positions of the element are then not needed to find a scene in the show.
bool isSceneByVariable(int reference)
{
    return reference == CSATriggerAction::VariableIndex;
}

// The trigger hour of a time element: a sun offset for sun times.
Frlk_SaHour triggerHour(const CTimeTrigger &time)
{
    // For a clock time these are the hour and minute themselves. For a sun time the same two
    // numbers hold a distance from the sun event, written around 12:00.
    int hour = 0;
    int minute = 0;
    time.getTime(hour, minute);
    if (time.getFirstMode() != CTimeTrigger::TimeSun)
        return Frlk_SaHour(hour, minute);
    Frlk_SaHour result;
    // 12:00 stands for the sun event itself: 11:30 gives (11 - 12) * 60 + 30 = -30, half an hour
    // before it, and 13:15 gives 75 minutes after it.
    const int offset = (hour - 12) * 60 + minute;
    // Flag 1 is sunset, anything else sunrise. The sunset setters take hours and minutes without a
    // sign, so -90 has to be split into 1 and 30 and the direction chosen by the method; sunrise
    // takes the signed minutes as they are.
    if (time.getSunFlag() == 1) {
        if (offset < 0)
            result.setBeforeSunset(std::abs(offset) / 60, std::abs(offset) % 60);
        else
            result.setAfterSunset(offset / 60, offset % 60);
    } else {
        result.setOffsetSunrise(offset);
    }
    return result;
}

// The closing hour of a time condition.
Frlk_SaHour closingHour(const CTimeTrigger &time)
{
    // A clock time closes at the hour it starts, so both ends of the window come from the same two
    // numbers.
    if (time.getFirstMode() != CTimeTrigger::TimeSun)
        return triggerHour(time);
    // A sun time runs until the opposite sun event: one that starts around sunset closes at
    // sunrise and the other way round. The offset moves the start alone; the closing side is set
    // with offset 0.
    Frlk_SaHour result;
    if (time.getSunFlag() == 1)
        result.setOffsetSunrise(0);
    else
        result.setOffsetSunset(0);
    return result;
}

// Fills a time element that has a window of its own: the first time opens it and the second closes
// it. The third, the repeat hour, is set for events alone, because a condition merely asks whether
// the present moment lies in the window.
void setRepeatedHours(Frlk_TsaConditionTime *condition, const CTimeTrigger &time, bool asEvent)
{
    int hour = 0;
    int minute = 0;
    time.getTime(hour, minute);
    condition->setStartingHour(Frlk_SaHour(hour, minute));
    time.getSecondTime(hour, minute);
    condition->setEndingHour(Frlk_SaHour(hour, minute));
    if (asEvent) {
        time.getThirdTime(hour, minute);
        condition->setRepeatHour(Frlk_SaHour(hour, minute));
    }
}

// An event happens at one hour, while a condition needs a window to lie in, so the single time of
// the element is widened with closingHour for conditions.
void setGivenHours(Frlk_TsaConditionTime *condition, const CTimeTrigger &time, bool asEvent)
{
    if (asEvent) {
        condition->setTriggerHour(triggerHour(time));
    } else {
        condition->setStartingHour(triggerHour(time));
        condition->setEndingHour(closingHour(time));
    }
}

} // namespace

// The token manager may be null: normalise then leaves expressions as they are and
// equalityOperator falls back to "==".
QtKvlStandAloneShowWriter::QtKvlStandAloneShowWriter(const QtKvlVariableManager *tokens, QObject *parent)
    : QObject(parent), m_tokens(tokens)
{
    // A queued connection can carry the enumeration between threads only when it is registered as
    // a meta type.
    qRegisterMetaType<eStandAloneError>("eStandAloneError");
    // The watcher signals in the thread it lives in, so onWriteFinished runs there and not on the
    // worker, and may open dialogs. Connecting once here, before any future is set, means that no
    // end of a write is missed.
    connect(&m_watcher, &QFutureWatcherBase::finished, this, &QtKvlStandAloneShowWriter::onWriteFinished);
}

QtKvlStandAloneShowWriter::~QtKvlStandAloneShowWriter()
{
    // The worker uses this object: it ends before the object goes, and
    // stops waiting for the GUI thread, which is here.
    m_stopping.store(true);
    // A future that was never assigned counts as finished, so this returns at once when nothing
    // was ever written.
    m_future.waitForFinished();
}

// Texts for the library's error numbers. Some numbers share one text, such as 19 and 25, and a
// number without a text gives back defaultText, for which testMemory passes the library's own
// description.
QString QtKvlStandAloneShowWriter::errorText(int code, const QString &defaultText)
{
    switch (code) {
    case 2: return QStringLiteral("Problem during WSA initialization");
    case 4: return QStringLiteral("Invalid socket");
    case 5: return QStringLiteral("Network communication refused");
    case 6: return QStringLiteral("Network communication timeout");
    case 10: return QStringLiteral("System permission denied");
    case 11: return QStringLiteral("System out of memory");
    case 12: return QStringLiteral("Device not open");
    case 14: return QStringLiteral("Device disconnected");
    case 15: return QStringLiteral("Invalid USB transfer");
    case 16: return QStringLiteral("Device is already busy");
    case 17: return QStringLiteral("Timeout");
    case 19:
    case 25: return QStringLiteral("Feature not supported by device");
    case 20: return QStringLiteral("Show size too big");
    case 21: return QStringLiteral("Too many scenes to write");
    case 22: return QStringLiteral("Too many time triggers to write");
    case 24: return QStringLiteral("Empty page");
    case 29: return QStringLiteral("Try again");
    case 33: return QStringLiteral("File not found");
    case 34: return QStringLiteral("Device does not reply as expected");
    case 35: return QStringLiteral("The device is already opened by current Frlk");
    case 37:
        return QStringLiteral("Frlk is too old, firmware (or other) is newer than Frlk and cannot provide backward "
                              "compatibility");
    case 38: return QStringLiteral("No network adapter available");
    case 43: return QStringLiteral("Show must contain at least one scene, or show memory is empty");
    case 45:
    case 46:
    case 47: return QStringLiteral("USB device must have been unplugged");
    case 48: return QStringLiteral("Show frequency is not supported");
    case 49:
    case 50: return QStringLiteral("The show contains too many zones");
    case 51: return QStringLiteral("The show contains too many scenes");
    case 52: return QStringLiteral("Network connection aborted");
    case 56: return QStringLiteral("No SD card");
    case 58: return QStringLiteral("The show contains too many channels");
    case 62: return QStringLiteral("Device connection unsuccessful, please try again");
    case 71: return QStringLiteral("Frlk cannot load font when writing a show");
    case 72: return QStringLiteral("The local PC clock is not valid");
    case 74:
    case 75:
    case 76: return QStringLiteral("Invalid GFS");
    case 77: return QStringLiteral("The online service did not reply as expected");
    default: return defaultText;
    }
}

// Holds the results whose text is fixed. The others, among them DeviceError, StorageError and the
// two "written, with a notice" results, need numbers or collected notices and are put together in
// onWriteFinished; here they give an empty string.
QString QtKvlStandAloneShowWriter::resultText(eStandAloneError result)
{
    switch (result) {
    case NoSceneToWrite: return QtKvlWord::tr("Could not write memory. \nNo scene to write.");
    case NoActiveChannel: return QtKvlWord::tr("Could not write memory. \nNo active channels in scene.");
    case TooManyScenes: return QtKvlWord::tr("Could not write memory. \nToo many scenes to write.");
    case ShowTooBig:
        return QtKvlWord::tr("Not enough space to write memory.\nPlease reduce the length or number of Scenes,\nor "
                             "use Paint and Basic blocks which use less memory.");
    case TooManyChannels: return QtKvlWord::tr("Could not write memory. \nStandAlone channel amount exceeded.");
    case ShowError: return QtKvlWord::tr("Could not write memory. Please, check your device \n (Show error)");
    case ReadError: return QtKvlWord::tr("Could not read the device memory. Please, check your device");
    case EmptyPage: return QtKvlWord::tr("Could not write memory. \nThis controller cannot have an empty page.");
    case TooManyTimeTriggers: return QtKvlWord::tr("Could not write memory. \nToo many time triggers.");
    case NoDevice: return QtKvlWord::tr("Could not write memory. \nNo device to write.");
    default: return QString();
    }
}

// The model types for which onWriteASync builds a show when the target is not the device's memory;
// it asks this whether or not the device is connected. Each type listed here also has a row in
// libraryDeviceType, without which no capabilities could be found for it offline.
bool QtKvlStandAloneShowWriter::allowsOfflineWriting(int modelType)
{
    switch (modelType) {
    case 0: case 1: case 4: case 5: case 6: case 7: case 12: case 14: case 16: case 17: case 19: case 25:
        return true;
    default:
        return false;
    }
}

// Returns a copy made under the mutex, because the worker may be adding to the text at the same
// moment.
QString QtKvlStandAloneShowWriter::lastResultText() const
{
    QMutexLocker locker(&m_resultMutex);
    return m_resultText;
}

// Replaces the result text, so notices collected earlier in the same write are gone afterwards;
// addResultNotice is the one that appends.
void QtKvlStandAloneShowWriter::setLastLibraryError(int code, const QString &text)
{
    m_lastLibraryError.store(code);
    QMutexLocker locker(&m_resultMutex);
    m_resultText = text;
}

// Keeps the two numbers for the TooManyChannels message, which is composed later in the other
// thread; that is why they are atomics and not part of the result.
void QtKvlStandAloneShowWriter::setShowChannels(int showChannels, int deviceCapacity)
{
    m_showChannelCount.store(showChannels);
    m_deviceChannelCapacity.store(deviceCapacity);
}

// One notice per line: two controllers that are not connected give two lines in the final message.
// It may be called from the worker, as the mutex is taken here.
void QtKvlStandAloneShowWriter::addResultNotice(const QString &text)
{
    QMutexLocker locker(&m_resultMutex);
    if (!m_resultText.isEmpty())
        m_resultText += QLatin1Char('\n');
    m_resultText += text;
}

// The library hands over a text without a share of the work done, hence 0 of 0. testMemory sends a
// real position out of 100 through the same signal.
void QtKvlStandAloneShowWriter::onWriteProgress(const Frlk_WString &message)
{
    emit progressDialogUpdate(0, 0, QString::fromStdWString(message.toStdWString()));
}

void QtKvlStandAloneShowWriter::onTestProgress(const Frlk_WString &message)
{
    emit progressDialogUpdate(0, 0, QString::fromStdWString(message.toStdWString()));
}

// File progress goes to the debug log alone; the window is not told, unlike with the write and
// test progress.
void QtKvlStandAloneShowWriter::onFileWritingProgress(const Frlk_WString &message)
{
    qDebug().noquote() << QStringLiteral("QtKvlStandAloneShowWriter::onFileWritingProgress(%1)")
                              .arg(QString::fromStdWString(message.toStdWString()));
}

void QtKvlStandAloneShowWriter::onFlushProgress(const Frlk_WString &message)
{
    qDebug().noquote() << QStringLiteral("QtKvlStandAloneShowWriter::onFlushProgress(%1)")
                              .arg(QString::fromStdWString(message.toStdWString()));
}

void QtKvlStandAloneShowWriter::onFileReadingProgress(const Frlk_WString &message)
{
    qDebug().noquote() << QStringLiteral("QtKvlStandAloneShowWriter::onFileReadingProgress(%1)")
                              .arg(QString::fromStdWString(message.toStdWString()));
}

// Returns false, with nothing started, while an earlier write has not yet been reported by
// onWriteFinished. The map is copied into the task, but the controllers it points at are not, so
// they must stay alive until the write has ended.
bool QtKvlStandAloneShowWriter::startWrite(const QMap<CSAControllerDevice *, QString> &devices,
                                           eWritingTarget target, const QString &path)
{
    // A write is pending from here until its end reaches onWriteFinished.
    if (m_writePending.exchange(true))
        return false;
    // Both flags are set before the task is started, so a caller that looks at them right after
    // this call sees the write even if the pool thread has not begun.
    m_writeRunning.store(true);
    m_busy.store(true);
    // The captures are copies, apart from this: the task reads the map and the path after the
    // caller's own may be gone. The destructor waits for the future, which keeps this valid.
    m_future = QtConcurrent::run([this, devices, target, path]() { return onWriteASync(devices, target, path); });
    // The future is also kept as a member, for waitForWrite, for the destructor and for fetching
    // the result. If the task is already done at this point, the watcher still reports its end.
    m_watcher.setFuture(m_future);
    return true;
}

// Waits in nested event loops and not with a blocking wait, since the worker may itself be waiting
// for the GUI thread and would then never end. Events are handled meanwhile, so other slots can
// run before this returns.
void QtKvlStandAloneShowWriter::waitForWrite()
{
    // Only this write's future is waited for, never the whole thread pool.
    while (!m_future.isFinished()) {
        // A fresh loop for each round. If the write ends between the test above and the connection
        // below, the loop misses the signal; the 50 ms timer then ends the round and the test is
        // made again.
        QEventLoop loop;
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        connect(&m_watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Deliver the watcher's end of the write.
    QCoreApplication::sendPostedEvents(&m_watcher);
    // Handles what the finished write has queued in turn, such as the last progress signals,
    // before the caller goes on.
    QCoreApplication::processEvents();
}

// Runs on the pool thread. In the running result, values above zero are failures that end the
// loop, zero is plain success, and values below zero mean written with something to tell; the
// lowest of those wins. The positive and negative sides must keep their signs for the tests below
// to work.
eStandAloneError QtKvlStandAloneShowWriter::onWriteASync(const QMap<CSAControllerDevice *, QString> &devices,
                                                         eWritingTarget target, const QString &path)
{
    TimingLog timing(QStringLiteral("*************QtKvlStandAloneShowWriter::onWriteASync"));
    // startWrite has set it already; setting it again covers a direct call.
    m_writeRunning.store(true);
    {
        // The lock has a block of its own. Held through the loop, it would block addResultNotice,
        // which takes the same mutex on this thread.
        QMutexLocker locker(&m_resultMutex);
        m_resultText.clear();
    }
    m_lastLibraryError.store(0);
    int result = NoError;
    int written = 0;
    // The map is sorted by its keys, which are pointers, so the order in which the devices are
    // written follows their addresses and not an order the user sees.
    for (auto it = devices.constBegin(); it != devices.constEnd(); ++it) {
        CSAControllerDevice *device = it.key();
        if (!device) {
            result = NoDevice;
            break;
        }
        // An empty path means that no hardware belongs to the controller. The lookup by path may
        // find nothing as well, and both cases are treated alike below.
        Frlk_Device *hardware = it.value().isEmpty() ? nullptr
                                                     : libFrw().getDeviceByPathUid(it.value().toStdString());
        emit progressDialogUpdate(0, 0, QtKvlWord::tr("Writing show into device %1").arg(device->name()));
        int one = NoError;
        if (target == ToDeviceMemory) {
            // A controller that is not connected does not stop the others: it leaves a notice and
            // is not counted as written.
            if (!hardware) {
                addResultNotice(QtKvlWord::tr("Device %1 is not connected: not written").arg(device->name()));
                result = qMin(result, int(WrittenWithNotice));
                continue;
            }
            // The interface may be missing, so registering and removing the progress callback are
            // both guarded. The removal has to follow every write, or the device would keep a
            // pointer to this writer.
            Frlk_TsaInterface *tsa = hardware->getInterface<Frlk_TsaInterface>();
            if (tsa)
                tsa->addCallBackOnProgress(this);
            one = buildAndWriteShow(device, hardware, target, path);
            // Drops what building this show left queued in the DALI manager, so that the next
            // device does not start with it.
            if (QtKvlGearwick *dali = daliCommandManager())
                dali->clearQueue(false);
            if (tsa)
                tsa->removeCallBackOnProgress(this);
        } else {
            // Asked even for a connected device, as a write to another target depends on the model
            // type alone.
            if (!allowsOfflineWriting(device->deviceType())) {
                addResultNotice(
                    QtKvlWord::tr("Device %1 cannot be written without a connected device: not written")
                        .arg(device->name()));
                result = qMin(result, int(WrittenWithNotice));
                continue;
            }
            one = buildAndWriteShow(device, hardware, target, path);
            if (QtKvlGearwick *dali = daliCommandManager())
                dali->clearQueue(false);
        }
        // A failure ends the whole write. Devices handled before it stay written and those after
        // it are not tried, so one failed device in the middle of three leaves the third
        // untouched.
        if (one > 0) {
            result = one;
            break;
        }
        ++written;
        // Keeps a notice from an earlier device when this one was written without any: the lower
        // of the two values stays.
        result = qMin(result, one);
    }
    // Devices were asked for and none was written.
    if (result <= NoError && written == 0 && !devices.isEmpty())
        result = NoDevice;
    // The worker is done, but m_writePending stays set until onWriteFinished has run, so a new
    // write cannot slip in between the two.
    m_writeRunning.store(false);
    return eStandAloneError(result);
}

// Turns the result of the worker into the one text the window shows. It may open a dialog on the
// way, and until that closes the write still counts as pending.
void QtKvlStandAloneShowWriter::onWriteFinished()
{
    // Asking a future without a result for its value is not allowed, so such a future is reported
    // as ShowError.
    const eStandAloneError result = m_future.resultCount() > 0 ? m_future.result() : ShowError;
    QString text;
    switch (result) {
    // Here the collected notices are the point of the message: the show is in the memory, but
    // rules are missing or incomplete.
    case WrittenWithoutRules:
        text = QtKvlWord::tr("Memory written, but not every trigger rule could be written.") + QLatin1Char('\n')
               + QtKvlWord::tr("Notice") + QStringLiteral(": ") + lastResultText();
        break;
    case WrittenWithNotice:
        text = QtKvlWord::tr("Memory written successfully.") + QLatin1Char('\n') + QtKvlWord::tr("Notice")
               + QStringLiteral(": ") + lastResultText();
        break;
    case NoError:
        text = QtKvlWord::tr("Memory written successfully.");
        break;
    case TooManyChannels:
        // Adds the two numbers kept by setShowChannels, for example "(Show: 600, Interface: 512)".
        text = resultText(TooManyChannels)
               + QStringLiteral(" (Show: %1, Interface: %2)").arg(m_showChannelCount.load()).arg(m_deviceChannelCapacity.load());
        break;
    case StorageError:
        // The memory card failed: offer to format it instead of a message.
        if (Frlk_Device *device = m_currentDevice.load())
            offerSdCardFormat(device);
        else
            text = QtKvlWord::tr("Could not write memory. Please, check your device \n (Frlk error : %1)\n %2")
                       .arg(m_lastLibraryError.load())
                       .arg(lastResultText());
        break;
    case DeviceError:
        text = QtKvlWord::tr("Could not write memory. Please, check your device \n (Frlk error : %1)\n %2")
                   .arg(m_lastLibraryError.load())
                   .arg(lastResultText());
        break;
    case NoDevice:
    case ShowError:
        // The fixed text comes first; a detail from the library or from the notices follows on a
        // line of its own, if there is one. With NoDevice this is how the user learns which
        // devices were passed over.
        text = resultText(result);
        if (!lastResultText().isEmpty())
            text += QLatin1Char('\n') + lastResultText();
        break;
    default:
        text = resultText(result);
        break;
    }
    // The flags are cleared before the signal is emitted, so a slot connected to readWriteFinished
    // finds the writer idle and can start the next write at once.
    m_busy.store(false);
    m_writeRunning.store(false);
    m_writePending.store(false);
    // Cleared only here, after the StorageError case has used it. A pointer kept longer could
    // outlive the device.
    m_currentDevice.store(nullptr);
    emit readWriteFinished(text);
}

// The name depends on the zone alone, so all the actions of a show that stop zone 2 share
// AUTOVAR_PLAYING_SCENE_IN_ZONE_2, which declareOnce adds a single time.
QString QtKvlStandAloneShowWriter::playingSceneVariableName(int zone)
{
    return QStringLiteral("AUTOVAR_PLAYING_SCENE_IN_ZONE_%1").arg(zone);
}

// A scaled DMX input needs a name of its own: the same input may also be used unscaled in the show
// under its plain name, and declareOnce tells variables apart by name.
QString QtKvlStandAloneShowWriter::toPercentName(const QString &dmxInName)
{
    return dmxInName + QStringLiteral("_TOPERCENT");
}

// One variable for each input and compared value: with a base name of X, the values 10 and 128
// give X_EQUALS_10 and X_EQUALS_128, which can stand in the show side by side.
QString QtKvlStandAloneShowWriter::equalsName(const QString &dmxInName, int value)
{
    return dmxInName + QStringLiteral("_EQUALS_") + QString::number(value);
}

// Brings an expression from the spelling of the user's tokens into the form handed to the library;
// without a token manager the text passes unchanged.
QString QtKvlStandAloneShowWriter::normalise(const QString &text) const
{
    return m_tokens ? m_tokens->normaliseExpression(text) : text;
}

// The comparison built with this still goes through normalise in addShowVariable, so the operator
// is taken from the same token table and "==" serves only when that gives no name.
QString QtKvlStandAloneShowWriter::equalityOperator() const
{
    const QString name = m_tokens ? m_tokens->expressionTokenName(QtKvlVariableManager::EqualityToken) : QString();
    return name.isEmpty() ? QStringLiteral("==") : name;
}

// Files the notice under m_rule, which convertTriggerRule sets first. Used outside a conversion,
// it would name the rule converted last.
void QtKvlStandAloneShowWriter::notice(const QString &text)
{
    ruleNotice(m_rule, text);
}

// Gives lines such as: Rule "Evening": its event cannot be written. The list is changed without a
// lock, unlike the result text, so rules must be converted on one thread at a time.
void QtKvlStandAloneShowWriter::ruleNotice(const QString &rule, const QString &text)
{
    m_notices.append(QtKvlWord::tr("Rule") + QStringLiteral(" \"") + rule + QStringLiteral("\": ") + text);
}

// Null when the show is missing or the index negative, which is how "no zone" is written. The sign
// is tested before the cast, as -1 would turn into a huge unsigned index.
Frlk_TsaZone *QtKvlStandAloneShowWriter::zoneOf(Frlk_TsaShow *show, int zoneIndex)
{
    if (!show || zoneIndex < 0)
        return nullptr;
    return show->getZone(uint64_t(zoneIndex));
}

// The position counts within the zone, in the order in which the library lists the zone's scenes,
// and not through the whole show. With three scenes in the zone, 0 to 2 are found and 3 gives
// null.
Frlk_TsaScene *QtKvlStandAloneShowWriter::sceneOf(Frlk_TsaShow *show, int zoneIndex, int position)
{
    Frlk_TsaZone *zone = zoneOf(show, zoneIndex);
    if (!zone || position < 0)
        return nullptr;
    const std::vector<Frlk_TsaScene *> scenes = zone->getAffectedScenes();
    if (size_t(position) >= scenes.size())
        return nullptr;
    return scenes[size_t(position)];
}

// True when the show holds the variable afterwards, whether it was there before or is added now,
// so several rules can share one. An existing name is accepted without comparing expressions, so
// one name must stand for one expression. A failed declaration leaves a notice; a missing show
// does not.
bool QtKvlStandAloneShowWriter::declareOnce(Frlk_TsaShow *show, const QString &name, const QString &expression,
                                            const Frlk_TsaCapabilities *capabilities)
{
    if (!show)
        return false;
    if (show->getVariablesContainer().isUserVariable(frlkText(name))
        || addShowVariable(show, name, expression, false, false, capabilities))
        return true;
    notice(QtKvlWord::tr("the variable %1 (%2) cannot be declared").arg(name, expression));
    return false;
}

// Adds one variable to the show, in the order normalise, trial parse, name check, add. Failures
// are returned and at most logged for debugging; whoever needs the user to know has to add a
// notice, as declareOnce does.
bool QtKvlStandAloneShowWriter::addShowVariable(Frlk_TsaShow *show, const QString &name, const QString &expression,
                                                bool storage, bool cache,
                                                const Frlk_TsaCapabilities *capabilities)
{
    if (!show)
        return false;
    // Serves the trial parse alone, which finds out whether the device can evaluate the
    // expression; what goes into the show is the text. Without capabilities the trial is left out
    // and the text is passed on unchecked.
    Frlk_TsaExpression parsed;
    const Frlk_WString wideName = frlkText(name);
    const Frlk_WString wideExpression = frlkText(normalise(expression));
    if (capabilities && !parsed.parseFromString(wideExpression, capabilities))
        return false;
    // Mind the order: the library takes cache before storage, the reverse of this method's
    // parameters. Both are bool, so a mix-up would compile.
    const Frlk_TsaVariablesContainer::VariablesProperties properties(cache, storage);
    if (!Frlk_TsaExpression::isIdentifier(wideName)) {
        qDebug().noquote() << name + QStringLiteral("is not a valid identifier");
        return false;
    }
    if (!show->getVariablesContainer().addUserVariable(wideName, wideExpression, properties, 65535)) {
        qDebug().noquote() << QStringLiteral("Cannot add variable name")
                                  + QString::fromStdString(libFrw().getLastErrorDescription());
        return false;
    }
    return true;
}

// Declares the user's variables first and the automatic ones after them, so that a user variable
// keeps its value when an automatic one has the same name. A variable that fails does not hold up
// the rest.
void QtKvlStandAloneShowWriter::addConfigurationVariables(Frlk_TsaShow *show,
                                                          const QList<const CSAVariable *> &variables,
                                                          const QList<sVariableDefinition> &automatic,
                                                          const Frlk_TsaCapabilities *capabilities)
{
    QSet<QString> declared;
    for (const CSAVariable *variable : variables) {
        if (!variable || declared.contains(variable->name()))
            continue;
        // The name is noted before the attempt, so a user variable that is refused still keeps a
        // later variable of the same name out.
        declared.insert(variable->name());
        addShowVariable(show, variable->name(), variable->value(), variable->isStorage(), variable->isCached(),
                        capabilities);
    }
    for (const sVariableDefinition &variable : automatic) {
        if (declared.contains(variable.name))
            continue;
        declared.insert(variable.name);
        addShowVariable(show, variable.name, variable.value, variable.storage, variable.cache, capabilities);
    }
}

// Fills tca with one rule. False means that something is missing, yet what could be converted
// stays in tca, so the caller has to look at the result: a rule that lost a condition would act
// more often than meant. One lost action among several leaves a notice but still gives true.
bool QtKvlStandAloneShowWriter::convertTriggerRule(const CSATriggerSnapshot::Rule &rule,
                                                   Frlk_TsaTriggerConditionAction *tca,
                                                   const Frlk_TsaCapabilities *capabilities)
{
    if (!tca || !rule.isWritten())
        return false;
    // Set before any conversion, because the notices made deep inside the helpers take the rule's
    // name from here.
    m_rule = rule.name;
    bool ok = true;
    tca->setName(Frlk_WString::fromUtf8(rule.name.toUtf8().toStdString()));
    // The flag true asks for an event, something that happens; the conditions below are converted
    // with false, as states that hold at that moment. The same element type gives a different
    // library class for each.
    if (Frlk_TsaCondition *event = convertTriggerElement(rule.event, tca, true, capabilities)) {
        tca->addTrigger(event);
    } else {
        ok = false;
        notice(QtKvlWord::tr("its event cannot be written"));
    }
    for (const Condition &condition : rule.conditions) {
        if (Frlk_TsaCondition *converted = convertTriggerElement(condition, tca, false, capabilities)) {
            tca->addCondition(converted);
        } else {
            ok = false;
            notice(QtKvlWord::tr("a condition cannot be written"));
        }
    }
    for (const Action &action : rule.actions) {
        // One action can become several library actions, for instance a DALI command sent on two
        // buses, or none at all.
        const QList<Frlk_TsaAction *> converted = convertTriggerAction(action, tca, capabilities);
        if (converted.isEmpty())
            notice(QtKvlWord::tr("an action cannot be written"));
        for (Frlk_TsaAction *libraryAction : converted)
            tca->addAction(libraryAction);
    }
    // Counts what tca really holds: a rule that can fire but does nothing is reported as
    // incomplete.
    if (tca->getActionsCount() == 0) {
        notice(QtKvlWord::tr("no action can be written"));
        ok = false;
    }
    return ok;
}

// The date kind picks the branch; within it, asEvent and the repeat mode pick one of three library
// classes. A condition has one class for either time mode, and the mode then decides only which
// hours fill its window. Null for other date kinds, which the caller reports.
Frlk_TsaCondition *QtKvlStandAloneShowWriter::timeElement(const Condition &element, Frlk_TsaConditionAction *tca,
                                                          bool asEvent)
{
    const CTimeTrigger &time = element.time;
    // A repeated element brings its own start, end and repeat hour; any other has a single time,
    // from which setGivenHours derives what is needed.
    const bool repeated = time.getFirstMode() == CTimeTrigger::TimeRepeat;
    int month = 0;
    int day = 0;
    switch (time.getSecondMode()) {
    case CTimeTrigger::DateEveryDay: {
        Frlk_TsaConditionTime *condition = nullptr;
        if (!asEvent)
            condition = new Frlk_TsaConditionIsTimeEveryDayBetween2Hours;
        else if (repeated)
            condition = new Frlk_TsaConditionOnTimeEveryDayBetween2HoursRepeatedly;
        else
            condition = new Frlk_TsaConditionOnTimeEveryDayAtGivenHour;
        if (repeated)
            setRepeatedHours(condition, time, asEvent);
        else
            setGivenHours(condition, time, asEvent);
        return condition;
    }
    case CTimeTrigger::DateOnce: {
        Frlk_TsaConditionTime *condition = nullptr;
        if (!asEvent)
            condition = new Frlk_TsaConditionIsTimeGivenDayBetween2Hours;
        else if (repeated)
            condition = new Frlk_TsaConditionOnTimeGivenDayBetween2HoursRepeatedly;
        else
            condition = new Frlk_TsaConditionOnTimeGivenDayAtGivenHour(tca);
        time.getFirstDate(month, day);
        // The day consists of month and day without a year, so nothing in it says which year is
        // meant.
        condition->setTriggerDay(Frlk_SaDay(month, day));
        if (repeated)
            setRepeatedHours(condition, time, asEvent);
        else
            setGivenHours(condition, time, asEvent);
        return condition;
    }
    case CTimeTrigger::DateRange: {
        Frlk_TsaConditionTime *condition = nullptr;
        if (!asEvent)
            condition = new Frlk_TsaConditionIsTimeBetween2DaysBetween2Hours;
        else if (repeated)
            condition = new Frlk_TsaConditionOnTimeBetween2DaysBetween2HoursRepeatedly;
        else
            condition = new Frlk_TsaConditionOnTimeBetween2DaysAtGivenHour(tca);
        // month and day are reused: each getter overwrites both, so the starting day has to be set
        // before the second date is fetched.
        time.getFirstDate(month, day);
        condition->setStartingDay(Frlk_SaDay(month, day));
        time.getSecondDate(month, day);
        condition->setEndingDay(Frlk_SaDay(month, day));
        if (repeated)
            setRepeatedHours(condition, time, asEvent);
        else
            setGivenHours(condition, time, asEvent);
        return condition;
    }
    default:
        return nullptr;
    }
}

// Conditions on a DMX input are written as conditions on show variables computed from it. Without
// a value the input's own variable is watched; with one, a second variable holding the comparison.
// Null when the input is not valid, the value is not a whole number or a variable cannot be
// declared.
Frlk_TsaCondition *QtKvlStandAloneShowWriter::dmxInElement(const Condition &element, Frlk_TsaConditionAction *tca,
                                                           bool asEvent, const Frlk_TsaCapabilities *capabilities)
{
    if (!element.dmxIn.valid)
        return nullptr;
    Frlk_TsaShow *show = tca->getOwnerShow();
    const QString name = element.dmxIn.variableName;
    const QString expression = element.dmxIn.expression;
    const QString valueText = element.valueText.trimmed();
    QString watched = name;
    // A rule never watches a variable the show does not hold.
    if ((valueText.isEmpty() || asEvent) && !declareOnce(show, name, expression, capabilities))
        return nullptr;
    if (!valueText.isEmpty()) {
        bool number = false;
        // Decimal digits alone are accepted, so "0x80" is refused. For an event the plain variable
        // has been declared by then and remains in the show.
        const int value = valueText.toInt(&number, 10);
        if (!number)
            return nullptr;
        watched = equalsName(name, value);
        // An event compares the variable declared above, so X and 128 give "X == 128" with the
        // default operator. A condition has not declared that variable and writes the input's
        // expression into the comparison itself.
        const QString compared = (asEvent ? name : expression) + QLatin1Char(' ') + equalityOperator()
                                 + QLatin1Char(' ') + QString::number(value);
        if (!declareOnce(show, watched, compared, capabilities))
            return nullptr;
    }
    Frlk_TsaConditionVariable *condition = nullptr;
    if (asEvent)
        condition = new Frlk_TsaConditionOnVariableChanged;
    else
        condition = new Frlk_TsaConditionIsVariableValue;
    condition->setVariableName(frlkText(watched));
    return condition;
}

// Makes the library condition for one event or condition; the caller takes the object over. Null
// when the type has no form for the wanted use, or when what it refers to is not in the show. The
// lookups come before the new in each case, so a refusal leaves no object behind.
Frlk_TsaCondition *QtKvlStandAloneShowWriter::convertTriggerElement(const Condition &element,
                                                                    Frlk_TsaConditionAction *tca, bool asEvent,
                                                                    const Frlk_TsaCapabilities *capabilities)
{
    if (!tca)
        return nullptr;
    Frlk_TsaShow *show = tca->getOwnerShow();
    Frlk_TsaCondition *result = nullptr;
    const int type = element.type;
    switch (type) {
    case CSATriggerCondition::Time:
        result = timeElement(element, tca, asEvent);
        break;
    case CSATriggerCondition::PortReleased:
    case CSATriggerCondition::PortPressed:
    case CSATriggerCondition::PortHeld:
    case CSATriggerCondition::PortChanged: {
        Frlk_TsaConditionPort *port = nullptr;
        // PortChanged counts as pressed here; together with m_nativeTsa this decides about the
        // mask below.
        const bool pressed = type == CSATriggerCondition::PortPressed || type == CSATriggerCondition::PortChanged;
        if (!asEvent)
            port = new Frlk_TsaConditionIsPortActivated;
        else if (type == CSATriggerCondition::PortReleased)
            port = new Frlk_TsaConditionOnPortRiseDown;
        else if (type == CSATriggerCondition::PortHeld)
            port = new Frlk_TsaConditionOnPortStayed;
        else if (type == CSATriggerCondition::PortPressed && m_nativeTsa)
            port = new Frlk_TsaConditionOnPortRiseUp;
        else
            port = new Frlk_TsaConditionOnPortChangeToValue;
        // An element that covers the whole port is passed with mask 0. Without m_nativeTsa a
        // pressed or changed port gets 0 as well: value 5 with mask 4 goes out as 5 and 4 on a
        // native device, but as 5 and 0 otherwise, where a press event is made as a change to that
        // value.
        port->setPort(element.port.value());
        uint16_t mask = element.port.isMaskAll() ? 0 : element.port.mask();
        if (pressed && !m_nativeTsa)
            mask = 0;
        port->setMask(mask);
        result = port;
        break;
    }
    case CSATriggerCondition::SceneStarted:
    case CSATriggerCondition::SceneResumed:
    case CSATriggerCondition::SceneRestarted:
    case CSATriggerCondition::ScenePaused:
    case CSATriggerCondition::SceneStopped:
    case CSATriggerCondition::SceneEnding: {
        // Stays null when a variable gives the scene; the choice between scene and variable
        // further down relies on that.
        Frlk_TsaScene *scene = nullptr;
        if (isSceneByVariable(element.sceneReference)) {
            if (element.variableName.isEmpty())
                return nullptr;
        } else {
            // A scene that is not in the show makes the whole element impossible, so that no
            // condition without a scene reaches the rule.
            scene = sceneOf(show, element.zoneIndex, element.sceneIndexInZone);
            if (!scene)
                return nullptr;
        }
        Frlk_TsaConditionScene *condition = nullptr;
        // As conditions, the six types fold into three states: paused, stopped (also for ending),
        // and playing for started, resumed and restarted. As events each keeps a library class of
        // its own.
        if (!asEvent) {
            if (type == CSATriggerCondition::ScenePaused)
                condition = new Frlk_TsaConditionIsTsaStateScenePaused(show);
            else if (type == CSATriggerCondition::SceneStopped || type == CSATriggerCondition::SceneEnding)
                condition = new Frlk_TsaConditionIsTsaStateSceneStopped(show);
            else
                condition = new Frlk_TsaConditionIsTsaStateScenePlaying(show);
        } else {
            switch (type) {
            case CSATriggerCondition::SceneStarted: condition = new Frlk_TsaConditionOnTsaStateSceneStart(show); break;
            case CSATriggerCondition::SceneResumed: condition = new Frlk_TsaConditionOnTsaStateSceneResume(show); break;
            case CSATriggerCondition::SceneRestarted: condition = new Frlk_TsaConditionOnTsaStateSceneReplay(show); break;
            case CSATriggerCondition::ScenePaused: condition = new Frlk_TsaConditionOnTsaStateScenePause(show); break;
            case CSATriggerCondition::SceneStopped: condition = new Frlk_TsaConditionOnTsaStateSceneCancel(show); break;
            default: condition = new Frlk_TsaConditionOnTsaStateSceneEnd(show); break;
            }
        }
        if (scene)
            condition->setScene(scene);
        else
            condition->setSceneIndex(Frlk_TsaVariable(frlkText(element.variableName)));
        result = condition;
        break;
    }
    case CSATriggerCondition::ZonePlaying:
    case CSATriggerCondition::ZoneStopped: {
        // A zone that plays can be asked for as a state but is not offered as an event.
        if (asEvent && type == CSATriggerCondition::ZonePlaying)
            return nullptr;
        Frlk_TsaZone *zone = zoneOf(show, element.zoneIndex);
        if (!zone)
            return nullptr;
        Frlk_TsaConditionZone *condition = nullptr;
        if (type == CSATriggerCondition::ZonePlaying)
            condition = new Frlk_TsaConditionIsTsaStateZonePlaying(show);
        else
            condition = new Frlk_TsaConditionOnTsaStateZoneStop(show);
        condition->setZone(zone);
        result = condition;
        break;
    }
    case CSATriggerCondition::BlackoutOn:
        if (asEvent)
            result = new Frlk_TsaConditionOnTsaStateBlackoutChange(true, false);
        else
            result = new Frlk_TsaConditionIsTsaStateBlackoutOn;
        break;
    case CSATriggerCondition::AudioBeat:
        // A beat is a moment and not a state, so it can start a rule but cannot be one of its
        // conditions. The same holds for the loading and unloading of the show.
        if (!asEvent)
            return nullptr;
        result = new Frlk_TsaConditionOnGivenDeviceBeat;
        break;
    case CSATriggerCondition::ButtonReleased:
    case CSATriggerCondition::ButtonPressed:
    case CSATriggerCondition::ButtonHeld: {
        // The library takes a 16-bit index. Without the upper limit, 65536 would be cut to 0 and
        // name the first button.
        if (element.buttonIndex < 0 || element.buttonIndex > 0xFFFF)
            return nullptr;
        Frlk_TsaConditionButton *button = nullptr;
        if (!asEvent)
            button = new Frlk_TsaConditionIsGivenDeviceButtonPressed;
        else if (type == CSATriggerCondition::ButtonReleased)
            button = new Frlk_TsaConditionOnGivenDeviceButtonRiseDown;
        else if (type == CSATriggerCondition::ButtonPressed)
            button = new Frlk_TsaConditionOnGivenDeviceButtonRiseUp;
        else
            button = new Frlk_TsaConditionOnGivenDeviceButtonStayed;
        button->addTsaButtonIndex(uint16_t(element.buttonIndex));
        result = button;
        break;
    }
    case CSATriggerCondition::VariableValue:
    case CSATriggerCondition::VariableChanged: {
        if (element.variableName.isEmpty())
            return nullptr;
        Frlk_TsaConditionVariable *variable = nullptr;
        if (asEvent)
            variable = new Frlk_TsaConditionOnVariableChanged;
        else
            variable = new Frlk_TsaConditionIsVariableValue;
        variable->setVariableName(frlkText(element.variableName));
        result = variable;
        break;
    }
    case CSATriggerCondition::ShowLoaded:
        if (!asEvent)
            return nullptr;
        result = new Frlk_TsaConditionOnTsaStateShowLoad;
        break;
    case CSATriggerCondition::ShowUnloaded:
        if (!asEvent)
            return nullptr;
        result = new Frlk_TsaConditionOnTsaStateShowUnload;
        break;
    case CSATriggerCondition::DmxInValue:
        result = dmxInElement(element, tca, asEvent, capabilities);
        break;
    case CSATriggerCondition::DmxInChanged: {
        if (!element.dmxIn.valid)
            return nullptr;
        // Declared before the condition is made: a condition on a variable missing from the show
        // would have nothing to watch.
        if (!declareOnce(show, element.dmxIn.variableName, element.dmxIn.expression, capabilities))
            return nullptr;
        auto *variable = new Frlk_TsaConditionOnVariableChanged;
        variable->setVariableName(frlkText(element.dmxIn.variableName));
        result = variable;
        break;
    }
    default:
        return nullptr;
    }
    // Turns the negation round and does not overwrite it, since a library condition may come
    // negated already: true with a negated element gives false, true with a plain one stays true.
    // Events are left alone, and result may be null here, for instance after an unsupported date.
    if (result && !asEvent)
        result->setNegate(result->getNegate() != element.negated);
    return result;
}

namespace {

// The library action of one kind, made for its condition-action.
template <typename T>
Frlk_TsaAction *newTsaAction(Frlk_TsaConditionAction *tca)
{
    return new T(tca);
}

// The library action of one kind that is made without its condition-action.
template <typename T>
Frlk_TsaAction *newBareTsaAction(Frlk_TsaConditionAction *)
{
    return new T;
}

// StartScene and RestartScene share one library class and differ in the restart flag alone. A
// table row can hold only a function that takes the condition-action, so each has a small function
// of its own.
Frlk_TsaAction *newStartSceneAction(Frlk_TsaConditionAction *tca)
{
    auto *start = new Frlk_TsaActionStartScene(tca);
    start->setAlwaysRestart(false);
    return start;
}

Frlk_TsaAction *newRestartSceneAction(Frlk_TsaConditionAction *tca)
{
    auto *start = new Frlk_TsaActionStartScene(tca);
    start->setAlwaysRestart(true);
    return start;
}

} // namespace

// One trigger action on its way into library actions: the action, the show
// it goes into and the zone it names. Its table gives, for every kind of
// action, the way it is converted, the library action it makes and the
// flags of that way; a kind the table does not hold makes nothing.
class TriggerActionConversion
{
public:
    using Action = CSATriggerSnapshot::Action;

    // Reads tca at once, so it must not be null; convertTriggerAction tests that first.
    TriggerActionConversion(QtKvlStandAloneShowWriter *writer, const Action &action, Frlk_TsaConditionAction *tca,
                            const Frlk_TsaCapabilities *capabilities)
        : m_writer(writer)
        , m_action(action)
        , m_tca(tca)
        , m_capabilities(capabilities)
        , m_show(tca->getOwnerShow())
        , m_byVariable(isSceneByVariable(action.sceneReference))
        , m_zone(QtKvlStandAloneShowWriter::zoneOf(m_show, action.zoneIndex))
    {
    }

    // The library actions of the action (possibly none).
    QList<Frlk_TsaAction *> run();

private:
    using Make = Frlk_TsaAction *(*)(Frlk_TsaConditionAction *tca);
    using Convert = void (TriggerActionConversion::*)(Make make, int flags);
    // Bits that a row may combine. Each way of converting reads only its own: sceneAction the
    // priority bit, modifier SetsValue, sendBytes the last two.
    enum Flags { None = 0, WithoutPriority = 1, SetsValue = 2, Hexadecimal = 4, ByUdp = 8 };
    struct Row
    {
        // A kind of action belongs in one row only, as the search in run stops at the first match.
        int type;
        Convert convert;
        Make make;
        int flags;
    };
    static const Row rows[];

    // Start the next, previous, first, last or a random scene of the zone.
    void zoneSequence(Make make, int)
    {
        // Without a zone in the show there is nothing to step through. The empty result makes
        // convertTriggerRule leave its notice.
        if (!m_zone)
            return;
        Frlk_TsaAction *made = make(m_tca);
        made->setPriority(m_action.priority);
        made->setZone(m_zone);
        m_result.append(made);
    }

    // Start, restart, resume, pause or stop a scene, or its next step.
    void sceneAction(Make make, int flags)
    {
        // A scene given by variable needs the variable's name; any other needs both a zone and a
        // position. Tested before the action is made, so nothing has to be deleted.
        const bool possible = m_byVariable ? !m_action.sceneVariableName.isEmpty()
                                           : (m_action.zoneIndex >= 0 && m_action.sceneIndexInZone >= 0);
        if (!possible)
            return;
        Frlk_TsaAction *made = make(m_tca);
        if (!(flags & WithoutPriority))
            made->setPriority(m_action.priority);
        setSceneOf(made);
        m_result.append(made);
    }

    // For actions that concern the whole device: no zone and no scene is set.
    void withPriority(Make make, int)
    {
        Frlk_TsaAction *made = make(m_tca);
        made->setPriority(m_action.priority);
        m_result.append(made);
    }

    void plain(Make make, int) { m_result.append(make(m_tca)); }

    // Increase, decrease or set a dimmer, saturation, hue or speed modifier.
    void modifier(Make make, int flags)
    {
        const Action &action = m_action;
        // The table makes scene modifiers only for this way.
        std::unique_ptr<Frlk_TsaActionSceneModifier> made(static_cast<Frlk_TsaActionSceneModifier *>(make(m_tca)));
        // The object has to exist first because it is what knows the range of its value. From here
        // on there are several ways out, and the unique pointer deletes it on each of them.
        const uint16_t maximum = made->getMaxValue();
        Frlk_TsaVariable value;
        if (action.valueSource == CSATriggerAction::Variable) {
            if (action.valueVariableName.isEmpty())
                return;
            value = Frlk_TsaVariable(frlkText(action.valueVariableName));
        } else if (action.valueSource == CSATriggerAction::DmxIn) {
            if (!action.dmxIn.valid)
                return;
            QString name = action.dmxIn.variableName;
            bool declared = false;
            // Setting a value from a DMX input scales 0-255 to the modifier's range: with a
            // maximum of 100, an input of 128 gives 128 * 100 / 255, about 50. Increases and
            // decreases take the input unscaled, under its plain name.
            if (flags & SetsValue) {
                name = QtKvlStandAloneShowWriter::toPercentName(name);
                declared = m_writer->declareOnce(
                    m_show, name, QStringLiteral("(%1 * %2) / 255").arg(action.dmxIn.expression).arg(maximum),
                    m_capabilities);
            } else {
                declared = m_writer->declareOnce(m_show, name, action.dmxIn.expression, m_capabilities);
            }
            if (!declared)
                return;
            value = Frlk_TsaVariable(frlkText(name));
        } else {
            // The value is a percentage of the maximum, cut and not rounded: 50 of a maximum of
            // 255 is 127.5 and gives 127.
            value = Frlk_TsaVariable(int32_t(std::trunc(maximum * 0.01 * action.value)));
        }
        // The action is given up when its zone or scene is not in the show, so a modifier meant
        // for one scene never goes out without its target.
        if (!setTargetOf(made.get()))
            return;
        made->setValue(value);
        // From here on the object belongs to the result list, which run hands to the caller.
        m_result.append(made.release());
    }

    void colourSet(Make, int)
    {
        auto made = std::make_unique<Frlk_TsaActionColorSetValue>(m_tca);
        if (!setTargetOf(made.get()))
            return;
        // The library may use a smaller range than 0-255: with a maximum of 100, a red of 128
        // becomes 128 * 100 / 255 = 50 in whole numbers. An invalid colour is sent as black.
        const int maximum = made->getMaxValue();
        const QColor colour = m_action.colour.isValid() ? m_action.colour : QColor(Qt::black);
        made->setRed(Frlk_TsaVariable(int32_t(colour.red() * maximum / 255)));
        made->setGreen(Frlk_TsaVariable(int32_t(colour.green() * maximum / 255)));
        made->setBlue(Frlk_TsaVariable(int32_t(colour.blue() * maximum / 255)));
        m_result.append(made.release());
    }

    void resetModifiers(Make, int)
    {
        // Held by the unique pointer until the target is known, as with the modifiers.
        auto made = std::make_unique<Frlk_TsaActionResetSceneModifier>(m_tca);
        if (!setTargetOf(made.get()))
            return;
        m_result.append(made.release());
    }

    void syslog(Make, int)
    {
        auto *made = new Frlk_TsaActionDiagnosticSendLog;
        made->setLogMessage(frlkText(m_action.text));
        m_result.append(made);
    }

    void evaluateExpression(Make, int)
    {
        // The field for the value's variable name carries the expression text in this kind of
        // action; an empty one makes nothing.
        if (!m_action.valueVariableName.isEmpty())
            m_result.append(new Frlk_TsaActionEvaluateExpression(frlkText(m_action.valueVariableName)));
    }

    // Send a text or bytes written in hexadecimal by UDP or on a serial port.
    void sendBytes(Make, int flags)
    {
        if (m_action.text.isEmpty())
            return;
        const bool hex = flags & Hexadecimal;
        Frlk_ByteArray bytes;
        // Converted before any action is made, so a bad payload leaves only the notice. Left with
        // plain text, the flag is off and the conversion is not tried.
        if (hex && !Frlk_String_HexToByteArray(frlkText(m_action.text), bytes)) {
            // A payload the user meant as bytes is never sent as its text.
            m_writer->notice(QtKvlWord::tr("the hexadecimal payload is not valid") + QStringLiteral(": ") + m_action.text);
            return;
        }
        const Frlk_WString text = Frlk_WString::fromUtf8(m_action.text.toUtf8().toStdString());
        // The UDP and the serial action each have a setSendBuffer of their own, so the lambda is
        // generic. It returns the pointer with its real type, which the port and address setters
        // below need.
        const auto withPayload = [&](auto *made) {
            if (hex)
                made->setSendBuffer(bytes);
            else
                made->setSendBuffer(text);
            m_result.append(made);
            return made;
        };
        // The action's value holds the port, for UDP as well as for the serial line, and its low
        // 16 bits are used: 65537 would become 1.
        const uint16_t port = uint16_t(m_action.value & 0xFFFF);
        if (flags & ByUdp) {
            auto *made = withPayload(new Frlk_TsaActionSendUdp);
            made->setIpAddress(frlkText(m_action.address));
            made->setUdpPort(port);
        } else {
            withPayload(new Frlk_TsaActionSendRs232)->setRs232Port(port);
        }
    }

    void stopZone(Make make, int)
    {
        // Without a zone the device would stop whatever scene index the
        // missing zone's variable gives: nothing is written.
        if (m_action.zoneIndex < 0)
            return;
        // The zone is stopped through its scene: a helper variable follows which scene is active
        // in the zone, and a stop-scene action takes its index from that variable when the rule
        // runs. The action must not be made unless the variable is declared.
        const QString name = QtKvlStandAloneShowWriter::playingSceneVariableName(m_action.zoneIndex);
        if (!m_writer->declareOnce(m_show, name,
                                   QStringLiteral("show_GetActiveSceneInZone(%1)").arg(m_action.zoneIndex),
                                   m_capabilities))
            return;
        Frlk_TsaAction *made = make(m_tca);
        made->setPriority(m_action.priority);
        made->setSceneIndex(Frlk_TsaVariable(frlkText(name)));
        m_result.append(made);
    }

    // Replaces the list where the other ways append; that loses nothing, as run converts a single
    // row.
    void daliCommand(Make, int) { m_result = m_writer->daliActions(m_action); }

    // The scene of a scene action.
    void setSceneOf(Frlk_TsaAction *made) const
    {
        // With a variable, the zone is added when the show has it, but the scene comes from the
        // variable.
        if (m_byVariable) {
            if (m_zone)
                made->setZone(m_zone);
            made->setSceneIndex(Frlk_TsaVariable(frlkText(m_action.sceneVariableName)));
            return;
        }
        if (Frlk_TsaScene *scene = QtKvlStandAloneShowWriter::sceneOf(m_show, m_action.zoneIndex, m_action.sceneIndexInZone))
            made->setScene(scene);
    }

    // The target of a modifier, colour or reset action; false when its zone
    // or scene is not in the show.
    bool setTargetOf(Frlk_TsaActionSceneTarget *made) const
    {
        if (m_byVariable) {
            if (m_action.sceneVariableName.isEmpty())
                return true;
            made->setIndexAffected(Frlk_TsaVariable(frlkText(m_action.sceneVariableName)), 0);
            return true;
        }
        // This test has to come before the one for m_zone: a negative index also leaves m_zone
        // null, yet it means every scene, while a null zone with a valid index means that the zone
        // is missing.
        if (m_action.zoneIndex < 0) {
            made->setGlobalAffected();
            return true;
        }
        if (!m_zone)
            return false;
        // Narrowest target first: a position names one scene of the zone, and a negative one means
        // the whole zone.
        if (m_action.sceneIndexInZone >= 0) {
            Frlk_TsaScene *scene = QtKvlStandAloneShowWriter::sceneOf(m_show, m_action.zoneIndex, m_action.sceneIndexInZone);
            if (!scene)
                return false;
            made->setSceneAffected(scene);
            return true;
        }
        made->setZoneAffected(m_zone);
        return true;
    }

    QtKvlStandAloneShowWriter *const m_writer;
    // A reference and not a copy: the action must outlive the conversion. convertTriggerAction
    // makes and runs it in one expression, within the life of its own parameter.
    const Action &m_action;
    Frlk_TsaConditionAction *const m_tca;
    const Frlk_TsaCapabilities *const m_capabilities;
    // Must stay declared before m_zone: members are initialised in this order, and m_zone is
    // looked up in m_show.
    Frlk_TsaShow *const m_show;
    const bool m_byVariable;
    Frlk_TsaZone *const m_zone;
    QList<Frlk_TsaAction *> m_result;
};

// Channel overrides, extra colours (no slot map yet) and DALI dimmer
// variations (written as the plain rules made in their place) make nothing.
const TriggerActionConversion::Row TriggerActionConversion::rows[] = {
    {CSATriggerAction::StartNextScene, &TriggerActionConversion::zoneSequence, newBareTsaAction<Frlk_TsaActionNextScene>, None},
    {CSATriggerAction::StartPreviousScene, &TriggerActionConversion::zoneSequence, newBareTsaAction<Frlk_TsaActionPreviousScene>, None},
    {CSATriggerAction::StartFirstScene, &TriggerActionConversion::zoneSequence, newBareTsaAction<Frlk_TsaActionFirstScene>, None},
    {CSATriggerAction::StartLastScene, &TriggerActionConversion::zoneSequence, newBareTsaAction<Frlk_TsaActionLastScene>, None},
    {CSATriggerAction::StartRandomScene, &TriggerActionConversion::zoneSequence, newTsaAction<Frlk_TsaActionStartRandomScene>, None},
    {CSATriggerAction::StartScene, &TriggerActionConversion::sceneAction, newStartSceneAction, None},
    {CSATriggerAction::RestartScene, &TriggerActionConversion::sceneAction, newRestartSceneAction, None},
    {CSATriggerAction::ResumeScene, &TriggerActionConversion::sceneAction, newTsaAction<Frlk_TsaActionResumeScene>, None},
    {CSATriggerAction::PauseScene, &TriggerActionConversion::sceneAction, newTsaAction<Frlk_TsaActionPauseScene>, None},
    {CSATriggerAction::StopScene, &TriggerActionConversion::sceneAction, newTsaAction<Frlk_TsaActionStopScene>, None},
    {CSATriggerAction::NextStep, &TriggerActionConversion::sceneAction, newTsaAction<Frlk_TsaActionNextStep>, WithoutPriority},
    {CSATriggerAction::StopAllScenes, &TriggerActionConversion::withPriority, newTsaAction<Frlk_TsaActionStopAllScenes>, None},
    {CSATriggerAction::DimmerIncrease, &TriggerActionConversion::modifier, newTsaAction<Frlk_TsaActionDimmerIncrease>, None},
    {CSATriggerAction::DimmerDecrease, &TriggerActionConversion::modifier, newTsaAction<Frlk_TsaActionDimmerDecrease>, None},
    {CSATriggerAction::DimmerSet, &TriggerActionConversion::modifier, newTsaAction<Frlk_TsaActionDimmerSetValue>, SetsValue},
    {CSATriggerAction::SaturationIncrease, &TriggerActionConversion::modifier, newTsaAction<Frlk_TsaActionSaturationIncrease>, None},
    {CSATriggerAction::SaturationDecrease, &TriggerActionConversion::modifier, newTsaAction<Frlk_TsaActionSaturationDecrease>, None},
    {CSATriggerAction::SaturationSet, &TriggerActionConversion::modifier, newTsaAction<Frlk_TsaActionSaturationSetValue>, SetsValue},
    {CSATriggerAction::HueIncrease, &TriggerActionConversion::modifier, newTsaAction<Frlk_TsaActionHueIncrease>, None},
    {CSATriggerAction::HueDecrease, &TriggerActionConversion::modifier, newTsaAction<Frlk_TsaActionHueDecrease>, None},
    {CSATriggerAction::HueSet, &TriggerActionConversion::modifier, newTsaAction<Frlk_TsaActionHueSetValue>, SetsValue},
    {CSATriggerAction::SpeedIncrease, &TriggerActionConversion::modifier, newTsaAction<Frlk_TsaActionSpeedIncrease>, None},
    {CSATriggerAction::SpeedDecrease, &TriggerActionConversion::modifier, newTsaAction<Frlk_TsaActionSpeedDecrease>, None},
    {CSATriggerAction::SpeedSet, &TriggerActionConversion::modifier, newTsaAction<Frlk_TsaActionSpeedSetValue>, SetsValue},
    {CSATriggerAction::DmxDimmerVariations, &TriggerActionConversion::modifier, newTsaAction<Frlk_TsaActionDimmerSetValue>, SetsValue},
    {CSATriggerAction::ColorSet, &TriggerActionConversion::colourSet, nullptr, None},
    {CSATriggerAction::ResetModifiers, &TriggerActionConversion::resetModifiers, nullptr, None},
    {CSATriggerAction::BlackoutOn, &TriggerActionConversion::plain, newBareTsaAction<Frlk_TsaActionBlackOutOn>, None},
    {CSATriggerAction::BlackoutOff, &TriggerActionConversion::plain, newBareTsaAction<Frlk_TsaActionBlackOutOff>, None},
    {CSATriggerAction::BlackoutToggle, &TriggerActionConversion::plain, newBareTsaAction<Frlk_TsaActionBlackOutToggle>, None},
    {CSATriggerAction::SystemRestart, &TriggerActionConversion::plain, newBareTsaAction<Frlk_TsaActionRestartDevice>, None},
    {CSATriggerAction::Syslog, &TriggerActionConversion::syslog, nullptr, None},
    {CSATriggerAction::EvaluateExpression, &TriggerActionConversion::evaluateExpression, nullptr, None},
    {CSATriggerAction::SendUdp, &TriggerActionConversion::sendBytes, nullptr, ByUdp},
    {CSATriggerAction::SendUdpHex, &TriggerActionConversion::sendBytes, nullptr, ByUdp | Hexadecimal},
    {CSATriggerAction::SendRs232, &TriggerActionConversion::sendBytes, nullptr, None},
    {CSATriggerAction::SendRs232Hex, &TriggerActionConversion::sendBytes, nullptr, Hexadecimal},
    {CSATriggerAction::StopZone, &TriggerActionConversion::stopZone, newTsaAction<Frlk_TsaActionStopScene>, None},
    {CSATriggerAction::DaliCommand, &TriggerActionConversion::daliCommand, nullptr, None},
};

// Takes the first row of the action's type and calls its way with its function and flags.
// SendUdpHex, for example, runs sendBytes with ByUdp and Hexadecimal (8 + 4 = 12) and no function.
// A row with a null function must name a way that does not call it.
QList<Frlk_TsaAction *> TriggerActionConversion::run()
{
    for (const Row &row : rows) {
        if (row.type == m_action.type) {
            (this->*row.convert)(row.make, row.flags);
            break;
        }
    }
    return m_result;
}

QList<Frlk_TsaAction *> QtKvlStandAloneShowWriter::convertTriggerAction(const Action &action,
                                                                        Frlk_TsaConditionAction *tca,
                                                                        const Frlk_TsaCapabilities *capabilities)
{
    if (!tca)
        return {};
    return TriggerActionConversion(this, action, tca, capabilities).run();
}

// Makes one library action for each DALI port of the rule. The first target of the first command
// is used for the whole list of commands. Empty when there is no manager, command, target or port;
// only the missing port gets a notice of its own, in addition to the general one of
// convertTriggerRule.
QList<Frlk_TsaAction *> QtKvlStandAloneShowWriter::daliActions(const Action &action)
{
    QList<Frlk_TsaAction *> result;
    QtKvlGearwick *gearwick = daliCommandManager();
    if (!gearwick || action.daliCommands.isEmpty() || action.daliCommands.first().targets.isEmpty())
        return result;
    if (action.daliPorts.isEmpty()) {
        notice(QtKvlWord::tr("no DALI bus of the device carries the line of its DALI command"));
        return result;
    }
    // A temporary preset, as the manager builds from such an object and not from the snapshot. It
    // gets copies of the commands, because those in the action belong to the rule.
    CDaliAction_NoPreset commands(nullptr);
    for (const sDaliCommand &command : action.daliCommands)
        commands.insertCommand(new sDaliCommand(command));
    const sDaliTarget target = action.daliCommands.first().targets.first();
    QList<Frlk_DaliAction *> built;
    for (int port : action.daliPorts)
        built.append(gearwick->buildPresetAction(&commands, target, port));
    // The manager forgets them (never deleting: the engine's own built
    // actions may be in its list too); they are copied below and deleted.
    gearwick->releaseBuilt(false);
    for (Frlk_DaliAction *one : qAsConst(built)) {
        // A value taken from a variable names the variable as the device
        // knows it: by its name.
        auto *named = new Frlk_DaliAction;
        // The new action starts empty, so the universe has to be carried over along with the
        // commands; without it the command would not keep the port it was built for.
        named->setUniverseIndex(one->getUniverseIndex());
        const std::vector<Frlk_DaliCommand> &sent = one->getCommands();
        for (size_t i = 0; i < sent.size(); ++i) {
            Frlk_DaliCommand command = sent[i];
            // The variable names go by the position of the command within the built action. A list
            // that is too short yields an empty name, and the command then keeps its fixed value.
            const QString name = action.daliVariableNames.value(int(i));
            if (!name.isEmpty())
                command.setValue(Frlk_TsaVariable(frlkText(name)));
            named->addCommand(command);
        }
        result.append(named);
    }
    // Only after the loop, which reads the commands of these objects, and after releaseBuilt, so
    // the manager no longer lists what is deleted here.
    qDeleteAll(built);
    return result;
}

// Null for a missing device and for one that does not support the interface; callers take null to
// mean that the device has no files to read.
Frlk_FileManagerInterface *QtKvlStandAloneShowWriter::fileManagerInterface(Frlk_Device *device)
{
    if (!device || !device->isInterfaceSupported(Frlk_FileManagerInterface::InterfaceType))
        return nullptr;
    return device->getInterface<Frlk_FileManagerInterface>();
}

// Needed for checking the file system. A device can have the plain file manager and still give
// null here.
Frlk_FileManagerInterfaceBrowsable *QtKvlStandAloneShowWriter::browsableFileManagerInterface(Frlk_Device *device)
{
    if (!device || !device->isInterfaceSupported(Frlk_FileManagerInterfaceBrowsable::InterfaceType))
        return nullptr;
    return device->getInterface<Frlk_FileManagerInterfaceBrowsable>();
}

Frlk_TsaInterface *QtKvlStandAloneShowWriter::nsaInterface(Frlk_Device *device)
{
    if (!device || !device->isInterfaceSupported(Frlk_TsaInterface::InterfaceType))
        return nullptr;
    return device->getInterface<Frlk_TsaInterface>();
}

// The capabilities of a connected device; nsaCapabilities finds those of a model without one. Null
// switches off the trial parse of expressions in addShowVariable.
const Frlk_TsaCapabilities *QtKvlStandAloneShowWriter::nsaInterfaceCapabilities(Frlk_Device *device)
{
    Frlk_TsaInterface *tsa = device ? device->getInterface<Frlk_TsaInterface>() : nullptr;
    return tsa ? tsa->getCapabilities() : nullptr;
}

Frlk_DmxComputedStandAloneInterface *QtKvlStandAloneShowWriter::dmxComputedInterface(Frlk_Device *device)
{
    if (!device || !device->isInterfaceSupported(Frlk_DmxComputedStandAloneInterface::InterfaceType))
        return nullptr;
    return device->getInterface<Frlk_DmxComputedStandAloneInterface>();
}

// A device that names no limit counts as having a single zone, so callers always have one to work
// with.
int QtKvlStandAloneShowWriter::nsaZoneCount(Frlk_Device *device)
{
    const Frlk_TsaCapabilities *capabilities = nsaInterfaceCapabilities(device);
    return capabilities ? int(capabilities->getZoneLimit()) : 1;
}

// Translates a model type into the pair of numbers by which the library knows the device.
// Different models can share a pair: 0 and 1 both give 33 and 24. For a model without a row the
// result is false and both outputs keep what they held.
bool QtKvlStandAloneShowWriter::libraryDeviceType(int modelType, int &typeId, int &productCode)
{
    struct Row
    {
        int model;
        int typeId;
        int productCode;
    };
    static const Row rows[] = {{0, 33, 24},  {1, 33, 24},  {2, 35, 1},   {3, 37, 26},  {4, 41, 25},  {5, 49, 50},
                               {6, 55, 53},  {7, 14, 29},  {8, 20, 6},   {9, 23, 28},  {10, 57, 51}, {12, 59, 51},
                               {14, 59, 51}, {16, 69, 51}, {19, 69, 51}, {17, 61, 51}, {23, 46, 46}, {24, 46, 48},
                               {25, 73, 51}};
    for (const Row &row : rows) {
        if (row.model == modelType) {
            typeId = row.typeId;
            productCode = row.productCode;
            return true;
        }
    }
    return false;
}

// Needs no hardware, only the model type, which makes it usable for shows that are built without a
// connected device. Null when the model has no row in the table.
Frlk_TsaCapabilities *QtKvlStandAloneShowWriter::nsaCapabilities(const CSADevice *device)
{
    int typeId = 0;
    int productCode = 0;
    if (!device || !libraryDeviceType(device->deviceType(), typeId, productCode))
        return nullptr;
    return Frlk_GetTsaCapabilitiesForDevice(typeId, productCode);
}

// The path is taken as UTF-8 and passed on as it stands, with its separators; readProjectFile
// tries both kinds for that reason.
bool QtKvlStandAloneShowWriter::readDeviceFile(Frlk_FileManagerInterface *fileManager, const QByteArray &path,
                                               Frlk_ByteArray &out, bool check)
{
    if (!fileManager)
        return false;
    return fileManager->readFile(Frlk_WString::fromUtf8(path.toStdString()), out, check);
}

// Fetches the project file from the device and brings it into readable form. The output is emptied
// first, so it holds data only when the result is ProjectRead.
QtKvlStandAloneShowWriter::eProjectRead QtKvlStandAloneShowWriter::readProjectFile(Frlk_Device *device,
                                                                                   QByteArray &project)
{
    project.clear();
    Frlk_FileManagerInterface *fileManager = fileManagerInterface(device);
    if (!fileManager)
        return NoFileManager;
    Frlk_ByteArray bytes;
    // Devices may differ in the separator they expect, so the file counts as missing only when
    // both spellings fail.
    if (!readDeviceFile(fileManager, QByteArrayLiteral("Show1\\show.arc2"), bytes, true)
        && !readDeviceFile(fileManager, QByteArrayLiteral("Show1/show.arc2"), bytes, true))
        return NoProjectFile;
    // Tested before the copy below, which needs the size as an int.
    if (bytes.size() > size_t(MaxProjectBytes))
        return ProjectTooBig;
    project = QByteArray(reinterpret_cast<const char *>(bytes.data()), int(bytes.size()));
    ARACrypt crypt;
    // Works on the array in place: before this call it holds the bytes as they are stored on the
    // device.
    crypt.transformBytes(QString::fromLatin1(ARACrypt::MainKey), project);
    return ProjectRead;
}

// The result does not tell whether a project was opened: false means only that the device has no
// file manager, while a refusal, a missing file and a failed opening all give true. The outcome
// for the user goes through readWriteFinished.
bool QtKvlStandAloneShowWriter::readProject(Frlk_Device *device)
{
    if (!device)
        return true;
    m_busy.store(true);
    // Every way out tells the window how the read ended (a message's text
    // as soon as the message comes up).
    QString outcome;
    bool told = false;
    struct EndRead
    {
        QtKvlStandAloneShowWriter *writer;
        QString &text;
        bool &told;
        // Runs on every return, so the busy flag cannot be left set. It uses the two variables
        // declared above it, which therefore have to be declared first and live longer.
        ~EndRead()
        {
            writer->m_busy.store(false);
            if (!told)
                emit writer->readWriteFinished(text);
        }
    } endRead{this, outcome, told};
    emit readWriteStarted(QtKvlWord::tr("Reading memory") + QStringLiteral("..."));
    // The read below blocks this thread; without this, the window would not show the starting text
    // until it is over.
    QCoreApplication::processEvents();
    const QString title = QtKvlWord::tr("Read memory");
    // The signal comes before the message box, which waits for the user, and told is set so that
    // the guard does not report a second time.
    const auto tell = [&](const QString &text) {
        outcome = text;
        told = true;
        emit readWriteFinished(text);
        QDialogMessage::information(title, text);
    };
    QByteArray project;
    switch (readProjectFile(device, project)) {
    case NoFileManager:
        tell(QtKvlWord::tr("Impossible to read the memory."));
        return false;
    case NoProjectFile:
        tell(QtKvlWord::tr("No project file to read") + QStringLiteral("."));
        return true;
    case ProjectTooBig:
        tell(QtKvlWord::tr("Could not read memory") + QStringLiteral("."));
        return true;
    case ProjectRead:
        break;
    }
    // The text reported by the guard if the user declines or the opener returns 1; the other ends
    // replace it through tell.
    outcome = QtKvlWord::tr("The project read from the device was not opened") + QLatin1Char('.');
    if (!QDialogMessage::question(title, QtKvlWord::tr("Do you want to load the project file from the connected device")
                                             + QStringLiteral("?")))
        return true;
    // 0 means opened, 1 ends without a message, and anything else is a failure. With no opener set
    // the value is 2, so the user is told that nothing could be read.
    const int opened = m_projectOpener ? m_projectOpener(project) : 2;
    if (opened == 0)
        tell(QtKvlWord::tr("Memory read successfully") + QStringLiteral("."));
    else if (opened != 1)
        tell(QtKvlWord::tr("Could not read memory") + QStringLiteral("."));
    return true;
}

// Runs the device's own memory test and watches it in a dialog. False only when there is nothing
// to test with; a test that fails, is cancelled or does not start gives true, and the difference
// is in the text of readWriteFinished.
bool QtKvlStandAloneShowWriter::testMemory(Frlk_Device *device, QWidget *parent)
{
    if (!device)
        return false;
    Frlk_TsaInterface *tsa = nsaInterface(device);
    // The file manager stands in only when the device has no stand-alone interface. From here on
    // exactly one of the two is set, which the lambdas below rely on.
    Frlk_FileManagerInterface *fileManager = tsa ? nullptr : fileManagerInterface(device);
    if (!tsa && !fileManager) {
        emit readWriteFinished(QtKvlWord::tr("Impossible to test the memory") + QStringLiteral("!\n")
                               + QtKvlWord::tr("The device has no memory test") + QLatin1Char('.'));
        return false;
    }
    m_busy.store(true);
    m_lastTestProgress = 0;
    const QString testing = QtKvlWord::tr("Testing memory...");
    emit readWriteStarted(testing);
    const auto progress = [&]() { return tsa ? tsa->getMemoryTestProgress() : fileManager->getMemoryTestProgress(); };
    const auto running = [&]() { return tsa ? tsa->isMemoryTestRunning() : fileManager->isMemoryTestRunning(); };
    const bool started = tsa ? tsa->startMemoryTest() : fileManager->startMemoryTest();
    if (!started) {
        // No guard object clears the flag in this method, so a way out added after it was set has
        // to clear it as well.
        m_busy.store(false);
        const QString text = QtKvlWord::tr("The memory test could not start") + QStringLiteral(": ")
                             + errorText(int(libFrw().getLastError()),
                                         QString::fromStdString(libFrw().getLastErrorDescription()));
        emit readWriteFinished(text);
        QDialogMessage::information(QtKvlWord::tr("Test memory"), text);
        return true;
    }
    // The live output goes on meanwhile: no lock is held across the dialog.
    QDialogProgressBar dialog(QCoreApplication::applicationName(), parent ? parent : QDialogMessage::defaultParent());
    dialog.setLabelText(QtKvlWord::tr("Testing memory..."));
    dialog.setCancelButtonText(QtKvlWord::tr("Cancel"));
    dialog.setRange(0, 100);
    dialog.setWindowModality(Qt::ApplicationModal);
    // Declared after the dialog and so destroyed before it. The timer ticks inside the dialog's
    // event loop and its slot uses the local variables by reference, which is valid because exec
    // returns before they go.
    QTimer poll;
    poll.setInterval(50);
    // Stays empty until the timer has seen the test end; afterwards that is how a cancelled test
    // is told from a finished one.
    QString outcome;
    connect(&poll, &QTimer::timeout, &dialog, [&]() {
        // Whether the test runs is asked before its progress: a test that
        // ends between the two looks has then told its last percent, and
        // one that passed is not taken for one that stopped short.
        const bool ended = !running();
        m_lastTestProgress = progress();
        // Kept within the dialog's range, whatever number the device reports.
        dialog.setValue(qBound(0, m_lastTestProgress, 100));
        emit progressDialogUpdate(qBound(0, m_lastTestProgress, 100), 100, testing);
        if (ended) {
            // A test that has ended counts as passed only at 100 percent: one that stops by itself
            // at 87 has failed. The dialog stays open with the outcome until the user closes it.
            outcome = m_lastTestProgress >= 100 ? QtKvlWord::tr("Memory test passed.")
                                                : QtKvlWord::tr("Memory test failed.");
            dialog.setLabelText(outcome);
            dialog.setCancelButtonText(QtKvlWord::tr("Close"));
            // The window's result line tells it as soon as it is known.
            emit readWriteFinished(outcome);
            poll.stop();
        }
    });
    poll.start();
    dialog.exec();
    poll.stop();
    // Read once more before the test is stopped, so that the message can say how far it came, for
    // example 40 %.
    m_lastTestProgress = progress();
    // Still running after the dialog means that the user cancelled; the device would otherwise go
    // on testing by itself.
    if (running()) {
        if (tsa)
            tsa->stopMemoryTest();
        else
            fileManager->stopMemoryTest();
    }
    m_busy.store(false);
    if (outcome.isEmpty())
        emit readWriteFinished(QtKvlWord::tr("Memory test cancelled at %1 %").arg(qBound(0, m_lastTestProgress, 100)));
    return true;
}

// Checks the card and, if the user agrees, formats it. It opens dialogs, so it belongs on the GUI
// thread. True when the file system is in order or formatting was tried, even without success;
// false when the device cannot be checked or formatted, or the user declines.
bool QtKvlStandAloneShowWriter::offerSdCardFormat(Frlk_Device *device)
{
    Frlk_FileManagerInterfaceBrowsable *browsable = browsableFileManagerInterface(device);
    if (!browsable)
        return false;
    browsable->addFileCallBackProgress(this);
    struct Remove
    {
        Frlk_FileManagerInterfaceBrowsable *browsable;
        QtKvlStandAloneShowWriter *writer;
        // Takes the callback back on every return, so the device keeps no pointer to the writer
        // after this call.
        ~Remove() { browsable->removeFileCallBackProgress(writer); }
    } remove{browsable, this};
    // A card in order is not offered for formatting; the method then ends without any message.
    if (browsable->checkFileSystem())
        return true;
    const bool format = QDialogMessage::question(QtKvlWord::tr("Write memory"),
                                                 QtKvlWord::tr("There seems to be an error with the SD card")
                                                     + QStringLiteral(".\n") + QtKvlWord::tr("Format the SD card")
                                                     + QStringLiteral("?"));
    Frlk_FileManagerInterface *fileManager = fileManagerInterface(device);
    // Formatting goes through the plain file manager, while the check above used the browsable
    // one, so this second interface has to be present too.
    if (!format || !fileManager)
        return false;
    // Nothing is written again afterwards: the message asks the user to start the write anew.
    if (fileManager->format(0, 0))
        QDialogMessage::information(QtKvlWord::tr("Format memory"),
                                    QtKvlWord::tr("SD card formatting") + QStringLiteral(": ")
                                        + QtKvlWord::tr("successful") + QStringLiteral(".\n")
                                        + QtKvlWord::tr("You can now try writing your project again")
                                        + QStringLiteral("."));
    else
        QDialogMessage::information(QtKvlWord::tr("Format memory"), QtKvlWord::tr("SD card formatting")
                                                                        + QStringLiteral(": ") + QtKvlWord::tr("failed")
                                                                        + QStringLiteral("."));
    return true;
}
