/*
 * Builds, renumbers, checks and writes a stand-alone show held in memory. Callers add objects, the
 * show keeps them as raw pointers in vectors, and deleteAndCleanContents frees them. The scene
 * list and the list of scene numbers run in parallel, ascending by number, and each change to one
 * must be matched in the other. reIndexScenes and splitStep rewrite scenes in place, so they
 * belong after the scenes are filled and before the show is written. Both ways out, the folder
 * writer and the single-file export, go through checkLimits, then build the bytes in memory, then
 * compare their size with the limit before any output starts.
 */
#include "Frlk_TsaShow.h"

#include "Frlk_ChannelSetting.h"
#include "Frlk_CsaStep.h"
#include "Frlk_FileSystemWriter.h"
#include "Frlk_Object.h"
#include "Frlk_ShowWriter.h"
#include "Frlk_TsaAction.h"
#include "Frlk_TsaCondition.h"
#include "Frlk_TsaPatchIoEntry.h"
#include "Frlk_TsaScene.h"
#include "Frlk_TsaSceneIndex.h"
#include "Frlk_TsaSceneMomentConditionAction.h"
#include "Frlk_TsaCapabilities.h"
#include "Frlk_TsaStep.h"
#include "Frlk_TsaTriggerConditionAction.h"
#include "Frlk_TsaZone.h"

#include <algorithm>
#include <numeric>

Frlk_TsaShow::Frlk_TsaShow(uint32_t size) : m_size(size)
{
}

Frlk_TsaShow::~Frlk_TsaShow()
{
    deleteAndCleanContents();
}

// Leaves the object ready to be filled again: each list is emptied after its objects are deleted,
// so a second call, or the destructor after a call, deletes nothing twice. Pointers and channel
// setting references handed out earlier are dead afterwards. The size given to the constructor is
// kept.
void Frlk_TsaShow::deleteAndCleanContents()
{
    for (Frlk_TsaTriggerConditionAction *t : m_tcas)
        delete t;
    m_tcas.clear();
    for (Frlk_TsaSceneMomentConditionAction *s : m_smcas)
        delete s;
    m_smcas.clear();
    for (Frlk_TsaScene *s : m_scenes)
        delete s;
    m_scenes.clear();
    m_sceneNumbers.clear();
    for (Frlk_TsaZone *z : m_zones)
        delete z;
    m_zones.clear();
    for (Frlk_TsaPatchIoEntry *e : m_patch)
        delete e;
    m_patch.clear();
    for (Frlk_ChannelSetting *c : m_channelSettings)
        delete c;
    m_channelSettings.clear();
    delete m_scratchSetting;
    m_scratchSetting = nullptr;
    m_highPrecision.clear();
    m_ledConfigs.clear();
    m_settings = Settings();
    m_channelsCount = 0;
    m_name = Frlk_WString();
    clearUserVariables();
    clearCustomFiles();
}

// Asking for index 9 of an empty show creates settings 0 to 9. The vector holds pointers, so a
// reference returned earlier stays valid when a later call grows the list. The channel count is a
// separate value and does not follow.
Frlk_ChannelSetting &Frlk_TsaShow::channelSetting(uint32_t index)
{
    // The scratch setting is not part of the list, so what is written to it reaches neither
    // getChannelSettings nor the extra colour map.
    if (index >= MaxChannels) {
        if (!m_scratchSetting)
            m_scratchSetting = new Frlk_ChannelSetting();
        return *m_scratchSetting;
    }
    while (m_channelSettings.size() <= index)
        m_channelSettings.push_back(new Frlk_ChannelSetting());
    return *m_channelSettings[index];
}

Frlk_TsaShow::ExtraColorMap Frlk_TsaShow::getExtraColorMap(const Frlk_TsaCapabilities *capabilities) const
{
    ExtraColorMap map;
    // The limit counts distinct colour names, not channels. Without capabilities it is the largest
    // size_t, so no colour is dropped.
    const size_t limit = capabilities ? capabilities->getExtraColorLimit() : size_t(-1);
    for (size_t i = 0; i < m_channelSettings.size(); ++i) {
        const Frlk_ChannelSetting &s = *m_channelSettings[i];
        if (s.getChannelType() != Frlk_ChannelSetting::ExtraColorType)
            continue;
        auto it = map.find(s.getName().toStdWString());
        if (it == map.end()) {
            // Past the limit only new names are skipped; a colour already in the map still gains
            // channels. With a limit of 2 and the names red, green, blue, red on channels 0 to 3,
            // the map holds red with 0 and 3, and green with 1.
            if (map.size() >= limit)
                continue;
            it = map.emplace(s.getName().toStdWString(), std::vector<uint32_t>()).first;
        }
        it->second.push_back(uint32_t(i));
    }
    return map;
}

bool Frlk_TsaShow::addHighPrecisionChannel(uint32_t channel, uint32_t partner)
{
    if (channel >= MaxChannels || partner >= MaxChannels || channel == partner)
        return false;
    m_highPrecision.emplace_back(channel, partner);
    return true;
}

// The duplicate test protects ownership: a zone listed twice would be deleted twice. When the
// answer is false the show has not taken the zone, so the caller still has to dispose of it.
bool Frlk_TsaShow::addZone(Frlk_TsaZone *zone)
{
    if (!zone || std::find(m_zones.begin(), m_zones.end(), zone) != m_zones.end())
        return false;
    m_zones.push_back(zone);
    return true;
}

Frlk_TsaZone *Frlk_TsaShow::getZone(uint64_t index) const
{
    return index < m_zones.size() ? m_zones[size_t(index)] : nullptr;
}

// Gives -1 for null too, since addZone never lets a null in. reIndexScenes and checkLimits rely on
// that for scenes without a zone.
int64_t Frlk_TsaShow::indexOfZone(const Frlk_TsaZone *zone) const
{
    auto it = std::find(m_zones.begin(), m_zones.end(), zone);
    return it == m_zones.end() ? -1 : int64_t(it - m_zones.begin());
}

bool Frlk_TsaShow::addScene(Frlk_TsaScene *scene)
{
    if (!scene || indexOfScene(scene) >= 0)
        return false;
    // One past the highest number rather than the list size, because numbers may have gaps: after
    // scenes 0 and 5 the next one is 6.
    const uint32_t number = m_sceneNumbers.empty() ? 0 : m_sceneNumbers.back() + 1;
    m_scenes.push_back(scene);
    m_sceneNumbers.push_back(number);
    return true;
}

// The position is a scene number, not an index into the list, and may lie beyond the last scene,
// which leaves a gap.
bool Frlk_TsaShow::insertScene(uint64_t position, Frlk_TsaScene *scene)
{
    if (!scene || indexOfScene(scene) >= 0 || position > 0xFFFFFFFFull)
        return false;
    const uint32_t number = uint32_t(position);
    size_t at = 0;
    while (at < m_sceneNumbers.size() && m_sceneNumbers[at] < number)
        ++at;
    // A scene already at that number and those right after it move up one.
    uint32_t next = number;
    // Only the unbroken run starting at the wanted number moves, and the first gap absorbs the
    // shift. Inserting at 1 into 0, 1, 2, 5 turns the old 1 and 2 into 2 and 3, leaves 5 alone,
    // and gives 0, 1, 2, 3, 5.
    for (size_t k = at; k < m_sceneNumbers.size() && m_sceneNumbers[k] == next; ++k)
        m_sceneNumbers[k] = ++next;
    m_scenes.insert(m_scenes.begin() + std::ptrdiff_t(at), scene);
    m_sceneNumbers.insert(m_sceneNumbers.begin() + std::ptrdiff_t(at), number);
    return true;
}

int64_t Frlk_TsaShow::indexOfScene(const Frlk_TsaScene *scene) const
{
    auto it = std::find(m_scenes.begin(), m_scenes.end(), scene);
    return it == m_scenes.end() ? -1 : int64_t(it - m_scenes.begin());
}

// Answers 0xFFFFFFFF for a scene the show does not hold.
uint32_t Frlk_TsaShow::getSceneNumber(const Frlk_TsaScene *scene) const
{
    const int64_t i = indexOfScene(scene);
    return i < 0 ? 0xFFFFFFFFu : m_sceneNumbers[size_t(i)];
}

// Within a zone, scenes keep their present order and are given entries 0, 1, 2 and so on. With two
// entries per page, three scenes in zone 0 and one in zone 1, the positions are 0, 1, none and 2;
// the scene left over then gets 3. A zone with fewer scenes than its page leaves a gap in the
// numbers.
void Frlk_TsaShow::reIndexScenes(const Frlk_TsaSceneIndex *sceneIndex)
{
    if (!sceneIndex)
        return;
    std::vector<int64_t> numbers(m_scenes.size(), -1);
    std::vector<int> perZone(m_zones.size(), 0);
    int64_t highest = -1;
    for (size_t i = 0; i < m_scenes.size(); ++i) {
        const int64_t z = indexOfZone(m_scenes[i]->getAffectedZone());
        if (z < 0)
            continue;
        numbers[i] = sceneIndex->getPosition(int(z), perZone[size_t(z)]++);
        highest = std::max(highest, numbers[i]);
    }
    // Scenes outside a zone, or past their page, follow the others.
    for (int64_t &n : numbers) {
        if (n < 0)
            n = ++highest;
    }
    // Sorting indices instead of the scenes lets one order rearrange both parallel lists.
    std::vector<size_t> order(m_scenes.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return numbers[a] < numbers[b]; });
    std::vector<Frlk_TsaScene *> scenes;
    std::vector<uint32_t> sceneNumbers;
    for (size_t i : order) {
        scenes.push_back(m_scenes[i]);
        sceneNumbers.push_back(uint32_t(numbers[i]));
    }
    m_scenes.swap(scenes);
    m_sceneNumbers.swap(sceneNumbers);
}

// Works on each scene separately and touches only those with a fade or wait over the limit. The
// total duration is unchanged, but step numbers after a cut step move up.
void Frlk_TsaShow::splitStep(uint32_t limitTicks)
{
    if (limitTicks == 0)
        return;
    for (Frlk_TsaScene *scene : m_scenes) {
        bool needed = false;
        for (size_t i = 0; i < scene->getStepsCount(); ++i) {
            const Frlk_CsaStep *s = scene->getStep(i);
            needed = needed || (s && (s->getFadeTick() > limitTicks || s->getWaitTick() > limitTicks));
        }
        if (!needed)
            continue;
        std::vector<Frlk_CsaStep *> pieces; // null: a number without a step
        // The last real step seen, which is where the next fade starts; empty numbers in between
        // do not reset it. The first step has none and is taken as its own start, so its pieces
        // all hold its final values.
        const Frlk_CsaStep *previous = nullptr;
        for (size_t i = 0; i < scene->getStepsCount(); ++i) {
            const Frlk_CsaStep *s = scene->getStep(i);
            if (!s) {
                pieces.push_back(nullptr);
                continue;
            }
            const Frlk_CsaStep &from = previous ? *previous : *s;
            // The fade, cut along its straight line.
            const uint32_t fade = s->getFadeTick();
            // Rounds up. With a limit of 100, a fade of 250 gives 3 parts ending at 100, 200 and
            // 250, so lasting 100, 100 and 50 ticks. A fade of 0 still makes one part, which
            // carries the values and the first share of the wait.
            const uint32_t fadeParts = fade > limitTicks ? (fade + limitTicks - 1) / limitTicks : 1;
            uint32_t done = 0;
            for (uint32_t part = 1; part <= fadeParts; ++part) {
                auto *piece = new Frlk_TsaStep(this);
                const uint32_t end = part == fadeParts ? fade : part * limitTicks;
                piece->setFadeTick(end - done);
                done = end;
                // The last part copies the values instead of computing them, so rounding never
                // alters where the fade ends.
                if (part == fadeParts) {
                    piece->setValues(s->getValues());
                } else {
                    const size_t n = std::max(from.getValues().size(), s->getValues().size());
                    for (size_t ch = 0; ch < n; ++ch) {
                        const int a = from.getValue(uint32_t(ch));
                        const int b = s->getValue(uint32_t(ch));
                        // For a channel going from 0 to 200 over 250 ticks, the parts ending at
                        // 100 and 200 get 80 and 160. Each is computed from the start of the whole
                        // fade, so rounding does not add up. The divisor cannot be 0 here, as only
                        // a fade above the limit has more than one part.
                        piece->setValue(uint32_t(ch), uint8_t(a + (b - a) * int64_t(end) / int64_t(fade)));
                    }
                }
                pieces.push_back(piece);
            }
            // The wait, in pieces holding the step's values.
            uint32_t wait = s->getWaitTick();
            // The first share of the wait goes on the last fade piece. A wait of 250 with a limit
            // of 100 puts 100 there and adds two pieces of 100 and 50.
            pieces.back()->setWaitTick(std::min(wait, limitTicks));
            wait -= std::min(wait, limitTicks);
            while (wait > 0) {
                auto *piece = new Frlk_TsaStep(this);
                piece->setValues(s->getValues());
                piece->setWaitTick(std::min(wait, limitTicks));
                wait -= std::min(wait, limitTicks);
                pieces.push_back(piece);
            }
            previous = s;
        }
        // The new pieces belong to this function until setStep takes them, so they must be deleted
        // when the scene cannot hold them all.
        if (pieces.size() > Frlk_TsaScene::MaxSteps) {
            for (Frlk_CsaStep *p : pieces)
                delete p;
            continue; // left as it was: the write reports the long step
        }
        // The old steps go only now: `previous` pointed into them.
        scene->setStepCount(0);
        scene->setStepCount(pieces.size());
        for (size_t k = 0; k < pieces.size(); ++k) {
            if (pieces[k])
                scene->setStep(k, pieces[k]);
        }
    }
}

bool Frlk_TsaShow::addTca(Frlk_TsaTriggerConditionAction *tca)
{
    if (!tca || std::find(m_tcas.begin(), m_tcas.end(), tca) != m_tcas.end())
        return false;
    m_tcas.push_back(tca);
    return true;
}

Frlk_TsaSceneMomentConditionAction *Frlk_TsaShow::addNewSmca()
{
    auto *smca = new Frlk_TsaSceneMomentConditionAction(this);
    m_smcas.push_back(smca);
    return smca;
}

int64_t Frlk_TsaShow::indexOfSmca(const Frlk_TsaSceneMomentConditionAction *smca) const
{
    auto it = std::find(m_smcas.begin(), m_smcas.end(), smca);
    return it == m_smcas.end() ? -1 : int64_t(it - m_smcas.begin());
}

void Frlk_TsaShow::clearPatchIoEntry()
{
    for (Frlk_TsaPatchIoEntry *e : m_patch)
        delete e;
    m_patch.clear();
}

// Unlike addZone and addTca, this takes ownership even when it refuses: after false the entry has
// been deleted and the caller must not touch it.
bool Frlk_TsaShow::addPatchIoEntry(Frlk_TsaPatchIoEntry *entry)
{
    if (!entry)
        return false;
    if (m_patch.size() >= MaxPatchEntries) {
        delete entry;
        FRLK_SET_ERROR(Frlk_Error_IndexOutOfRange, "Too many patch entries");
        return false;
    }
    m_patch.push_back(entry);
    return true;
}

// A second configuration for the same output replaces the first.
bool Frlk_TsaShow::addLedPixelConfig(uint32_t output, const Frlk_LedPixelTypesAndConstants::OutputConfig &config)
{
    if (output >= 1024)
        return false;
    m_ledConfigs[output] = config;
    return true;
}

void Frlk_TsaShow::activateBroadcastSync(uint16_t port, int option)
{
    m_settings.broadcastSync = true;
    m_settings.broadcastSyncPort = port;
    m_settings.broadcastSyncOption = option;
}

namespace {

// Records the error and returns false, so a check can fail in a single return statement.
bool tsaShowFails(Frlk_ErrorCode code, const std::string &message)
{
    FRLK_SET_ERROR(code, message);
    return false;
}

} // namespace

// Stops at the first limit broken, so the order of the checks decides which error is reported when
// several apply. Without capabilities the class's own bounds are used; where both are combined
// with min, a model cannot raise the channel or scene limit above them.
bool Frlk_TsaShow::checkLimits(const Frlk_TsaCapabilities *spec) const
{
    if (m_scenes.empty())
        return tsaShowFails(Frlk_Error_Show_Empty, "");
    const size_t zoneLimit = spec ? spec->getZoneLimit() : MaxZones;
    if (m_zones.size() > zoneLimit)
        return tsaShowFails(Frlk_Error_Show_TooManyZones, "The show has " + std::to_string(m_zones.size())
                                                              + " zones, the device takes "
                                                              + std::to_string(zoneLimit));
    const uint32_t channelLimit = spec ? std::min<uint32_t>(spec->getMaxShowChannels(), MaxChannels) : MaxChannels;
    if (m_channelsCount > channelLimit)
        return tsaShowFails(Frlk_Error_Show_TooManyChannels, "The show has " + std::to_string(m_channelsCount)
                                                                 + " channels, the device takes "
                                                                 + std::to_string(channelLimit));
    for (const Frlk_TsaScene *scene : m_scenes) {
        for (size_t i = 0; i < scene->getStepsCount(); ++i) {
            const Frlk_CsaStep *s = scene->getStep(i);
            // A step may carry more values than the show has channels as long as the surplus is
            // zero. With 3 channels, the values 0, 0, 0, 0, 7 fail and the message names channel
            // 4.
            if (s && s->getValues().size() > m_channelsCount) {
                // Only values set on channels past the count matter.
                for (size_t ch = m_channelsCount; ch < s->getValues().size(); ++ch) {
                    if (s->getValues()[ch] != 0)
                        return tsaShowFails(Frlk_Error_Show_TooManyChannels,
                                            "A step sets channel " + std::to_string(ch) + " of a show of "
                                                + std::to_string(m_channelsCount) + " channels");
                }
            }
        }
        const int64_t zone = indexOfZone(scene->getAffectedZone());
        // A scene with no zone at all passes; only a zone that is set but absent from this show's
        // list is refused.
        if (scene->getAffectedZone() && zone < 0)
            return tsaShowFails(Frlk_Error_InvalidParameter, "A scene plays in a zone of another show");
    }
    const size_t perZone = spec ? spec->getScenesPerZone() : MaxScenes;
    for (const Frlk_TsaZone *zone : m_zones) {
        const size_t n = zone->getAffectedScenes().size();
        if (n > perZone)
            return tsaShowFails(Frlk_Error_Show_TooManyScenes, "A zone has " + std::to_string(n)
                                                                   + " scenes, the device takes "
                                                                   + std::to_string(perZone));
    }
    const size_t sceneLimit = spec ? std::min<size_t>(spec->getSceneLimit(), MaxScenes) : MaxScenes;
    if (m_scenes.size() > sceneLimit)
        return tsaShowFails(Frlk_Error_Show_TooManyScenesInShow, "The show has " + std::to_string(m_scenes.size())
                                                                     + " scenes, the device takes "
                                                                     + std::to_string(sceneLimit));
    for (const Frlk_TsaZone *zone : m_zones) {
        if (zone->getAffectedScenes().empty())
            return tsaShowFails(Frlk_Error_Show_EmptyPage, "Zone \"" + zone->getName().toUtf8() + "\" has no scene");
    }
    size_t timeTriggers = 0;
    for (const Frlk_TsaTriggerConditionAction *tca : m_tcas) {
        // A rule may have no trigger yet, and such a rule is not counted here.
        if (tca->getTrigger() && tca->getTrigger()->isTimeTrigger())
            ++timeTriggers;
    }
    const size_t timeLimit = spec ? spec->getTimeTriggerLimit() : MaxRules;
    if (timeTriggers > timeLimit)
        return tsaShowFails(Frlk_Error_Show_TooManyTimeTriggers, "The show has " + std::to_string(timeTriggers)
                                                                     + " time triggers, the device takes "
                                                                     + std::to_string(timeLimit));
    if (m_tcas.size() > MaxRules || m_smcas.size() > MaxRules)
        return tsaShowFails(Frlk_Error_Show_TooBig, "Too many rules");
    return true;
}

// Everything that can be judged beforehand comes before beginShow, so a show that is invalid or
// too large never reaches the writer. Once beginShow has been called, each way out goes through
// endShow, with false after a failure, even when beginShow itself failed.
bool Frlk_TsaShow::writeShow(Frlk_ShowWriter *writer, const Frlk_TsaCapabilities *capabilities)
{
    if (!writer)
        return tsaShowFails(Frlk_Error_InvalidParameter, "No show writer");
    if (!checkLimits(capabilities))
        return false;
    std::string dump;
    try {
        dump = canonicalDump();
    } catch (const std::exception &e) {
        return tsaShowFails(Frlk_Error_InvalidParameter, std::string("The show cannot be written: ") + e.what());
    }
    uint64_t total = dump.size();
    // Adds up what will be sent to the writer: a description of 1000 bytes with custom files of
    // 200 and 300 counts as 1500. A total equal to the limit is accepted.
    for (const CustomFile &f : getCustomFiles())
        total += f.bytes.size();
    const uint64_t maxBytes = capabilities ? capabilities->getMaxShowBytes() : (uint64_t(1) << 31);
    if (total > maxBytes)
        return tsaShowFails(Frlk_Error_Show_TooBig, "The show takes " + std::to_string(total)
                                                        + " bytes, the device stores "
                                                        + std::to_string(maxBytes));
    if (!writer->beginShow())
        return writer->endShow(false);
    // Custom files first: the show description, written last, is what
    // makes the folder a show.
    for (const CustomFile &f : getCustomFiles()) {
        if (!writer->writeShowFile(f.name.toUtf8(), f.bytes))
            return writer->endShow(false);
    }
    if (!writer->writeShowFile(ShowFileName, Frlk_ByteArray(dump.data(), dump.size())))
        return writer->endShow(false);
    return writer->endShow(true);
}

// The bytes already include the custom files, so their size alone is compared with the limit,
// whereas writeShow has to add the files up. The target file is not touched until all checks have
// passed.
bool Frlk_TsaShow::exportAsXsa(const Frlk_WString &file, const Frlk_TsaCapabilities *capabilities)
{
    if (file.empty())
        return tsaShowFails(Frlk_Error_InvalidParameter, "No file to export the show into");
    if (!checkLimits(capabilities))
        return false;
    std::string bytes;
    try {
        bytes = xsaDump();
    } catch (const std::exception &e) {
        return tsaShowFails(Frlk_Error_InvalidParameter, std::string("The show cannot be written: ") + e.what());
    }
    const uint64_t maxBytes = capabilities ? capabilities->getMaxShowBytes() : (uint64_t(1) << 31);
    if (bytes.size() > maxBytes)
        return tsaShowFails(Frlk_Error_Show_TooBig, "The show takes " + std::to_string(bytes.size())
                                                        + " bytes, the device stores " + std::to_string(maxBytes));
    return Frlk_FileSystemWriter::writeFileAtomically(file.toUtf8(), Frlk_ByteArray(bytes.data(), bytes.size()));
}
