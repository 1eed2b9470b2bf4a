/*
 * Simulates the stand-alone side of a controller: files on a memory card, settings, a clock, a
 * location, a memory test and firmware updates. State is kept under m_mutex; methods change it in
 * a locked block and call record() and report() after leaving it, since listeners may call back
 * in. The memory test runs on its own thread and follows a test clock that can be sped up, stopped
 * or stepped. A successful firmware update restarts the owning device through SimRegistry.
 */
#include "SimStandAlone.h"

#include "Frlk_TsaModelData.h"
#include "SimDevice.h"
#include "SimDeviceConfig.h"
#include "SimRegistry.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <thread>

namespace ferrolink {
namespace sim {

namespace {

// Days since 1970-01-01 of a date, and back.
int64_t simStandAloneDays(int64_t y, int m, int d)
{
    // Years are counted from March, which puts the leap day last, so January and February belong
    // to the year before.
    y -= m <= 2;
    // An era is 400 years, or 146097 days, after which the calendar repeats. Subtracting 399 first
    // makes the division round down for negative years: -1 gives era -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day of the year counted from 1 March as 0. The 153/5 factor reproduces the month lengths: 1
    // April gives 155 / 5 = 31.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    // 719468 is the day count of 1970-01-01 from the start of era 0. For that date the era is 4,
    // yoe 369 and doy 306, which sum to 719468, so the result is 0.
    return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
}

void simStandAloneCivil(int64_t z, int &y, int &m, int &d)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // The corrections take out leap days so that the last day of a cycle stays in its year: for
    // day 146096 of an era, 145999 / 365 gives 399, not 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months here run from 0 for March to 11 for February; 10 becomes January below, and the last
    // line gives January and February their calendar year back. Day 20454 comes out as 2026-01-01.
    const int64_t mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yoe + era * 400 + (m <= 2));
}

} // namespace

SimDeviceConfig SimStandAlone::controllerConfig(int typeId, int productCode, uint32_t serial)
{
    SimDeviceConfig c;
    c.bus = Frlk_BT_KvlUsb;
    c.typeId = Frlk_DeviceTypeId(typeId);
    c.productCode = productCode;
    c.serial = serial;
    c.family = Frlk_DFT_Controller;
    c.name = L"Controller " + std::to_wstring(serial);
    c.productName = "Stand-alone controller";
    c.interfaces = {Frlk_IT_Identity,      Frlk_IT_DmxInOut,
                    Frlk_IT_Tsa,           Frlk_IT_FileManager,
                    Frlk_IT_FileManagerBrowsable, Frlk_IT_KvlSettings,
                    Frlk_IT_DmxComputedStandAlone, Frlk_IT_Rtc,
                    Frlk_IT_Firmware};
    // The model data is owned here and may be null; the device then gets one universe and 512
    // channels, with no relays or LED outputs.
    std::unique_ptr<Frlk_TsaModelData> model(Frlk_GetTsaModelDataForDevice(typeId, productCode));
    // At least one universe, even when the model gives none for this type.
    c.dmxUniverseCount = model ? std::max(1, int(model->ioTypeToUniverseCount(0))) : 1;
    c.standAloneChannels = model ? model->getChannelCapacity() : 512;
    if (model && model->ioTypeToUniverseCount(4) > 0) {
        c.interfaces.push_back(Frlk_IT_IoPort);
        c.ioPorts.assign(model->ioTypeToUniverseCount(4), Frlk_IOPT_Relay);
    }
    if (model && model->getLedPixelOutputCount() > 0) {
        c.interfaces.push_back(Frlk_IT_LedPixel);
        // Both counts get the same number, so all LED outputs are authorized.
        c.ledPixelOutputCount = model->getLedPixelOutputCount();
        c.ledPixelAuthorizedCount = model->getLedPixelOutputCount();
    }
    return c;
}

// The test duration is kept to at least 1 ms, because runMemoryTest() divides by it.
SimStandAlone::SimStandAlone(const SimDeviceConfig &deviceConfig, const Recorder &recorder)
    : m_recorder(recorder), m_memorySize(deviceConfig.memorySize), m_channels(deviceConfig.standAloneChannels),
      m_testDuration(std::chrono::milliseconds(std::max<uint32_t>(1, deviceConfig.memoryTestMs))),
      m_firmware(deviceConfig.firmwareVersion), m_availableFirmware(deviceConfig.availableFirmwareVersion)
{
    m_settings.push_back(Setting{"Keypad Mode",
                                 Frlk_Variant(0),
                                 {{"Scenes", Frlk_Variant(0)}, {"Zones", Frlk_Variant(1)}, {"Locked", Frlk_Variant(2)}}});
    // The clock starts at 2026-01-01 00:00:00 whatever the host's date, and runs on from there by
    // the steady clock, so changes to the host's time don't move it.
    m_clockBase = simStandAloneDays(2026, 1, 1) * 86400;
    m_clockSetAt = std::chrono::steady_clock::now();
    m_testClockSetAt = m_clockSetAt;
}

SimStandAlone::~SimStandAlone()
{
    // The thread is moved out under the lock but joined after it: the test thread needs m_mutex to
    // reach its end, so joining with the lock held would deadlock.
    std::thread test;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_testRunning = false;
        test = std::move(m_testThread);
    }
    // With the test clock stopped, the thread waits without a timeout and would otherwise not wake
    // to end.
    m_testMoved.notify_all();
    joinTestThread(test);
}

void SimStandAlone::record(SimRecord::Kind kind, const std::string &text, const std::vector<uint8_t> &data)
{
    if (!m_recorder)
        return;
    SimRecord r;
    r.kind = kind;
    r.text = text;
    r.data = data;
    m_recorder(std::move(r));
}

void SimStandAlone::report(int operation, int percent, const std::wstring &message)
{
    // A listener may stop or start the memory test, which reports in turn:
    // the lock is taken again on this thread, and the calls go through a
    // copy of the sinks.
    std::lock_guard<std::recursive_mutex> lock(m_sinkMutex);
    const auto sinks = m_sinks;
    for (const auto &s : sinks)
        s.second(operation, percent, message);
}

void SimStandAlone::setProgressSink(const void *owner, const ProgressSink &sink)
{
    // From another thread this waits for a report in progress, so an owner that removes its sink
    // gets no further calls once this returns. From within a sink, the current round still goes on
    // with its copy.
    std::lock_guard<std::recursive_mutex> lock(m_sinkMutex);
    if (sink)
        m_sinks[owner] = sink;
    else
        m_sinks.erase(owner);
}

void SimStandAlone::setCardFailing(bool failing, bool formatRepairs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_cardFailing = failing;
    m_formatRepairs = formatRepairs;
}

void SimStandAlone::setMemoryFull(bool full)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_memoryFull = full;
}

void SimStandAlone::failFirmwareUpdate(bool fail, Frlk_ErrorCode code)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_firmwareFails = fail;
    m_firmwareFailCode = code;
}

uint64_t SimStandAlone::memorySize() const
{
    return m_memorySize;
}

uint64_t SimStandAlone::usedBytesLocked() const
{
    // The caller holds m_mutex. Just the contents count; paths take no room.
    uint64_t used = 0;
    for (const auto &f : m_files)
        used += f.second.size();
    return used;
}

uint64_t SimStandAlone::usedBytes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return usedBytesLocked();
}

std::map<std::string, std::vector<uint8_t>> SimStandAlone::files() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_files;
}

Frlk_ErrorCode SimStandAlone::writeFile(const std::string &path, const std::vector<uint8_t> &bytes)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A failing card is reported ahead of a full one.
        if (m_cardFailing)
            return Frlk_Error_Storage_CardFailure;
        auto it = m_files.find(path);
        // Overwriting frees the old contents first. With 1000 bytes of memory and 900 used, 300 of
        // them by this file, 350 new bytes make 950 and fit.
        const uint64_t old = it == m_files.end() ? 0 : it->second.size();
        if (m_memoryFull || usedBytesLocked() - old + bytes.size() > m_memorySize)
            return Frlk_Error_Storage_Full;
        m_files[path] = bytes;
    }
    record(SimRecord::FileWrite, path, bytes);
    return Frlk_Error_NoError;
}

Frlk_ErrorCode SimStandAlone::readFile(const std::string &path, size_t maxBytes, std::vector<uint8_t> &out) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Cleared before the checks, so a failed read leaves nothing from an earlier one in out.
    out.clear();
    if (m_cardFailing)
        return Frlk_Error_Storage_CardFailure;
    auto it = m_files.find(path);
    if (it == m_files.end())
        return Frlk_Error_FileNotFound;
    // A file of exactly maxBytes is still read; a larger one is refused whole, not cut.
    if (it->second.size() > maxBytes)
        return Frlk_Error_Show_TooBig;
    out = it->second;
    return Frlk_Error_NoError;
}

std::vector<std::string> SimStandAlone::listFiles() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> names;
    for (const auto &f : m_files)
        names.push_back(f.first);
    return names;
}

Frlk_ErrorCode SimStandAlone::replaceFolder(const std::string &folder,
                                            const std::vector<std::pair<std::string, std::vector<uint8_t>>> &newFiles)
{
    // The slash keeps folder "show" from also matching "show2/a".
    const std::string prefix = folder + "/";
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_cardFailing)
            return Frlk_Error_Storage_CardFailure;
        // The sizes are added up before anything is erased, so when the new files don't fit, the
        // old folder is left intact. Files outside the folder count as kept; those inside are
        // about to go.
        uint64_t kept = 0;
        for (const auto &f : m_files) {
            if (f.first.compare(0, prefix.size(), prefix) != 0)
                kept += f.second.size();
        }
        uint64_t added = 0;
        for (const auto &f : newFiles)
            added += f.second.size();
        if (m_memoryFull || kept + added > m_memorySize)
            return Frlk_Error_Storage_Full;
        for (auto it = m_files.begin(); it != m_files.end();) {
            // erase() hands back the next entry, as the erased iterator can't be advanced.
            if (it->first.compare(0, prefix.size(), prefix) == 0)
                it = m_files.erase(it);
            else
                ++it;
        }
        for (const auto &f : newFiles)
            m_files[prefix + f.first] = f.second;
    }
    // One record for each new file; the files removed from the folder leave none.
    for (const auto &f : newFiles)
        record(SimRecord::FileWrite, prefix + f.first, f.second);
    return Frlk_Error_NoError;
}

Frlk_ErrorCode SimStandAlone::checkFileSystem() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_cardFailing ? Frlk_Error_Storage_CardFailure : Frlk_Error_NoError;
}

Frlk_ErrorCode SimStandAlone::format()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A failing card refuses to be formatted unless it was set up to be repaired by it; a
        // format that goes ahead also clears the failure.
        if (m_cardFailing && !m_formatRepairs)
            return Frlk_Error_Storage_CardFailure;
        m_cardFailing = false;
        m_files.clear();
    }
    record(SimRecord::Format, "format");
    report(Format, 100, L"Memory formatted");
    return Frlk_Error_NoError;
}

// Called without m_mutex, on a thread object already moved out of m_testThread. An empty one, when
// no test ran, is ignored.
void SimStandAlone::joinTestThread(std::thread &thread)
{
    if (!thread.joinable())
        return;
    // Only the card destroyed by a listener of its own test gets here on
    // the test's thread (a stop or start there leaves the thread in place).
    if (thread.get_id() == std::this_thread::get_id())
        thread.detach();
    else
        thread.join();
}

bool SimStandAlone::onTestThreadLocked() const
{
    // Tells a call made by a listener from one made elsewhere. In the test loop it also shows
    // whether the thread is still the current one: once a stop has moved it out of m_testThread,
    // this is false.
    return m_testThread.joinable() && m_testThread.get_id() == std::this_thread::get_id();
}

std::chrono::nanoseconds SimStandAlone::testClockLocked() const
{
    // At speed 0 the clock stands at its base. Otherwise real time since the last change is
    // scaled: 50 ms at speed 10 add 500 ms.
    if (m_testSpeed <= 0)
        return m_testClockBase;
    const auto real = std::chrono::steady_clock::now() - m_testClockSetAt;
    return m_testClockBase
           + std::chrono::nanoseconds(std::chrono::nanoseconds::rep(
               double(std::chrono::duration_cast<std::chrono::nanoseconds>(real).count()) * m_testSpeed));
}

void SimStandAlone::setMemoryTestSpeed(double speed)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The time run so far is banked at the old speed before the new one applies; otherwise it
        // would be rescaled and the test would jump. Negative speeds become 0.
        m_testClockBase = testClockLocked();
        m_testClockSetAt = std::chrono::steady_clock::now();
        m_testSpeed = std::max(0.0, speed);
    }
    m_testMoved.notify_all();
}

void SimStandAlone::moveMemoryTestClock(std::chrono::milliseconds step)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Steps of zero or less are ignored, so the test clock can't be moved back. Stepping also
        // works at speed 0.
        if (step.count() > 0)
            m_testClockBase += step;
    }
    m_testMoved.notify_all();
}

Frlk_ErrorCode SimStandAlone::startMemoryTest()
{
    std::thread finished;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_testRunning)
            return Frlk_Error_TryAgain;
        // Started by a listener on the test's thread: that thread runs the
        // new test once the listener returns.
        if (!onTestThreadLocked())
            finished = std::move(m_testThread);
    }
    // The thread of a test that ended by itself is on its way out.
    joinTestThread(finished);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Checked again because the lock was given up for the join, and another caller may have
        // started a test meanwhile.
        if (m_testRunning)
            return Frlk_Error_TryAgain;
        m_testRunning = true;
        m_testProgress = 0;
        // Taken from the test clock, not real time, so progress follows its speed and steps.
        m_testStartedAt = testClockLocked();
    }
    record(SimRecord::MemoryTest, "start");
    report(MemoryTest, 0, L"Testing memory: 0%");
    // A listener told of the start may already have stopped the test, hence the new look. The lock
    // is held until return, so the new thread can't enter its loop before m_testThread is
    // assigned; it would not recognise itself there and would end at once.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_testRunning && !m_testThread.joinable())
        m_testThread = std::thread([this] { runMemoryTest(); });
    return Frlk_Error_NoError;
}

void SimStandAlone::runMemoryTest()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // One step a round, each after a look at the test: a listener may have
    // stopped it, or started another, while it was told the last one. The
    // thread ends when the test is over, or when a stop from elsewhere
    // took it to join it.
    while (m_testRunning && onTestThreadLocked()) {
        const auto elapsed = testClockLocked() - m_testStartedAt;
        // Percent that should be done by now, capped at 100: half a second into a two-second test
        // gives 25.
        const int due = int(std::min<int64_t>(100, elapsed.count() * 100 / m_testDuration.count()));
        if (due > m_testProgress) {
            if (m_cardFailing) {
                // Every access of a failing card fails: the first step does.
                m_testRunning = false;
                m_lastTestPassed = false;
                // Listeners run without the lock, since they may call methods that take it. Going
                // round again then picks up a test that one of them started.
                lock.unlock();
                report(MemoryTest, 100, L"Memory test failed");
                lock.lock();
                continue;
            }
            // Goes up by one even when more is due: after a jump from 10 to 40, listeners are told
            // 11, 12 and so on up to 40.
            const int percent = ++m_testProgress;
            const bool done = percent >= 100;
            // The result is set before the last report, so a listener told of 100% finds the test
            // over and can start another.
            if (done) {
                m_testRunning = false;
                m_lastTestPassed = true;
            }
            lock.unlock();
            report(MemoryTest, percent,
                   done ? std::wstring(L"Memory test passed") : L"Testing memory: " + std::to_wstring(percent) + L"%");
            lock.lock();
            continue;
        }
        // Until the card's clock reaches the next step (or moves, or the
        // test is stopped).
        if (m_testSpeed <= 0) {
            // The clock moves only when it is stepped or given a speed, and both notify, as does a
            // stop.
            m_testMoved.wait(lock);
        } else {
            // The moment of the next percent, with the remaining test time turned into real time:
            // 20 ms left at speed 10 is a wait of 2 ms. The extra 100 microseconds keep rounding
            // from waking the thread just too early; waking early for another reason merely
            // repeats the loop.
            const auto next = m_testStartedAt + m_testDuration * (m_testProgress + 1) / 100;
            const auto left = next - testClockLocked();
            const auto real = std::chrono::nanoseconds(std::chrono::nanoseconds::rep(double(left.count()) / m_testSpeed));
            m_testMoved.wait_for(lock, std::max(real, std::chrono::nanoseconds(0)) + std::chrono::microseconds(100));
        }
    }
}

bool SimStandAlone::lastMemoryTestPassed() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastTestPassed;
}

bool SimStandAlone::isMemoryTestRunning() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_testRunning;
}

int SimStandAlone::memoryTestProgress() const
{
    // The callback is copied under the lock and called after it, so it may use the card itself.
    // The caller gets the value read before it ran, even if it moves the test on.
    std::function<void(int)> afterRead;
    int progress = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        progress = m_testProgress;
        afterRead = m_testProgressRead;
    }
    if (afterRead)
        afterRead(progress);
    return progress;
}

void SimStandAlone::setMemoryTestProgressRead(std::function<void(int)> afterRead)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_testProgressRead = std::move(afterRead);
}

void SimStandAlone::stopMemoryTest()
{
    bool was;
    std::thread test;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A stop with no test running still joins a thread left from a finished one, but is
        // neither recorded nor reported.
        was = m_testRunning;
        m_testRunning = false;
        // From a listener on the test's thread, the thread stays to be
        // joined later: it reports no more once the listener returns.
        if (!onTestThreadLocked())
            test = std::move(m_testThread);
    }
    m_testMoved.notify_all();
    // Its last report is out before the stop is told.
    joinTestThread(test);
    if (was) {
        record(SimRecord::MemoryTest, "stop");
        // Reads the progress through the public method, so m_mutex must be free here and the
        // progress callback runs as well.
        report(MemoryTest, memoryTestProgress(), L"Memory test stopped");
    }
}

std::vector<std::string> SimStandAlone::settingNames() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> names;
    for (const Setting &s : m_settings)
        names.push_back(s.name);
    return names;
}

Frlk_Variant SimStandAlone::settingValue(const std::string &name) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Setting &s : m_settings) {
        if (s.name == name)
            return s.value;
    }
    // An unknown name gives a default value rather than an error.
    return Frlk_Variant();
}

std::vector<std::pair<std::string, Frlk_Variant>> SimStandAlone::settingAllowedValues(const std::string &name) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Setting &s : m_settings) {
        if (s.name == name)
            return s.allowed;
    }
    return {};
}

Frlk_ErrorCode SimStandAlone::setSetting(const std::string &name, const Frlk_Variant &value)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Setting *found = nullptr;
        for (Setting &s : m_settings)
            found = s.name == name ? &s : found;
        if (!found)
            return Frlk_Error_InvalidParameter;
        found->value = value;
        // A write marks the settings as unsaved, even with an unchanged value, until
        // storeSettings().
        m_settingsStored = false;
    }
    record(SimRecord::SettingWrite, name + "=" + value.toString());
    return Frlk_Error_NoError;
}

Frlk_ErrorCode SimStandAlone::storeSettings()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_settingsStored = true;
    }
    record(SimRecord::SettingWrite, "store");
    return Frlk_Error_NoError;
}

bool SimStandAlone::settingsStored() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_settingsStored;
}

uint32_t SimStandAlone::standAloneChannelCount() const
{
    return m_channels;
}

int64_t SimStandAlone::clockSecondsLocked() const
{
    // A frozen clock shows its base; a running one adds the whole seconds since it was last set.
    if (m_clockFrozen)
        return m_clockBase;
    const auto elapsed = std::chrono::steady_clock::now() - m_clockSetAt;
    return m_clockBase + std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
}

void SimStandAlone::freezeClock(bool frozen)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The present reading becomes the base before the flag changes. Thawing thus goes on from the
    // held time and doesn't jump over the frozen period.
    m_clockBase = clockSecondsLocked();
    m_clockSetAt = std::chrono::steady_clock::now();
    m_clockFrozen = frozen;
}

void SimStandAlone::driftClock(int64_t seconds)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Moving the base shifts a frozen and a running clock alike; negative seconds set it back.
    m_clockBase += seconds;
}

Frlk_ErrorCode SimStandAlone::getClock(ClockTime &time) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const int64_t s = clockSecondsLocked();
    // Rounds down for times before 1970, so that rest stays between 0 and 86399: -1 gives day -1
    // and rest 86399, which is 1969-12-31 23:59:59.
    const int64_t days = s >= 0 ? s / 86400 : (s - 86399) / 86400;
    const int64_t rest = s - days * 86400;
    simStandAloneCivil(days, time.year, time.month, time.day);
    time.hours = int(rest / 3600);
    time.minutes = int((rest / 60) % 60);
    time.seconds = int(rest % 60);
    return Frlk_Error_NoError;
}

void SimStandAlone::refuseClockWrite(bool refuse, Frlk_ErrorCode code)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_clockRefused = refuse;
    m_clockFailCode = code;
}

void SimStandAlone::failLocation(bool failRead, bool failWrite, Frlk_ErrorCode code)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_locationReadFails = failRead;
    m_locationWriteFails = failWrite;
    m_locationFailCode = code;
}

Frlk_ErrorCode SimStandAlone::setClock(const ClockTime &time)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:%02d:%02d", time.year, time.month, time.day, time.hours,
                  time.minutes, time.seconds);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A refused write leaves the clock running as it was and records nothing.
        if (m_clockRefused)
            return m_clockFailCode;
        // Days to seconds, plus the time of day: 2026-01-02 01:00:00 gives 20455 * 86400 + 3600. A
        // frozen clock takes the new time and stays frozen.
        m_clockBase = simStandAloneDays(time.year, time.month, time.day) * 86400 + time.hours * 3600
                      + time.minutes * 60 + time.seconds;
        m_clockSetAt = std::chrono::steady_clock::now();
    }
    record(SimRecord::ClockWrite, text);
    return Frlk_Error_NoError;
}

Frlk_ErrorCode SimStandAlone::getLocation(int &zone, double &latitude, double &longitude) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // On failure the three outputs are left untouched.
    if (m_locationReadFails)
        return m_locationFailCode;
    zone = m_zone;
    latitude = m_latitude;
    longitude = m_longitude;
    return Frlk_Error_NoError;
}

Frlk_ErrorCode SimStandAlone::setLocation(int zone, double latitude, double longitude)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_locationWriteFails)
            return m_locationFailCode;
        m_zone = zone;
        m_latitude = latitude;
        m_longitude = longitude;
    }
    char text[96];
    // Six decimals, so a latitude of 48.5 is recorded as 48.500000.
    std::snprintf(text, sizeof(text), "%d %.6f %.6f", zone, latitude, longitude);
    record(SimRecord::LocationWrite, text);
    return Frlk_Error_NoError;
}

uint16_t SimStandAlone::currentFirmwareVersion() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_firmware;
}

uint16_t SimStandAlone::availableFirmwareVersion(int channel) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Channel 0 is the one with firmware to offer; a version of 0 means there is none.
    return channel == 0 ? m_availableFirmware : 0;
}

bool SimStandAlone::isFirmwarePresent(int channel) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return channel == 0 && m_availableFirmware != 0;
}

void SimStandAlone::setAvailableFirmwareVersion(uint16_t version)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_availableFirmware = version;
}

void SimStandAlone::vanishDuringFirmwareUpdate(bool vanish)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_vanishesInUpdate = vanish;
}

Frlk_ErrorCode SimStandAlone::updateFirmware(int channel)
{
    Frlk_ErrorCode result = Frlk_Error_NoError;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The first cause that applies decides the error: no firmware, then a vanished device,
        // then the failure set by failFirmwareUpdate(). The version changes only when none does.
        if (channel != 0 || m_availableFirmware == 0)
            result = Frlk_Error_FileNotFound;
        else if (m_vanishesInUpdate)
            result = Frlk_Error_Frlk_DeviceDisconnected;
        else if (m_firmwareFails)
            result = m_firmwareFailCode;
        else
            m_firmware = m_availableFirmware;
    }
    // Failures are recorded and reported too, also at 100 percent, as the update is over either
    // way.
    record(SimRecord::FirmwareUpdate, result == Frlk_Error_NoError ? "ok" : "failed");
    report(FirmwareUpdate, 100, result == Frlk_Error_NoError ? L"Firmware updated" : L"Firmware update failed");
    if (result == Frlk_Error_NoError) {
        // The new firmware starts: the device drops its connection and comes
        // back with the new version.
        for (const std::shared_ptr<SimDevice> &device : SimRegistry::instance().devices()) {
            // The card holds no link to its device, so it is found by comparing cards. If no
            // plugged device has this card, the update still succeeds and nothing restarts.
            if (device->standAlone().get() == this) {
                SimRegistry::instance().restart(device);
                break;
            }
        }
    }
    return result;
}

} // namespace sim
} // namespace ferrolink
