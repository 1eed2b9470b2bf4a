// The show description: Frlk_TsaShow to JSON (canonicalDump, xsaDump).
#include "Frlk_TsaShow.h"

#include "Frlk_ChannelSetting.h"
#include "Frlk_CsaStep.h"
#include "Frlk_DaliAction.h"
#include "Frlk_TsaAction.h"
#include "Frlk_TsaCondition.h"
#include "Frlk_TsaPatchIoEntry.h"
#include "Frlk_TsaPatchIoEntrySacn.h"
#include "Frlk_TsaScene.h"
#include "Frlk_TsaSceneMomentConditionAction.h"
#include "Frlk_TsaShowPrivate.h"
#include "Frlk_TsaTriggerConditionAction.h"
#include "Frlk_TsaZone.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace {

using TsaShowJson = nlohmann::json;

// JSON has no binary type, so raw bytes travel as a base64 string; empty input gives an empty
// string.
TsaShowJson tsaShowFormatBytes(const Frlk_ByteArray &bytes)
{
    return frlk_tsashow::base64Encode(bytes.data(), bytes.size());
}

// Yields an object with exactly one member: "name" for a reference to a variable, "value" for a
// constant. tsaReaderVariable() looks for "name" first, so writing both would lose the number.
TsaShowJson tsaShowFormatVariable(const Frlk_TsaVariable &v)
{
    TsaShowJson j = TsaShowJson::object();
    if (v.isVariable())
        j["name"] = v.getVariableName().toUtf8();
    else
        j["value"] = v.toInt32();
    return j;
}

// Turns the object graph of one show into JSON, replacing each pointer to a scene, zone or moment
// rule by its index in the show's own lists. It holds a reference only, so the show must outlive
// the writer and stay unchanged while show() runs. The methods have no side effects; a pointer
// that has no index ends the dump with an exception.
class TsaShowFormatWriter
{
public:
    explicit TsaShowFormatWriter(const Frlk_TsaShow &show) : m_show(show) {}

    // A null scene passes through with the index the show returns for it. A non-null scene without
    // an index belongs to another show, and throwing here keeps a dangling reference out of the
    // text.
    int64_t sceneRef(const Frlk_TsaScene *scene) const
    {
        const int64_t i = m_show.indexOfScene(scene);
        if (scene && i < 0)
            throw std::runtime_error("a rule or zone names a scene that is not in the show");
        return i;
    }

    // The same rule as sceneRef(), for the zone of a scene and for zone parameters: null is
    // allowed, a zone of another show throws.
    int64_t zoneRef(const Frlk_TsaZone *zone) const
    {
        const int64_t i = m_show.indexOfZone(zone);
        if (zone && i < 0)
            throw std::runtime_error("a rule or scene names a zone that is not in the show");
        return i;
    }

    // Gives an object keyed by parameter name. Each value is an object with a single member whose
    // key names the kind, for example {"int": 5} or {"scene": 2}; readParameters() picks its
    // branch by that key.
    TsaShowJson parameters(const Frlk_TsaParameterSet &set) const
    {
        TsaShowJson j = TsaShowJson::object();
        for (const auto &p : set.getParameters()) {
            const Frlk_TsaParameterSet::Value &v = p.second;
            TsaShowJson e = TsaShowJson::object();
            // There is no default: a kind without a case would leave e empty, and the reader
            // refuses a parameter that has not exactly one member. A new kind therefore needs a
            // case here and a branch in readParameters().
            switch (v.kind) {
            case Frlk_TsaParameterSet::Value::Int: e["int"] = v.number; break;
            case Frlk_TsaParameterSet::Value::Text: e["text"] = v.text.toUtf8(); break;
            case Frlk_TsaParameterSet::Value::Variable: e["variable"] = tsaShowFormatVariable(v.variable); break;
            case Frlk_TsaParameterSet::Value::Bytes: e["bytes"] = tsaShowFormatBytes(v.bytes); break;
            case Frlk_TsaParameterSet::Value::Scene: e["scene"] = sceneRef(v.scene); break;
            case Frlk_TsaParameterSet::Value::Zone: e["zone"] = zoneRef(v.zone); break;
            case Frlk_TsaParameterSet::Value::IntList: e["list"] = v.list; break;
            case Frlk_TsaParameterSet::Value::Hour:
                // The array is positional: mode, hour, minute, offset in minutes. The reader takes
                // the four by index, so their order is part of the format.
                e["hour"] = {v.hour.mode, v.hour.hour, v.hour.minute, v.hour.offsetMinutes};
                break;
            // Month first, then day: the 24th of December becomes [12, 24].
            case Frlk_TsaParameterSet::Value::Day: e["day"] = {v.day.month, v.day.day}; break;
            }
            j[p.first] = e;
        }
        return j;
    }

    // The type number is what the reader hands to Frlk_TsaCondition::create(), so renumbering the
    // condition types would change the meaning of stored shows.
    TsaShowJson condition(const Frlk_TsaCondition &c) const
    {
        return {{"type", c.getType()}, {"negate", c.getNegate()}, {"parameters", parameters(c)}};
    }

    TsaShowJson action(const Frlk_TsaAction &a) const
    {
        TsaShowJson j = {{"type", a.getType()}, {"parameters", parameters(a)}};
        // DALI commands live outside the parameter set and need a member of their own. The reader
        // makes the same cast and then demands "dali", so it is written even when the command list
        // is empty.
        if (const auto *dali = dynamic_cast<const Frlk_DaliAction *>(&a)) {
            TsaShowJson commands = TsaShowJson::array();
            for (const Frlk_DaliCommand &c : dali->getCommands()) {
                commands.push_back({{"destinationType", c.getDestination().type},
                                    {"destinationAddress", c.getDestination().address},
                                    {"command", int(c.getCommandId())},
                                    {"value", tsaShowFormatVariable(c.getValue())},
                                    {"fixtureType", c.getFixtureType()},
                                    {"targetType", c.getTargetType()}});
            }
            j["dali"] = {{"universe", dali->getUniverseIndex()}, {"commands", commands}};
        }
        return j;
    }

    // Serves both kinds of rule. A null trigger leaves the key out altogether, and the reader
    // tests for the key's presence, not for a null value.
    TsaShowJson rule(const Frlk_TsaConditionAction &ca, const Frlk_TsaCondition *trigger) const
    {
        // Starting from array() matters: a default-constructed json would dump an empty list as
        // null, which the reader rejects as "not a list".
        TsaShowJson conditions = TsaShowJson::array();
        for (const Frlk_TsaCondition *c : ca.getConditions())
            conditions.push_back(condition(*c));
        TsaShowJson actions = TsaShowJson::array();
        for (const Frlk_TsaAction *a : ca.getActions())
            actions.push_back(action(*a));
        TsaShowJson j = {{"name", ca.getName().toUtf8()}, {"conditions", conditions}, {"actions", actions}};
        if (trigger)
            j["trigger"] = condition(*trigger);
        return j;
    }

    TsaShowJson scene(const Frlk_TsaScene &s) const
    {
        TsaShowJson steps = TsaShowJson::array();
        for (size_t i = 0; i < s.getStepsCount(); ++i) {
            const Frlk_CsaStep *step = s.getStep(i);
            // Empty slots are skipped, and "number" keeps the position of the others. A scene of
            // three slots with the middle one empty gives steps 0 and 2 and a "stepCount" of 3,
            // from which the reader restores the gap.
            if (!step)
                continue;
            steps.push_back({{"number", i},
                             {"fade", step->getFadeTick()},
                             {"wait", step->getWaitTick()},
                             {"values", frlk_tsashow::base64Encode(step->getValues().data(),
                                                                  step->getValues().size())}});
        }
        TsaShowJson moments = TsaShowJson::array();
        for (const auto &m : s.getBoundSmcas()) {
            // The index points into "momentRules", which show() writes from getSmcas(); the reader
            // looks it up in the same list.
            const int64_t i = m_show.indexOfSmca(m.first);
            if (i < 0)
                throw std::runtime_error("a scene is bound to a moment rule of another show");
            moments.push_back({{"rule", i}, {"time", m.second}});
        }
        // "number" is the scene's own number in the show and may have gaps, while references to
        // scenes elsewhere use the position in the "scenes" list. The two must not be mixed up.
        TsaShowJson j = {{"number", m_show.getSceneNumber(&s)},
                         {"zone", zoneRef(s.getAffectedZone())},
                         {"name", s.getName().toUtf8()},
                         {"loops", s.getLoopCount()},
                         {"jumped", s.getJumpedScene()},
                         {"stopAtEnd", s.getStopAtEnd()},
                         {"fadeInSameAsFirstStep", s.isFadeInSameAsFirstFadeStep()},
                         {"syncId", s.getSyncId()},
                         {"fadeTransition", s.getFadeTransition()},
                         {"fadeIn", s.getFadeInTime()},
                         {"stepCount", s.getStepsCount()},
                         {"steps", steps},
                         {"moments", moments}};
        // A scene without a picture has no "picture" key; the reader treats the key as optional.
        if (!s.getPicture().empty())
            j["picture"] = tsaShowFormatBytes(s.getPicture());
        return j;
    }

    // Builds the whole description. Members of an nlohmann::json object are kept sorted by key, so
    // the order of the assignments here does not reach the text. The order inside "zones",
    // "scenes" and "momentRules" does count, since other entries refer to them by position.
    TsaShowJson show() const
    {
        TsaShowJson root = TsaShowJson::object();
        root["format"] = frlk_tsashow::FormatName;
        root["version"] = Frlk_TsaShow::FormatVersion;
        root["name"] = m_show.getName().toUtf8();
        // "size" and "channels" are separate values: the reader passes the first to the
        // constructor of the show and the second to setChannelsCount().
        root["size"] = m_show.getSize();
        root["channels"] = m_show.getChannelsCount();

        TsaShowJson settings = TsaShowJson::array();
        const auto &cs = m_show.getChannelSettings();
        for (size_t i = 0; i < cs.size(); ++i) {
            const Frlk_ChannelSetting &c = *cs[i];
            // Only channels that differ from the default are listed, hence the explicit "channel"
            // index. If just channel 7 of 512 was changed, the list has one entry.
            if (c.isDefault())
                continue;
            settings.push_back({{"channel", i},
                                {"fade", c.getFadeFlag()},
                                {"dimmer", c.getDimmerFlag()},
                                {"fixture", c.getFixtureId()},
                                {"type", c.getChannelType()},
                                {"name", c.getName().toUtf8()},
                                {"colorMin", c.getColorModelMin()},
                                {"colorMax", c.getColorModelMax()}});
        }
        root["channelSettings"] = settings;
        TsaShowJson pairs = TsaShowJson::array();
        for (const auto &p : m_show.getHighPrecisionChannels())
            pairs.push_back({p.first, p.second});
        root["highPrecision"] = pairs;

        TsaShowJson zones = TsaShowJson::array();
        // "startScene" points forward into "scenes", so the reader can resolve it only after the
        // scenes exist. "startSpecial" is looked at only when "startScene" is negative.
        for (const Frlk_TsaZone *z : m_show.getZones()) {
            zones.push_back({{"name", z->getName().toUtf8()},
                             {"channels", z->getAffectedChannels()},
                             {"syncId", z->getSynchronisationId()},
                             {"syncEnabled", z->isSynchronisationEnabled()},
                             {"startScene", sceneRef(z->getStartScene())},
                             {"startSpecial", z->getStartSpecialIndex()}});
        }
        root["zones"] = zones;

        TsaShowJson scenes = TsaShowJson::array();
        for (const Frlk_TsaScene *s : m_show.getScenes())
            scenes.push_back(scene(*s));
        root["scenes"] = scenes;

        TsaShowJson rules = TsaShowJson::array();
        for (const Frlk_TsaTriggerConditionAction *t : m_show.getTcas())
            rules.push_back(rule(*t, t->getTrigger()));
        root["rules"] = rules;
        TsaShowJson moments = TsaShowJson::array();
        // Moment rules have no trigger of their own; scenes fire them through their "moments"
        // lists, which hold the rule index and a time.
        for (const Frlk_TsaSceneMomentConditionAction *m : m_show.getSmcas())
            moments.push_back(rule(*m, nullptr));
        root["momentRules"] = moments;

        TsaShowJson patch = TsaShowJson::array();
        // The fields common to all entries are written for each kind, used or not. "kind" decides
        // which class the reader creates, "host" appears only for a set address, and "sacn" only
        // for the sACN class.
        for (const Frlk_TsaPatchIoEntry *e : m_show.getPatchIoEntries()) {
            TsaShowJson j = {{"kind", int(e->getKind())},    {"showStart", e->getShowStart()},
                             {"deviceStart", e->getDeviceStart()}, {"count", e->getCount()},
                             {"target", e->getTarget()},     {"mode", e->getIoMode()}};
            if (!e->getHostAddress().isNull())
                j["host"] = e->getHostAddress().toString();
            if (const auto *sacn = dynamic_cast<const Frlk_TsaPatchIoEntrySacn *>(e)) {
                const Frlk_TsaPatchIoEntrySacn::SacnUniverseAddress &a = sacn->getSacnAddress();
                // Another positional array, of exactly five numbers: universe, port, priority,
                // synchronisation universe, mode. The reader refuses any other length.
                j["sacn"] = {a.universe, a.port, a.priority, a.syncUniverse, a.mode};
            }
            patch.push_back(j);
        }
        root["patch"] = patch;

        TsaShowJson leds = TsaShowJson::array();
        for (const auto &l : m_show.getLedPixelConfigs()) {
            const Frlk_LedPixelTypesAndConstants::OutputConfig &c = l.second;
            // Baud rate and pulse times are both written whatever the protocol is; the reader
            // picks those that belong to "protocol" and ignores the rest.
            leds.push_back({{"output", l.first},
                            {"driver", c.getDriver()},
                            {"colorOrder", c.getColorOrder()},
                            {"protocol", c.getProtocol()},
                            {"channels", c.getChannelCount()},
                            {"baudrate", c.getBaudrate()},
                            {"bit0HighNs", c.getBit0LHighTimeNs()},
                            {"bit1HighNs", c.getBit1LHighTimeNs()},
                            {"bitNs", c.getBitTimeNs()},
                            {"resetNs", c.getResetTimeNs()}});
        }
        root["ledPixelOutputs"] = leds;

        const Frlk_TsaShow::Settings &s = m_show.getSettings();
        // The reader requires each of these keys, so a setting added on one side only is either
        // dropped silently or makes the read fail.
        root["settings"] = {{"broadcastSync", s.broadcastSync},
                            {"broadcastSyncPort", s.broadcastSyncPort},
                            {"broadcastSyncOption", s.broadcastSyncOption},
                            {"zonesMergeMode", s.zonesMergeMode},
                            {"rgbwMode", s.rgbwMode},
                            {"uiPriority", s.uiPriority},
                            {"portRefreshTime", s.portRefreshTime},
                            {"edmxRefreshPeriod", s.edmxRefreshPeriod},
                            {"sendArtSync", s.sendArtSync},
                            {"simulateMissingTimeTrigger", s.simulateMissingTimeTrigger}};

        TsaShowJson variables = TsaShowJson::array();
        for (const Frlk_TsaVariablesContainer::Variable &v : m_show.getUserVariables()) {
            variables.push_back({{"name", v.name.toUtf8()},
                                 {"expression", v.expression.toUtf8()},
                                 {"cache", v.properties.cache},
                                 {"storage", v.properties.storage},
                                 {"initialValue", v.initialValue}});
        }
        root["variables"] = variables;

        TsaShowJson files = TsaShowJson::array();
        // Lists name, size and check sum but not the content. The bytes are stored apart, in the
        // show folder or in the "files" member of xsaDump(), and the reader compares them with
        // these values.
        for (const Frlk_Show::CustomFile &f : m_show.getCustomFiles()) {
            files.push_back({{"name", f.name.toUtf8()},
                             {"size", f.bytes.size()},
                             {"checksum", frlk_tsashow::checksum(f.bytes.data(), f.bytes.size())}});
        }
        root["customFiles"] = files;
        return root;
    }

private:
    const Frlk_TsaShow &m_show;
};

// Indents by one space and keeps non-ASCII characters as UTF-8. With error_handler_t::replace, a
// broken UTF-8 sequence becomes a replacement character; the default handler would throw.
std::string tsaShowFormatText(const TsaShowJson &j)
{
    return j.dump(1, ' ', false, TsaShowJson::error_handler_t::replace) + "\n";
}

} // namespace

// The sorted keys and fixed formatting give equal shows equal text, which makes dumps comparable.
// Throws std::runtime_error when the show refers to a scene, zone or moment rule outside itself.
std::string Frlk_TsaShow::canonicalDump() const
{
    return tsaShowFormatText(TsaShowFormatWriter(*this).show());
}

// Wraps the description and the contents of the custom files into one document with a format name
// of its own, so that readXsa() and the plain readers each refuse the other's text.
std::string Frlk_TsaShow::xsaDump() const
{
    TsaShowJson root = TsaShowJson::object();
    root["format"] = frlk_tsashow::XsaFormatName;
    root["version"] = FormatVersion;
    root["show"] = TsaShowFormatWriter(*this).show();
    // An object even without files, because readXsa() refuses an export whose "files" is not one.
    // The keys are the same UTF-8 names as in "customFiles", by which the reader finds each
    // content.
    TsaShowJson files = TsaShowJson::object();
    for (const CustomFile &f : getCustomFiles())
        files[f.name.toUtf8()] = tsaShowFormatBytes(f.bytes);
    root["files"] = files;
    return tsaShowFormatText(root);
}
