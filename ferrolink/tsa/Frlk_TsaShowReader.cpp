/*
 * Rebuilds a show from its JSON description, whether that comes from a folder, memory, a single
 * export file or a device. Each entry point obtains the description and a loader for custom files,
 * then goes through read(), which parses, lets TsaShowBuilder fill a new show and finally loads
 * and compares the custom files. The small tsaReader functions check type and range before a value
 * reaches the show, and throw TsaReaderError on the first mismatch. The public methods turn
 * exceptions into a null result, with code and text kept by fail(). References in the description
 * are list positions, so the order in which the builder creates things is essential.
 */
#include "Frlk_TsaShowReader.h"

#include "Frlk_ChannelSetting.h"
#include "Frlk_CsaStep.h"
#include "Frlk_DaliAction.h"
#include "Frlk_FileManagerInterface.h"
#include "Frlk_FileSystemWriter.h"
#include "Frlk_Object.h"
#include "Frlk_TsaAction.h"
#include "Frlk_TsaCondition.h"
#include "Frlk_TsaPatchIoEntryArtnet.h"
#include "Frlk_TsaPatchIoEntryDmx.h"
#include "Frlk_TsaPatchIoEntryLedPixel.h"
#include "Frlk_TsaPatchIoEntryRelay.h"
#include "Frlk_TsaPatchIoEntrySacn.h"
#include "Frlk_TsaScene.h"
#include "Frlk_TsaSceneMomentConditionAction.h"
#include "Frlk_TsaShow.h"
#include "Frlk_TsaShowPrivate.h"
#include "Frlk_TsaCapabilities.h"
#include "Frlk_TsaStep.h"
#include "Frlk_TsaTriggerConditionAction.h"
#include "Frlk_TsaZone.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <limits>

namespace {

using TsaReaderJson = nlohmann::json;

// Carries an error code along with the text up to read() or readXsa(). It does not derive from
// std::exception, so it needs a catch clause of its own.
struct TsaReaderError
{
    Frlk_ErrorCode code;
    std::string text;
};

// Callers rely on this never returning: tsaReaderField(), for one, dereferences its iterator right
// after the check.
[[noreturn]] void tsaReaderBad(const std::string &what)
{
    throw TsaReaderError{Frlk_Error_Gfs_InvalidContent, "Damaged show description: " + what};
}

// Returns a reference into j, so j must outlive the result; do not pass a temporary.
const TsaReaderJson &tsaReaderField(const TsaReaderJson &j, const char *key)
{
    if (!j.is_object())
        tsaReaderBad(std::string("an object was expected around \"") + key + "\"");
    auto it = j.find(key);
    if (it == j.end())
        tsaReaderBad(std::string("\"") + key + "\" is missing");
    return *it;
}

// Both limits are inclusive. A limit of "size - 1" for an empty list gives the range 0 to -1,
// which refuses each index without a special case. Numbers written with a fraction, even 1.0, are
// refused.
int64_t tsaReaderInt(const TsaReaderJson &j, const char *key, int64_t min, int64_t max)
{
    const TsaReaderJson &v = tsaReaderField(j, key);
    if (!v.is_number_integer())
        tsaReaderBad(std::string("\"") + key + "\" is not a whole number");
    // An unsigned value beyond int64_t is pinned to the maximum. Converted directly,
    // 18446744073709551615 would turn into -1 and pass where -1 means "none".
    const int64_t n = v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())
                          ? std::numeric_limits<int64_t>::max()
                          : v.get<int64_t>();
    if (n < min || n > max)
        tsaReaderBad(std::string("\"") + key + "\" is out of range (" + std::to_string(n) + ")");
    return n;
}

bool tsaReaderBool(const TsaReaderJson &j, const char *key)
{
    const TsaReaderJson &v = tsaReaderField(j, key);
    if (!v.is_boolean())
        tsaReaderBad(std::string("\"") + key + "\" is not true or false");
    return v.get<bool>();
}

// The limit counts UTF-8 bytes, not characters.
Frlk_WString tsaReaderText(const TsaReaderJson &j, const char *key, size_t maxBytes = 4096)
{
    const TsaReaderJson &v = tsaReaderField(j, key);
    if (!v.is_string() || v.get_ref<const std::string &>().size() > maxBytes)
        tsaReaderBad(std::string("\"") + key + "\" is not a text of at most " + std::to_string(maxBytes) + " bytes");
    return Frlk_WString::fromUtf8(v.get<std::string>());
}

// Refuses an oversized list before the caller creates an object for any entry. Only the upper
// bound is checked, so callers that need an exact length test it themselves. The result refers
// into j.
const TsaReaderJson &tsaReaderArray(const TsaReaderJson &j, const char *key, size_t maxCount)
{
    const TsaReaderJson &v = tsaReaderField(j, key);
    if (!v.is_array())
        tsaReaderBad(std::string("\"") + key + "\" is not a list");
    if (v.size() > maxCount)
        tsaReaderBad(std::string("\"") + key + "\" holds " + std::to_string(v.size()) + " entries, at most "
                     + std::to_string(maxCount) + " are allowed");
    return v;
}

// Takes the value itself, not a key, so the caller supplies the wording for the message. maxBytes
// applies to the decoded size.
Frlk_ByteArray tsaReaderBytes(const TsaReaderJson &v, size_t maxBytes, const char *what)
{
    std::vector<uint8_t> bytes;
    if (!v.is_string() || !frlk_tsashow::base64Decode(v.get<std::string>(), maxBytes, bytes))
        tsaReaderBad(std::string(what) + " is not base64 of at most " + std::to_string(maxBytes) + " bytes");
    return Frlk_ByteArray(bytes);
}

// The presence of "name" decides: {"name": "x"} is a variable, {"value": 12} a constant. Without
// either, the message complains about the missing "value".
Frlk_TsaVariable tsaReaderVariable(const TsaReaderJson &v)
{
    if (!v.is_object())
        tsaReaderBad("a value is not a number or variable");
    if (v.contains("name"))
        return Frlk_TsaVariable(tsaReaderText(v, "name", 256));
    return Frlk_TsaVariable(int32_t(tsaReaderInt(v, "value", std::numeric_limits<int32_t>::min(),
                                                 std::numeric_limits<int32_t>::max())));
}

// Fills a freshly made show from a parsed description. m_channelLimit and m_totalSteps build up
// during build(), so one builder serves one description. If build() throws, the show is left
// partly filled and must be discarded, as read() does.
class TsaShowBuilder
{
public:
    TsaShowBuilder(const Frlk_TsaCapabilities *spec, Frlk_TsaShow &show) : m_spec(spec), m_show(show) {}

    // Order matters: zones, then empty moment rules, then scenes, then what refers to scenes
    // (start scenes and the contents of rules). Moving a step up would make valid references fail
    // as out of range.
    void build(const TsaReaderJson &root)
    {
        // If "format" is present but not a string, value() throws a json exception, which read()
        // reports as damaged content.
        if (!root.is_object() || root.value("format", std::string()) != frlk_tsashow::FormatName)
            throw TsaReaderError{Frlk_Error_Gfs_InvalidHeader, "Not a show description"};
        const int64_t version = tsaReaderInt(root, "version", 0, std::numeric_limits<int32_t>::max());
        if (version != Frlk_TsaShow::FormatVersion)
            throw TsaReaderError{Frlk_Error_Gfs_InvalidHeader,
                                 "Show description of version " + std::to_string(version) + ", this library reads "
                                     + std::to_string(Frlk_TsaShow::FormatVersion)};
        // The tighter of the device's and the library's limit applies; without capabilities the
        // library's own is used. Most channel indexes and counts below are checked against it.
        const uint32_t channelLimit =
            m_spec ? std::min<uint32_t>(m_spec->getMaxShowChannels(), Frlk_TsaShow::MaxChannels)
                   : Frlk_TsaShow::MaxChannels;
        m_channelLimit = channelLimit;
        m_show.setName(tsaReaderText(root, "name"));
        m_show.setChannelsCount(uint32_t(tsaReaderInt(root, "channels", 0, channelLimit)));

        for (const TsaReaderJson &c : tsaReaderArray(root, "channelSettings", channelLimit)) {
            Frlk_ChannelSetting &s = m_show.channelSetting(uint32_t(tsaReaderInt(c, "channel", 0, channelLimit - 1)));
            s.setFadeFlag(tsaReaderBool(c, "fade"));
            s.setDimmerFlag(tsaReaderBool(c, "dimmer"));
            s.setFixtureId(uint32_t(tsaReaderInt(c, "fixture", 0, 0xFFFFFFFFll)));
            s.setChannelType(int(tsaReaderInt(c, "type", 0, 65535)));
            s.setName(tsaReaderText(c, "name", 256));
            s.setColorModelMin(uint32_t(tsaReaderInt(c, "colorMin", 0, 0xFFFFFF)));
            s.setColorModelMax(uint32_t(tsaReaderInt(c, "colorMax", 0, 0xFFFFFF)));
        }
        for (const TsaReaderJson &p : tsaReaderArray(root, "highPrecision", channelLimit)) {
            // The tests run from left to right: shape and type first, then the range on the full
            // 64 bits, and only then the narrowing to 32 bits. Narrowed first, 4294967296 would
            // become channel 0.
            if (!p.is_array() || p.size() != 2 || !p[0].is_number_unsigned() || !p[1].is_number_unsigned()
                || p[0].get<uint64_t>() >= channelLimit || p[1].get<uint64_t>() >= channelLimit
                || !m_show.addHighPrecisionChannel(p[0].get<uint32_t>(), p[1].get<uint32_t>()))
                tsaReaderBad("a 16-bit channel pair is out of range");
        }

        const size_t zoneLimit = m_spec ? m_spec->getZoneLimit() : Frlk_TsaShow::MaxZones;
        const TsaReaderJson &zones = tsaReaderArray(root, "zones", zoneLimit);
        for (const TsaReaderJson &z : zones) {
            auto *zone = new Frlk_TsaZone(&m_show, false);
            m_show.addZone(zone);
            zone->setName(tsaReaderText(z, "name", 1024));
            for (const TsaReaderJson &ch : tsaReaderArray(z, "channels", channelLimit)) {
                if (!ch.is_number_unsigned() || ch.get<uint64_t>() >= channelLimit)
                    tsaReaderBad("a zone channel is out of range");
                zone->setAffectedChannel(ch.get<uint32_t>(), true);
            }
            zone->setSynchronisationId(uint16_t(tsaReaderInt(z, "syncId", 0, 65535)));
            zone->setSynchronisationEnabled(tsaReaderBool(z, "syncEnabled"));
        }

        const size_t ruleLimit = Frlk_TsaShow::MaxRules;
        const TsaReaderJson &momentRules = tsaReaderArray(root, "momentRules", ruleLimit);
        // Scenes bind to moment rules, while the rules' parameters may name scenes. The empty
        // rules are created first to break this circle; their contents follow once the scenes
        // exist.
        for (size_t i = 0; i < momentRules.size(); ++i)
            m_show.addNewSmca();

        const size_t sceneLimit = m_spec ? std::min<size_t>(m_spec->getSceneLimit(), Frlk_TsaShow::MaxScenes)
                                         : Frlk_TsaShow::MaxScenes;
        int64_t previousNumber = -1;
        for (const TsaReaderJson &s : tsaReaderArray(root, "scenes", sceneLimit)) {
            // Numbers must rise strictly: the first may be 0, and after 4 the next is at least 5.
            // This refuses duplicates and keeps list order and number order the same, which
            // matters since scenes are referred to by position.
            const int64_t number = tsaReaderInt(s, "number", previousNumber + 1, 0xFFFFFFFEll);
            previousNumber = number;
            // -1 stands for a scene without a zone, which zoneAt() turns into a null pointer.
            auto *scene = new Frlk_TsaScene(&m_show, zoneAt(tsaReaderInt(s, "zone", -1, int64_t(zones.size()) - 1)));
            m_show.insertScene(uint64_t(number), scene);
            readScene(s, *scene);
        }

        // A second pass over the zones, possible only now that the scenes exist. A start scene of
        // 0 or more wins and the special index is ignored; with -1 a non-zero special index is
        // tried; with -1 and 0 nothing is set.
        for (size_t i = 0; i < zones.size(); ++i) {
            Frlk_TsaZone *zone = m_show.getZone(i);
            const int64_t start = tsaReaderInt(zones[i], "startScene", -1, int64_t(m_show.getScenes().size()) - 1);
            const int64_t special = tsaReaderInt(zones[i], "startSpecial", 0, 0xFFFF);
            if (start >= 0)
                zone->setStartScene(m_show.getScenes()[size_t(start)]);
            else if (special != 0 && !zone->setStartScene(int(special)))
                tsaReaderBad("a zone's start scene is not one of the special ones");
        }

        // Position i here is the rule created by the i-th addNewSmca() above, already bound to
        // scenes, so the rule is filled in place.
        for (size_t i = 0; i < momentRules.size(); ++i)
            readRule(momentRules[i], *m_show.getSmcas()[i]);
        for (const TsaReaderJson &r : tsaReaderArray(root, "rules", ruleLimit)) {
            auto *tca = new Frlk_TsaTriggerConditionAction(&m_show);
            m_show.addTca(tca);
            readRule(r, *tca);
            // The presence test has to come first: operator[] on a const json must not be used
            // with a missing key.
            if (r.contains("trigger"))
                tca->addTrigger(readCondition(r["trigger"], tca));
        }

        for (const TsaReaderJson &e : tsaReaderArray(root, "patch", Frlk_TsaShow::MaxPatchEntries))
            m_show.addPatchIoEntry(readPatchEntry(e));
        for (const TsaReaderJson &l : tsaReaderArray(root, "ledPixelOutputs", 1024))
            readLedPixelOutput(l);
        readSettings(tsaReaderField(root, "settings"));

        for (const TsaReaderJson &v : tsaReaderArray(root, "variables", Frlk_TsaVariablesContainer::MaxVariables)) {
            Frlk_TsaVariablesContainer::VariablesProperties p(tsaReaderBool(v, "cache"), tsaReaderBool(v, "storage"));
            // A character takes at most four bytes in UTF-8, so this byte limit does not cut off
            // an expression of the permitted length.
            const size_t expressionBytes = Frlk_TsaVariablesContainer::MaxExpressionLength * 4; // UTF-8
            if (!m_show.addUserVariable(tsaReaderText(v, "name", 256), tsaReaderText(v, "expression", expressionBytes),
                                        p, uint16_t(tsaReaderInt(v, "initialValue", 0, 65535))))
                tsaReaderBad("a variable is invalid or declared twice");
        }
    }

    // What the description claims about a custom file; read() compares the loaded bytes with it.
    struct FileEntry
    {
        std::string name;
        size_t size;
        std::string checksum;
    };

    // Needs only the parsed root, so it is static. The complete list is checked before it is
    // returned, which means no loader is called for any file if a single name is refused; loaders
    // join these names to a folder path.
    static std::vector<FileEntry> customFiles(const TsaReaderJson &root)
    {
        std::vector<FileEntry> files;
        for (const TsaReaderJson &f : tsaReaderArray(root, "customFiles", Frlk_Show::MaxCustomFiles)) {
            const Frlk_WString name = tsaReaderText(f, "name", 512);
            if (!Frlk_Show::isValidCustomFileName(name))
                throw TsaReaderError{Frlk_Error_System_PermissionDenied,
                                     "Custom file name \"" + name.toUtf8() + "\" leaves the show folder"};
            const size_t size = size_t(tsaReaderInt(f, "size", 0, int64_t(Frlk_Show::MaxCustomFileBytes)));
            // The check sum is later compared as text, so it has to be in the lower-case form that
            // frlk_tsashow::checksum() produces.
            files.push_back(FileEntry{name.toUtf8(), size, tsaReaderText(f, "checksum", 16).toUtf8()});
        }
        return files;
    }

private:
    // Does not check the upper end itself; callers pass an index already limited to the number of
    // zones.
    Frlk_TsaZone *zoneAt(int64_t index) const { return index < 0 ? nullptr : m_show.getZone(uint64_t(index)); }

    // Checks the range here because readParameters() lets any non-negative number through. Usable
    // only after the scenes were read.
    Frlk_TsaScene *sceneAt(int64_t index) const
    {
        if (index < 0 || uint64_t(index) >= m_show.getScenes().size())
            tsaReaderBad("a scene reference is out of range");
        return m_show.getScenes()[size_t(index)];
    }

    void readScene(const TsaReaderJson &s, Frlk_TsaScene &scene)
    {
        scene.setName(tsaReaderText(s, "name", 1024));
        scene.setLoopCount(uint32_t(tsaReaderInt(s, "loops", 0, 0xFFFFFFFFll)));
        scene.setJumpedScene(tsaReaderBool(s, "jumped"));
        scene.setStopAtEnd(tsaReaderBool(s, "stopAtEnd"));
        // Only true leads to a call; false leaves the scene as it was constructed.
        if (tsaReaderBool(s, "fadeInSameAsFirstStep"))
            scene.setFadeInSameAsFirstFadeStep();
        scene.setSyncId(uint16_t(tsaReaderInt(s, "syncId", 0, 65535)));
        scene.setFadeTransition(tsaReaderBool(s, "fadeTransition"));
        scene.setFadeInTime(uint32_t(tsaReaderInt(s, "fadeIn", 0, 0xFFFFFFFFll)));
        if (s.contains("picture")
            && !scene.setPictureBytes(tsaReaderBytes(s["picture"], Frlk_AbstractTsaScene::PictureBytes, "a picture")))
            tsaReaderBad("a scene picture is not a 160 x 128 bitmap");
        const size_t count = size_t(tsaReaderInt(s, "stepCount", 0, int64_t(Frlk_TsaScene::MaxSteps)));
        // Each scene may be within its own limit while all of them together are not. The sum is
        // kept across scenes and tested before setStepCount() makes room for the steps.
        m_totalSteps += count;
        if (m_totalSteps > Frlk_TsaShowReader::MaxTotalSteps)
            tsaReaderBad("the scenes hold too many steps");
        scene.setStepCount(count);
        int64_t previous = -1;
        for (const TsaReaderJson &st : tsaReaderArray(s, "steps", count)) {
            // Slot numbers rise strictly and stay below count. With a count of 3 and the numbers 0
            // and 2, slot 1 stays empty, just as the writer skipped it.
            const int64_t number = tsaReaderInt(st, "number", previous + 1, int64_t(count) - 1);
            previous = number;
            auto *step = new Frlk_TsaStep(&m_show);
            scene.setStep(size_t(number), step);
            step->setFadeTick(uint32_t(tsaReaderInt(st, "fade", 0, 0xFFFFFFFFll)));
            step->setWaitTick(uint32_t(tsaReaderInt(st, "wait", 0, 0xFFFFFFFFll)));
            // At most one byte per permitted channel; a shorter list of values is accepted.
            step->setValues(tsaReaderBytes(tsaReaderField(st, "values"), m_channelLimit, "step values").bytes());
        }
        for (const TsaReaderJson &m : tsaReaderArray(s, "moments", Frlk_TsaShow::MaxRules)) {
            // The rules may still be empty at this point, but their number is final. Without
            // moment rules the range is 0 to -1, so each reference is refused.
            const int64_t rule = tsaReaderInt(m, "rule", 0, int64_t(m_show.getSmcas().size()) - 1);
            scene.bindSmcaAtMoment(m_show.getSmcas()[size_t(rule)],
                                   tsaReaderInt(m, "time", 0, std::numeric_limits<int64_t>::max()));
        }
    }

    // The counterpart of the writer's parameters(). Call it only after zones and scenes exist,
    // since both can be named here.
    void readParameters(const TsaReaderJson &j, Frlk_TsaParameterSet &set)
    {
        if (!j.is_object() || j.size() > 64)
            tsaReaderBad("parameters are not a small object");
        for (auto it = j.begin(); it != j.end(); ++it) {
            // Exactly one member is required because the kind is taken from the first key; a
            // second one would be ignored unnoticed, and an empty object has no first key.
            if (it.key().size() > 64 || !it.value().is_object() || it.value().size() != 1)
                tsaReaderBad("a parameter is malformed");
            const TsaReaderJson &v = it.value();
            const std::string &name = it.key();
            const std::string kind = v.begin().key();
            if (kind == "int")
                set.setInt(name, tsaReaderInt(v, "int", std::numeric_limits<int64_t>::min(),
                                              std::numeric_limits<int64_t>::max()));
            else if (kind == "text")
                set.setText(name, tsaReaderText(v, "text", 65536));
            else if (kind == "variable")
                set.setVariableParameter(name, tsaReaderVariable(v["variable"]));
            else if (kind == "bytes")
                set.setBytes(name, tsaReaderBytes(v["bytes"], 65536, "a byte parameter"));
            else if (kind == "scene")
                set.setSceneParameter(name, sceneAt(tsaReaderInt(v, "scene", 0, std::numeric_limits<int64_t>::max())));
            else if (kind == "zone") {
                // Limited to existing zones here, as getZone() is called directly. Unlike a
                // scene's "zone", -1 is not accepted.
                const int64_t z = tsaReaderInt(v, "zone", 0, int64_t(m_show.getZones().size()) - 1);
                set.setZoneParameter(name, m_show.getZone(uint64_t(z)));
            } else if (kind == "list") {
                const TsaReaderJson &list = tsaReaderArray(v, "list", 1024);
                Frlk_TsaParameterSet::Value value;
                value.kind = Frlk_TsaParameterSet::Value::IntList;
                for (const TsaReaderJson &n : list) {
                    if (!n.is_number_integer())
                        tsaReaderBad("a list holds something else than numbers");
                    value.list.push_back(n.get<int64_t>());
                }
                set.setParameter(name, value);
            } else if (kind == "hour") {
                const TsaReaderJson &h = tsaReaderArray(v, "hour", 4);
                // tsaReaderArray() only stops more than four entries, so fewer must be caught here
                // before h[3] is touched.
                if (h.size() != 4 || !h[0].is_number_integer() || !h[1].is_number_integer() || !h[2].is_number_integer()
                    || !h[3].is_number_integer())
                    tsaReaderBad("a time of day is malformed");
                Frlk_SaHour hour;
                // Numbers beyond the range are limited, not refused: a mode of 7 becomes 4 and an
                // hour of 300 becomes 255. A plain cast of 300 to uint8_t would give 44.
                hour.mode = int(std::clamp<int64_t>(h[0].get<int64_t>(), 0, 4));
                hour.hour = uint8_t(std::clamp<int64_t>(h[1].get<int64_t>(), 0, 255));
                hour.minute = uint8_t(std::clamp<int64_t>(h[2].get<int64_t>(), 0, 255));
                hour.offsetMinutes = int16_t(std::clamp<int64_t>(h[3].get<int64_t>(), -32768, 32767));
                set.setHour(name, hour);
            } else if (kind == "day") {
                const TsaReaderJson &d = tsaReaderArray(v, "day", 2);
                // Here values above 255 are refused, not limited. It is no calendar check: [2, 31]
                // passes.
                if (d.size() != 2 || !d[0].is_number_unsigned() || !d[1].is_number_unsigned()
                    || d[0].get<uint64_t>() > 255 || d[1].get<uint64_t>() > 255)
                    tsaReaderBad("a day is malformed");
                set.setDay(name, Frlk_SaDay(d[0].get<int>(), d[1].get<int>()));
            } else {
                tsaReaderBad("a parameter has an unknown kind");
            }
        }
    }

    // The caller takes over the returned condition and passes it on to the rule. Until then the
    // unique_ptr holds it, so an exception from a later field does not leak it.
    Frlk_TsaCondition *readCondition(const TsaReaderJson &j, Frlk_TsaConditionAction *owner)
    {
        const int type = int(tsaReaderInt(j, "type", 1, Frlk_TsaCondition::TypeCount));
        std::unique_ptr<Frlk_TsaCondition> c(Frlk_TsaCondition::create(type, &m_show, owner));
        // A number inside the permitted range can still be one for which create() makes nothing.
        if (!c)
            tsaReaderBad("unknown condition type");
        c->setNegate(tsaReaderBool(j, "negate"));
        readParameters(tsaReaderField(j, "parameters"), *c);
        return c.release();
    }

    // Works like readCondition(), including the handover by release(), but actions have no
    // "negate".
    Frlk_TsaAction *readAction(const TsaReaderJson &j, Frlk_TsaConditionAction *owner)
    {
        const int type = int(tsaReaderInt(j, "type", 1, Frlk_TsaAction::DaliActionType));
        std::unique_ptr<Frlk_TsaAction> a(Frlk_TsaAction::create(type, owner));
        if (!a)
            tsaReaderBad("unknown action type");
        readParameters(tsaReaderField(j, "parameters"), *a);
        // The class made from the type number decides, not the presence of the key: a DALI action
        // without "dali" is an error, and "dali" on another action is ignored.
        if (auto *dali = dynamic_cast<Frlk_DaliAction *>(a.get())) {
            const TsaReaderJson &d = tsaReaderField(j, "dali");
            dali->setUniverseIndex(uint8_t(tsaReaderInt(d, "universe", 0, 255)));
            for (const TsaReaderJson &c : tsaReaderArray(d, "commands", Frlk_DaliAction::MaxCommands)) {
                Frlk_DaliCommand command;
                command.setDestination(Frlk_DaliDestination(uint8_t(tsaReaderInt(c, "destinationType", 0, 255)),
                                                            uint8_t(tsaReaderInt(c, "destinationAddress", 0, 255))));
                command.setCommandId(int(tsaReaderInt(c, "command", 0, 295)));
                command.setValue(tsaReaderVariable(tsaReaderField(c, "value")));
                command.setFixtureType(int(tsaReaderInt(c, "fixtureType", 0, 255)));
                command.setTargetType(int(tsaReaderInt(c, "targetType", 0, 255)));
                dali->addCommand(command);
            }
        }
        return a.release();
    }

    // Appends to the rule, so it must run once per rule; a second call would double conditions and
    // actions. The trigger is left to build(), as moment rules have none.
    void readRule(const TsaReaderJson &j, Frlk_TsaConditionAction &ca)
    {
        ca.setName(tsaReaderText(j, "name", 1024));
        for (const TsaReaderJson &c : tsaReaderArray(j, "conditions", 256))
            ca.addCondition(readCondition(c, &ca));
        for (const TsaReaderJson &a : tsaReaderArray(j, "actions", 4096))
            ca.addAction(readAction(a, &ca));
    }

    // Returns a new entry that the caller hands to the show. All fields are read before the object
    // is created, so a bad one throws with nothing to clean up.
    Frlk_TsaPatchIoEntry *readPatchEntry(const TsaReaderJson &e)
    {
        const int kind = int(tsaReaderInt(e, "kind", 0, 4));
        const uint32_t showStart = uint32_t(tsaReaderInt(e, "showStart", 0, m_channelLimit));
        const uint32_t deviceStart = uint32_t(tsaReaderInt(e, "deviceStart", 0, 0xFFFFFFFFll));
        const uint32_t count = uint32_t(tsaReaderInt(e, "count", 0, m_channelLimit));
        const uint32_t target = uint32_t(tsaReaderInt(e, "target", 0, 0xFFFFFFFFll));
        const int mode = int(tsaReaderInt(e, "mode", 0, 1));
        Frlk_HostAddress host;
        if (e.contains("host") && !Frlk_HostAddress::parse(tsaReaderText(e, "host", 15).toUtf8(), host))
            tsaReaderBad("a patch entry's address is not an IPv4 address");
        switch (kind) {
        case Frlk_TsaPatchIoEntry::Dmx: return new Frlk_TsaPatchIoEntryDmx(showStart, deviceStart, count, target, mode);
        case Frlk_TsaPatchIoEntry::Artnet:
            return new Frlk_TsaPatchIoEntryArtnet(showStart, deviceStart, count, host, uint16_t(target), mode);
        case Frlk_TsaPatchIoEntry::Sacn: {
            const TsaReaderJson &s = tsaReaderArray(e, "sacn", 5);
            Frlk_TsaPatchIoEntrySacn::SacnUniverseAddress a;
            if (s.size() != 5)
                tsaReaderBad("an sACN patch entry is malformed");
            // All five must be unsigned and at most 65535, so that the 16-bit reads below lose
            // nothing.
            for (const TsaReaderJson &n : s) {
                if (!n.is_number_unsigned() || n.get<uint64_t>() > 65535)
                    tsaReaderBad("an sACN patch entry is malformed");
            }
            a.universe = s[0].get<uint16_t>();
            a.port = s[1].get<uint16_t>();
            // Priority and mode are smaller than the 16 bits checked above and are limited: 300
            // becomes 255, and any mode above 1 becomes 1.
            a.priority = uint8_t(std::min<uint64_t>(s[2].get<uint64_t>(), 255));
            a.syncUniverse = s[3].get<uint16_t>();
            a.mode = int(std::min<uint64_t>(s[4].get<uint64_t>(), 1));
            return new Frlk_TsaPatchIoEntrySacn(showStart, deviceStart, count, host, a);
        }
        case Frlk_TsaPatchIoEntry::LedPixel:
            return new Frlk_TsaPatchIoEntryLedPixel(showStart, deviceStart, count, target);
        // "kind" was limited to 0 to 4 above, so whatever has no case of its own becomes a relay
        // entry, which uses just the start channel and the target.
        default: return new Frlk_TsaPatchIoEntryRelay(showStart, target);
        }
    }

    void readLedPixelOutput(const TsaReaderJson &l)
    {
        const uint32_t output = uint32_t(tsaReaderInt(l, "output", 0, 1023));
        const int driver = int(tsaReaderInt(l, "driver", -1, 255));
        const int order = int(tsaReaderInt(l, "colorOrder", 0, 255));
        const int protocol = int(tsaReaderInt(l, "protocol", -1, 1));
        const uint32_t channels = uint32_t(tsaReaderInt(l, "channels", 0, 0xFFFFFFFFll));
        using Config = Frlk_LedPixelTypesAndConstants::OutputConfig;
        Config config;
        // Only the keys of the chosen protocol are required: "baudrate" for a clocked one, the
        // four times for a timed one. With any other protocol, config stays default-constructed
        // and is stored like that.
        if (protocol == Frlk_LedPixelTypesAndConstants::Protocol_Clocked)
            config = Config(driver, order, channels, uint32_t(tsaReaderInt(l, "baudrate", 0, 0xFFFFFFFFll)));
        else if (protocol == Frlk_LedPixelTypesAndConstants::Protocol_Timed)
            config = Config(driver, order, channels, uint32_t(tsaReaderInt(l, "bit0HighNs", 0, 0xFFFFFFFFll)),
                            uint32_t(tsaReaderInt(l, "bit1HighNs", 0, 0xFFFFFFFFll)),
                            uint32_t(tsaReaderInt(l, "bitNs", 0, 0xFFFFFFFFll)),
                            uint32_t(tsaReaderInt(l, "resetNs", 0, 0xFFFFFFFFll)));
        m_show.addLedPixelConfig(output, config);
    }

    // Writes straight into the show's settings. No key has a default, so a description that lacks
    // one is refused.
    void readSettings(const TsaReaderJson &s)
    {
        Frlk_TsaShow::Settings &settings = m_show.settings();
        settings.broadcastSync = tsaReaderBool(s, "broadcastSync");
        settings.broadcastSyncPort = uint16_t(tsaReaderInt(s, "broadcastSyncPort", 0, 65535));
        settings.broadcastSyncOption = int(tsaReaderInt(s, "broadcastSyncOption", -65536, 65535));
        settings.zonesMergeMode = int(tsaReaderInt(s, "zonesMergeMode", 0, 255));
        settings.rgbwMode = int(tsaReaderInt(s, "rgbwMode", -65536, 65535));
        settings.uiPriority = int(tsaReaderInt(s, "uiPriority", 0, 255));
        settings.portRefreshTime = uint16_t(tsaReaderInt(s, "portRefreshTime", 0, 65535));
        settings.edmxRefreshPeriod = int(tsaReaderInt(s, "edmxRefreshPeriod", -65536, 65535));
        settings.sendArtSync = tsaReaderBool(s, "sendArtSync");
        settings.simulateMissingTimeTrigger = tsaReaderBool(s, "simulateMissingTimeTrigger");
    }

    // May be null, in which case only the library's own limits apply.
    const Frlk_TsaCapabilities *m_spec;
    Frlk_TsaShow &m_show;
    // Set early in build(); the readers of steps and patch entries depend on it.
    uint32_t m_channelLimit = 0;
    size_t m_totalSteps = 0;
};

TsaReaderJson tsaReaderParse(const Frlk_ByteArray &bytes)
{
    const char *begin = reinterpret_cast<const char *>(bytes.data());
    // The last argument switches exceptions off, so broken or empty text gives a discarded value.
    // That allows a code of its own, distinct from the one for valid JSON with wrong content.
    TsaReaderJson j = TsaReaderJson::parse(begin, begin + bytes.size(), nullptr, false);
    if (j.is_discarded())
        throw TsaReaderError{Frlk_Error_Gfs_Invalid, "The show description is incomplete or not JSON"};
    return j;
}

} // namespace

// Keeps the pointer without taking ownership: the capabilities must outlive the calls to the
// reader. Null is allowed.
Frlk_TsaShowReader::Frlk_TsaShowReader(const Frlk_TsaCapabilities *capabilities) : m_spec(capabilities)
{
}

// Records the error both in this reader and through Frlk_Object, and returns null so that callers
// can write "return fail(...)". An empty text is replaced by the general description of the code.
// The recorded file and line are those of this function, not of the caller.
std::unique_ptr<Frlk_TsaShow> Frlk_TsaShowReader::fail(Frlk_ErrorCode code, const std::string &text)
{
    m_error = code;
    m_errorText = text.empty() ? Frlk_Error::getErrorDescription(code) : text;
    Frlk_Object::setErrorD(code, m_errorText, false, __FILE__, __LINE__);
    return nullptr;
}

// The common path of the entry points. If parsedRoot is given, it must point to an nlohmann::json,
// since it is cast unchecked, and description is ignored. The loader is called once for each
// listed file, after the description has been accepted.
std::unique_ptr<Frlk_TsaShow> Frlk_TsaShowReader::read(const Frlk_ByteArray &description,
                                                       const CustomFileLoader &loader, const void *parsedRoot)
{
    m_error = Frlk_Error_NoError;
    m_errorText.clear();
    try {
        // readFolder() already limits the size while reading, but the texts from readBytes() and
        // readFromDevice() meet the limit only here.
        if (description.size() > MaxDescriptionBytes)
            return fail(Frlk_Error_Show_TooBig, "The show description is too big");
        TsaReaderJson parsed;
        const TsaReaderJson *root = static_cast<const TsaReaderJson *>(parsedRoot);
        if (!root) {
            parsed = tsaReaderParse(description);
            root = &parsed;
        }
        // Read ahead of the header check in build(), because the constructor of the show needs it.
        const uint64_t size = uint64_t(tsaReaderInt(*root, "size", 0, Frlk_TsaShow::MaxChannels));
        std::unique_ptr<Frlk_TsaShow> show(new Frlk_TsaShow(uint32_t(size)));
        TsaShowBuilder(m_spec, *show).build(*root);
        for (const TsaShowBuilder::FileEntry &f : TsaShowBuilder::customFiles(*root)) {
            Frlk_ByteArray bytes;
            if (!loader(f.name, bytes)) {
                const Frlk_ErrorCode code = Frlk_Object::lastError();
                // Of the loader's errors only "too big" is passed on; any other cause is reported
                // as a missing file.
                return fail(code == Frlk_Error_Show_TooBig ? code : Frlk_Error_FileNotFound,
                            "Custom file \"" + f.name + "\" is missing or unreadable");
            }
            // The size is compared first, so a file of the wrong length is refused without
            // computing its check sum.
            if (bytes.size() != f.size || frlk_tsashow::checksum(bytes.data(), bytes.size()) != f.checksum)
                return fail(Frlk_Error_Gfs_InvalidContent, "Custom file \"" + f.name + "\" is damaged");
            if (!show->addCustomFile(Frlk_WString::fromUtf8(f.name), bytes))
                return fail(Frlk_Error_Gfs_InvalidContent, "Custom file \"" + f.name + "\" is listed twice");
        }
        // The show leaves only when all files matched; on any earlier return or exception the
        // unique_ptr destroys it.
        return show;
    } catch (const TsaReaderError &e) {
        return fail(e.code, e.text);
    } catch (const std::bad_alloc &) {
        // This clause must stay ahead of the one for std::exception, which would otherwise catch
        // std::bad_alloc too. The empty text makes fail() use the general description.
        return fail(Frlk_Error_System_OutOfMemory, "");
    } catch (const std::exception &e) {
        // Catches the json library's own exceptions, and whatever else derives from
        // std::exception.
        return fail(Frlk_Error_Gfs_InvalidContent, std::string("Damaged show description: ") + e.what());
    }
}

std::unique_ptr<Frlk_TsaShow> Frlk_TsaShowReader::readFolder(const Frlk_WString &folder)
{
    const std::filesystem::path base(folder.toUtf8());
    Frlk_ByteArray description;
    if (!Frlk_FileSystemWriter::readWholeFile((base / Frlk_TsaShow::ShowFileName).string(), MaxDescriptionBytes,
                                              description))
        return fail(Frlk_Object::lastError(), Frlk_Object::lastErrorDescription());
    // The lambda refers to base by reference, which is fine because read() calls it only before
    // returning. The names joined to base have passed customFiles().
    return read(description,
                [&](const std::string &name, Frlk_ByteArray &out) {
                    return Frlk_FileSystemWriter::readWholeFile((base / name).string(), Frlk_Show::MaxCustomFileBytes,
                                                                out);
                },
                nullptr);
}

// Files in the map that the description does not list are ignored; a listed one that is missing
// makes the read fail. The contents are copied, as the map is const.
std::unique_ptr<Frlk_TsaShow> Frlk_TsaShowReader::readBytes(const Frlk_ByteArray &description,
                                                            const std::map<std::string, Frlk_ByteArray> &customFiles)
{
    return read(description,
                [&](const std::string &name, Frlk_ByteArray &out) {
                    auto it = customFiles.find(name);
                    if (it == customFiles.end())
                        return false;
                    out = it->second;
                    return true;
                },
                nullptr);
}

// The document is parsed once: read() gets the inner "show" object through parsedRoot and an empty
// description. root must therefore live until read() returns, since the loader looks into it as
// well.
std::unique_ptr<Frlk_TsaShow> Frlk_TsaShowReader::readXsa(const Frlk_WString &file)
{
    Frlk_ByteArray bytes;
    if (!Frlk_FileSystemWriter::readWholeFile(file.toUtf8(), MaxXsaBytes, bytes))
        return fail(Frlk_Object::lastError(), Frlk_Object::lastErrorDescription());
    try {
        const TsaReaderJson root = tsaReaderParse(bytes);
        if (!root.is_object() || root.value("format", std::string()) != frlk_tsashow::XsaFormatName)
            return fail(Frlk_Error_Gfs_InvalidHeader, "Not a show export");
        // This is the version of the wrapper; build() checks the one of the inner show again.
        if (tsaReaderInt(root, "version", 0, 0x7FFFFFFF) != Frlk_TsaShow::FormatVersion)
            return fail(Frlk_Error_Gfs_InvalidHeader, "Show export of another version");
        const TsaReaderJson &files = tsaReaderField(root, "files");
        if (!files.is_object() || files.size() > Frlk_Show::MaxCustomFiles)
            return fail(Frlk_Error_Gfs_InvalidContent, "Damaged show export: the custom files");
        return read(Frlk_ByteArray(),
                    [&](const std::string &name, Frlk_ByteArray &out) {
                        auto it = files.find(name);
                        if (it == files.end())
                            return false;
                        // May throw TsaReaderError for bad base64. The loader runs inside read(),
                        // so the error is caught there and not by the clauses below.
                        out = tsaReaderBytes(*it, Frlk_Show::MaxCustomFileBytes, "a custom file");
                        return true;
                    },
                    &tsaReaderField(root, "show"));
    } catch (const TsaReaderError &e) {
        // Concerns the parsing and the wrapper only; failures inside read() come back as null with
        // the error already set.
        return fail(e.code, e.text);
    } catch (const std::exception &e) {
        return fail(Frlk_Error_Gfs_InvalidContent, std::string("Damaged show export: ") + e.what());
    }
}

// Differs from readFolder() only in where the bytes come from: description and custom files are
// fetched through the file manager, and the loader sets no size limit. A custom file of the wrong
// length is found afterwards, when read() compares it with the listed size.
std::unique_ptr<Frlk_TsaShow> Frlk_TsaShowReader::readFromDevice(Frlk_FileManagerInterface &fileManager,
                                                                 const Frlk_WString &folder)
{
    const std::wstring base = folder.toStdWString() + L"/";
    Frlk_ByteArray description;
    if (!fileManager.readFile(Frlk_WString(base + L"show.tsa.json"), description, true))
        return fail(Frlk_Object::lastError(), Frlk_Object::lastErrorDescription());
    return read(description,
                [&](const std::string &name, Frlk_ByteArray &out) {
                    return fileManager.readFile(Frlk_WString(base + Frlk_WString::fromUtf8(name).toStdWString()), out,
                                                true);
                },
                nullptr);
}
