#pragma once

#include "Frlk_LedPixelTypesAndConstants.h"
#include "Frlk_Show.h"
#include "Frlk_TsaVariablesContainer.h"
#include "Frlk_WString.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class Frlk_ChannelSetting;
class Frlk_ShowWriter;
class Frlk_TsaConditionAction;
class Frlk_TsaPatchIoEntry;
class Frlk_TsaSceneIndex;
class Frlk_TsaSceneMomentConditionAction;
class Frlk_TsaScene;
class Frlk_TsaCapabilities;
class Frlk_TsaTriggerConditionAction;
class Frlk_TsaZone;

// A stand-alone show, as a controller plays it by itself: channels and
// their settings, zones, scenes, rules, user variables, patch table and
// show settings, plus custom files. It owns everything added to it until
// deleteAndCleanContents (or its destruction).
//
// The show is written as a folder: "show.tsa.json" (canonicalDump()) and one
// file per custom file; exportAsXsa puts all of it into one file.
// Frlk_TsaShowReader reads both back. One show is built and written by one
// thread at a time; shows share no state.
class Frlk_TsaShow : public Frlk_Show, public Frlk_TsaVariablesContainer
{
public:
    static constexpr const char *ShowFileName = "show.tsa.json";
    static constexpr int FormatVersion = 1;
    // Absolute bounds, whatever the model.
    static constexpr uint32_t MaxChannels = 131072;
    static constexpr size_t MaxZones = 1024;
    static constexpr size_t MaxScenes = 65535;
    static constexpr size_t MaxRules = 65535;
    static constexpr size_t MaxPatchEntries = 65535;

    // The extra colours of the show: colour name to the show channels of
    // type 31 carrying it.
    using ExtraColorMap = std::map<std::wstring, std::vector<uint32_t>>;

    struct Settings
    {
        bool broadcastSync = false;
        uint16_t broadcastSyncPort = 0;
        int broadcastSyncOption = 0;
        int zonesMergeMode = 1; // 1 HTP, 2 LTP, 3 by priority
        int rgbwMode = 0;
        int uiPriority = 100;   // 0, 100 or 255
        uint16_t portRefreshTime = 0;
        int edmxRefreshPeriod = 0;
        bool sendArtSync = true;
        bool simulateMissingTimeTrigger = false;
    };

    // size: channels of the show's buffers, (3 x LED-pixel + DMX universes) x 512.
    explicit Frlk_TsaShow(uint32_t size);
    ~Frlk_TsaShow() override;

    Frlk_TsaShow(const Frlk_TsaShow &) = delete;
    Frlk_TsaShow &operator=(const Frlk_TsaShow &) = delete;

    uint32_t getSize() const { return m_size; }
    void setName(const Frlk_WString &name) { m_name = name; }
    const Frlk_WString &getName() const { return m_name; }

    // Channels and their settings. channelSetting grows the settings to the
    // index; indices at MaxChannels or above share one scratch setting.
    void setChannelsCount(uint32_t count) { m_channelsCount = count; }
    uint32_t getChannelsCount() const { return m_channelsCount; }
    Frlk_ChannelSetting &channelSetting(uint32_t index);
    const std::vector<Frlk_ChannelSetting *> &getChannelSettings() const { return m_channelSettings; }
    ExtraColorMap getExtraColorMap(const Frlk_TsaCapabilities *capabilities) const;
    // Pairs a channel with its 16-bit partner (the fine channel).
    bool addHighPrecisionChannel(uint32_t channel, uint32_t partner);
    const std::vector<std::pair<uint32_t, uint32_t>> &getHighPrecisionChannels() const { return m_highPrecision; }

    // Zones and scenes (owned once added; adding null or an object the show
    // already holds answers false and changes nothing). A scene is listed in
    // show order;
    // addScene appends, insertScene places it at a position of the scene
    // index (moving later scenes up); reIndexScenes numbers each zone's
    // scenes by the scene index object.
    bool addZone(Frlk_TsaZone *zone);
    Frlk_TsaZone *getZone(uint64_t index) const;
    const std::vector<Frlk_TsaZone *> &getZones() const { return m_zones; }
    int64_t indexOfZone(const Frlk_TsaZone *zone) const;
    bool addScene(Frlk_TsaScene *scene);
    bool insertScene(uint64_t position, Frlk_TsaScene *scene);
    const std::vector<Frlk_TsaScene *> &getScenes() const { return m_scenes; }
    int64_t indexOfScene(const Frlk_TsaScene *scene) const;
    // The scene's number in the show (its scene index position).
    uint32_t getSceneNumber(const Frlk_TsaScene *scene) const;
    void reIndexScenes(const Frlk_TsaSceneIndex *sceneIndex);
    // Cuts steps longer than limit ticks into steps of at most limit ticks
    // (fades split along their straight line); limit 0 does nothing.
    void splitStep(uint32_t limitTicks);

    // Rules. addTca takes ownership; addNewSmca makes a scene-moment
    // condition-action owned by the show.
    bool addTca(Frlk_TsaTriggerConditionAction *tca);
    Frlk_TsaSceneMomentConditionAction *addNewSmca();
    const std::vector<Frlk_TsaTriggerConditionAction *> &getTcas() const { return m_tcas; }
    const std::vector<Frlk_TsaSceneMomentConditionAction *> &getSmcas() const { return m_smcas; }
    int64_t indexOfSmca(const Frlk_TsaSceneMomentConditionAction *smca) const;

    // Patch table (entries owned once handed over: an entry past
    // MaxPatchEntries is deleted and refused) and LED-pixel outputs (0-1023).
    void clearPatchIoEntry();
    bool addPatchIoEntry(Frlk_TsaPatchIoEntry *entry);
    const std::vector<Frlk_TsaPatchIoEntry *> &getPatchIoEntries() const { return m_patch; }
    bool addLedPixelConfig(uint32_t output, const Frlk_LedPixelTypesAndConstants::OutputConfig &config);
    const std::map<uint32_t, Frlk_LedPixelTypesAndConstants::OutputConfig> &getLedPixelConfigs() const
    {
        return m_ledConfigs;
    }

    // Show settings.
    void activateBroadcastSync(uint16_t port, int option);
    void setZonesMergeMode(int mode) { m_settings.zonesMergeMode = mode; }
    void setRgbWMode(int mode) { m_settings.rgbwMode = mode; }
    void setUiPriority(int priority) { m_settings.uiPriority = priority; }
    void setPortRefreshTime(uint16_t ms) { m_settings.portRefreshTime = ms; }
    void setPatchIoEDmxRefreshPeriod(int period) { m_settings.edmxRefreshPeriod = period; }
    void setPatchIoSendArtSync(bool send) { m_settings.sendArtSync = send; }
    void setSimulateMissingTimeTrigger(bool simulate) { m_settings.simulateMissingTimeTrigger = simulate; }
    const Settings &getSettings() const { return m_settings; }
    Settings &settings() { return m_settings; }

    Frlk_TsaVariablesContainer &getVariablesContainer() { return *this; }

    // Checks the show against the model's limits (and the absolute
    // ones without model capabilities): 43 no scene, 49 too many zones, 58 too
    // many channels, 21 too many scenes in a zone, 51 in the show, 24 a zone
    // without scenes, 22 too many time triggers, 20 too big. Also refuses a
    // rule or scene that names an object of another show (3).
    bool checkLimits(const Frlk_TsaCapabilities *capabilities) const;
    // Checks the limits, then writes the show through the writer. False,
    // with the library's last error set, on failure.
    bool writeShow(Frlk_ShowWriter *writer, const Frlk_TsaCapabilities *capabilities);
    bool writeShow(Frlk_ShowWriter &writer, const Frlk_TsaCapabilities *capabilities)
    {
        return writeShow(&writer, capabilities);
    }
    // The whole show (custom files included) as one file, written through a
    // temporary file.
    bool exportAsXsa(const Frlk_WString &file, const Frlk_TsaCapabilities *capabilities = nullptr);
    // The show description: versioned JSON, objects referenced by index,
    // bytes in base64; the same show always gives the same text.
    std::string canonicalDump() const;
    // The XSA export's bytes.
    std::string xsaDump() const;

    // Deletes everything added (zones, scenes, steps, rules, patch entries,
    // settings, variables, custom files); the show is empty again.
    void deleteAndCleanContents();

private:
    uint32_t m_size;
    Frlk_WString m_name;
    uint32_t m_channelsCount = 0;
    std::vector<Frlk_ChannelSetting *> m_channelSettings;
    Frlk_ChannelSetting *m_scratchSetting = nullptr;
    std::vector<std::pair<uint32_t, uint32_t>> m_highPrecision;
    std::vector<Frlk_TsaZone *> m_zones;
    std::vector<Frlk_TsaScene *> m_scenes;
    std::vector<uint32_t> m_sceneNumbers;
    std::vector<Frlk_TsaTriggerConditionAction *> m_tcas;
    std::vector<Frlk_TsaSceneMomentConditionAction *> m_smcas;
    std::vector<Frlk_TsaPatchIoEntry *> m_patch;
    std::map<uint32_t, Frlk_LedPixelTypesAndConstants::OutputConfig> m_ledConfigs;
    Settings m_settings;
};
